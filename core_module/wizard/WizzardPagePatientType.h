#pragma once

#include "core_module/wizard/WizzardPage.h"

class QRadioButton;

namespace core {

inline constexpr int IDD_WIZZARD_PATIENT_TYPE = 4012;
inline constexpr int IDC_CURRENT_PATIENT = 4033;
inline constexpr int IDC_EXISTING_PATIENT = 4030;
inline constexpr int IDC_NEW_PATIENT = 4034;

// The first page: for whom the assessment is, the current patient, a patient with a file already
// or a new patient (the default; the current patient cannot be chosen when there is none).
class CWizzardPagePatientType : public CWizzardPage
{
    Q_OBJECT
public:
    explicit CWizzardPagePatientType(CNewAssessmentWizzardSheet *sheet);

    // Next: the chosen kind becomes the wizard's; for the current patient the wizard takes a
    // fresh copy of that patient.
    bool validatePage() override;

private:
    int CheckedKind() const;

    QRadioButton *m_current = nullptr;
    QRadioButton *m_existing = nullptr;
    QRadioButton *m_new = nullptr;
};

} // namespace core
