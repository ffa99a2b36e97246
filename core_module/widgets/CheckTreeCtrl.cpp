/*
 * Keeps a check state in a data role of each tree item and shows it as an image left of the item's
 * icon and label. The delegate makes room for that image and hit testing repeats the delegate's
 * geometry, so the two must change together. A left click on the image or the space key goes
 * through SetCheckState, which spreads the state down to the descendants and then settles the
 * ancestors. Mouse events that miss the image go on to QTreeWidget.
 */
#include "core_module/widgets/CheckTreeCtrl.h"

#include "core_module/data/AppDir.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace core {

namespace {

// Space between the state image and the cell's edge and between the image and the label.
constexpr int kStateMargin = 2;

// Draws an item's state image left of its icon and label.
class CheckTreeDelegate : public QStyledItemDelegate
{
public:
    explicit CheckTreeDelegate(CCheckTreeCtrl *tree) : QStyledItemDelegate(tree), m_tree(tree) { }

    void SetRowHeight(int height) { m_rowHeight = height; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem content(option);
        if (index.column() == 0) {
            const QSize size = m_tree->GetStateImageSize();
            const QVariant state = index.data(kCheckStateRole);
            // An item that never got a state is drawn as unchecked, just as GetItemCheckState
            // reads it.
            const QIcon image = m_tree->GetStateImage(state.isValid() ? state.toInt() : int(kUnchecked));
            if (!image.isNull()) {
                const QRect place(option.rect.left() + kStateMargin,
                                  option.rect.top() + (option.rect.height() - size.height()) / 2, size.width(),
                                  size.height());
                image.paint(painter, place);
            }
            // Only the copy of the option is moved, so the base class draws icon and label in the
            // room that is left. An image 13 wide moves them by 13 + 2 * 2 = 17.
            content.rect.setLeft(content.rect.left() + StateWidth());
        }
        QStyledItemDelegate::paint(painter, content, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (index.column() == 0) {
            size.rwidth() += StateWidth();
            // The tallest of the three wins; a row height of 0 leaves the choice to the content
            // and the image.
            size.setHeight(std::max({size.height(), m_tree->GetStateImageSize().height(), m_rowHeight}));
        }
        return size;
    }

    // The room the state images take at the left of column 0.
    int StateWidth() const
    {
        const int width = m_tree->GetStateImageSize().width();
        return width > 0 ? width + 2 * kStateMargin : 0;
    }

private:
    CCheckTreeCtrl *m_tree;
    int m_rowHeight = 0;
};

// Appends a matching item before its descendants, and searches below an item that does not match
// all the same.
void CollectSubtree(QTreeWidgetItem *item, CheckState state, QList<QTreeWidgetItem *> &out)
{
    if (GetItemCheckState(item) == state)
        out.append(item);
    for (int i = 0; i < item->childCount(); ++i)
        CollectSubtree(item->child(i), state, out);
}

} // namespace

// A null item reads as kNoCheckBox, so callers may ask before they test the pointer; an item
// without a stored value reads as kUnchecked.
CheckState GetItemCheckState(const QTreeWidgetItem *item)
{
    if (!item)
        return kNoCheckBox;
    const QVariant state = item->data(0, kCheckStateRole);
    return state.isValid() ? static_cast<CheckState>(state.toInt()) : kUnchecked;
}

CCheckTreeCtrl::CCheckTreeCtrl(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    // SetStateImages and HitTest cast the delegate back to this class unchecked, so no delegate of
    // another class may replace it.
    setItemDelegate(new CheckTreeDelegate(this));
}

CCheckTreeCtrl::~CCheckTreeCtrl() = default;

QIcon CCheckTreeCtrl::GetStateImage(int state) const
{
    // Image 0 only holds the place of state 0, which shows no image.
    if (state <= kNoCheckBox || state >= m_stateImages.size())
        return QIcon();
    return m_stateImages[state];
}

void CCheckTreeCtrl::SetStateImages(const QList<QIcon> &images, const QSize &size, int rowHeight)
{
    m_stateImages = images;
    m_stateImageSize = size;
    static_cast<CheckTreeDelegate *>(itemDelegate())->SetRowHeight(rowHeight);
    // Row heights and label places follow from the image size and row height, so a repaint alone
    // would keep the old layout.
    scheduleDelayedItemsLayout();
}

void CCheckTreeCtrl::InitImages()
{
    QList<QIcon> images;
    for (const char *file : {"checkbox_0.ico", "checkbox_1.ico", "checkbox_2.ico", "checkbox_3.ico"})
        images.append(QIcon(GetAppDir() + QStringLiteral("appResource/img/") + QLatin1String(file)));
    SetStateImages(images, QSize(13, 13));
}

bool CCheckTreeCtrl::event(QEvent *event)
{
    // The images are set up before the control is first shown, when the derived control's own
    // choice of images is in place.
    if (event->type() == QEvent::Polish && !m_imagesSetUp) {
        // Limits the setup to one run: a later Polish event must not overwrite images given
        // through SetStateImages in the meantime.
        m_imagesSetUp = true;
        InitImages();
    }
    return QTreeWidget::event(event);
}

bool CCheckTreeCtrl::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QTreeWidget::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    const QRect place = visualRect(index);
    // Only a cut-off item gets a tip: one that needs 200 pixels, state image included, while 150
    // of its cell are visible shows its text.
    if (index.isValid() && sizeHintForIndex(index).width() > place.intersected(viewport()->rect()).width())
        QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), viewport(), place);
    else
        QToolTip::hideText();
    return true;
}

