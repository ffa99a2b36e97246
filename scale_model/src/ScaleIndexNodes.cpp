/*
 * Builds the tree that lists scales by path, with groups for the folders and items for the scales.
 * AddPath turns a path separated by backslashes into nested nodes, one level for each call, and
 * reuses a group that already has the wanted name. The node types differ mainly in the tag name
 * that their constructors set.
 */
#include "scale_model/include/ScaleIndexNodes.h"

IMPLEMENT_NODE_CLASS(CScaleIndexItem, CNodeData)
IMPLEMENT_NODE_CLASS(CScaleIndex_GroupNode, CScaleIndexItem)
IMPLEMENT_NODE_CLASS(CScaleIndex_RootNode, CScaleIndex_GroupNode)
IMPLEMENT_NODE_CLASS(CScaleIndex_ItemNode, CScaleIndexItem)
IMPLEMENT_NODE_CLASS(CScaleRegItem, CNodeData)
IMPLEMENT_NODE_CLASS(CScaleReg_RootNode, CScaleRegItem)
IMPLEMENT_NODE_CLASS(CScaleReg_ItemNode, CScaleRegItem)

CNodeData *CScaleIndexItem::FindChildByName(const QString &name) const
{
    // Looks at direct children only, and the first of several with the same name wins.
    for (int i = 0; i < GetChildCount(); ++i) {
        if (GetChild(i)->GetName() == name)
            return GetChild(i);
    }
    return nullptr;
}

// Takes off the part before the first backslash and passes the rest to the group of that name. For
// "a\b\c" it finds or makes group "a", then "b" inside it, and adds item "c" there. The result
// speaks of this level alone: it is false when the first group was already there.
bool CScaleIndexItem::AddPath(const QString &path)
{
    if (path.isEmpty())
        return false;
    const qsizetype separator = path.indexOf(QLatin1Char('\\'));
    if (separator < 0) {
        CNodeData *item = CreateNode(QStringLiteral("CScaleIndex_ItemNode"));
        item->SetName(path);
        if (AddChild(item))
            return true;
        delete item;
        return false;
    }
    // A path that starts or ends with a backslash would give a node with an empty name.
    if (separator == 0 || separator == path.size() - 1)
        return false;

    const QString head = path.left(separator);
    const QString rest = path.mid(separator + 1);
    bool added = false;
    auto *group = dynamic_cast<CScaleIndexItem *>(FindChildByName(head));
    if (!group) {
        // The cast relies on CScaleIndex_GroupNode deriving from CScaleIndexItem, as declared at
        // the top.
        group = static_cast<CScaleIndexItem *>(CreateNode(QStringLiteral("CScaleIndex_GroupNode")));
        group->SetName(head);
        added = AddChild(group);
    }
    group->AddPath(rest);
    return added;
}

CScaleIndex_GroupNode::CScaleIndex_GroupNode()
{
    SetTagName(QStringLiteral("indexgroup"));
}

CScaleIndex_RootNode::CScaleIndex_RootNode()
{
    SetTagName(QStringLiteral("indexroot"));
}

int CScaleIndex_RootNode::LoadFromXml(QXmlStreamReader &markup)
{
    const int result = CNodeData::LoadFromXml(markup);
    // Set after the load, so the root ends up with this tag and name whatever the file gave it.
    SetTagName(QStringLiteral("indexroot"));
    SetName(QStringLiteral("量表根节点"));
    return result;
}

CScaleIndex_ItemNode::CScaleIndex_ItemNode()
{
    SetTagName(QStringLiteral("indexitem"));
}
