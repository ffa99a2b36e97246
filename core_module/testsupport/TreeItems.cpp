/*
 * Looks up a tree item by its node's id, walking the tree until the first match.
 */
#include "core_module/testsupport/TreeItems.h"

#include "scale_model/include/NodeData.h"
#include "scale_model/include/NodeTreeItem.h"

#include <QTreeWidgetItemIterator>

namespace core {

QTreeWidgetItem *TreeItemOf(QTreeWidget *tree, const QString &id)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const CNodeData *node = NodeFromTreeItem(*it);
        // Items without a node are passed over.
        if (node && node->GetId() == id)
            return *it;
    }
    return nullptr;
}

} // namespace core
