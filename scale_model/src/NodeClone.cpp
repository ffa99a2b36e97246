/*
 * Copies a node's content onto an existing node, with its whole subtree (Clone) or with the listed
 * descendants only (CloneFiltered).
 */
#include "scale_model/include/NodeData.h"

bool CNodeData::Clone(CNodeData *target, const CNodeData *source, bool newIds, bool deep)
{
    if (!target || !IsValidNode(source))
        return false;
    target->CopyFrom(source);
    target->m_attributes = source->m_attributes;
    if (newIds)
        target->SetAttribute(QStringLiteral("id"), NewGuidString());
    if (deep) {
        target->DeleteChildren();
        for (const CNodeData *child : source->m_children) {
            CNodeData *copy = CreateToFill(child->GetRuntimeClass());
            if (!copy)
                continue;
            Clone(copy, child, newIds, true);
            // CopyFrom gave the copy its source's parent, so it is pointed at its new owner here.
            copy->m_parent = target;
            target->m_children.Append(copy);
        }
    }
    return true;
}

bool CNodeData::CloneFiltered(CNodeData *target, const CNodeData *source, const QSet<QString> &ids)
{
    if (!Clone(target, source, false, false))
        return false;
    for (const CNodeData *child : source->m_children) {
        // A child that is not listed is left out with its whole subtree, even when ids names a
        // node below it.
        if (!ids.contains(child->GetId()))
            continue;
        CNodeData *copy = CreateToFill(child->GetRuntimeClass());
        if (!copy)
            continue;
        CloneFiltered(copy, child, ids);
        target->AddChild(copy);
    }
    return true;
}
