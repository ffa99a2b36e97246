/*
 * Empties nodes, reads and writes attributes as whole numbers, and moves a node within or between
 * trees.
 */
#include "scale_model/include/NodeData.h"

#include "common/LenientNumber.h"

void CNodeData::Clear()
{
    DeleteChildren();
    ClearAttributes();
}

int CNodeData::GetAttributeInt(const QString &name) const
{
    return ReadInt(GetAttribute(name));
}

void CNodeData::SetAttributeInt(const QString &name, int value)
{
    SetAttribute(name, QString::number(value));
}

bool CNodeData::IsSelfOrAncestorOf(const CNodeData *node) const
{
    for (const CNodeData *n = node; n; n = n->m_parent) {
        if (n == this)
            return true;
    }
    return false;
}

bool CNodeData::MoveNode(CNodeData *node, CNodeData *newParent)
{
    if (!IsValidNode(node) || !IsValidNode(newParent))
        return false;
    CNodeData *oldParent = node->m_parent;
    // A top node has no parent to leave and so cannot be moved.
    if (!IsValidNode(oldParent) || oldParent->m_children.IndexOf(node) < 0)
        return false;
    // A node moved below itself would leave the tree with its subtree and own itself.
    if (node->IsSelfOrAncestorOf(newParent))
        return false;
    // Removal comes first because AddChild refuses a node already in its list; moving to the same
    // parent puts the node last.
    oldParent->RemoveChild(node);
    return newParent->AddChild(node);
}
