/*
 * Turns the checked radio button into the patient kind that steers the rest of the wizard. Next
 * hands the kind to the sheet, whose nextId then picks the following page from it.
 */
#include "core_module/wizard/WizzardPagePatientType.h"

#include "common/ControlId.h"
#include "core_module/data/DataContext.h"
#include "core_module/wizard/NewAssessmentWizzardSheet.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace core {

CWizzardPagePatientType::CWizzardPagePatientType(CNewAssessmentWizzardSheet *sheet)
    : CWizzardPage(sheet, QStringLiteral("新建评测向导"))
{
    SET_CONTROL_ID(this, IDD_WIZZARD_PATIENT_TYPE);
    m_current = new QRadioButton(QStringLiteral("为当前病人新建评测"), this);
    SET_CONTROL_ID(m_current, IDC_CURRENT_PATIENT);
    m_existing = new QRadioButton(QStringLiteral("已经创建档案的病人"), this);
    SET_CONTROL_ID(m_existing, IDC_EXISTING_PATIENT);
    m_new = new QRadioButton(QStringLiteral("创建新的病人档案"), this);
    SET_CONTROL_ID(m_new, IDC_NEW_PATIENT);
    auto *group = new QButtonGroup(this);
    auto *column = new QVBoxLayout(this);
    for (QRadioButton *radio : {m_current, m_existing, m_new}) {
        group->addButton(radio);
        column->addWidget(radio);
    }
    column->addStretch(1);

    // Tested once, while the page is built; a later change of the current patient does not alter
    // the button.
    m_current->setEnabled(GetDataContext().GetCurrentPatient() != nullptr);
    m_new->setChecked(true);
}

int CWizzardPagePatientType::CheckedKind() const
{
    if (m_current->isChecked())
        return CNewAssessmentWizzardSheet::CurrentPatient;
    if (m_existing->isChecked())
        return CNewAssessmentWizzardSheet::ExistingPatient;
    // The group is exclusive and starts with m_new checked, so neither of the others being checked
    // means m_new.
    return CNewAssessmentWizzardSheet::NewPatient;
}

bool CWizzardPagePatientType::validatePage()
{
    const int kind = CheckedKind();
    Sheet()->SetPatientType(kind);
    // SetPatientType returns early when the kind is unchanged, so after Back and Next it would
    // keep the older copy; this assignment refreshes it.
    if (kind == CNewAssessmentWizzardSheet::CurrentPatient) {
        if (const CPatientExData *current = GetDataContext().GetCurrentPatient())
            Sheet()->GetPatient() = *current;
    }
    return true;
}

} // namespace core
