#pragma once

#include <QList>
#include <QString>

class CNodeData;

namespace core {

// The items of the data context's scale index, in pre-order.
QList<CNodeData *> IndexItems();
// The item of the data context's scale index with that id; null when there is none.
CNodeData *IndexItemOf(const QString &id);
// The first item of the data context's scale index whose name starts with prefix ("PHQ-9",
// "GAD-7"); null when there is none.
CNodeData *IndexItemNamed(const QString &prefix);

} // namespace core
