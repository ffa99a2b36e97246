#pragma once

#include "core_module/wizard/WizzardPage.h"

namespace core {

class CPatientInfoDlgImp;

inline constexpr int IDD_WIZZARD_NEW_PATIENT = 4013;

// The page of a new patient's data: the patient panel over the whole page. The panel shows the
// wizard's patient each time the page opens, and Next takes the edits into the wizard.
class CWizzardPageNewPatient : public CWizzardPage
{
    Q_OBJECT
public:
    explicit CWizzardPageNewPatient(CNewAssessmentWizzardSheet *sheet);

    void OnSetActive() override;
    bool validatePage() override;

    CPatientInfoDlgImp &GetPanel() { return *m_panel; }

private:
    CPatientInfoDlgImp *m_panel = nullptr;
};

} // namespace core
