#pragma once

#include "assessment_db/include/MorvelRecords.h"
#include "core_module/data/MedicalRecord.h"
#include "scale_model/include/OwningPtrVector.h"

#include <QString>
#include <QStringList>

#include <optional>

class CScaleIndex_RootNode;

namespace core {

// A patient of the assessment module: a row of table_patient with the patient's medical records
// and the one of them being worked on.
class CPatientExData : public Ctable_patient
{
public:
    CPatientExData() = default;
    // Deletes the records without saving them.
    ~CPatientExData() override = default;
    CPatientExData(const CPatientExData &) = delete;
    CPatientExData &operator=(const CPatientExData &) = delete;
    // The patient's columns only; the records stay.
    CPatientExData &operator=(const Ctable_patient &row)
    {
        Ctable_patient::operator=(row);
        return *this;
    }

    bool LoadPatient(const QString &number);
    // Replaces the record list by the patient's records as stored (columns only, nothing else
    // read); there is no current record afterwards and nothing is saved first.
    bool LoadRecords();

    // Makes the record of that name current, first creating its row when create is set and the
    // patient has none; a record found is read again from the database when reload is set, and
    // what could not be read of it is reported (ReportAppMessage). The previous current record's
    // changes are saved first when it is another one.
    bool SetCurrentRecord(const QString &name, bool create, bool reload);
    CMedicalRecord *GetCurrentRecord() const { return m_current; }
    int GetRecordCount() const { return m_records.GetCount(); }
    CMedicalRecord *GetRecord(int index) const { return m_records[index]; }

    // Saves the changed answer sheets of every record; true when all succeeded.
    bool SaveAnswerSheets();
    // The message for SaveAnswerSheets that failed: that a record's stored answers could not be
    // read whole and nothing of it was written, or that the answers were not saved.
    QString AnswersNotSavedText() const;
    int GetRecordNames(QStringList &names) const;

    // On the current record.
    bool SetAnswer(const QString &key, const QString &value);
    QString GetAnswer(const QString &key) const;
    // The current record's scale tree, cut from the given scale index (CMedicalRecord::GetScaleTree);
    // null without a current record.
    CScaleIndex_RootNode *GetRecordScaleTree(const CNodeData *scaleIndex);
    bool ReloadScaleSet();

private:
    COwningPtrVector<CMedicalRecord> m_records;
    CMedicalRecord *m_current = nullptr;
};

// The stored row of the patient with that number, copied into out when exactly one row has it
// (out stays as it was when none or several have it). False for an empty number and when the
// patient rows could not be read.
bool LoadPatientRow(const QString &number, Ctable_patient *out);
// The stored row of the patient with that number; nothing when the patient rows could not be read
// or not exactly one row has that number.
std::optional<Ctable_patient> ReadPatientRow(const QString &number);
// The patient's row and records.
bool LoadPatientWithRecords(const QString &number, CPatientExData *patient);

// "女" for sex 2, otherwise "男".
QString GetSexText(const Ctable_patient &patient);
// The current year minus the year of birth.
int GetAge(const Ctable_patient &patient);

} // namespace core
