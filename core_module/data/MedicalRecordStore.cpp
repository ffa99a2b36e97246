// Saving a medical record's changes to its row and long-binary columns, and loading it from them.

#include "core_module/data/MedicalRecord.h"

#include "core_module/data/DbTransaction.h"
#include "core_module/data/MorvelTables.h"
#include "core_module/data/RecordColumn.h"
#include "core_module/texts/CoreTexts.h"
#include "scale_model/include/ScaleIndexNodes.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace core {

namespace {

// How many rows are stored under the key; nothing when they cannot be counted.
std::optional<qsizetype> StoredRows(const QString &where)
{
    CSelection<Ctable_medicalrecord> rows(where);
    if (!rows.Succeeded())
        return std::nullopt;
    return rows.Count();
}

// The text columns of a record's row; with the assessment time, what a save compares with the row
// as read.
QString Ctable_medicalrecord::*const kRowTexts[] = {
    &Ctable_medicalrecord::AssessmentResult,
    &Ctable_medicalrecord::AssessmentTarget,
    &Ctable_medicalrecord::Department,
    &Ctable_medicalrecord::Diagnosis,
    &Ctable_medicalrecord::Doctor,
    &Ctable_medicalrecord::DoctorAdvice,
    &Ctable_medicalrecord::Log,
    &Ctable_medicalrecord::PatientNumber,
    &Ctable_medicalrecord::RecordName,
    &Ctable_medicalrecord::Remark,
    &Ctable_medicalrecord::Room,
};

// Sets in target each column whose value in now differs from the one in before and is set (the
// others Morvel does not write); true when it set one.
bool PutChangedColumns(const Ctable_medicalrecord &now, const Ctable_medicalrecord &before,
                       Ctable_medicalrecord &target)
{
    bool changed = false;
    for (QString Ctable_medicalrecord::*text : kRowTexts) {
        if (now.*text != before.*text && IsSet(now.*text)) {
            target.*text = now.*text;
            changed = true;
        }
    }
    if (!(now.AssessmentTime == before.AssessmentTime) && IsSet(now.AssessmentTime)) {
        target.AssessmentTime = now.AssessmentTime;
        changed = true;
    }
    return changed;
}

// The entries of now whose text differs from the one before holds under the same key (a key it
// does not hold shows as the empty text).
QMap<QString, QString> ChangedEntries(const QMap<QString, QString> &now, const QMap<QString, QString> &before)
{
    QMap<QString, QString> changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (it.value() != before.value(it.key()))
            changed.insert(it.key(), it.value());
    }
    return changed;
}

bool IsEmpty(const DiagnosisTexts &texts)
{
    return texts.diagnosis.isEmpty() && texts.scaleResults.isEmpty();
}

void PutOnto(DiagnosisTexts &stored, const DiagnosisTexts &changes)
{
    stored.diagnosis.insert(changes.diagnosis);
    stored.scaleResults.insert(changes.scaleResults);
}

// The condition that selects the row of a record's key and, once the record has read its row, of
// that row's ID: changes made to one row never reach another row stored under the same name.
std::optional<QString> WithRowId(const std::optional<QString> &key, qint32 id)
{
    if (!key || !IsSet(id))
        return key;
    return QStringLiteral("%1 AND ID=%2").arg(*key).arg(id);
}

} // namespace

// What the three columns of a record's row hold, each read whole.
struct CMedicalRecord::StoredColumns
{
    CAnswerSheet sheet;
    CPatientScales scales;
    DiagnosisTexts diagnosis;
};

template <typename Read>
bool CMedicalRecord::ReadBeforeWriting(const RecordColumn &column, const QString &key, Read read)
{
    QString stored;
    const ColumnRead result = ReadColumn(column, key, stored);
    if (result == ColumnRead::Text && (stored.isEmpty() || read(stored)))
        return true;
    // A read that failed got no value: that failure is told as a failed write, not as a column that
    // cannot be read.
    m_storedUnreadable = result != ColumnRead::Failed;
    return false;
}

