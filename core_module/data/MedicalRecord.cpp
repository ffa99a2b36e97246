/*
 * Keeps one assessment's working state in memory and derives from it what is shown. Setters update
 * the current values, while m_given and the m_read members hold what tells changes apart from what
 * was read. The scale tree is a clone of the scale index, marked by id, pruned and then cached in
 * m_scales. Check states come from loading a scale file and looking up each of its topics in the
 * answers.
 */
#include "core_module/data/MedicalRecord.h"

#include "core_module/data/AppDir.h"
#include "core_module/data/DbTransaction.h"
#include "core_module/data/SqlLiteral.h"
#include "core_module/texts/CoreTexts.h"
#include "scale_model/include/ReportItems.h"
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScaleNodes.h"

namespace core {

namespace {

const QString kTopicTag = QStringLiteral("topic");
const QString kIndexItemTag = QStringLiteral("indexitem");

// Marks the nodes to keep: those whose id is in the set and every node above one of them.
bool MarkIndexTree(CNodeData *node, const QSet<QString> &ids)
{
    bool childMarked = false;
    for (int i = 0; i < node->GetChildCount(); ++i) {
        // Every child is visited even after a match, because PruneUnmarked relies on the mark of
        // each node it reaches. A group whose own id is not in the set is kept when one scale
        // below it is.
        if (MarkIndexTree(node->GetChild(i), ids))
            childMarked = true;
    }
    const bool keep = childMarked || ids.contains(node->GetId());
    node->SetMark(keep);
    return keep;
}

// Deletes the unmarked subtrees below node.
void PruneUnmarked(CNodeData *node)
{
    // Runs backwards, since removing a child shifts the indexes of those after it.
    for (int i = node->GetChildCount() - 1; i >= 0; --i) {
        CNodeData *child = node->GetChild(i);
        if (child->GetMark()) {
            PruneUnmarked(child);
        } else {
            // Detached before the delete, so that node keeps no pointer to a deleted child.
            node->RemoveChild(child);
            delete child;
        }
    }
}

} // namespace

QString RecordFailureText(const CMedicalRecord &record, const QString &text)
{
    return record.IsStoredUnreadable() ? kStoredRecordUnreadableText : FailureText(text);
}

QList<CNodeData *> CollectTopics(CNodeData *scale)
{
    QList<CNodeData *> topics;
    if (scale)
        scale->CollectByTag(topics, kTopicTag);
    return topics;
}

CMedicalRecord::CMedicalRecord()
{
    // An empty text counts as set: a row update from a fresh record writes these as empty texts.
    for (QString *text :
         {&AssessmentResult, &AssessmentTarget, &Department, &Diagnosis, &Doctor, &DoctorAdvice, &RecordName})
        *text = QLatin1String("");
    // Copies only the row part, and only after the texts are set, so that the row and m_readRow
    // start out equal.
    m_readRow = *this;
}

CMedicalRecord::~CMedicalRecord() = default;

CMedicalRecord &CMedicalRecord::operator=(const CMedicalRecord &other)
{
    if (this == &other)
        return *this;
    Ctable_medicalrecord::operator=(other);
    m_given = other.m_given;
    m_scales.Assign(other.m_scales);
    m_answers.Assign(other.m_answers);
    m_diagnosis = other.m_diagnosis;
    m_scaleResults = other.m_scaleResults;
    m_summaries = other.m_summaries;
    m_readRow = other.m_readRow;
    m_readScales = other.m_readScales;
    m_readDiagnosis = other.m_readDiagnosis;
    // m_storedUnreadable and m_lastRead are not copied: they tell of this object's own latest
    // write and read.
    return *this;
}

void CMedicalRecord::SetListedRow(const Ctable_medicalrecord &row)
{
    Ctable_medicalrecord::operator=(row);
    // The listed row counts as read, so its columns do not show up as changes.
    m_readRow = row;
}

std::optional<QString> RecordKeyClause(const Ctable_medicalrecord &row)
{
    return SqlEqualsCondition(
        {{QStringLiteral("PatientNumber"), row.PatientNumber}, {QStringLiteral("RecordName"), row.RecordName}});
}

void CMedicalRecord::SetAnswer(const QString &key, const QString &value)
{
    // Noted even when the value equals the one already held, so IsDirty turns true either way.
    m_given.insert(key, value);
    m_answers.SetAnswer(key, value);
}

CReportItem *CMedicalRecord::CreateReportItem(const CScaleItem *scale) const
{
    return scale ? scale->CreateReportItem(m_answers) : nullptr;
}

void CMedicalRecord::CopyDiagnosisTo(QMap<QString, QString> &target) const
{
    // Merges into target: equal keys are overwritten, other entries stay.
    for (auto it = m_diagnosis.cbegin(); it != m_diagnosis.cend(); ++it)
        target.insert(it.key(), it.value());
}

void CMedicalRecord::SetScaleResult(const QString &scaleId, const QString &text)
{
    m_summaries.remove(scaleId);
    m_scaleResults.insert(scaleId, text);
}

void CMedicalRecord::CopyScaleResultsTo(QMap<QString, QString> &target) const
{
    for (auto it = m_scaleResults.cbegin(); it != m_scaleResults.cend(); ++it)
        target.insert(it.key(), it.value());
}

void CMedicalRecord::ClearScales()
{
    // The scales taken out are removed from the stored set at the next save; those the caller
    // adds again stay.
    m_scales.Clear();
}

CScaleIndex_RootNode *CMedicalRecord::GetScaleTree(const CNodeData *scaleIndex)
{
    if (m_scales.GetCount() == 0)
        return nullptr;
    // The cached tree is returned whatever scaleIndex is passed; another index has no effect until
    // the cache is dropped.
    if (CScaleIndex_RootNode *cached = m_scales.GetCachedTree())
        return cached;

    auto tree = std::make_unique<CScaleIndex_RootNode>();
    if (IsValidNode(scaleIndex))
        CNodeData::Clone(tree.get(), scaleIndex, false, true);
    tree->SetName(QStringLiteral("病人使用的量表"));
    // The result is not needed: the root stays even when no id is found in the index, and the tree
    // is then a bare root.
    MarkIndexTree(tree.get(), m_scales.GetIds());
    PruneUnmarked(tree.get());
    m_scales.SetCachedTree(std::move(tree));
    return m_scales.GetCachedTree();
}

CheckState CMedicalRecord::GetScaleFileState(const QString &path) const
{
    CScaleRootNode scale;
    if (!LoadScaleFile(&scale, path))
        return kNoCheckBox;
    int answered = 0;
    // The topics belong to the local scale and are gone when this function returns.
    const QList<CNodeData *> topics = CollectTopics(&scale);
    for (const CNodeData *topic : topics) {
        if (!GetAnswer(topic->GetId()).isEmpty())
            ++answered;
    }
    // Tested before the comparison below, as a scale without topics would otherwise give 0 == 0
    // and show as kChecked. With 20 topics, 5 answers give kPartial and 20 give kChecked.
    if (answered == 0)
        return kUnchecked;
    return answered == topics.size() ? kChecked : kPartial;
}

CheckState CMedicalRecord::GetIndexItemState(const CNodeData *indexItem) const
{
    if (!IsValidNode(indexItem) || indexItem->GetTagName() != kIndexItemTag)
        return kNoCheckBox;
    // An answer stored under the item's own id marks the scale as begun; without one the scale
    // file is not loaded at all.
    if (GetAnswer(indexItem->GetId()).isEmpty())
        return kUnchecked;
    return GetScaleFileState(ProgramFolderFile(indexItem->GetAttribute(QStringLiteral("path"))));
}

} // namespace core
