/*
 * Fills a patient object from its row and its stored medical records, and routes answers, the
 * scale tree and scale reloads to the one record chosen as current. The row comes first, as its
 * number selects the records; a record is then chosen by name, and until then the calls routed to
 * it do nothing. The current record is a pointer into the owned list, so loading the list anew
 * drops both the choice and unsaved changes.
 */
#include "core_module/data/PatientExData.h"

#include "core_module/data/DataReports.h"
#include "core_module/data/DbTransaction.h"
#include "core_module/data/MorvelTables.h"
#include "core_module/data/SqlLiteral.h"
#include "core_module/texts/CoreTexts.h"

#include <QDateTime>

namespace core {

// True means the select ran, not that a patient was found: with no row or several, out keeps what
// it held. A null out checks only the number, without touching the database.
bool LoadPatientRow(const QString &number, Ctable_patient *out)
{
    if (number.isEmpty())
        return false;
    const auto where = PatientNumberCondition(number);
    if (!where)
        return false;
    if (!out)
        return true;
    CSelection<Ctable_patient> rows(*where);
    if (!rows.Succeeded())
        return false;
    if (rows.Count() == 1)
        *out = rows.Row(0);
    return true;
}

// Unlike LoadPatientRow, a number that matches no row gives no value.
std::optional<Ctable_patient> ReadPatientRow(const QString &number)
{
    const auto where = PatientNumberCondition(number);
    if (number.isEmpty() || !where)
        return std::nullopt;
    CSelection<Ctable_patient> rows(*where);
    if (!rows.Succeeded() || rows.Count() != 1)
        return std::nullopt;
    return rows.Row(0);
}

bool LoadPatientWithRecords(const QString &number, CPatientExData *patient)
{
    if (!patient || !LoadPatientRow(number, patient))
        return false;
    return patient->LoadRecords();
}

bool CPatientExData::LoadPatient(const QString &number)
{
    return LoadPatientRow(number, this);
}

bool CPatientExData::LoadRecords()
{
    // Cleared before the records it may point to are deleted.
    m_current = nullptr;
    m_records.DeleteAll();
    const auto where = PatientNumberCondition(PatientNumber);
    if (!where)
        return false;
    CSelection<Ctable_medicalrecord> rows(*where);
    if (!rows.Succeeded())
        return false;
    for (int i = 0; i < rows.Count(); ++i) {
        auto *record = new CMedicalRecord;
        record->SetListedRow(rows.Row(i));
        m_records.Append(record);
    }
    return true;
}

bool CPatientExData::SetCurrentRecord(const QString &name, bool create, bool reload)
{
    if (name.isEmpty())
        return false;

    CMedicalRecord *record = nullptr;
    bool toReload = reload;
    for (CMedicalRecord *candidate : m_records) {
        if (candidate->RecordName == name) {
            record = candidate;
            break;
        }
    }

    // The new row is read back by its key, so that the listed record comes from what was stored,
    // the ID given by the database included.
    if (!record && create) {
        CMedicalRecord fresh;
        fresh.RecordName = name;
        fresh.PatientNumber = PatientNumber;
        fresh.AssessmentTime = FileTimeFromDateTime(QDateTime::currentDateTime());
        const auto key = fresh.GetKeyClause();
        if (key && MorvelTable<Ctable_medicalrecord>::AddRec(&fresh)) {
            CSelection<Ctable_medicalrecord> rows(*key);
            if (rows.Succeeded() && rows.Count() == 1) {
                record = new CMedicalRecord;
                record->SetListedRow(rows.Row(0));
                m_records.Append(record);
                toReload = true;
            }
        }
    }
    // Reached when the name is unlisted and nothing was created; the former current record stays
    // current, unsaved.
    if (!record)
        return false;

    // A failed save is reported but does not stop the switch: the record left behind stays listed
    // and keeps its changes for a later save.
    if (m_current && m_current->RecordName != record->RecordName)
        if (!m_current->Save())
            ReportAppMessage(RecordFailureText(*m_current, kRecordNotSavedText));
    if (toReload) {
        record->Reload();
        const QString unread = record->ReadFailureText();
        if (!unread.isEmpty())
            ReportAppMessage(unread);
    }
    m_current = record;
    return true;
}

// A failure does not keep the remaining records from being saved.
bool CPatientExData::SaveAnswerSheets()
{
    bool all = true;
    for (CMedicalRecord *record : m_records) {
        if (!record->SaveAnswerSheet())
            all = false;
    }
    return all;
}

// Relies on the marks left by the last save of each record, so it belongs right after
// SaveAnswerSheets.
QString CPatientExData::AnswersNotSavedText() const
{
    for (const CMedicalRecord *record : m_records) {
        if (record->IsStoredUnreadable())
            return RecordFailureText(*record, kRecordNotSavedText);
    }
    return FailureText(kRecordNotSavedText);
}

int CPatientExData::GetRecordNames(QStringList &names) const
{
    for (const CMedicalRecord *record : m_records)
        names.append(record->RecordName);
    // Counts names already in the list too: two there and three records give 5.
    return int(names.size());
}

bool CPatientExData::SetAnswer(const QString &key, const QString &value)
{
    if (!m_current)
        return false;
    m_current->SetAnswer(key, value);
    return true;
}

QString CPatientExData::GetAnswer(const QString &key) const
{
    return m_current ? m_current->GetAnswer(key) : QString();
}

CScaleIndex_RootNode *CPatientExData::GetRecordScaleTree(const CNodeData *scaleIndex)
{
    return m_current ? m_current->GetScaleTree(scaleIndex) : nullptr;
}

// True when the record has scales afterwards, even if the column could not be read.
bool CPatientExData::ReloadScaleSet()
{
    return m_current && m_current->LoadScaleSet();
}

QString GetSexText(const Ctable_patient &patient)
{
    return patient.sex == 2 ? QStringLiteral("女") : QStringLiteral("男");
}

int GetAge(const Ctable_patient &patient)
{
    // Month and day play no part: a birth year of 1950 gives 74 throughout 2024.
    return QDate::currentDate().year() - DateTimeFromFileTime(patient.BirthDay).date().year();
}

} // namespace core
