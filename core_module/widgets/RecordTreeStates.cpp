/*
 * Shows a medical record's scales on a check tree in two ways: as finish states computed from the
 * answers, and as ticks for the scales in the record's set. Both walk the subtree through
 * ForSubtree, turn each item into its node and set the state with propagation, so the groups above
 * follow. A null item makes either call do nothing.
 */
#include "core_module/widgets/RecordTreeStates.h"

#include "core_module/data/MedicalRecord.h"
#include "core_module/data/PatientExData.h"
#include "core_module/widgets/CheckTreeCtrl.h"
#include "scale_model/include/NodeData.h"
#include "scale_model/include/NodeTreeItem.h"

#include <QTreeWidgetItem>

namespace core {

namespace {

const QString kIndexItemTag = QStringLiteral("indexitem");

// Runs step on item and then on every item below it, in pre-order.
template <typename Step>
void ForSubtree(QTreeWidgetItem *item, const Step &step)
{
    if (!item)
        return;
    step(item);
    for (int i = 0; i < item->childCount(); ++i)
        ForSubtree(item->child(i), step);
}

} // namespace

void SetTreeStates(const CMedicalRecord &record, CCheckTreeCtrl &tree, QTreeWidgetItem *item)
{
    ForSubtree(item, [&](QTreeWidgetItem *each) {
        const CNodeData *node = NodeFromTreeItem(each);
        if (node && node->GetTagName() == kIndexItemTag)
            tree.SetCheckState(each, record.GetIndexItemState(node), true);
    });
}

void SetTreeStates(const CPatientExData &patient, CCheckTreeCtrl &tree, QTreeWidgetItem *item)
{
    if (const CMedicalRecord *record = patient.GetCurrentRecord())
        SetTreeStates(*record, tree, item);
}

void CheckRecordScales(const CMedicalRecord *record, CCheckTreeCtrl &tree, QTreeWidgetItem *item)
{
    ForSubtree(item, [&](QTreeWidgetItem *each) {
        const CNodeData *node = NodeFromTreeItem(each);
        if (!node)
            return;
        // With a record, an item outside its set is not touched, so ticks of an earlier record
        // stay until a call with a null record has cleared them.
        if (!record)
            tree.SetCheckState(each, kUnchecked, true);
        else if (record->GetScales().Contains(node->GetId()))
            tree.SetCheckState(each, kChecked, true);
    });
}

} // namespace core
