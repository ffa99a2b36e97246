#include "scale_editor/src/DragTreeCtrl.h"

#include "scale_editor/src/MainWindowIds.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <functional>

namespace quarnix {

namespace {

// The drag image's hot spot, and the margins that steer a drag.
const QPoint kHotSpot(8, 8);
constexpr int kLeftMargin = 20; // a cursor this close to the left edge drops nowhere
constexpr int kScrollMargin = 10; // a cursor this close to the top or bottom edge scrolls
constexpr unsigned kMovesPerScroll = 6;

// Label edits: the text confirmed in the editor is handed on instead of being written into the
// item. It is handed on once the editor has closed, so that whatever the handler shows (a
// question) cannot end the same edit a second time.
class LabelEditDelegate : public QStyledItemDelegate
{
public:
    using EndEdit = std::function<void(const QPersistentModelIndex &, const QString &)>;

    LabelEditDelegate(QObject *parent, EndEdit endEdit) : QStyledItemDelegate(parent), m_endEdit(std::move(endEdit)) { }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        const QString text = editor->property("text").toString();
        const QPersistentModelIndex item(index);
        QMetaObject::invokeMethod(
            parent(), [endEdit = m_endEdit, item, text] { endEdit(item, text); }, Qt::QueuedConnection);
    }

private:
    EndEdit m_endEdit;
};

// The picture that follows the cursor while an item is dragged: its icon and its text.
QPixmap DragPicture(const QTreeWidget *tree, const QTreeWidgetItem *item)
{
    const QSize iconSize = tree->iconSize();
    const QFontMetrics metrics(tree->font());
    const QString text = item->text(0);
    const int gap = 4;
    QPixmap picture(iconSize.width() + gap + metrics.horizontalAdvance(text) + 2,
                    qMax(iconSize.height(), metrics.height()));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setOpacity(0.7);
    item->icon(0).paint(&painter, QRect(QPoint(0, (picture.height() - iconSize.height()) / 2), iconSize));
    painter.setFont(tree->font());
    painter.drawText(QRect(iconSize.width() + gap, 0, picture.width(), picture.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
    return picture;
}

} // namespace

CDragTreeCtrl::CDragTreeCtrl(QWidget *parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Items are moved by the drag of this class, not by the views' own drag and drop.
    setDragEnabled(false);
    setAcceptDrops(false);
    // A click on the selected item edits its label; a double click neither edits nor expands.
    setEditTriggers(QAbstractItemView::SelectedClicked);
    setExpandsOnDoubleClick(false);
    setItemDelegate(new LabelEditDelegate(this, [this](const QPersistentModelIndex &index, const QString &text) {
        if (QTreeWidgetItem *item = ItemOf(index))
            emit labelEditEnded(item, text);
    }));
}

QTreeWidgetItem *CDragTreeCtrl::ItemOf(const QPersistentModelIndex &index) const
{
    return index.isValid() ? itemFromIndex(index) : nullptr;
}

QPersistentModelIndex CDragTreeCtrl::IndexOf(QTreeWidgetItem *item) const
{
    return item ? QPersistentModelIndex(indexFromItem(item)) : QPersistentModelIndex();
}

QTreeWidgetItem *CDragTreeCtrl::GetDragItem() const
{
    return ItemOf(m_dragItem);
}

QTreeWidgetItem *CDragTreeCtrl::GetDropHighlight() const
{
    return ItemOf(m_targetItem);
}

void CDragTreeCtrl::SetDropHighlight(QTreeWidgetItem *item)
{
    m_targetItem = IndexOf(item);
    viewport()->update();
}

void CDragTreeCtrl::EditLabel(QTreeWidgetItem *item)
{
    if (item)
        editItem(item);
}

bool CDragTreeCtrl::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (m_dragging)
        return false;
    // Every item's label may be edited; the flag is set as an edit begins.
    QTreeWidgetItem *item = itemFromIndex(index);
    if (item && !(item->flags() & Qt::ItemIsEditable))
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    return QTreeWidget::edit(index, trigger, event);
}

void CDragTreeCtrl::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (m_targetItem.isValid() && index.sibling(index.row(), 0) == m_targetItem) {
        QStyleOptionViewItem highlighted(option);
        highlighted.state |= QStyle::State_Selected;
        QTreeWidget::drawRow(painter, highlighted, index);
        return;
    }
    QTreeWidget::drawRow(painter, option, index);
}

bool CDragTreeCtrl::SendToParent(void (CDragTreeCtrl::*message)(DRAGTREEINFO *), QTreeWidgetItem *dragItem,
                                 QTreeWidgetItem *targetItem)
{
    DRAGTREEINFO info{dragItem, targetItem, false};
    emit(this->*message)(&info);
    return !info.bVeto;
}

