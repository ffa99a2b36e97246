#pragma once

#include "assessment_db/include/MorvelRecords.h"
#include "core_module/data/CheckState.h"
#include "core_module/data/DiagnosisXml.h"
#include "core_module/data/PatientScales.h"
#include "core_module/data/RecordColumn.h"
#include "scale_model/include/AnswerSheet.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

class CNodeData;
class CReportItem;
class CScaleItem;
class CScaleIndex_RootNode;

namespace core {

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
// Nothing stored is dropped by a write. The record remembers each part as it last read or saved
// it, and a save writes only what was changed here since, put onto what is stored at that moment
// (read and written in one transaction): answers given, scales added or removed, diagnosis texts
// and scale results set to another text, row columns given another value. What another
// workstation stored meanwhile stays; of a value changed on both, the later save's stays; a value
// not changed here is never written. Reading a part again shows what is stored with the changes
// not yet saved put onto it. A write that is not kept leaves the record in memory as it was. A
// stored column that cannot be read whole (damaged XML, bytes in no encoding the reader knows)
// shows what can still be read, and is never written over: each write that would replace it
// fails, and the column keeps its bytes. A read that gets nothing leaves the part as it was.
class CMedicalRecord : public Ctable_medicalrecord
{
public:
    CMedicalRecord();
    ~CMedicalRecord() override;
    CMedicalRecord(const CMedicalRecord &) = delete;
    // The row, the answers given since the last save, the scale ids (the cached tree stays), the
    // answers, the diagnosis texts and the per-scale texts of the other record, and the parts as
    // it read them: a copy saves the other's changes and its own.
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
    void SetScaleResult(const QString &scaleId, const QString &text);
    // The scale's computed summary, shown in place of a result and left as shown: a save stores it
    // as the scale's result only where no result is stored then, so that one stored meanwhile, or
    // one that could not be read, stays. A result set for the scale takes its place.
    void SetScaleSummary(const QString &scaleId, const QString &summary) { m_summaries.insert(scaleId, summary); }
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

    // Writing to the database, under the row key. Each writes this record's changes since it was
    // read or saved onto what is stored, and then holds what was written as read.
    // SaveRow writes the row's changed columns (nothing, and true, when none changed). SaveScaleSet
    // and SaveDiagnosisInfo read their column and write it with the changes put onto it, in one
    // transaction (part of the caller's when one is open). Save reads and writes, in one
    // transaction, the changed row columns and every column that holds a change, and is true only
    // when all of them were written and kept; answers that could not be written stay given and
    // are written at the next save. A column is written only when what it holds can be read whole;
    // Save and SaveAnalysis write nothing unless every column they change can be.
    bool SaveRow();
    bool SaveAnswerSheet();
    bool SaveScaleSet();
    bool SaveDiagnosisInfo();
    bool Save();
    // Writes the changes that row and diagnosis make (each diagnosis key replaced), with those of
    // the record, in one transaction: the row's changed columns, the diagnosis column and the
    // answer sheet; renaming the record moves its own row. When any of it cannot be written,
    // nothing of it is stored, the record in memory keeps its former row, diagnosis texts, scale
    // results and given answers, and the result is false. Nothing is written when the record has
    // no single stored row.
    bool SaveAnalysis(const Ctable_medicalrecord &row, const QMap<QString, QString> &diagnosis);
    // Whether the latest write failed because a stored column it would have written over held a
    // value that could not be read whole (not because the read itself failed).
    bool IsStoredUnreadable() const { return m_storedUnreadable; }

    // Reading from the database, under the row key: what is stored, with the changes not yet
    // saved put onto it. LoadScaleSet is true when the set then holds a scale. The changes belong
    // to the row they were made in: should Reload find another row under the name (the record
    // renamed or deleted elsewhere and another made under its name), it shows that row and lets
    // the changes go. Once a column cannot be read, Reload reads no further column.
    bool LoadAnswerSheet();
    bool LoadScaleSet();
    bool LoadDiagnosisInfo();
    bool Reload();
    // What to tell the user when the latest Load or Reload did not read all it asked for: that
    // the database could not be read (with the busy hint when it was in use elsewhere), that a
    // column could be read only in part, or that the record is no longer stored; and, when the row
    // stored under the record's name is another than the one read before, that the changes not
    // yet saved were not saved. Empty when everything was read.
    QString ReadFailureText() const;
    // Whether the latest Load or Reload got nothing from the database for a part it read.
    bool LastReadFailed() const { return m_lastRead.worst == ColumnRead::Failed; }

