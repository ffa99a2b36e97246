#pragma once

#include "assessment_db/include/MorvelRecords.h"
#include "core_module/data/CheckState.h"
#include "core_module/data/PatientScales.h"
#include "core_module/data/RecordColumn.h"
#include "scale_model/include/AnswerSheet.h"

#include <QMap>
#include <QString>

#include <optional>

class CNodeData;
class CReportItem;
class CScaleItem;
class CScaleIndex_RootNode;

namespace core {

struct DiagnosisTexts;

// Keys of the record's diagnosis texts.
inline const QString kDiagnosisKey = QStringLiteral("Diagnosis");
inline const QString kProblemKey = QStringLiteral("Problem");
inline const QString kAssessmentTargetKey = QStringLiteral("AssessmentTarget");
inline const QString kDoctorAdviceKey = QStringLiteral("DoctorAdvice");

// The longest record name, department or doctor (in UTF-16 code units) that a record takes. The
// row of a record is written in one statement text of at most 1023 characters, in which every
// text column stands as NAME='value' with its quotes doubled: three names of this length, even
// all quotes, take 600 of them, which leaves 423 for the other columns (about 240 as this module
// writes them).
constexpr qsizetype kMaxRecordNameLength = 100;

// The condition that selects a record's row: PatientNumber='...' AND RecordName='...'; nothing
// when a value cannot be written as SQL.
std::optional<QString> RecordKeyClause(const Ctable_medicalrecord &row);

// One assessment of a patient: a row of table_medicalrecord with what the clinician produced in
// it, the answer sheet, the chosen scales, the diagnosis texts and the doctor's text per scale.
// The three are kept as UTF-16LE XML in the row's long-binary columns. A record is identified by
// its PatientNumber together with its RecordName.
//
// Nothing stored is dropped by a write. The answers given in this record since it was loaded or
// saved go onto the answer sheet as it is stored at the moment of the save (read and written in
// one transaction), so that what another workstation has answered in the record meanwhile stays;
// of an answer changed on both, the later save's stays. The other two long-binary columns, when
// the record has not read them whole (a record listed but never reloaded, one whose reload found
// no single row or could not read the column), are read before they are written, with what the
// record holds put over what is stored. A write that is not kept leaves the record in memory as it
// was, the columns it had not read still unread. A stored column that cannot be read whole
// (damaged XML, bytes in no encoding the reader knows) shows what can still be read, and is never
// written over: each write that would replace it fails, and the column keeps its bytes.
class CMedicalRecord : public Ctable_medicalrecord
{
public:
    CMedicalRecord();
    ~CMedicalRecord() override;
    CMedicalRecord(const CMedicalRecord &) = delete;
    // The row, the answers given since the last save, the scale ids (the cached tree stays), the
    // answers, the diagnosis texts and the per-scale texts of the other record.
    CMedicalRecord &operator=(const CMedicalRecord &other);

    // The row's columns only: a record listed from the database, whose long-binary columns are
    // still unread.
    void SetListedRow(const Ctable_medicalrecord &row);

    // PatientNumber='...' AND RecordName='...'; nothing when a value cannot be written as SQL.
    std::optional<QString> GetKeyClause() const { return RecordKeyClause(*this); }

    // Answers.
    void SetAnswer(const QString &key, const QString &value);
    QString GetAnswer(const QString &key) const { return m_answers.GetAnswer(key); }
    const CAnswerSheet &GetAnswerSheet() const { return m_answers; }
    // Whether answers were given since the sheet was last loaded or saved.
    bool IsDirty() const { return !m_given.isEmpty(); }
    // The scale's result tree for this record's answers; the caller owns it.
    CReportItem *CreateReportItem(const CScaleItem *scale) const;

    // Diagnosis texts.
    QString GetDiagnosisField(const QString &key) const { return m_diagnosis.value(key); }
    void SetDiagnosisField(const QString &key, const QString &text) { m_diagnosis.insert(key, text); }
    QString GetDiagnosis() const { return GetDiagnosisField(kDiagnosisKey); }
    QString GetProblem() const { return GetDiagnosisField(kProblemKey); }
    QString GetAssessmentTarget() const { return GetDiagnosisField(kAssessmentTargetKey); }
    QString GetDoctorAdvice() const { return GetDiagnosisField(kDoctorAdviceKey); }
    void SetDiagnosis(const QString &text) { SetDiagnosisField(kDiagnosisKey, text); }
    void SetProblem(const QString &text) { SetDiagnosisField(kProblemKey, text); }
    void SetAssessmentTarget(const QString &text) { SetDiagnosisField(kAssessmentTargetKey, text); }
    void SetDoctorAdvice(const QString &text) { SetDiagnosisField(kDoctorAdviceKey, text); }
    void CopyDiagnosisTo(QMap<QString, QString> &target) const;

    // The doctor's text per scale, by the scale's index-item id.
    QString GetScaleResult(const QString &scaleId) const { return m_scaleResults.value(scaleId); }
    void SetScaleResult(const QString &scaleId, const QString &text) { m_scaleResults.insert(scaleId, text); }
    void CopyScaleResultsTo(QMap<QString, QString> &target) const;

