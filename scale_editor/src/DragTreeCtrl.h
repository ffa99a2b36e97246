#pragma once

#include <QPersistentModelIndex>
#include <QTreeWidget>

class QLabel;

namespace quarnix {

// What the tree tells its main window about a drag: the item dragged, the item under it, and the
// main window's answer (set bVeto to refuse).
struct DRAGTREEINFO
{
    QTreeWidgetItem *hDragItem = nullptr;
    QTreeWidgetItem *hTargetItem = nullptr;
    bool bVeto = false;
};

// The scale tree: items are moved by dragging them onto another item with the left button held.
// While dragging, every allowed item under the cursor becomes the drop target and is selected
// and expanded, and the tree scrolls when the cursor rests near its top or bottom edge. Whether a
// drop is allowed, and the drop itself, are asked of the main window through dropQueried and dropped.
// Label edits end in labelEditEnded; the tree never applies the new text by itself.
class CDragTreeCtrl : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CDragTreeCtrl(QWidget *parent = nullptr);

    // False for the drag item itself and for items below it; otherwise the main window decides
    // (dropQueried).
    bool IsDropAllowed(QTreeWidgetItem *dragItem, QTreeWidgetItem *targetItem);
    // Scrolls one line on every sixth move while the cursor (in screen coordinates) lies within
    // 10 pixels of the top or bottom edge, and makes the item scrolled past the drop target.
    void AutoScroll(const QPoint &cursor);

    bool IsDragging() const { return m_dragging; }
    QTreeWidgetItem *GetDragItem() const;
    // The item highlighted as drop target, or null.
    QTreeWidgetItem *GetDropHighlight() const;
    // Starts in-place editing of the item's label.
    void EditLabel(QTreeWidgetItem *item);

signals:
    // Sent synchronously with the record of the drag; the receiver sets bVeto to refuse.
    // May the dragged item be dropped on the target?
    void dropQueried(DRAGTREEINFO *info);
    // The dragged item was released on the target.
    void dropped(DRAGTREEINFO *info);
    // The label edit of item was confirmed with text (a cancelled edit sends nothing).
    void labelEditEnded(QTreeWidgetItem *item, const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void BeginDrag(QTreeWidgetItem *item, const QPoint &point);
    void DragMove(const QPoint &point, const QPoint &globalPoint);
    void DragRelease();
    void SetDropHighlight(QTreeWidgetItem *item);
    QTreeWidgetItem *ItemOf(const QPersistentModelIndex &index) const;
    QPersistentModelIndex IndexOf(QTreeWidgetItem *item) const;
    bool SendToParent(void (CDragTreeCtrl::*message)(DRAGTREEINFO *), QTreeWidgetItem *dragItem,
                      QTreeWidgetItem *targetItem);

    bool m_dragging = false;
    QLabel *m_dragImage = nullptr;
    QPersistentModelIndex m_dragItem;
    QPersistentModelIndex m_targetItem;
    unsigned m_moveCounter = 0;

    // The press that may become a drag.
    QPersistentModelIndex m_pressItem;
    QPoint m_pressPoint;
};

} // namespace quarnix