    // How far the scale file at path is answered: kNoCheckBox unreadable, kUnchecked nothing
    // answered (or no topics), kPartial partly, kChecked every topic.
    CheckState GetScaleFileState(const QString &path) const;
    // The state an index item shows: kUnchecked for a scale never begun, otherwise the state of
    // its file in the program folder.
    CheckState GetIndexItemState(const CNodeData *indexItem) const;

private:
    struct StoredColumns;
    // The row key, and the ID of the row once it was read: every read and write of the record's
    // row and columns but Reload's finding of the row goes through it, so that what was changed in
    // one row never reaches another one stored under the same name.
    std::optional<QString> RowKeyClause() const;
    // Whether anything was changed here since the record was read or saved.
    bool HasChanges() const;
    // Empties what the record holds of the row read before, when another row is read in its place.
    void TakeAnotherRow();
    // Reads the stored column under the key before it is written over: read is handed its text
    // and says whether it read all of it. False, and the write refused as unreadable, when it did
    // not or the column's value is no text; false as a failed write when no value could be got.
    // An empty column reads as nothing.
    template <typename Read>
    bool ReadBeforeWriting(const RecordColumn &column, const QString &key, Read read);
    bool ReadStoredAnswers(const QString &key, CAnswerSheet &sheet);
    bool ReadStoredScales(const QString &key, CPatientScales &scales);
    bool ReadStoredDiagnosis(const QString &key, DiagnosisTexts &texts);

    // The changes since the record was read or saved, and what is stored with them put onto it.
    bool HasScaleChanges() const { return m_scales.GetIds() != m_readScales; }
    void PutScaleChanges(CPatientScales &stored) const;
    // The diagnosis texts (the record's, or those given) and scale results that differ from those
    // read.
    DiagnosisTexts DiagnosisChanges(const QMap<QString, QString> &diagnosis) const;
    // Whether a save has diagnosis changes to write, and puts them onto the stored texts: the
    // changes, then the summaries left as shown for scales without a stored result.
    bool HasDiagnosisChanges(const DiagnosisTexts &changes) const;
    void PutDiagnosisChanges(DiagnosisTexts &stored, const DiagnosisTexts &changes) const;
    static bool WriteRow(const Ctable_medicalrecord &changes, const QString &key);
    static bool WriteScaleSet(const QString &key, const CPatientScales &scales);
    static bool WriteDiagnosisInfo(const QString &key, const DiagnosisTexts &texts);
    // Inside a transaction: writes the given answers onto sheet, the answer sheet as stored under
    // the key, and that under the key; sheet is then what was written.
    bool WriteGivenAnswers(const QString &key, CAnswerSheet &sheet) const;
    // Once what was written is kept, or what is stored was read: the record holds it as read,
    // with the changes not yet saved put onto it.
    void TakeScaleSet(const CPatientScales &stored);
    void TakeDiagnosis(const DiagnosisTexts &stored);
    void TakeSavedDiagnosis(const DiagnosisTexts &written);
    void TakeSavedSheet(const CAnswerSheet &sheet);

    // Reading one part into the record, noting how it went in m_lastRead. ReadPart reads the
    // column's text; false, the part left as it is, when there is nothing to take in: a read that
    // got nothing, an empty column. A text that cannot be read whole gives what can still be read.
    bool ReadPart(const RecordColumn &column, QString &text);
    bool ReadAnswerSheet();
    bool ReadScaleSet();
    bool ReadDiagnosisInfo();

    // How the latest reading went: the worst of what its columns gave (ColumnRead's values are in
    // order of worse), and whether a read that got nothing found the database in use elsewhere.
    struct ReadOutcome
    {
        ColumnRead worst = ColumnRead::Text;
        bool busy = false;
        // No row is stored under the record's key.
        bool missing = false;
        // Another row was read in place of the one read before, and changes to that were let go.
        bool changesLost = false;
        void Note(ColumnRead result);
    };

    // The answers given since the sheet was last loaded or saved, by key.
    QMap<QString, QString> m_given;
    CPatientScales m_scales;
    CAnswerSheet m_answers;
    QMap<QString, QString> m_diagnosis;
    QMap<QString, QString> m_scaleResults;
    // Summaries shown for scales without a result and left as shown, by scale id.
    QMap<QString, QString> m_summaries;
    // The parts as last read or saved: what differs from them is what this record changed.
    Ctable_medicalrecord m_readRow;
    QSet<QString> m_readScales;
    DiagnosisTexts m_readDiagnosis;
    bool m_storedUnreadable = false;
    ReadOutcome m_lastRead;
};

// The message for a failed write of the record: that its stored content could not be read whole
// and nothing of it was written (IsStoredUnreadable), or text with the hint that the database is
// in use elsewhere when it was (FailureText).
QString RecordFailureText(const CMedicalRecord &record, const QString &text);

// Every topic node of a scale (tag "topic"), in pre-order.
QList<CNodeData *> CollectTopics(CNodeData *scale);

} // namespace core
