/*
 * Ties patient, index item, loaded scale and topic together. SetCurrentScale loads a scale from an
 * index item and clears the topic; GoToTopic and NextTopic then move through that scale's node
 * list and refresh m_lastTopic, while GetAnswerState matches its topics with the current patient's
 * answers. Node pointers are raw and end with their trees, so the getters for topic and index item
 * check them first, and a lost index item is looked up again by id.
 */
#include "core_module/data/DataContext.h"

#include "core_module/data/AppDir.h"
#include "core_module/data/DataReports.h"
#include "core_module/data/PatientNumber.h"
#include "core_module/data/Settings.h"
#include "core_module/texts/CoreTexts.h"
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScaleIndexFile.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScaleNodes.h"

namespace core {

namespace {

const QString kTopicTag = QStringLiteral("topic");
const QString kIndexItemTag = QStringLiteral("indexitem");

bool IsTopic(const CNodeData *node)
{
    return IsValidNode(node) && node->GetTagName() == kTopicTag;
}

// Whether a topic follows position index in the node order.
bool TopicFollows(const QList<CNodeData *> &order, qsizetype index)
{
    // An index at or past the end of the list skips the loop and gives false, which NextTopic uses
    // when its start is not found.
    for (qsizetype i = index + 1; i < order.size(); ++i) {
        if (IsTopic(order[i]))
            return true;
    }
    return false;
}

} // namespace

// The caller owns the returned tree. Until the load has succeeded the unique_ptr holds it, so a
// failed read frees the partly filled tree.
CScaleRootNode *OpenIndexItemScale(const CNodeData *indexItem)
{
    if (!indexItem)
        return nullptr;
    auto scale = std::make_unique<CScaleRootNode>();
    const QString path = ProgramFolderFile(indexItem->GetAttribute(QStringLiteral("path")));
    return LoadScaleFile(scale.get(), path) ? scale.release() : nullptr;
}

CDataContext::CDataContext()
    : m_scaleIndex(std::make_unique<CScaleIndex_RootNode>()), m_registry(std::make_unique<CScaleReg_RootNode>())
{
    // Fills the root made in the initializer list, so that root must exist by now. A failed read
    // leaves it as constructed.
    LoadScaleIndex();
}

CDataContext::~CDataContext()
{
    SetCurrentPatient(QString());
}

// Answers from the cached node while that is still valid and carries the remembered id; otherwise
// it searches the tree the item was chosen from and caches the first match. A miss leaves the
// cache null, but the id stays, so a later call can find the item once the tree holds it again.
CNodeData *CDataContext::GetCurrentIndexItem() const
{
    if (m_currentIndexId.isEmpty())
        return nullptr;
    if (IsValidNode(m_currentIndexItem) && m_currentIndexItem->GetId() == m_currentIndexId)
        return m_currentIndexItem;
    // The node went with its tree, and another may live at its address: find the scale again in
    // that tree as it is now.
    CNodeData *tree = m_scaleIndex.get();
    if (m_currentIndexInRecordTree)
        tree = m_currentPatient ? m_currentPatient->GetRecordScaleTree(m_scaleIndex.get()) : nullptr;
    m_currentIndexItem = nullptr;
    QList<CNodeData *> items;
    if (tree)
        tree->CollectByTag(items, kIndexItemTag);
    for (CNodeData *item : std::as_const(items)) {
        if (item->GetId() == m_currentIndexId) {
            m_currentIndexItem = item;
            break;
        }
    }
    return m_currentIndexItem;
}

CScaleItem *CDataContext::GetCurrentScale() const
{
    return m_currentScale ? m_currentScale.get() : nullptr;
}

CNodeData *CDataContext::GetCurrentTopic() const
{
    if (!IsValidNode(m_currentTopic) || !m_currentTopic->IsKindOf(&CScaleItem::classInfo))
        return nullptr;
    return m_currentTopic;
}

CScaleIndexItem *CDataContext::GetScaleIndex() const
{
    return m_scaleIndex.get();
}

CIni &CDataContext::GetConfig()
{
    // The path is set on first use only; once it is not empty, later calls keep it.
    if (m_config.GetPathName().isEmpty())
        m_config.SetPathName(ConfigFilePath());
    return m_config;
}

bool CDataContext::UpdatePatient(const QString &number, const Ctable_patient &row)
{
    const bool updated = m_listCache.UpdatePatient(number, row);
    // The copy in memory changes only after the list cache reports success, so it does not run
    // ahead of a failed update.
    if (updated && m_currentPatient && m_currentPatient->PatientNumber == number)
        *m_currentPatient = row;
    return updated;
}

bool CDataContext::SavePatientChanges(const Ctable_patient &shown, Ctable_patient &row)
{
    if (!m_listCache.SavePatientChanges(shown, row))
        return false;
    if (m_currentPatient && m_currentPatient->PatientNumber == row.PatientNumber)
        *m_currentPatient = row;
    return true;
}

bool CDataContext::SetCurrentPatient(const QString &number)
{
    if (m_currentPatient) {
        // Answers not yet written go to the database before the records are read or dropped.
        if (!m_currentPatient->SaveAnswerSheets())
            ReportAppMessage(m_currentPatient->AnswersNotSavedText());
        if (m_currentPatient->PatientNumber == number) {
            m_currentPatient->LoadRecords();
            return true;
        }
        m_currentPatient.reset();
    }
    if (number.isEmpty())
        return true;
    m_currentPatient = std::make_unique<CPatientExData>();
    return LoadPatientWithRecords(number, m_currentPatient.get());
}

bool CDataContext::LoadScaleIndex()
{
    // Read into a separate tree first, so a failure leaves the held one untouched. On success the
    // root object stays and only its content is replaced: pointers from GetScaleIndex remain good,
    // and so does the root comparison in SetCurrentScale.
    const std::unique_ptr<CScaleIndex_RootNode> read = ReadScaleIndexFile(GetAppDir() + kScaleIndexFileName);
    if (!read)
        return false;

    m_scaleIndex->DeleteChildren();
    m_scaleIndex->ClearAttributes();
    CNodeData::Clone(m_scaleIndex.get(), read.get(), false, true);
    // The old items are gone: a current item of the index is found again by its id.
    if (!m_currentIndexInRecordTree)
        m_currentIndexItem = nullptr;
    return true;
}

bool CDataContext::SetCurrentScale(CNodeData *indexItem)
{
    // The topic points into the old scale's tree, which is replaced or emptied below.
    m_currentTopic = nullptr;
    std::unique_ptr<CScaleRootNode> scale(OpenIndexItemScale(indexItem));
    if (!scale) {
        // The scale object stays, only without children, so GetCurrentScale still gives a non-null
        // pointer after this failure if a scale was loaded before.
        if (m_currentScale)
            m_currentScale->DeleteChildren();
        return false;
    }
    m_currentScale = std::move(scale);
    m_currentIndexItem = indexItem;
    m_currentIndexId = indexItem->GetId();
    const CNodeData *root = indexItem;
    // The topmost parent tells which tree the item came from: any root other than the held index
    // counts as the record's tree, and GetCurrentIndexItem searches there later.
    while (root->GetParent())
        root = root->GetParent();
    m_currentIndexInRecordTree = root != m_scaleIndex.get();
    return true;
}

CNodeData *CDataContext::GoToTopic(const QString &topicId)
{
    if (!m_currentScale)
        return nullptr;
    QList<CNodeData *> order;
    m_currentScale->CollectByTag(order, QString());
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (IsTopic(order[i]) && order[i]->GetId() == topicId) {
            m_currentTopic = order[i];
            // With the nodes root, topic a, a note, topic b, going to a gives false because b
            // follows, and going to b gives true.
            m_lastTopic = !TopicFollows(order, i);
            return GetCurrentTopic();
        }
    }
    m_lastTopic = true;
    return GetCurrentTopic();
}