bool CMedicalRecord::ReadStoredAnswers(const QString &key, CAnswerSheet &sheet)
{
    return ReadBeforeWriting(kAnswerSheetColumn, key, [&sheet](const QString &text) { return sheet.FromXml(text); });
}

bool CMedicalRecord::ReadStoredScales(const QString &key, CPatientScales &scales)
{
    return ReadBeforeWriting(kScaleSetColumn, key, [&scales](const QString &text) { return scales.FromXml(text); });
}

bool CMedicalRecord::ReadStoredDiagnosis(const QString &key, DiagnosisTexts &texts)
{
    return ReadBeforeWriting(kDiagnosisColumn, key,
                             [&texts](const QString &text) { return ReadDiagnosisXml(text, texts); });
}

void CMedicalRecord::PutScaleChanges(CPatientScales &stored) const
{
    const QSet<QString> now = m_scales.GetIds();
    for (const QString &id : m_readScales - now)
        stored.RemoveScale(id);
    for (const QString &id : now - m_readScales) {
        if (!stored.Contains(id))
            stored.AddScale(id);
    }
}

DiagnosisTexts CMedicalRecord::DiagnosisChanges(const QMap<QString, QString> &diagnosis) const
{
    return {ChangedEntries(diagnosis, m_readDiagnosis.diagnosis),
            ChangedEntries(m_scaleResults, m_readDiagnosis.scaleResults)};
}

bool CMedicalRecord::HasDiagnosisChanges(const DiagnosisTexts &changes) const
{
    return !IsEmpty(changes) || !m_summaries.isEmpty();
}

void CMedicalRecord::PutDiagnosisChanges(DiagnosisTexts &stored, const DiagnosisTexts &changes) const
{
    PutOnto(stored, changes);
    for (auto it = m_summaries.cbegin(); it != m_summaries.cend(); ++it) {
        if (stored.scaleResults.value(it.key()).isEmpty())
            stored.scaleResults.insert(it.key(), it.value());
    }
}

bool CMedicalRecord::WriteRow(const Ctable_medicalrecord &changes, const QString &key)
{
    return MorvelTable<Ctable_medicalrecord>::UpdateRec_Ex(&changes, Utf16(key)) != 0;
}

bool CMedicalRecord::WriteScaleSet(const QString &key, const CPatientScales &scales)
{
    return WriteColumn(kScaleSetColumn, key, scales.ToXml(), 1);
}

bool CMedicalRecord::WriteDiagnosisInfo(const QString &key, const DiagnosisTexts &texts)
{
    return WriteColumn(kDiagnosisColumn, key, DiagnosisXml(texts), 2);
}

bool CMedicalRecord::WriteGivenAnswers(const QString &key, CAnswerSheet &sheet) const
{
    for (auto it = m_given.cbegin(); it != m_given.cend(); ++it)
        sheet.SetAnswer(it.key(), it.value());
    return WriteColumn(kAnswerSheetColumn, key, sheet.ToXml(), 1);
}

void CMedicalRecord::TakeScaleSet(const CPatientScales &stored)
{
    CPatientScales shown;
    shown.Assign(stored);
    PutScaleChanges(shown);
    m_readScales = stored.GetIds();
    // The tree shown for the set is built anew only when the set is another.
    if (shown.GetIds() != m_scales.GetIds()) {
        m_scales.Assign(shown);
        m_scales.SetCachedTree(nullptr);
    }
}

void CMedicalRecord::TakeDiagnosis(const DiagnosisTexts &stored)
{
    DiagnosisTexts shown = stored;
    PutOnto(shown, DiagnosisChanges(m_diagnosis));
    m_readDiagnosis = stored;
    m_diagnosis = shown.diagnosis;
    m_scaleResults = shown.scaleResults;
}

void CMedicalRecord::TakeSavedDiagnosis(const DiagnosisTexts &written)
{
    // A summary was written where no result was stored, or a stored result took its place.
    m_summaries.clear();
    TakeDiagnosis(written);
}