    // Scales.
    void ClearScales();
    void AddScale(const QString &id) { m_scales.AddScale(id); }
    int GetScaleCount() const { return m_scales.GetCount(); }
    const CPatientScales &GetScales() const { return m_scales; }
    // The data context's scale index cut down to this record's scales and the groups on the way
    // to them, root named "病人使用的量表"; null for an empty set. Built once and cached until
    // the set is cleared or read again.
    CScaleIndex_RootNode *GetScaleTree(const CNodeData *scaleIndex);

    // Writing to the database, under the row key. Save reads every column once and writes the row
    // and then every column, in one transaction, and is true only when all of them were written
    // and kept; answers that could not be written stay given and are written at the next save.
    // After a save the record holds the answer sheet as stored.
    // A column is written only when what it holds can be read whole; Save and SaveAnalysis write
    // nothing unless every column can.
    bool SaveRow();
    bool SaveAnswerSheet();
    bool SaveScaleSet();
    bool SaveDiagnosisInfo();
    bool Save();
    // Takes the row columns of row and the diagnosis texts of diagnosis (each key replaced), and
    // writes the row, the diagnosis column and the answer sheet in one transaction: renaming the
    // record moves its own row. When any of it cannot be written, nothing of it is stored, the
    // record in memory keeps its former row, diagnosis texts, scale results and given answers,
    // and the result is false. Nothing is written when the record has no single stored row.
    bool SaveAnalysis(const Ctable_medicalrecord &row, const QMap<QString, QString> &diagnosis);
    // Whether the latest write failed because a stored column it would have written over held a
    // value that could not be read whole (not because the read itself failed).
    bool IsStoredUnreadable() const { return m_storedUnreadable; }

    // Reading from the database, under the row key.
    bool LoadAnswerSheet();
    bool LoadScaleSet();
    bool LoadDiagnosisInfo();
    bool Reload();

    // How far the scale file at path is answered: kNoCheckBox unreadable, kUnchecked nothing
    // answered (or no topics), kPartial partly, kChecked every topic.
    CheckState GetScaleFileState(const QString &path) const;
    // The state an index item shows: kUnchecked for a scale never begun, otherwise the state of
    // its file in the program folder.
    CheckState GetIndexItemState(const CNodeData *indexItem) const;

private:
    // The stored columns read on demand: Brevlons holds the scale set, DiagnosisInfo the diagnosis texts.
    enum Column { ScaleSetColumn, DiagnosisColumn, ColumnCount };
    void SetAllUnread(bool unread);
    struct StoredColumns;
    // Reads the stored column under the key before it is written over: read is handed its text
    // and says whether it read all of it. False, and the write refused as unreadable, when it did
    // not or the column's value is no text; false as a failed write when no value could be got.
    // An empty column reads as nothing.
    template <typename Read>
    bool ReadBeforeWriting(const RecordColumn &column, const QString &key, Read read);
    bool ReadStoredAnswers(const QString &key, CAnswerSheet &sheet);
    bool ReadStoredScales(const QString &key, CPatientScales &scales);
    bool ReadStoredDiagnosis(const QString &key, DiagnosisTexts &texts);
    // Reads every stored column under the key (ReadBeforeWriting); false when one cannot be read.
    bool ReadStoredColumns(const QString &key, StoredColumns &stored);
    // What a column is written with: what the record holds, put over what is stored where the
    // record has not read the column yet. The record takes it in only once the write is kept
    // (TakeWritten...), so that a failed save leaves it as it was.
    bool WriteScaleSet(const QString &key, const CPatientScales &stored) const;
    void TakeWrittenScaleSet(const CPatientScales &stored);
    DiagnosisTexts DiagnosisToWrite(const DiagnosisTexts &stored) const;
    static bool WriteDiagnosisInfo(const QString &key, const DiagnosisTexts &texts);
    void TakeWrittenDiagnosis(const DiagnosisTexts &written);
    // Inside a transaction: writes the given answers onto sheet, the answer sheet as stored under
    // the key, and that under the key; sheet is then what was written.
    bool WriteGivenAnswers(const QString &key, CAnswerSheet &sheet) const;
    // After the transaction that wrote it is kept: the record holds the sheet as written.
    void TakeSavedSheet(const CAnswerSheet &sheet);

    // The answers given since the sheet was last loaded or saved, by key.
    QMap<QString, QString> m_given;
    CPatientScales m_scales;
    CAnswerSheet m_answers;
    QMap<QString, QString> m_diagnosis;
    QMap<QString, QString> m_scaleResults;
    // The stored column holds content that this record has not read.
    bool m_unread[ColumnCount] = {false, false};
    bool m_storedUnreadable = false;
};

// The message for a failed write of the record: that its stored content could not be read whole
// and nothing of it was written (IsStoredUnreadable), or text with the hint that the database is
// in use elsewhere when it was (FailureText).
QString RecordFailureText(const CMedicalRecord &record, const QString &text);

// Every topic node of a scale (tag "topic"), in pre-order.
QList<CNodeData *> CollectTopics(CNodeData *scale);

} // namespace core
