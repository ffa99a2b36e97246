#pragma once

class QTreeWidgetItem;

namespace core {

class CCheckTreeCtrl;
class CMedicalRecord;
class CPatientExData;

// The finish states of a record's scales on a tree of scale-index nodes. Each item of the
// subtree of item (item first, pre-order) that shows a live index item ("indexitem") gets 1 when
// the record never began that scale, otherwise the state of the scale file's answers (0 when the
// file cannot be read, 1 none answered, 2 some, 3 all), set with propagation so that the groups
// above follow their scales; other items keep their state.
void SetTreeStates(const CMedicalRecord &record, CCheckTreeCtrl &tree, QTreeWidgetItem *item);
// The same for the patient's current record; nothing without one.
void SetTreeStates(const CPatientExData &patient, CCheckTreeCtrl &tree, QTreeWidgetItem *item);

// Ticks a record's scales on a tree of the scale index: each item of the subtree of item that
// shows a live node is checked (with propagation) when the record's scale set holds the node's
// id; without a record every such item is unchecked.
void CheckRecordScales(const CMedicalRecord *record, CCheckTreeCtrl &tree, QTreeWidgetItem *item);

} // namespace core