void CMedicalRecord::TakeSavedSheet(const CAnswerSheet &sheet)
{
    m_answers.Assign(sheet);
    m_given.clear();
}

bool CMedicalRecord::SaveRow()
{
    const auto key = RowKeyClause();
    if (!key)
        return false;
    Ctable_medicalrecord changes;
    if (PutChangedColumns(*this, m_readRow, changes)) {
        CDbTransaction transaction;
        if (!transaction.IsOpen() || StoredRows(*key) != 1 || !WriteRow(changes, *key) || !transaction.Commit())
            return false;
    }
    m_readRow = *this;
    return true;
}

bool CMedicalRecord::SaveAnswerSheet()
{
    m_storedUnreadable = false;
    if (m_given.isEmpty())
        return true;
    const auto key = RowKeyClause();
    if (!key)
        return false;
    // The stored sheet cannot change between its reading and the writing over it.
    CDbTransaction transaction;
    CAnswerSheet sheet;
    if (!transaction.IsOpen() || !ReadStoredAnswers(*key, sheet) || !WriteGivenAnswers(*key, sheet)
        || !transaction.Commit())
        return false;
    TakeSavedSheet(sheet);
    return true;
}

bool CMedicalRecord::SaveScaleSet()
{
    m_storedUnreadable = false;
    const auto key = RowKeyClause();
    if (!key)
        return false;
    CDbTransaction transaction;
    CPatientScales scales;
    if (!transaction.IsOpen() || !ReadStoredScales(*key, scales))
        return false;
    PutScaleChanges(scales);
    if (!WriteScaleSet(*key, scales) || !transaction.Commit())
        return false;
    TakeScaleSet(scales);
    return true;
}

bool CMedicalRecord::SaveDiagnosisInfo()
{
    m_storedUnreadable = false;
    const auto key = RowKeyClause();
    if (!key)
        return false;
    CDbTransaction transaction;
    DiagnosisTexts texts;
    if (!transaction.IsOpen() || !ReadStoredDiagnosis(*key, texts))
        return false;
    PutDiagnosisChanges(texts, DiagnosisChanges(m_diagnosis));
    if (!WriteDiagnosisInfo(*key, texts) || !transaction.Commit())
        return false;
    TakeSavedDiagnosis(texts);
    return true;
}

bool CMedicalRecord::Save()
{
    m_storedUnreadable = false;
    const auto key = RowKeyClause();
    if (!key)
        return false;
    Ctable_medicalrecord rowChanges;
    const bool row = PutChangedColumns(*this, m_readRow, rowChanges);
    const DiagnosisTexts diagnosisChanges = DiagnosisChanges(m_diagnosis);
    const bool diagnosis = HasDiagnosisChanges(diagnosisChanges);
    const bool scales = HasScaleChanges();
    const bool answers = !m_given.isEmpty();
    if (!row && !diagnosis && !scales && !answers)
        return true;
    // Each changed column is read once, and what is stored cannot change between its reading and
    // the writing over it. A record with a changed column that cannot be read whole is not
    // written at all.
    CDbTransaction transaction;
    StoredColumns stored;
    if (!transaction.IsOpen() || (answers && !ReadStoredAnswers(*key, stored.sheet))
        || (scales && !ReadStoredScales(*key, stored.scales))
        || (diagnosis && !ReadStoredDiagnosis(*key, stored.diagnosis))
        || (row && (StoredRows(*key) != 1 || !WriteRow(rowChanges, *key))))
        return false;
    // Each column is written even when another could not be. Should the database end the
    // transaction itself (a full disk, an I/O error), no later write of it runs.
    PutDiagnosisChanges(stored.diagnosis, diagnosisChanges);
    PutScaleChanges(stored.scales);
    const bool diagnosisWritten = !diagnosis || WriteDiagnosisInfo(*key, stored.diagnosis);
    const bool scalesWritten = !scales || WriteScaleSet(*key, stored.scales);
    const bool answersWritten = !answers || WriteGivenAnswers(*key, stored.sheet);
    if (!transaction.Commit())
        return false;
    // Only what is kept is taken into the record: a change whose write failed is still a change,
    // put onto what is stored at the next save.
    m_readRow = *this;
    if (diagnosis && diagnosisWritten)
        TakeSavedDiagnosis(stored.diagnosis);
    if (scales && scalesWritten)
        TakeScaleSet(stored.scales);
    if (answers && answersWritten)
        TakeSavedSheet(stored.sheet);
    return diagnosisWritten && scalesWritten && answersWritten;
}

