/*
 * Keeps nodes as a tree in which each parent owns its children, beside a process-wide set of the
 * nodes alive. The constructor enters a node in that set and the destructor removes it, so
 * IsValidNode can judge a pointer without following it. A new node gets a fresh id unless
 * CreateToFill makes it for a caller that supplies the attributes.
 */
#include "scale_model/include/NodeData.h"

#include <QUuid>

#include <algorithm>
#include <mutex>
#include <set>

const CNodeClass CNodeData::classInfo = {"CNodeData", nullptr, []() -> CNodeData * { return new CNodeData; }};

namespace {

// Every node alive in the process; pointers kept by tree items and dialogs are checked against it.
// Trees are also read on other threads (the module makes its scale index on one), hence the lock.
class CLiveNodes
{
public:
    void Insert(const CNodeData *node)
    {
        const std::lock_guard lock(m_mutex);
        m_nodes.insert(node);
    }
    void Erase(const CNodeData *node)
    {
        const std::lock_guard lock(m_mutex);
        m_nodes.erase(node);
    }
    bool Contains(const CNodeData *node)
    {
        const std::lock_guard lock(m_mutex);
        return m_nodes.count(node) != 0;
    }

private:
    std::mutex m_mutex;
    std::set<const CNodeData *> m_nodes;
};

CLiveNodes &LiveNodes()
{
    static CLiveNodes live;
    return live;
}

// Set while CreateToFill constructs a node: the node gets no id of its own.
thread_local bool makingNodeToFill = false;

} // namespace

bool IsValidNode(const CNodeData *node)
{
    return node && LiveNodes().Contains(node);
}

QString NewGuidString()
{
    const QUuid uuid = QUuid::createUuid();
    if (uuid.isNull())
        return QString();
    return uuid.toString(QUuid::WithBraces).toUpper();
}

CNodeData::CNodeData()
{
    LiveNodes().Insert(this);
    if (!makingNodeToFill)
        SetAttribute(QStringLiteral("id"), NewGuidString());
}

CNodeData *CNodeData::CreateToFill(const CNodeClass *cls)
{
    if (!cls)
        return nullptr;
    // The flag belongs to this thread, so nodes made meanwhile on other threads still get their
    // ids.
    makingNodeToFill = true;
    CNodeData *node = cls->CreateObject();
    makingNodeToFill = false;
    return node;
}

CNodeData::~CNodeData()
{
    // The node leaves the live set before its children are deleted, so a check made during the
    // teardown already finds it gone.
    LiveNodes().Erase(this);
    m_attributes.clear();
    m_children.DeleteAll();
}

void CNodeData::CopyAttribute(CNodeData *destination, const CNodeData *source, const QString &name)
{
    if (destination && source && !name.isEmpty())
        destination->SetAttribute(name, source->GetAttribute(name));
}

QString CNodeData::GetDescriptionOrText() const
{
    const QString description = GetDescription();
    return description.isEmpty() ? GetText() : description;
}

// Takes ownership of node but does not detach it from an earlier parent: remove it there first, as
// MoveNode does, or two parents would delete it.
bool CNodeData::AddChild(CNodeData *node)
{
    if (!IsValidNode(node) || m_children.IndexOf(node) >= 0)
        return false;
    m_children.Append(node);
    node->m_parent = this;
    return true;
}

// Hands the node back to the caller undeleted; its m_parent stays unchanged until AddChild sets a
// new one.
bool CNodeData::RemoveChild(CNodeData *node)
{
    const int index = m_children.IndexOf(node);
    if (index < 0)
        return false;
    m_children.Erase(index);
    return true;
}

// lessThan must be a strict ordering; children that compare equal may change places.
void CNodeData::SortChildren(const LessThan &lessThan)
{
    std::sort(m_children.begin(), m_children.end(), lessThan);
}

// Appends to list, each node ahead of its descendants; an empty tag matches every node.
void CNodeData::CollectByTag(QList<CNodeData *> &list, const QString &tag)
{
    if (tag.isEmpty() || GetTagName() == tag)
        list.append(this);
    for (CNodeData *child : m_children)
        child->CollectByTag(list, tag);
}

QString CNodeData::GetPath(const QString &separator) const
{
    const QString parentPath = m_parent ? m_parent->GetPath(separator) : QString();
    // An empty parent path adds no separator: names "", "A" and "B" from the top down give "A/B"
    // with "/".
    if (parentPath.isEmpty())
        return GetName();
    return parentPath + separator + GetName();
}

// Takes over the source's place and display state, not its attributes or children.
bool CNodeData::CopyFrom(const CNodeData *source)
{
    if (!IsValidNode(source) || !source->IsKindOf(GetRuntimeClass()))
        return false;
    m_parent = source->m_parent;
    m_treeItem = source->m_treeItem;
    m_shownInTree = source->m_shownInTree;
    m_image = source->m_image;
    m_selectedImage = source->m_selectedImage;
    m_mark = source->m_mark;
    return true;
}

void CNodeData::SwapContent(CNodeData &other)
{
    m_attributes.swap(other.m_attributes);
    m_children.Swap(other.m_children);
    // The swapped children still name their former owner, so both sides are repaired.
    for (CNodeData *child : m_children)
        child->m_parent = this;
    for (CNodeData *child : other.m_children)
        child->m_parent = &other;
}
