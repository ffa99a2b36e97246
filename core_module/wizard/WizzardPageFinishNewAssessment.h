#pragma once

#include "core_module/wizard/WizzardPage.h"

#include <QString>

class CMultiLineEdit; // common/

namespace core {

inline constexpr int IDD_WIZZARD_FINISH = 4019;
inline constexpr int IDC_WIZZARD_SUMMARY = 4023;

// The last page: the summary of what Finish will write, and Finish itself.
class CWizzardPageFinishNewAssessment : public CWizzardPage
{
    Q_OBJECT
public:
    explicit CWizzardPageFinishNewAssessment(CNewAssessmentWizzardSheet *sheet);

    void OnSetActive() override;
    // Finish: CreateAssessment; on success the patient counter advances and the wizard ends,
    // otherwise the wizard says so and stays on this page, with everything entered kept.
    bool validatePage() override;

    // Writes the new patient (for that kind) and the record, and makes both current. A patient
    // that an earlier, failed Finish of this wizard added is not added again but updated.
    bool CreateAssessment();

    const QString &GetSummary() const { return m_summary; }

private:
    bool WritePatient();
    bool WriteRecord(const QString &number, const QString &name);

    QString m_summary;
    CMultiLineEdit *m_summaryEdit = nullptr;
    // The number of the patient this wizard added, once it did.
    QString m_addedPatientNumber;
};

} // namespace core
