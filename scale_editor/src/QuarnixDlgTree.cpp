// The main window's handling of the scale tree: filling it, following its selection with the
// page frame, the drop rules and the drop, and the commands that change the tree's nodes.
#include "scale_editor/src/QuarnixDlg.h"

#include "common/MessageBox.h"
#include "scale_editor/src/DragTreeCtrl.h"
#include "scale_editor/src/MainWindowIds.h"
#include "scale_editor/src/QuarnixTexts.h"
#include "scale_editor/src/WorkFrameWnd.h"
#include "scale_model/include/NodeTreeItem.h"
#include "scale_model/include/ScaleNodes.h"

#include <QMenu>

namespace quarnix {

namespace {

const QString kRoot = QStringLiteral("root");
const QString kGroup = QStringLiteral("group");
const QString kTopic = QStringLiteral("topic");

// A null node gives an empty tag, which equals none of the three above, so callers can compare
// without testing for null first.
QString TagOf(const CNodeData *node)
{
    return node ? node->GetTagName() : QString();
}

// Adds one to a number written in decimal digits, however many there are.
QString NextDecimal(QString digits)
{
    // Works from the last digit: nines turn to zero and carry on to the left, and the first other
    // digit goes up by one. "199" becomes "200". If all are nines, i ends at -1 and a 1 is put in
    // front, so "99" becomes "100". Working on text avoids any integer overflow.
    int i = int(digits.size()) - 1;
    for (; i >= 0 && digits[i] == QLatin1Char('9'); --i)
        digits[i] = QLatin1Char('0');
    if (i < 0)
        digits.prepend(QLatin1Char('1'));
    else
        digits[i] = QChar(digits[i].unicode() + 1);
    return digits;
}

} // namespace

QTreeWidgetItem *CQuarnixDlg::RootItem() const
{
    return m_tree->topLevelItem(0);
}

void CQuarnixDlg::SelectItem(QTreeWidgetItem *item)
{
    if (item)
        m_tree->setCurrentItem(item);
}

// The tree has let go of the old nodes already, when the store was about to replace them.
void CQuarnixDlg::RefillTree()
{
    m_tree->clear();
    CNodeData::InsertIntoTree(m_tree, m_document.GetRoot(), nullptr);
    SelectItem(RootItem());
}

// Before the selection leaves an item: the page of its node is written into the node.
void CQuarnixDlg::OnTreeSelChanging(QTreeWidgetItem *item)
{
    // When the first item is selected there is no previous one, and the frame is then handed
    // whatever NodeFromTreeItem yields for null.
    m_frame->CommitNode(NodeFromTreeItem(item));
}

void CQuarnixDlg::OnTreeSelChanged(QTreeWidgetItem *item)
{
    // An item without a node, or none at all while the tree is being cleared, leaves the frame as
    // it is.
    if (CNodeData *node = NodeFromTreeItem(item))
        m_frame->ShowNode(node);
}

void CQuarnixDlg::OnDropQueried(DRAGTREEINFO *info)
{
    // Asks the rules without changing anything, whereas OnDropped below performs the move and
    // reports its failure through the same field.
    info->bVeto = !CanDropNode(info->hDragItem, info->hTargetItem);
}

void CQuarnixDlg::OnDropped(DRAGTREEINFO *info)
{
    info->bVeto = !DropNode(info->hDragItem, info->hTargetItem);
}

bool CQuarnixDlg::CanDropNode(QTreeWidgetItem *dragItem, QTreeWidgetItem *targetItem)
{
    const CNodeData *dragged = NodeFromTreeItem(dragItem);
    const CNodeData *target = NodeFromTreeItem(targetItem);
    if (!dragged || !target)
        return false;
    const QString targetTag = TagOf(target);
    if (TagOf(dragged) == kGroup)
        return targetTag == kGroup || targetTag == kRoot;
    if (TagOf(dragged) == kTopic)
        return targetTag == kGroup;
    return false;
}

bool CQuarnixDlg::DropNode(QTreeWidgetItem *dragItem, QTreeWidgetItem *targetItem)
{
    CNodeData *dragged = NodeFromTreeItem(dragItem);
    CNodeData *target = NodeFromTreeItem(targetItem);
    if (!dragged || !target)
        return false;
    // Leaving the dragged item first writes its page into the node, and deleting that item below
    // then does not disturb the selection.
    SelectItem(targetItem);
    if (!CNodeData::MoveNode(dragged, target))
        return false;
    // Deleting an item deletes its child items too, but not the nodes. InsertIntoTree then builds
    // new items for the moved subtree, so dragItem must not be used from here on and the new item
    // is taken from the node.
    delete dragItem;
    if (!CNodeData::InsertIntoTree(m_tree, dragged, targetItem))
        return false;
    SelectItem(dragged->GetTreeItem());
    return true;
}

void CQuarnixDlg::OnAddNode(const QString &tag, const QString &name)
{
    QTreeWidgetItem *parentItem = m_tree->currentItem();
    CNodeData *parent = NodeFromTreeItem(parentItem);
    if (!parent)
        return;
    CNodeData *node = CNodeData::CreateNode(tag);
    if (!node)
        return;
    parent->AddChild(node);
    node->SetName(name);
    if (!CNodeData::InsertIntoTree(m_tree, node, parentItem))
        return;
    // The parent is opened so that the new item is visible when its label goes into editing.
    // Ending that edit with the text unchanged keeps the default name.
    parentItem->setExpanded(true);
    SelectItem(node->GetTreeItem());
    m_tree->EditLabel(node->GetTreeItem());
}

void CQuarnixDlg::OnDeleteNode()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    CNodeData *node = NodeFromTreeItem(item);
    // The root cannot be deleted, and a node is removed only from a parent that is still valid.
    if (!node || TagOf(node) == kRoot || !IsValidNode(node->GetParent()))
        return;
    QTreeWidgetItem *parentItem = item->parent();
    if (!parentItem)
        return;
    // A neighbour takes the selection first, so that the pages never show the deleted node:
    // the next sibling, else the previous one, else the parent.
    const int index = parentItem->indexOfChild(item);
    // Of the siblings A, B and C, deleting B selects C and deleting C selects B; an only child
    // passes the selection to its parent. The move also commits the page of the doomed node while
    // that node still exists.
    if (index + 1 < parentItem->childCount())
        SelectItem(parentItem->child(index + 1));
    else if (index > 0)
        SelectItem(parentItem->child(index - 1));
    else
        SelectItem(parentItem);
    // The item goes first, so that no item in the tree points to a deleted node. The node is then
    // detached before it is freed, or its parent would keep a dangling child.
    delete item;
    node->GetParent()->RemoveChild(node);
    delete node;
}

