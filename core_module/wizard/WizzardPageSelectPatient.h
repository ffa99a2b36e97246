#pragma once

#include "core_module/wizard/WizzardPage.h"

namespace core {

class CSelectPatientDlgImp;

inline constexpr int IDD_WIZZARD_SELECT_PATIENT = 4014;

// The page on which an existing patient is found and chosen: the patient-search panel over the
// whole page. Next needs a chosen patient.
class CWizzardPageSelectPatient : public CWizzardPage
{
    Q_OBJECT
public:
    explicit CWizzardPageSelectPatient(CNewAssessmentWizzardSheet *sheet);

    bool validatePage() override;

    CSelectPatientDlgImp &GetPanel() { return *m_panel; }

private:
    CSelectPatientDlgImp *m_panel = nullptr;
};

} // namespace core
