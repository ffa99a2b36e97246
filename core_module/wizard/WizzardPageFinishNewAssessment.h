#pragma once

#include "core_module/wizard/WizzardPage.h"

#include <QString>

class CMultiLineEdit; // common/
class Ctable_patient;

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

    // Writes the new patient (for that kind) and the record as one: a failure leaves the database
    // as it was. A new patient's number that another workstation has taken since it was proposed
    // is replaced by the next free one, which the summary then shows. Then makes both current; a
    // patient that an earlier Finish of this wizard stored before it failed there is not added
    // again but updated.
    bool CreateAssessment();

    const QString &GetSummary() const { return m_summary; }

private:
    bool IsAddedPatient();
    bool TakeFreeNumber();
    bool WritePatient(Ctable_patient &patient);
    bool WriteRecord(const QString &number, const QString &name);
    void ShowSummary();

    QString m_summary;
    CMultiLineEdit *m_summaryEdit = nullptr;
    // The number of the patient this wizard added, once it did.
    QString m_addedPatientNumber;
    // Whether the proposed number was found taken at Finish and replaced.
    bool m_renumbered = false;
};

} // namespace core
