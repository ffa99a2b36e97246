/*
 * Changes a scale tree in memory. Ranges and options are not direct children of their group or
 * topic: they sit in a container child tagged "ranges" or "options", which is made when the first
 * one is added. The root keeps its change time and its counters as plain attributes, so they are
 * stored with the rest of the tree. Nothing here updates them as a side effect of an edit; the
 * caller does that.
 */
#include "scale_model/include/ScaleNodes.h"

#include <QDateTime>

#include <climits>

namespace {
const QString kModifyTimestamp = QStringLiteral("scale_modify_timestamp");
const QString kModifyCount = QStringLiteral("scale_modify_count");
const QString kUseTimes = QStringLiteral("scale_use_times");
} // namespace

bool CScaleItem::AddContained(const QString &containerTag, CNodeData *child)
{
    CNodeData *container = FirstChildTagged(containerTag);
    if (!container) {
        container = CreateNode(containerTag);
        if (!container)
            return false;
        if (!AddChild(container)) {
            // A refused AddChild has not taken the container, so it is still ours to delete.
            delete container;
            return false;
        }
    }
    // A container made above stays in place even when it refuses the child.
    return container->AddChild(child);
}

bool CScaleItem::RemoveContained(const QString &containerTag, CNodeData *child)
{
    CNodeData *container = FirstChildTagged(containerTag);
    return container && container->RemoveChild(child);
}

bool CGroupNode::AddRange(CNodeData *range)
{
    return AddContained(QStringLiteral("ranges"), range);
}

bool CGroupNode::RemoveRange(CNodeData *range)
{
    return RemoveContained(QStringLiteral("ranges"), range);
}

bool CTopicNode::AddOption(CNodeData *option)
{
    return AddContained(QStringLiteral("options"), option);
}

bool CTopicNode::RemoveOption(CNodeData *option)
{
    return RemoveContained(QStringLiteral("options"), option);
}

// The numbers are not padded with zeros: 5 March 2024, 07:04:09.012 gives "2024-3-5 7:4:9 12".
// Such texts therefore do not sort by time.
QString CScaleRootNode::ModifyTimestampText(const QDateTime &utc)
{
    const QDate date = utc.date();
    const QTime time = utc.time();
    return QStringLiteral("%1-%2-%3 %4:%5:%6 %7")
        .arg(date.year())
        .arg(date.month())
        .arg(date.day())
        .arg(time.hour())
        .arg(time.minute())
        .arg(time.second())
        .arg(time.msec());
}

void CScaleRootNode::UpdateModifyTimestamp()
{
    SetAttribute(kModifyTimestamp, ModifyTimestampText(QDateTime::currentDateTimeUtc()));
}

void CScaleRootNode::ResetUseTimes()
{
    SetAttributeInt(kUseTimes, 0);
}

int CScaleRootNode::GetModifyCount() const
{
    return GetAttributeInt(kModifyCount);
}

void CScaleRootNode::IncrementModifyCount()
{
    const int count = GetModifyCount();
    // The count stays at INT_MAX once there, as adding one more would overflow a signed int.
    SetAttributeInt(kModifyCount, count < INT_MAX ? count + 1 : count);
}

void CScaleRootNode::ResetModifyCount()
{
    SetAttributeInt(kModifyCount, 0);
}
