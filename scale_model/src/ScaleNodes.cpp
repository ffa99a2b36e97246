/*
 * Implements the nodes of a scale: groups, topics, options and ranges under one root. Numbers and
 * flags are kept as attribute text and parsed each time they are asked for. Groups reach their
 * ranges, and topics their options, through a container child found by its tag, and the lookups
 * treat a missing container as an empty one. Each scored node type also names the report-item
 * class that scoring creates for it.
 */
#include "scale_model/include/ScaleNodes.h"

#include "common/LenientNumber.h"
#include "scale_model/include/ReportItems.h"

IMPLEMENT_ABSTRACT_NODE_CLASS(CScaleItem, CNodeData)
IMPLEMENT_NODE_CLASS(CGroupNode, CScaleItem)
IMPLEMENT_NODE_CLASS(CScaleRootNode, CGroupNode)
IMPLEMENT_NODE_CLASS(CTopicNode, CScaleItem)
IMPLEMENT_NODE_CLASS(COptionGroupNode, CScaleItem)
IMPLEMENT_NODE_CLASS(COptionNode, CScaleItem)
IMPLEMENT_NODE_CLASS(CRangeGroupNode, CScaleItem)
IMPLEMENT_NODE_CLASS(CRangeNode, CScaleItem)

unsigned ReportTypeOf(const CNodeData *node)
{
    // A null node reads as 0, which means no flag is set.
    return node ? ReadUnsigned(node->GetAttribute(QStringLiteral("report_type"))) : 0;
}

CScaleItem::CScaleItem()
{
    // A new node counts towards scores until its report type is set to something else.
    SetReportType(kReportCountable);
}

void CScaleItem::SetReportType(unsigned reportType)
{
    SetAttribute(QStringLiteral("report_type"), QString::number(reportType));
}

bool CScaleItem::IsCountable() const
{
    return (GetReportType() & kReportCountable) != 0;
}

// Adds up the subtree by recursion, which ends at the options, where the override returns the
// option's own value. A topic with options worth 0, 1, 2 and 3 gives 6. Ranges have no value and
// add nothing, and children that are not scale items are skipped. The wide type leaves room for
// sums beyond an int.
long long CScaleItem::GetValueSum() const
{
    long long sum = 0;
    for (int i = 0; i < GetChildCount(); ++i) {
        if (const auto *child = dynamic_cast<const CScaleItem *>(GetChild(i)))
            sum += child->GetValueSum();
    }
    return sum;
}

// Searches direct children only. If two containers carry the same tag, the second is ignored.
CNodeData *CScaleItem::FirstChildTagged(const QString &tag) const
{
    for (int i = 0; i < GetChildCount(); ++i) {
        if (GetChild(i)->GetTagName() == tag)
            return GetChild(i);
    }
    return nullptr;
}

int CScaleItem::ContainedCount(const QString &containerTag) const
{
    const CNodeData *container = FirstChildTagged(containerTag);
    return container ? container->GetChildCount() : 0;
}

CNodeData *CScaleItem::ContainedChild(const QString &containerTag, int index) const
{
    const CNodeData *container = FirstChildTagged(containerTag);
    return container ? container->GetChild(index) : nullptr;
}

CGroupNode::CGroupNode()
{
    SetTagName(QStringLiteral("group"));
}

int CGroupNode::GetRangeCount() const
{
    return ContainedCount(QStringLiteral("ranges"));
}

CNodeData *CGroupNode::GetRange(int index) const
{
    return ContainedChild(QStringLiteral("ranges"), index);
}

// Ranges are tried in their stored order, so where two overlap the earlier one is returned. A
// score that falls in a gap between ranges gives null.
CRangeNode *CGroupNode::FindRange(const QString &scoreText) const
{
    const int score = ReadInt(scoreText);
    for (int i = 0; i < GetRangeCount(); ++i) {
        auto *range = dynamic_cast<CRangeNode *>(GetRange(i));
        if (range && range->Contains(score))
            return range;
    }
    return nullptr;
}

const CNodeClass *CGroupNode::GetReportItemClass() const
{
    return &CReportItem_group::classInfo;
}

CScaleRootNode::CScaleRootNode()
{
    // The CGroupNode constructor has already set "group"; this replaces it.
    SetTagName(QStringLiteral("root"));
    SetImages(2, 2);
}

// CGroupNode::CreateReportItem serves the root as well, and this override is what makes it build a
// root item there.
const CNodeClass *CScaleRootNode::GetReportItemClass() const
{
    return &CReportItem_root::classInfo;
}

CTopicNode::CTopicNode()
{
    SetTagName(QStringLiteral("topic"));
    SetImages(1, 1);
}

int CTopicNode::GetOptionCount() const
{
    return ContainedCount(QStringLiteral("options"));
}

CNodeData *CTopicNode::GetOption(int index) const
{
    return ContainedChild(QStringLiteral("options"), index);
}

// Ids are compared as exact text, and the first match wins. Children of the container that are not
// options are passed over.
COptionNode *CTopicNode::FindOption(const QString &optionId) const
{
    for (int i = 0; i < GetOptionCount(); ++i) {
        auto *option = dynamic_cast<COptionNode *>(GetOption(i));
        if (option && option->GetId() == optionId)
            return option;
    }
    return nullptr;
}

const CNodeClass *CTopicNode::GetReportItemClass() const
{
    return &CReportItem_topic::classInfo;
}

COptionGroupNode::COptionGroupNode()
{
    SetTagName(QStringLiteral("options"));
    // The container exists only for storage, so it is kept out of the tree view, as are the
    // options inside it.
    SetShownInTree(false);
}

COptionNode::COptionNode()
{
    SetTagName(QStringLiteral("option"));
    SetShownInTree(false);
}

// Replaces the sum over children with the option's own value, whether or not the option was
// chosen.
long long COptionNode::GetValueSum() const
{
    return ReadInt(GetAttribute(QStringLiteral("value")));
}

const CNodeClass *COptionNode::GetReportItemClass() const
{
    return &CReportItem_option::classInfo;
}

CRangeGroupNode::CRangeGroupNode()
{
    SetTagName(QStringLiteral("ranges"));
    SetShownInTree(false);
}

CRangeNode::CRangeNode()
{
    SetTagName(QStringLiteral("range"));
    SetShownInTree(false);
}

// Both ends belong to the range: with min 0 and max 3, a value of 3 is inside and 4 is not. If min
// is greater than max, nothing is.
bool CRangeNode::Contains(int value) const
{
    return ReadInt(GetAttribute(QStringLiteral("min"))) <= value
        && value <= ReadInt(GetAttribute(QStringLiteral("max")));
}