void CQuarnixDlg::OnRenameNode()
{
    m_tree->EditLabel(m_tree->currentItem());
}

void CQuarnixDlg::OnTreeEndLabelEdit(QTreeWidgetItem *item, const QString &text)
{
    const QString name = text.trimmed();
    // An unchanged text ends here, so a name that is already empty is not questioned again.
    if (name == item->text(0))
        return;
    if (name.isEmpty()
        && ShowMessageBox(this, QStringLiteral("是否确认节点名称为空?"), kConfirmCaption,
                          QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return;
    // The item gets the text first, and this happens even if it has no node. After a refused empty
    // name neither is touched.
    item->setText(0, name);
    if (CNodeData *node = NodeFromTreeItem(item))
        node->SetName(name);
}

QString CQuarnixDlg::CopyName(const QString &name)
{
    qsizetype end = name.size();
    while (end > 0 && name[end - 1] >= QLatin1Char('0') && name[end - 1] <= QLatin1Char('9'))
        --end;
    // Leading zeros are dropped before counting, so the width is not kept: "item007" gives
    // "item8". A lone "0" is stripped to nothing, is replaced by "0" again and gives 1.
    QString digits = name.mid(end);
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return name.left(end) + NextDecimal(digits.isEmpty() ? QStringLiteral("0") : digits);
}

void CQuarnixDlg::OnInsertCopy()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    const CNodeData *source = NodeFromTreeItem(item);
    // Only the root is refused. The context menu offers this command for topics alone, but
    // OnCommand would copy a group just as well.
    if (!source || TagOf(source) == kRoot)
        return;
    // The source's runtime class creates the copy, so it has the same concrete type as the source
    // without a switch over tags.
    CNodeData *copy = source->GetRuntimeClass()->CreateObject();
    if (!copy)
        return;
    CNodeData::Clone(copy, source, true, true);
    copy->SetName(CopyName(source->GetName()));
    CNodeData *parent = source->GetParent();
    // Until AddChild succeeds the copy belongs to this method, which must delete it on failure.
    if (!IsValidNode(parent) || !parent->AddChild(copy)) {
        delete copy;
        return;
    }
    // The copy becomes a sibling of its source, so it is inserted under the parent's item and not
    // under the selected one.
    QTreeWidgetItem *parentItem = item->parent();
    if (!CNodeData::InsertIntoTree(m_tree, copy, parentItem))
        return;
    if (parentItem)
        parentItem->setExpanded(true);
    SelectItem(copy->GetTreeItem());
    m_tree->EditLabel(copy->GetTreeItem());
}

std::unique_ptr<QMenu> CQuarnixDlg::CreateContextMenu(const CNodeData *node) const
{
    struct Entry
    {
        const char16_t *text;
        int id;
    };
    const Entry addGroup{u"增加组", ID_ADD_GROUP}, addTopic{u"增加题目", ID_ADD_TOPIC}, remove{u"删除", ID_DELETE_NODE},
        insertCopy{u"插入副本", ID_INSERT_COPY}, rename{u"重命名", ID_RENAME_NODE};
    QList<Entry> entries;
    const QString tag = TagOf(node);
    if (tag == kRoot)
        entries = {addGroup, addTopic, rename};
    else if (tag == kGroup)
        entries = {addGroup, addTopic, remove, rename};
    else if (tag == kTopic)
        entries = {insertCopy, remove, rename};
    else
        return nullptr;
    // Export and import are offered but not available.
    entries += {{u"导出", ID_EXPORT_NODE}, {u"导入", ID_IMPORT_NODE}};

    auto menu = std::make_unique<QMenu>();
    for (const Entry &entry : entries) {
        QAction *action = menu->addAction(QString::fromUtf16(entry.text));
        // Unlike the menu bar's actions, these have no triggered connection. They carry only the
        // id, which OnTreeRClick reads from the chosen action, so a command runs once.
        action->setData(entry.id);
        action->setEnabled(entry.id != ID_EXPORT_NODE && entry.id != ID_IMPORT_NODE);
    }
    return menu;
}

void CQuarnixDlg::OnTreeRClick(const QPoint &point)
{
    QTreeWidgetItem *item = m_tree->itemAt(point);
    if (!item)
        return;
    // The commands act on the tree's current item, so the clicked item must become current before
    // the menu opens.
    SelectItem(item);
    const std::unique_ptr<QMenu> menu = CreateContextMenu(NodeFromTreeItem(item));
    if (!menu)
        return;
    // exec returns null when the menu is dismissed, and no command runs then.
    if (QAction *chosen = menu->exec(m_tree->viewport()->mapToGlobal(point)))
        OnCommand(chosen->data().toInt());
}

} // namespace quarnix
