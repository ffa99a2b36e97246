/*
 * Looks up scale index items by collecting the "indexitem" nodes afresh on each call, so the
 * pointers belong to the index as it is loaded at that moment.
 */
#include "core_module/data/tests/IndexItems.h"

#include "core_module/data/DataContext.h"
#include "scale_model/include/ScaleIndexNodes.h"

namespace core {

QList<CNodeData *> IndexItems()
{
    QList<CNodeData *> items;
    GetDataContext().GetScaleIndex()->CollectByTag(items, QStringLiteral("indexitem"));
    return items;
}

CNodeData *IndexItemOf(const QString &id)
{
    const QList<CNodeData *> items = IndexItems();
    for (CNodeData *item : items) {
        if (item->GetId() == id)
            return item;
    }
    return nullptr;
}

CNodeData *IndexItemNamed(const QString &prefix)
{
    const QList<CNodeData *> items = IndexItems();
    for (CNodeData *item : items) {
        // The first match in pre-order wins, so a short prefix may hide later items.
        if (item->GetName().startsWith(prefix))
            return item;
    }
    return nullptr;
}

} // namespace core
