#include "core_module/widgets/CheckedScales.h"

#include "core_module/widgets/CheckTreeCtrl.h"
#include "scale_model/include/NodeData.h"
#include "scale_model/include/NodeTreeItem.h"

namespace core {

QStringList CheckedScaleIds(const CCheckTreeCtrl &tree)
{
    QList<QTreeWidgetItem *> checked;
    tree.CollectItemsByState(checked, kChecked);
    QStringList ids;
    for (const QTreeWidgetItem *item : std::as_const(checked)) {
        const CNodeData *node = NodeFromTreeItem(item);
        if (node && node->GetTagName() == QLatin1String("indexitem"))
            ids.append(node->GetId());
    }
    return ids;
}

} // namespace core
