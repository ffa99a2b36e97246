#pragma once

#include <QString>

#include <functional>

class CNodeData;
class CScaleIndex_RootNode;
class QFileInfo;

namespace core {

// Walks folder: for each entry in name order, a sub-folder is first walked itself, then the
// callback gets the entry (sub-folders included). Linked folders are not entered, so a link
// cannot make the walk endless. 0 for an empty folder text or a folder that cannot be read, 1
// otherwise.
int EnumFilesRecursive(const QString &folder, const std::function<void(const QFileInfo &)> &callback);

// Fills root with every file of the scale library below programDir whose name ends in ".scl" or
// ".xml" (any letter case): each folder a group, reused by name, each file an item. The root is
// named "所有量表".
void ScanScaleLibrary(CScaleIndex_RootNode &root, const QString &programDir);

// Keeps of node's subtree the items whose files read as scales with the pass phrase, each
// taking its scale's "id" and "name" and its "path" below the program folder; drops the others
// and the groups left without items, and sorts what stays by name. False when the node itself
// does not stay (an unreadable item, a group without readable items).
bool CheckScaleFiles(CNodeData *node, const QString &programDir, const QString &passPhrase);

} // namespace core
