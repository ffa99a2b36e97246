#pragma once

#include "core_module/data/CheckState.h"

#include <QIcon>
#include <QList>
#include <QSize>
#include <QTreeWidget>

namespace core {

// The check state of a tree item (CheckState), kept in this role of column 0; partial means some
// items below differ.
constexpr int kCheckStateRole = Qt::UserRole + 12;

// The check state of an item; 0 for no item. An item that was never given a state has its check
// box, unchecked, as every item of such a tree starts.
CheckState GetItemCheckState(const QTreeWidgetItem *item);

// A tree whose items carry a check state shown as a state image left of the item. A click on
// the image or the space key toggles the state (checked becomes unchecked, anything else
// checked); a new state passes down to every item below and up to the ancestors, which become
// partial when their children differ. Every item set is announced once.
class CCheckTreeCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CCheckTreeCtrl(QWidget *parent = nullptr);
    ~CCheckTreeCtrl() override;

    // false: neither mouse nor keyboard changes a state; SetCheckState still does.
    void SetCheckable(bool checkable) { m_checkable = checkable; }
    bool IsCheckable() const { return m_checkable; }

    // Sets the item's state and announces it; with propagate and a state other than 0 the state
    // passes on to the descendants and then to the ancestors. False when there is no item.
    bool SetCheckState(QTreeWidgetItem *item, CheckState state, bool propagate);

    // Appends every item of start's subtree (start included, pre-order) whose state is state.
    // start null means the first top-level item; false when the tree has none.
    bool CollectItemsByState(QList<QTreeWidgetItem *> &out, CheckState state, QTreeWidgetItem *start = nullptr) const;

    // Sets up the state images; called once per control, before it is first shown.
    virtual void InitImages();

    // Where a point of the viewport lies on an item.
    enum HitPart { HitNothing, HitStateIcon, HitLabel, HitElsewhere };
    HitPart HitTest(const QPoint &point, QTreeWidgetItem **item) const;
    // The rectangle of the item's state image in viewport coordinates; empty for state 0.
    QRect StateIconRect(const QTreeWidgetItem *item) const;

    QSize GetStateImageSize() const { return m_stateImageSize; }
    QIcon GetStateImage(int state) const;

signals:
    // An item's check state was set, propagated items included.
    void checkStateChanged(QTreeWidgetItem *item, int state);

protected:
    // The state images by state (index 0 is a placeholder: state 0 shows none), all drawn at
    // size; rowHeight 0 leaves the rows their natural height.
    void SetStateImages(const QList<QIcon> &images, const QSize &size, int rowHeight = 0);

    bool event(QEvent *event) override;
    // An item whose text the tree is too narrow for shows its whole text in a tip.
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SetDescendantsState(QTreeWidgetItem *item, CheckState state);
    void UpdateAncestorsState(QTreeWidgetItem *item, CheckState state);
    // Selects the item under the caret when the hit is on its image or label; true when the
    // hit was on the state image. itemOut, when given, gets the item under the caret.
    bool TakeItemHit(QMouseEvent *event, QTreeWidgetItem **itemOut = nullptr);

    bool m_checkable = true;
    QList<QIcon> m_stateImages;
    QSize m_stateImageSize;
    bool m_imagesSetUp = false;
};

} // namespace core