bool CMedicalRecord::SaveAnalysis(const Ctable_medicalrecord &row, const QMap<QString, QString> &diagnosis)
{
    const auto storedKey = RowKeyClause();
    if (!storedKey)
        return false;
    m_storedUnreadable = false;
    CDbTransaction transaction;
    if (!transaction.IsOpen() || StoredRows(*storedKey) != 1)
        return false;
    const auto nameKey = RecordKeyClause(row);
    // A new name must not be another record's: that record would be written over.
    if (!nameKey || (nameKey != GetKeyClause() && StoredRows(*nameKey) != 0))
        return false;
    const auto key = WithRowId(nameKey, m_readRow.ID);
    QMap<QString, QString> texts = m_diagnosis;
    texts.insert(diagnosis);
    const DiagnosisTexts diagnosisChanges = DiagnosisChanges(texts);
    const bool diagnosisChanged = HasDiagnosisChanges(diagnosisChanges);
    const bool answersGiven = !m_given.isEmpty();
    // A record with a changed column that cannot be read whole is not written at all.
    StoredColumns stored;
    if ((diagnosisChanged && !ReadStoredDiagnosis(*storedKey, stored.diagnosis))
        || (answersGiven && !ReadStoredAnswers(*storedKey, stored.sheet)))
        return false;

    // The row is written under the key it is stored with, so that a new name renames it. The
    // record takes the row and the texts only once they are kept.
    Ctable_medicalrecord rowChanges;
    PutDiagnosisChanges(stored.diagnosis, diagnosisChanges);
    if ((PutChangedColumns(row, m_readRow, rowChanges) && !WriteRow(rowChanges, *storedKey))
        || (diagnosisChanged && !WriteDiagnosisInfo(*key, stored.diagnosis))
        || (answersGiven && !WriteGivenAnswers(*key, stored.sheet)) || !transaction.Commit())
        return false;
    Ctable_medicalrecord::operator=(row);
    m_readRow = row;
    // Texts given as they were read are no change; the record shows them as given.
    m_diagnosis = texts;
    if (diagnosisChanged)
        TakeSavedDiagnosis(stored.diagnosis);
    if (answersGiven)
        TakeSavedSheet(stored.sheet);
    return true;
}

void CMedicalRecord::ReadOutcome::Note(ColumnRead result)
{
    if (result == ColumnRead::Failed && worst != ColumnRead::Failed)
        busy = IsDatabaseBusy();
    worst = std::max(worst, result);
}

QString CMedicalRecord::ReadFailureText() const
{
    QStringList lines;
    if (m_lastRead.changesLost)
        lines.append(kRecordNotSavedText);
    if (m_lastRead.missing)
        lines.append(kRecordMissingText);
    switch (m_lastRead.worst) {
    case ColumnRead::Text:
        break;
    case ColumnRead::Unreadable:
        lines.append(kStoredRecordShownInPartText);
        break;
    case ColumnRead::Failed:
        lines.append(WithBusyHint(kRecordNotReadText, m_lastRead.busy));
        break;
    }
    return lines.join(QLatin1Char('\n'));
}

bool CMedicalRecord::ReadPart(const RecordColumn &column, QString &text)
{
    const auto key = RowKeyClause();
    if (!key)
        return false;
    const ColumnRead result = ReadColumn(column, *key, text);
    m_lastRead.Note(result);
    return result == ColumnRead::Unreadable || (result == ColumnRead::Text && !text.isEmpty());
}

