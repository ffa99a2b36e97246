/*
 * Shows a node and its descendants in a QTreeWidget. Each item stores its node's address and each
 * node its item, while the icons lie in a property of the tree, picked by the node's image index.
 */
#include "scale_model/include/NodeTreeItem.h"

#include "scale_model/include/NodeData.h"

#include <QTreeWidget>

namespace {
const char *const kImageListProperty = "nodeImageList";
}

CNodeData *NodeFromTreeItem(const QTreeWidgetItem *item)
{
    if (!item)
        return nullptr;
    // The item may outlive its node, so the stored address is checked before it is handed out.
    auto *node = reinterpret_cast<CNodeData *>(item->data(0, kNodeDataRole).value<quintptr>());
    return IsValidNode(node) ? node : nullptr;
}

void SetTreeImageList(QTreeWidget *tree, const QList<QIcon> &images)
{
    tree->setProperty(kImageListProperty, QVariant::fromValue(images));
}

QIcon TreeImage(const QTreeWidget *tree, int index)
{
    const auto images = tree->property(kImageListProperty).value<QList<QIcon>>();
    return index >= 0 && index < images.size() ? images[index] : QIcon();
}

bool CNodeData::InsertIntoTree(QTreeWidget *tree, CNodeData *node, QTreeWidgetItem *parentItem)
{
    // A node not shown in the tree hides its whole subtree.
    if (!tree || !node || !node->IsShownInTree())
        return false;
    auto *item = new QTreeWidgetItem;
    item->setText(0, node->GetName());
    item->setIcon(0, TreeImage(tree, node->GetImage()));
    item->setData(0, kNodeDataRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
    if (parentItem)
        parentItem->addChild(item);
    else
        tree->addTopLevelItem(item);
    node->SetTreeItem(item);
    for (int i = 0; i < node->GetChildCount(); ++i)
        InsertIntoTree(tree, node->GetChild(i), item);
    // An item can be expanded only once it belongs to a tree, hence after it was added.
    item->setExpanded(true);
    return true;
}
