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
    const std::optional<QString> stored = ReadColumn(column, key);
    if (stored && (stored->isEmpty() || read(*stored)))
        return true;
    // Without its one row the record holds nothing to keep, and cannot be written either: that
    // failure is not told as an unreadable column.
    m_storedUnreadable = StoredRows(key) == 1;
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
    if (!key || !ReadStoredScales(*key, stored))
        return false;
    return WriteScaleSet(*key, stored);
}

bool CMedicalRecord::WriteScaleSet(const QString &key, const CPatientScales &stored)
{
    if (std::exchange(m_unread[ScaleSetColumn], false))
        m_scales.Merge(stored);
    return WriteColumn(kScaleSetColumn, key, m_scales.ToXml(), 1);
}

bool CMedicalRecord::SaveDiagnosisInfo()
{
    m_storedUnreadable = false;
    const auto key = GetKeyClause();
    DiagnosisTexts stored;
    if (!key || !ReadStoredDiagnosis(*key, stored))
        return false;
    return WriteDiagnosisInfo(*key, stored);
}

bool CMedicalRecord::WriteDiagnosisInfo(const QString &key, const DiagnosisTexts &stored)
{
    if (std::exchange(m_unread[DiagnosisColumn], false)) {
        DiagnosisTexts merged = stored;
        merged.diagnosis.insert(m_diagnosis);
        merged.scaleResults.insert(m_scaleResults);
        m_diagnosis = merged.diagnosis;
        m_scaleResults = merged.scaleResults;
    }
    return WriteColumn(kDiagnosisColumn, key, DiagnosisXml({m_diagnosis, m_scaleResults}), 2);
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
    // is stored.
    const bool diagnosis = WriteDiagnosisInfo(*key, stored.diagnosis);
    const bool scales = WriteScaleSet(*key, stored.scales);
    const bool answersGiven = !m_given.isEmpty();
    const bool answers = !answersGiven || WriteGivenAnswers(*key, stored.sheet);
    if (!transaction.Commit())
        return false;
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
    const std::optional<QString> text = ReadColumn(kAnswerSheetColumn, *key);
    // An empty column leaves the sheet as it is. One that cannot be read whole shows what can
    // still be read; it is not written over.
    if (text && text->isEmpty())
        return false;
    return m_answers.FromXmlKeepingReadable(text.value_or(QString()));
}

bool CMedicalRecord::LoadScaleSet()
{
    const auto key = GetKeyClause();
    if (!key)
        return false;
    const std::optional<QString> text = ReadColumn(kScaleSetColumn, *key);
    m_unread[ScaleSetColumn] = false;
    // An empty column leaves the ids as they are, and the tree is built anew; one that cannot be
    // read whole shows what can still be read.
    if (text && text->isEmpty())
        m_scales.SetCachedTree(nullptr);
    else
        m_scales.FromXmlKeepingReadable(text.value_or(QString()));
    return m_scales.GetCount() > 0;
}

bool CMedicalRecord::LoadDiagnosisInfo()
{
    const auto key = GetKeyClause();
    if (!key)
        return false;
    const std::optional<QString> text = ReadColumn(kDiagnosisColumn, *key);
    m_unread[DiagnosisColumn] = false;
    if (text && text->isEmpty())
        return false;
    // A text that cannot be read whole gives what can still be read.
    DiagnosisTexts texts;
    bool topRead = false;
    const bool whole = ReadDiagnosisXml(text.value_or(QString()), texts, &topRead);
    if (topRead) {
        m_diagnosis = texts.diagnosis;
        m_scaleResults = texts.scaleResults;
    }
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

    // What a failed write puts back, so that the record in memory is as it was: the row, the
    // diagnosis texts, the scale results and whether the diagnosis column is still unread. Writing
    // that column takes in the stored texts and results where the record had not read it.
    const Ctable_medicalrecord formerRow = *this;
    const QMap<QString, QString> formerDiagnosis = m_diagnosis;
    const QMap<QString, QString> formerScaleResults = m_scaleResults;
    const bool formerDiagnosisUnread = m_unread[DiagnosisColumn];
    const auto keepFormer = [&] {
        Ctable_medicalrecord::operator=(formerRow);
        m_diagnosis = formerDiagnosis;
        m_scaleResults = formerScaleResults;
        m_unread[DiagnosisColumn] = formerDiagnosisUnread;
    };
    Ctable_medicalrecord::operator=(row);
    for (auto it = diagnosis.cbegin(); it != diagnosis.cend(); ++it)
        SetDiagnosisField(it.key(), it.value());
    const auto key = GetKeyClause();
    // A new name must not be another record's: that record would be written over.
    if (!key || (*key != *storedKey && StoredRows(*key) != 0)) {
        keepFormer();
        return false;
    }

    // The row is written under the key it is stored with, so that a new name renames it.
    const bool answersGiven = !m_given.isEmpty();
    if (MorvelTable<Ctable_medicalrecord>::UpdateRec_Ex(this, Utf16(*storedKey))
        && WriteDiagnosisInfo(*key, stored.diagnosis) && (!answersGiven || WriteGivenAnswers(*key, stored.sheet))
        && transaction.Commit()) {
        if (answersGiven)
            TakeSavedSheet(stored.sheet);
        return true;
    }
    keepFormer();
    return false;
}

} // namespace core