bool CMedicalRecord::ReadAnswerSheet()
{
    // One that cannot be read whole shows what can still be read; it is not written over.
    QString text;
    if (!ReadPart(kAnswerSheetColumn, text))
        return false;
    const bool whole = m_answers.FromXmlKeepingReadable(text);
    if (!whole)
        m_lastRead.Note(ColumnRead::Unreadable);
    for (auto it = m_given.cbegin(); it != m_given.cend(); ++it)
        m_answers.SetAnswer(it.key(), it.value());
    return whole;
}

bool CMedicalRecord::ReadScaleSet()
{
    QString text;
    if (ReadPart(kScaleSetColumn, text)) {
        CPatientScales stored;
        if (!stored.FromXmlKeepingReadable(text))
            m_lastRead.Note(ColumnRead::Unreadable);
        TakeScaleSet(stored);
    }
    return m_scales.GetCount() > 0;
}

bool CMedicalRecord::ReadDiagnosisInfo()
{
    QString text;
    if (!ReadPart(kDiagnosisColumn, text))
        return false;
    DiagnosisTexts stored;
    const bool whole = ReadDiagnosisXml(text, stored);
    if (!whole)
        m_lastRead.Note(ColumnRead::Unreadable);
    TakeDiagnosis(stored);
    return whole;
}

bool CMedicalRecord::LoadAnswerSheet()
{
    m_lastRead = {};
    return ReadAnswerSheet();
}

bool CMedicalRecord::LoadScaleSet()
{
    m_lastRead = {};
    return ReadScaleSet();
}

bool CMedicalRecord::LoadDiagnosisInfo()
{
    m_lastRead = {};
    return ReadDiagnosisInfo();
}

bool CMedicalRecord::Reload()
{
    m_lastRead = {};
    const auto key = GetKeyClause();
    if (!key)
        return false;
    {
        CSelection<Ctable_medicalrecord> rows(*key);
        if (!rows.Succeeded())
            m_lastRead.Note(ColumnRead::Failed);
        else if (rows.Count() == 0)
            m_lastRead.missing = true;
        if (!rows.Succeeded() || rows.Count() != 1)
            return false;
        const Ctable_medicalrecord &stored = rows.Row(0);
        if (IsSet(m_readRow.ID) && stored.ID != m_readRow.ID)
            TakeAnotherRow();
        Ctable_medicalrecord shown = stored;
        PutChangedColumns(*this, m_readRow, shown);
        Ctable_medicalrecord::operator=(shown);
        m_readRow = stored;
    }
    // Once a column could not be read (the database held by another workstation), the others are
    // not waited for as well.
    for (bool (CMedicalRecord::*read)() :
         {&CMedicalRecord::ReadAnswerSheet, &CMedicalRecord::ReadScaleSet, &CMedicalRecord::ReadDiagnosisInfo}) {
        if (m_lastRead.worst == ColumnRead::Failed)
            break;
        (this->*read)();
    }
    return true;
}

void CMedicalRecord::TakeAnotherRow()
{
    // The row read before is gone from under this name: what was not saved of it belongs to it,
    // and is let go, told as not saved, rather than written into another record.
    m_lastRead.changesLost = HasChanges();
    m_given.clear();
    m_answers.Assign(CAnswerSheet());
    m_scales.Clear();
    m_readScales.clear();
    m_diagnosis.clear();
    m_scaleResults.clear();
    m_summaries.clear();
    m_readDiagnosis = {};
    Ctable_medicalrecord::operator=(m_readRow);
}

bool CMedicalRecord::HasChanges() const
{
    Ctable_medicalrecord rowChanges;
    return PutChangedColumns(*this, m_readRow, rowChanges) || HasDiagnosisChanges(DiagnosisChanges(m_diagnosis))
        || HasScaleChanges() || !m_given.isEmpty();
}

std::optional<QString> CMedicalRecord::RowKeyClause() const
{
    return WithRowId(GetKeyClause(), m_readRow.ID);
}

} // namespace core
