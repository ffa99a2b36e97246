#pragma once

#include <QSet>
#include <QStringList>

namespace core {

class CCheckTreeCtrl;

// The ids of the scales ticked in a check tree of the scale index: every checked item of the
// first root item's subtree, in pre-order, that shows a live index item ("indexitem"). Checked
// groups add nothing themselves.
QStringList CheckedScaleIds(const CCheckTreeCtrl &tree);

// The ids of the scales a check tree of the scale index shows, ticked or not: every item of the
// tree that shows a live index item.
QSet<QString> ShownScaleIds(const CCheckTreeCtrl &tree);

} // namespace core
