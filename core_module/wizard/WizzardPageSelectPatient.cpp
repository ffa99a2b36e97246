/*
 * Shows the patient-search panel as the page's whole content and hands its result to the wizard.
 * The panel holds the choice until Next; validatePage then either refuses with a prompt or assigns
 * the chosen patient to the sheet's patient, from which other pages can read it.
 */
#include "core_module/wizard/WizzardPageSelectPatient.h"

#include "common/ControlId.h"
#include "common/MessageBox.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/widgets/SelectPatientDlgImp.h"
#include "core_module/wizard/NewAssessmentWizzardSheet.h"

#include <QVBoxLayout>

namespace core {

CWizzardPageSelectPatient::CWizzardPageSelectPatient(CNewAssessmentWizzardSheet *sheet)
    : CWizzardPage(sheet, QStringLiteral("选择病人"))
{
    SET_CONTROL_ID(this, IDD_WIZZARD_SELECT_PATIENT);
    m_panel = new CSelectPatientDlgImp(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_panel);
}

bool CWizzardPageSelectPatient::validatePage()
{
    if (!m_panel->IsChosen()) {
        ShowMessageBox(this, QStringLiteral("请选择病人"), kPromptCaption, QMessageBox::Ok, QMessageBox::Information);
        return false;
    }
    Sheet()->GetPatient() = m_panel->GetChosenPatient();
    return true;
}

} // namespace core
