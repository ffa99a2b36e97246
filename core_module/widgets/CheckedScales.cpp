/*
 * Gathers the ids of the index items that a check tree's rows stand for: the checked ones as an
 * ordered list, or all of them as a set. Both walks test an item with ShowsIndexItem before they
 * read its node's id.
 */
#include "core_module/widgets/CheckedScales.h"

#include "core_module/widgets/CheckTreeCtrl.h"
#include "scale_model/include/NodeData.h"
#include "scale_model/include/NodeTreeItem.h"

#include <QTreeWidgetItemIterator>

namespace core {

namespace {

bool ShowsIndexItem(const QTreeWidgetItem *item)
{
    // An item without a node is no index item, so once this returns true the callers use the node
    // without a null test.
    const CNodeData *node = NodeFromTreeItem(item);
    return node && node->GetTagName() == QLatin1String("indexitem");
}

} // namespace

QStringList CheckedScaleIds(const CCheckTreeCtrl &tree)
{
    QList<QTreeWidgetItem *> checked;
    tree.CollectItemsByState(checked, kChecked);
    QStringList ids;
    for (const QTreeWidgetItem *item : std::as_const(checked)) {
        if (ShowsIndexItem(item))
            ids.append(NodeFromTreeItem(item)->GetId());
    }
    return ids;
}

QSet<QString> ShownScaleIds(const CCheckTreeCtrl &tree)
{
    QSet<QString> ids;
    // The iterator accepts only a non-const tree, hence the cast; the walk changes nothing.
    for (QTreeWidgetItemIterator it(const_cast<CCheckTreeCtrl *>(&tree)); *it; ++it) {
        if (ShowsIndexItem(*it))
            ids.insert(NodeFromTreeItem(*it)->GetId());
    }
    return ids;
}

} // namespace core
