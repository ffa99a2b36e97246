// Saving a medical record to its row and long-binary columns, and loading it from them.

#include "core_module/data/MedicalRecord.h"

#include "core_module/data/DbTransaction.h"
#include "core_module/data/DiagnosisXml.h"
#include "core_module/data/MorvelTables.h"
#include "core_module/data/RecordColumn.h"
#include "scale_model/include/ScaleIndexNodes.h"

#include <optional>
#include <utility>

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

bool CMedicalRecord::ReadStoredColumns(const QString &key, StoredColumns &stored)
{
    return ReadStoredAnswers(key, stored.sheet) && ReadStoredScales(key, stored.scales)
        && ReadStoredDiagnosis(key, stored.diagnosis);
}

bool CMedicalRecord::SaveRow()
{
    const auto key = GetKeyClause();
    return key && MorvelTable<Ctable_medicalrecord>::UpdateRec_Ex(this, Utf16(*key)) != 0;
}

bool CMedicalRecord::WriteGivenAnswers(const QString &key, CAnswerSheet &sheet) const
{
    for (auto it = m_given.cbegin(); it != m_given.cend(); ++it)
        sheet.SetAnswer(it.key(), it.value());
    return WriteColumn(kAnswerSheetColumn, key, sheet.ToXml(), 1);
}

void CMedicalRecord::TakeSavedSheet(const CAnswerSheet &sheet)
{
    m_answers.Assign(sheet);
    m_given.clear();
}

bool CMedicalRecord::SaveAnswerSheet()
{
    m_storedUnreadable = false;
    if (m_given.isEmpty())
        return true;
    const auto key = GetKeyClause();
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
    const auto key = GetKeyClause();
    CPatientScales stored;
    if (!key || !ReadStoredScales(*key, stored) || !WriteScaleSet(*key, stored))
        return false;
    TakeWrittenScaleSet(stored);
    return true;
}

bool CMedicalRecord::WriteScaleSet(const QString &key, const CPatientScales &stored) const
{
    CPatientScales scales;
    scales.Assign(m_scales);
    if (m_unread[ScaleSetColumn])
        scales.Merge(stored);
    return WriteColumn(kScaleSetColumn, key, scales.ToXml(), 1);
}

void CMedicalRecord::TakeWrittenScaleSet(const CPatientScales &stored)
{
    if (std::exchange(m_unread[ScaleSetColumn], false))
        m_scales.Merge(stored);
}

bool CMedicalRecord::SaveDiagnosisInfo()
{
    m_storedUnreadable = false;
    const auto key = GetKeyClause();
    DiagnosisTexts stored;
    if (!key || !ReadStoredDiagnosis(*key, stored))
        return false;
    const DiagnosisTexts texts = DiagnosisToWrite(stored);
    if (!WriteDiagnosisInfo(*key, texts))
        return false;
    TakeWrittenDiagnosis(texts);
    return true;
}

DiagnosisTexts CMedicalRecord::DiagnosisToWrite(const DiagnosisTexts &stored) const
{
    DiagnosisTexts texts = m_unread[DiagnosisColumn] ? stored : DiagnosisTexts();
    texts.diagnosis.insert(m_diagnosis);
    texts.scaleResults.insert(m_scaleResults);
    return texts;
}

bool CMedicalRecord::WriteDiagnosisInfo(const QString &key, const DiagnosisTexts &texts)
{
    return WriteColumn(kDiagnosisColumn, key, DiagnosisXml(texts), 2);
}

void CMedicalRecord::TakeWrittenDiagnosis(const DiagnosisTexts &written)
{
    m_diagnosis = written.diagnosis;
    m_scaleResults = written.scaleResults;
    m_unread[DiagnosisColumn] = false;
}

bool CMedicalRecord::Save()
{
    m_storedUnreadable = false;
    const auto key = GetKeyClause();
    if (!key)
        return false;
    // Each column is read once, and what is stored cannot change between its reading and the
    // writing over it. A record with a stored column that cannot be read whole is not written at
    // all.
    CDbTransaction transaction;
    StoredColumns stored;
    if (!transaction.IsOpen() || !ReadStoredColumns(*key, stored) || !SaveRow())
        return false;
    // Each column is written even when another could not be; the answers go onto the sheet as it
    // is stored. Should the database end the transaction itself (a full disk, an I/O error), no
    // later write of it runs.
    const DiagnosisTexts diagnosisTexts = DiagnosisToWrite(stored.diagnosis);
    const bool diagnosis = WriteDiagnosisInfo(*key, diagnosisTexts);
    const bool scales = WriteScaleSet(*key, stored.scales);
    const bool answersGiven = !m_given.isEmpty();
    const bool answers = !answersGiven || WriteGivenAnswers(*key, stored.sheet);
    if (!transaction.Commit())
        return false;
    // Only what is kept is taken into the record: a column whose write failed is still unread, to
    // be read again and merged at the next save.
    if (diagnosis)
        TakeWrittenDiagnosis(diagnosisTexts);
    if (scales)
        TakeWrittenScaleSet(stored.scales);
    if (answersGiven && answers)
        TakeSavedSheet(stored.sheet);
    return diagnosis && scales && answers;
}

