#pragma once

#include <QIcon>
#include <QList>

class CNodeData;
class QTreeWidget;
class QTreeWidgetItem;

// Tree items that show nodes keep the node's address in this role of column 0.
constexpr int kNodeDataRole = Qt::UserRole;

// The node a tree item shows, or null when it has none or the node is gone.
CNodeData *NodeFromTreeItem(const QTreeWidgetItem *item);

// The images that node image indices select in a tree, in index order.
void SetTreeImageList(QTreeWidget *tree, const QList<QIcon> &images);
QIcon TreeImage(const QTreeWidget *tree, int index);
