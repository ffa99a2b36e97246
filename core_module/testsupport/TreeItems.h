#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace core {

// The first item, in pre-order, of a tree of nodes (a scale tree, a check tree of the scale
// index) that shows the node with that id; null when none does.
QTreeWidgetItem *TreeItemOf(QTreeWidget *tree, const QString &id);

} // namespace core
