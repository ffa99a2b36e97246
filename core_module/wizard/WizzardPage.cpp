/*
 * Gives a wizard page its title and its sheet pointer.
 */
#include "core_module/wizard/WizzardPage.h"

namespace core {

CWizzardPage::CWizzardPage(CNewAssessmentWizzardSheet *sheet, const QString &caption) : m_sheet(sheet)
{
    setTitle(caption);
}

} // namespace core
