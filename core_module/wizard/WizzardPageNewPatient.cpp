/*
 * Passes the patient between the wizard and the edit panel.
 */
#include "core_module/wizard/WizzardPageNewPatient.h"

#include "common/ControlId.h"
#include "core_module/widgets/PatientInfoDlgImp.h"
#include "core_module/wizard/NewAssessmentWizzardSheet.h"

#include <QVBoxLayout>

namespace core {

CWizzardPageNewPatient::CWizzardPageNewPatient(CNewAssessmentWizzardSheet *sheet)
    : CWizzardPage(sheet, QStringLiteral("编辑病人基本信息"))
{
    SET_CONTROL_ID(this, IDD_WIZZARD_NEW_PATIENT);
    m_panel = new CPatientInfoDlgImp(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_panel);
}

void CWizzardPageNewPatient::OnSetActive()
{
    m_panel->SetPatient(Sheet()->GetPatient());
}

bool CWizzardPageNewPatient::validatePage()
{
    // Edits reach the wizard only here. Back does not call validatePage, so edits made before Back
    // are replaced by the wizard's patient when the page opens again.
    m_panel->GetPatient(Sheet()->GetPatient());
    return true;
}

} // namespace core
