#pragma once

#include "core_module/wizard/WizzardPage.h"

#include <QString>

#include <optional>

class CMultiLineEdit; // common/
class Ctable_patient;

namespace core {

class CPatientExData;

inline constexpr int IDD_WIZZARD_FINISH = 4019;
inline constexpr int IDC_WIZZARD_SUMMARY = 4023;

// The last page: the summary of what Finish will write, and Finish itself.
class CWizzardPageFinishNewAssessment : public CWizzardPage
{
    Q_OBJECT
public:
    explicit CWizzardPageFinishNewAssessment(CNewAssessmentWizzardSheet *sheet);

    void OnSetActive() override;
    // Finish: CreateAssessment; on success the patient counter advances and the wizard ends.
    // When the record name was found taken, the wizard goes back to the record page and says so;
    // otherwise it says that Finish failed and stays on this page. Everything entered is kept.
    bool validatePage() override;

    // Writes the new patient (for that kind) and the record as one: a failure leaves the database
    // as it was. A new patient's number that another workstation has taken since it was proposed
    // is replaced by the next free one, which the summary then shows. A record name that another
    // workstation has given one of the patient's records since the record page listed them is
    // not written into: then nothing is written and the result is false. Then makes both
    // current; a patient or record that an earlier Finish of this wizard stored before it failed
    // there is not added again but written.
    bool CreateAssessment();

    const QString &GetSummary() const { return m_summary; }

private:
    bool IsAddedPatient();
    bool TakeFreeNumber();
    bool WritePatient(Ctable_patient &patient);
    // Whether one of the patient's records, other than the one this wizard stored, has the name.
    bool IsNameOfAnotherRecord(const CPatientExData &patient, const QString &name) const;
    // Writes the record of that name for the patient; id is then its row's ID.
    bool WriteRecord(const QString &number, const QString &name, qint32 &id);
    void ShowSummary();

    QString m_summary;
    CMultiLineEdit *m_summaryEdit = nullptr;
    // The number of the patient this wizard added, once it did.
    QString m_addedPatientNumber;
    // Whether the proposed number was found taken at Finish and replaced.
    bool m_renumbered = false;
    // The ID of the record row this wizard stored, once it did.
    std::optional<qint32> m_addedRecordId;
    // Whether the latest Finish found the record name taken by another record.
    bool m_recordNameTaken = false;
};

} // namespace core