bool CDragTreeCtrl::IsDropAllowed(QTreeWidgetItem *dragItem, QTreeWidgetItem *targetItem)
{
    if (!dragItem || !targetItem || targetItem == dragItem)
        return false;
    for (QTreeWidgetItem *above = targetItem->parent(); above; above = above->parent()) {
        if (above == dragItem)
            return false;
    }
    return SendToParent(&CDragTreeCtrl::dropQueried, dragItem, targetItem);
}

void CDragTreeCtrl::mousePressEvent(QMouseEvent *event)
{
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_pressPoint = event->position().toPoint();
        m_pressItem = IndexOf(itemAt(m_pressPoint));
    }
}

void CDragTreeCtrl::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (m_dragging) {
        DragMove(point, event->globalPosition().toPoint());
        return;
    }
    if ((event->buttons() & Qt::LeftButton) && m_pressItem.isValid()) {
        // The held button drags the pressed item rather than sweeping the selection.
        if ((point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance())
            BeginDrag(ItemOf(m_pressItem), point);
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void CDragTreeCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressItem = QPersistentModelIndex();
    if (m_dragging && event->button() == Qt::LeftButton) {
        DragRelease();
        // The release ends the drag only; it is no click that could start a label edit.
        setState(NoState);
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

// While the button is held the tree receives every mouse event, inside it or not: the drag
// needs no capture of its own.
void CDragTreeCtrl::BeginDrag(QTreeWidgetItem *item, const QPoint &point)
{
    m_dragging = true;
    m_dragItem = IndexOf(item);
    setCurrentItem(item);

    m_dragImage = new QLabel(viewport());
    m_dragImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dragImage->setPixmap(DragPicture(this, item));
    m_dragImage->adjustSize();
    m_dragImage->move(point - kHotSpot);
    m_dragImage->show();
}

void CDragTreeCtrl::DragMove(const QPoint &point, const QPoint &globalPoint)
{
    if (!viewport()->rect().contains(point))
        return;
    AutoScroll(globalPoint);

    m_dragImage->move(point - kHotSpot);
    m_dragImage->hide();
    if (QTreeWidgetItem *item = itemAt(point)) {
        if (IsDropAllowed(GetDragItem(), item)) {
            SetDropHighlight(item);
            setCurrentItem(item);
            item->setExpanded(true);
        } else {
            SetDropHighlight(nullptr);
        }
    }
    m_dragImage->show();

    if (point.x() < kLeftMargin)
        SetDropHighlight(nullptr);
}

void CDragTreeCtrl::AutoScroll(const QPoint &cursor)
{
    ++m_moveCounter;
    const QRect client(viewport()->mapToGlobal(QPoint(0, 0)), viewport()->size());
    QTreeWidgetItem *firstVisible = itemAt(QPoint(0, 0));

    QTreeWidgetItem *candidate = nullptr;
    QAbstractSlider::SliderAction scroll;
    if (cursor.y() - client.top() < kScrollMargin) {
        candidate = firstVisible;
        scroll = QAbstractSlider::SliderSingleStepSub;
    } else if (client.top() + client.height() - cursor.y() < kScrollMargin) {
        // The last item that fits before the scroll: as many items fit as rows of the first
        // one's height.
        const int rowHeight = firstVisible ? visualItemRect(firstVisible).height() : 0;
        const int visibleCount = rowHeight > 0 ? viewport()->height() / rowHeight : 0;
        candidate = visibleCount > 0 ? firstVisible : nullptr;
        for (int i = 1; candidate && i < visibleCount; ++i)
            candidate = itemBelow(candidate);
        scroll = QAbstractSlider::SliderSingleStepAdd;
    } else {
        return;
    }
    if (m_moveCounter % kMovesPerScroll != 0)
        return;

    if (m_dragImage)
        m_dragImage->hide();
    verticalScrollBar()->triggerAction(scroll);
    SetDropHighlight(candidate && IsDropAllowed(GetDragItem(), candidate) ? candidate : nullptr);
    if (m_dragImage)
        m_dragImage->show();
}

void CDragTreeCtrl::DragRelease()
{
    QTreeWidgetItem *dragItem = GetDragItem();
    QTreeWidgetItem *target = GetDropHighlight();
    if (target && IsDropAllowed(dragItem, target))
        SendToParent(&CDragTreeCtrl::dropped, dragItem, target);

    m_dragging = false;
    SetDropHighlight(nullptr);
    delete m_dragImage;
    m_dragImage = nullptr;
    m_dragItem = QPersistentModelIndex();
    viewport()->update();
}

} // namespace quarnix
