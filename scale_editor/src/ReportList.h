#pragma once

#include "scale_model/include/NodeData.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QTableWidget>
#include <QTimer>

class QHBoxLayout;
class QPushButton;

namespace quarnix {

// The list of a page: one row per node, cells of text, whole rows selected one at a time, grid
// lines, and a row under a resting cursor selected after the hover time.
class CReportList : public QTableWidget
{
    Q_OBJECT
public:
    // Columns as (caption, width in pixels), all left-aligned.
    CReportList(const QList<QPair<QString, int>> &columns, QWidget *parent = nullptr);

    void SetHoverTime(int milliseconds) { m_hoverTimer.setInterval(milliseconds); }

    // Removes every row without announcing a row change.
    void RemoveAllRows();
    // Appends a row that shows node in the given cells.
    int AddRow(CNodeData *node, const QStringList &cells);
    // The node a row shows, or null when there is none or it is gone.
    CNodeData *RowNode(int row) const;
    int RowOf(const CNodeData *node) const;
    void SetCell(int row, int column, const QString &text);
    // The selected row, or -1.
    int SelectedRow() const;
    // Makes row the selected and current row.
    void SelectRow(int row);

signals:
    // The current row moves from previous to current (either may be -1).
    void rowChanged(int current, int previous);

private:
    void HoverOver(int row);
    void HoverTimeout();

    QTimer m_hoverTimer;
    int m_hoverRow = -1;
    bool m_removing = false;
};

// The buttons beside a page's list; 上移 and 下移 have no action.
struct ListButtons
{
    QPushButton *add;
    QPushButton *remove;
    QPushButton *moveUp;
    QPushButton *moveDown;
};
// Lays out list with its four buttons in a column to its right.
QHBoxLayout *ListWithButtons(CReportList *list, const QString &addCaption, const QString &removeCaption,
                             ListButtons &buttons);

// Writes each changed value into node and into its row's cell: values are (attribute, column,
// text). Returns the attributes that changed.
struct RowValue
{
    QString attribute;
    int column;
    QString text;
};
QStringList WriteChangedValues(CReportList *list, int row, CNodeData *node, const QList<RowValue> &values);

// A page adds options or ranges only while there are fewer than this.
inline constexpr int kMaxListedItems = 25;

// The name of the item at index among its page's items: A, B, C...
QString PositionName(int index);

// Adds a new node of tag to the items of owner (the ranges of a group, the options of a topic)
// while it has fewer than kMaxListedItems, and names every item by its position. The new node,
// or null when none was added.
template <typename Owner>
CNodeData *AddItemNamedByPosition(Owner *owner, const QString &tag, int (Owner::*count)() const,
                                  CNodeData *(Owner::*item)(int) const, bool (Owner::*add)(CNodeData *))
{
    if ((owner->*count)() >= kMaxListedItems)
        return nullptr;
    CNodeData *node = CNodeData::CreateNode(tag);
    if (!node)
        return nullptr;
    if (!(owner->*add)(node)) {
        delete node;
        return nullptr;
    }
    for (int i = 0; i < (owner->*count)(); ++i)
        (owner->*item)(i)->SetName(PositionName(i));
    return node;
}

} // namespace quarnix