bool CMedicalRecord::LoadAnswerSheet()
{
    m_given.clear();
    const auto key = GetKeyClause();
    if (!key)
        return false;
    QString text;
    const ColumnRead result = ReadColumn(kAnswerSheetColumn, *key, text);
    // An empty column leaves the sheet as it is. One that cannot be read whole shows what can
    // still be read; it is not written over.
    if (result == ColumnRead::Text && text.isEmpty())
        return false;
    return m_answers.FromXmlKeepingReadable(text);
}

bool CMedicalRecord::LoadScaleSet()
{
    const auto key = GetKeyClause();
    if (!key)
        return false;
    QString text;
    const ColumnRead result = ReadColumn(kScaleSetColumn, *key, text);
    // An empty column leaves the ids as they are, and the tree is built anew; one that cannot be
    // read whole shows what can still be read, and is read again before it is written.
    if (result == ColumnRead::Text && text.isEmpty()) {
        m_scales.SetCachedTree(nullptr);
        m_unread[ScaleSetColumn] = false;
    } else {
        const bool whole = m_scales.FromXmlKeepingReadable(text);
        m_unread[ScaleSetColumn] = result != ColumnRead::Text || !whole;
    }
    return m_scales.GetCount() > 0;
}

bool CMedicalRecord::LoadDiagnosisInfo()
{
    const auto key = GetKeyClause();
    if (!key)
        return false;
    QString text;
    const ColumnRead result = ReadColumn(kDiagnosisColumn, *key, text);
    if (result == ColumnRead::Text && text.isEmpty()) {
        m_unread[DiagnosisColumn] = false;
        return false;
    }
    // A text that cannot be read whole gives what can still be read, and is read again before it
    // is written.
    DiagnosisTexts texts;
    bool topRead = false;
    const bool whole = result == ColumnRead::Text && ReadDiagnosisXml(text, texts, &topRead);
    if (topRead) {
        m_diagnosis = texts.diagnosis;
        m_scaleResults = texts.scaleResults;
    }
    m_unread[DiagnosisColumn] = !whole;
    return whole;
}

bool CMedicalRecord::Reload()
{
    const auto key = GetKeyClause();
    if (!key)
        return false;
    {
        CSelection<Ctable_medicalrecord> rows(*key);
        if (!rows.Succeeded() || rows.Count() != 1) {
            // What is in memory is not what is stored: the columns are read again before they
            // are written.
            SetAllUnread(true);
            return false;
        }
        Ctable_medicalrecord::operator=(rows.Row(0));
    }
    LoadAnswerSheet();
    LoadScaleSet();
    LoadDiagnosisInfo();
    return true;
}

bool CMedicalRecord::SaveAnalysis(const Ctable_medicalrecord &row, const QMap<QString, QString> &diagnosis)
{
    const auto storedKey = GetKeyClause();
    if (!storedKey)
        return false;
    m_storedUnreadable = false;
    CDbTransaction transaction;
    if (!transaction.IsOpen())
        return false;
    if (StoredRows(*storedKey) != 1)
        return false;
    // A record with a stored column that cannot be read whole is not written at all.
    StoredColumns stored;
    if (!ReadStoredColumns(*storedKey, stored))
        return false;
    const auto key = RecordKeyClause(row);
    // A new name must not be another record's: that record would be written over.
    if (!key || (*key != *storedKey && StoredRows(*key) != 0))
        return false;

    // The row is written under the key it is stored with, so that a new name renames it. The
    // record takes the row and the texts only once they are kept.
    DiagnosisTexts texts = DiagnosisToWrite(stored.diagnosis);
    texts.diagnosis.insert(diagnosis);
    const bool answersGiven = !m_given.isEmpty();
    if (!MorvelTable<Ctable_medicalrecord>::UpdateRec_Ex(&row, Utf16(*storedKey)) || !WriteDiagnosisInfo(*key, texts)
        || (answersGiven && !WriteGivenAnswers(*key, stored.sheet)) || !transaction.Commit())
        return false;
    Ctable_medicalrecord::operator=(row);
    TakeWrittenDiagnosis(texts);
    if (answersGiven)
        TakeSavedSheet(stored.sheet);
    return true;
}

} // namespace core