// The signal is sent even when the state is unchanged, and before the descendants and ancestors
// follow, so a directly connected slot still finds them in their old states. kNoCheckBox is never
// spread.
bool CCheckTreeCtrl::SetCheckState(QTreeWidgetItem *item, CheckState state, bool propagate)
{
    if (!item)
        return false;
    item->setData(0, kCheckStateRole, static_cast<int>(state));
    emit checkStateChanged(item, state);
    if (propagate && state != kNoCheckBox) {
        SetDescendantsState(item, state);
        UpdateAncestorsState(item, state);
    }
    return true;
}

// Does its own descent and sets each child without propagation; otherwise every child would start
// a climb back through the ancestors.
void CCheckTreeCtrl::SetDescendantsState(QTreeWidgetItem *item, CheckState state)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        SetCheckState(child, state, false);
        SetDescendantsState(child, state);
    }
}

// Climbs as long as all siblings agree, ignoring those without a check box. Say P holds A and B:
// checking A while B is unchecked makes P and its ancestors partial and ends the climb. If B is
// checked too, P becomes checked and is then compared with its own siblings.
void CCheckTreeCtrl::UpdateAncestorsState(QTreeWidgetItem *item, CheckState state)
{
    const auto differs = [state](const QTreeWidgetItem *sibling) {
        const CheckState other = GetItemCheckState(sibling);
        return other != state && other != kNoCheckBox;
    };
    for (QTreeWidgetItem *parent = item->parent(); parent; item = parent, parent = item->parent()) {
        // The following siblings first, then the preceding ones from the nearest back.
        const int position = parent->indexOfChild(item);
        bool siblingDiffers = false;
        for (int i = position + 1; i < parent->childCount() && !siblingDiffers; ++i)
            siblingDiffers = differs(parent->child(i));
        for (int i = position - 1; i >= 0 && !siblingDiffers; --i)
            siblingDiffers = differs(parent->child(i));

        if (siblingDiffers) {
            // One differing sibling settles all levels above, since each of them now holds mixed
            // states; no more siblings need comparing.
            for (QTreeWidgetItem *ancestor = parent; ancestor; ancestor = ancestor->parent()) {
                if (GetItemCheckState(ancestor) != kNoCheckBox)
                    SetCheckState(ancestor, kPartial, false);
            }
            return;
        }
        // An ancestor without a check box keeps its state; the climb goes on through it.
        if (GetItemCheckState(parent) != kNoCheckBox)
            SetCheckState(parent, state, false);
    }
}

