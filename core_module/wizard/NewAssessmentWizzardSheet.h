#pragma once

#include "assessment_db/include/MorvelRecords.h"
#include "core_module/data/MedicalRecord.h"

#include <QFont>
#include <QWizard>

namespace core {

class CWizzardPagePatientType;
class CWizzardPageNewPatient;
class CWizzardPageSelectPatient;
class CWizzardPageRecord;
class CWizzardPageScales;
class CWizzardPageFinishNewAssessment;

// The new-assessment wizard: it fixes the patient (the current one, an existing one or a new
// one), names the record and takes its department, doctor and diagnosis texts, lets the
// clinician tick its scales, shows a summary, and on Finish writes the patient (when new) and the
// record and makes both current. Until then the patient and the record live only here.
class CNewAssessmentWizzardSheet : public QWizard
{
    Q_OBJECT
public:
    // The pages, in order; the patient pages are passed over unless their kind is chosen.
    enum PageId {
        PatientTypePage = 0,
        NewPatientPage = 1, // kind NewPatient only
        SelectPatientPage = 2, // kind ExistingPatient only
        RecordPage = 3,
        ScalesPage = 4,
        FinishPage = 5,
    };
    // The patient kinds.
    enum PatientType { NoPatientType = -1, CurrentPatient = 0, ExistingPatient = 1, NewPatient = 2 };

    explicit CNewAssessmentWizzardSheet(const QString &caption, QWidget *parent = nullptr,
                                        int firstPage = PatientTypePage);

    // Stores the kind and, when it changed, replaces the wizard's patient: by a copy of the
    // current patient (kept when there is none), by an empty patient, or by a new patient with a
    // newly proposed number and the defaults of a new patient. Choosing the same kind again
    // keeps what was entered.
    void SetPatientType(int kind);
    int GetPatientType() const { return m_patientType; }
    Ctable_patient &GetPatient() { return m_patient; }
    CMedicalRecord &GetRecord() { return m_record; }

    // What the finish page shows: the patient, the record name and the record's scales.
    QString GetSummaryText();
    // The wizard's font on the sheet and every window in it, those made later included.
    void ApplyFont();

    int nextId() const override;
    // Goes back through the pages visited until the page with that id is the current one.
    void ReturnToPage(int id);

    CWizzardPagePatientType *GetPatientTypePage() const { return m_patientTypePage; }
    CWizzardPageNewPatient *GetNewPatientPage() const { return m_newPatientPage; }
    CWizzardPageSelectPatient *GetSelectPatientPage() const { return m_selectPatientPage; }
    CWizzardPageRecord *GetRecordPage() const { return m_recordPage; }
    CWizzardPageScales *GetScalesPage() const { return m_scalesPage; }
    CWizzardPageFinishNewAssessment *GetFinishPage() const { return m_finishPage; }

private:
    void OnPageActivated(int id);

    CWizzardPagePatientType *m_patientTypePage = nullptr;
    CWizzardPageNewPatient *m_newPatientPage = nullptr;
    CWizzardPageSelectPatient *m_selectPatientPage = nullptr;
    CWizzardPageRecord *m_recordPage = nullptr;
    CWizzardPageScales *m_scalesPage = nullptr;
    CWizzardPageFinishNewAssessment *m_finishPage = nullptr;
    QFont m_font;
    int m_patientType = NoPatientType;
    Ctable_patient m_patient;
    CMedicalRecord m_record;
};

} // namespace core