CNodeData *CDataContext::NextTopic()
{
    if (!m_currentScale)
        return nullptr;
    QList<CNodeData *> order;
    m_currentScale->CollectByTag(order, QString());
    // Without a current topic the search starts at the root. That is the case after a scale
    // change, and also after a call that ran past the last topic.
    CNodeData *start = m_currentTopic ? m_currentTopic : m_currentScale.get();
    qsizetype position = order.indexOf(start);
    if (position < 0)
        position = order.size();

    m_currentTopic = nullptr;
    for (qsizetype i = position + 1; i < order.size(); ++i) {
        if (order[i]->IsKindOf(&CTopicNode::classInfo) && IsTopic(order[i])) {
            m_currentTopic = order[i];
            position = i;
            break;
        }
    }
    m_lastTopic = !TopicFollows(order, position);
    return GetCurrentTopic();
}

CheckState CDataContext::GetAnswerState() const
{
    if (!m_currentScale || !m_currentPatient)
        return kUnchecked;
    const QList<CNodeData *> topics = CollectTopics(m_currentScale.get());
    qsizetype answered = 0;
    for (const CNodeData *topic : topics) {
        if (!m_currentPatient->GetAnswer(topic->GetId()).isEmpty())
            ++answered;
    }
    // Tested before the comparison below, because a scale without topics would give 0 == 0 there
    // and count as kChecked. With five topics, none answered gives kUnchecked, three kPartial and
    // five kChecked.
    if (answered == 0)
        return kUnchecked;
    return answered == topics.size() ? kChecked : kPartial;
}

QString CDataContext::NewPatientNumber()
{
    return ProposePatientNumber();
}

void CDataContext::IncrementPatientCounter()
{
    AdvancePatientCounter();
}

} // namespace core