// Without a start item the search covers the first top-level item and its subtree. Matches are
// added to what out already holds, and true means that there was an item to search, not that one
// matched.
bool CCheckTreeCtrl::CollectItemsByState(QList<QTreeWidgetItem *> &out, CheckState state, QTreeWidgetItem *start) const
{
    if (!start)
        start = topLevelItem(0);
    if (!start)
        return false;
    CollectSubtree(start, state, out);
    return true;
}

// Must match the place used in paint(): in a cell at left 20, top 40 and 21 high, a 13 by 13 image
// lies at 22, 44. The empty rectangle contains no point, so an item without an image never reports
// HitStateIcon.
QRect CCheckTreeCtrl::StateIconRect(const QTreeWidgetItem *item) const
{
    if (!item || GetStateImage(GetItemCheckState(item)).isNull())
        return QRect();
    const QRect cell = visualItemRect(item);
    return QRect(cell.left() + kStateMargin, cell.top() + (cell.height() - m_stateImageSize.height()) / 2,
                 m_stateImageSize.width(), m_stateImageSize.height());
}

CCheckTreeCtrl::HitPart CCheckTreeCtrl::HitTest(const QPoint &point, QTreeWidgetItem **itemOut) const
{
    QTreeWidgetItem *item = itemAt(point);
    if (itemOut)
        *itemOut = item;
    if (!item)
        return HitNothing;
    if (StateIconRect(item).contains(point))
        return HitStateIcon;
    // The icon and the label follow the room of the state images.
    const QRect cell = visualItemRect(item);
    const auto *delegate = static_cast<const CheckTreeDelegate *>(itemDelegate());
    const int iconWidth = item->icon(0).isNull() ? 0 : iconSize().width() + 4;
    const int labelLeft = cell.left() + delegate->StateWidth();
    const int labelRight = labelLeft + iconWidth + fontMetrics().horizontalAdvance(item->text(0)) + 8;
    if (point.x() >= labelLeft && point.x() < labelRight)
        return HitLabel;
    // Reached in the margins around the image and in the rest of the row beyond the label.
    return HitElsewhere;
}

// Makes the item current for a hit on the image or the label, but returns true only for the image.
// The mouse handlers then keep the event from QTreeWidget, while a label hit still gets its usual
// handling.
bool CCheckTreeCtrl::TakeItemHit(QMouseEvent *event, QTreeWidgetItem **itemOut)
{
    QTreeWidgetItem *item = nullptr;
    const HitPart part = HitTest(event->position().toPoint(), &item);
    if (itemOut)
        *itemOut = item;
    if (part == HitStateIcon || part == HitLabel) {
        viewport()->update();
        setCurrentItem(item);
    }
    return part == HitStateIcon;
}

void CCheckTreeCtrl::mousePressEvent(QMouseEvent *event)
{
    QTreeWidgetItem *item = nullptr;
    if (!TakeItemHit(event, &item)) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // The press on the image is already used up here, so another button or an uncheckable tree
    // changes the current item but no state.
    if (!m_checkable || event->button() != Qt::LeftButton)
        return;
    // A partial item counts as not checked, so a click on it checks its whole subtree.
    SetCheckState(item, GetItemCheckState(item) == kChecked ? kUnchecked : kChecked, true);
}

void CCheckTreeCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    if (!TakeItemHit(event))
        QTreeWidget::mouseReleaseEvent(event);
    else
        event->accept();
}

// A double click on a state image neither expands nor collapses the item.
void CCheckTreeCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends this event in place of the second press, so two quick clicks on the image change
    // the state once.
    if (!TakeItemHit(event))
        QTreeWidget::mouseDoubleClickEvent(event);
    else
        event->accept();
}

void CCheckTreeCtrl::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    // The space key never reaches the tree's own handling.
    event->accept();
    QTreeWidgetItem *item = currentItem();
    const CheckState state = GetItemCheckState(item);
    // The mouse needs no such test for kNoCheckBox, as an item without an image cannot be hit
    // there; the key has to ask.
    if (m_checkable && item && state != kNoCheckBox)
        SetCheckState(item, state == kChecked ? kUnchecked : kChecked, true);
}

} // namespace core
