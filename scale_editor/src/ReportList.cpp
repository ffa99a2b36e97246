/*
 * Shows nodes as rows of text and links each row to its node through a number kept in the row's
 * first cell. Row changes come from the selection model, whether a key, a click, SelectRow or the
 * hover timer caused them, and go out as rowChanged. RowNode checks the stored node before handing
 * it out, since the list does not own its nodes. The free functions below serve the pages that
 * place such a list beside its buttons and edit fields.
 */
#include "scale_editor/src/ReportList.h"

#include "scale_model/include/NodeData.h"

#include "scale_editor/src/ControlIds.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarnix {

namespace {
constexpr int kNodeRole = Qt::UserRole;
constexpr int kDefaultHoverTime = 60000;
constexpr int kRowPadding = 6;
} // namespace

CReportList::CReportList(const QList<QPair<QString, int>> &columns, QWidget *parent)
    : QTableWidget(0, int(columns.size()), parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    verticalHeader()->hide();
    // Rows as high as a line of text with a little room, as a report list has them.
    verticalHeader()->setMinimumSectionSize(fontMetrics().height());
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + kRowPadding);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < columns.size(); ++c) {
        setHorizontalHeaderItem(c, new QTableWidgetItem(columns[c].first));
        setColumnWidth(c, columns[c].second);
    }

    // The signal runs inside the selection change itself, so a page can still read its edit fields
    // before it loads the new row.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (!m_removing)
                    emit rowChanged(current.isValid() ? current.row() : -1, previous.isValid() ? previous.row() : -1);
            });

    // Without tracking, cellEntered would come only while a mouse button is held, and hovering
    // would select nothing.
    setMouseTracking(true);
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kDefaultHoverTime);
    connect(this, &QTableWidget::cellEntered, this, [this](int row, int) { HoverOver(row); });
    connect(&m_hoverTimer, &QTimer::timeout, this, &CReportList::HoverTimeout);
}

void CReportList::HoverOver(int row)
{
    m_hoverRow = row;
    // Starting a running timer restarts it, so a row is selected only after the cursor has entered
    // no other cell for the whole interval.
    m_hoverTimer.start();
}

void CReportList::HoverTimeout()
{
    // The cursor may have left, or the rows may have scrolled or been replaced, since the timer
    // started; the row must still lie under it.
    const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
    if (viewport()->rect().contains(cursor) && rowAt(cursor.y()) == m_hoverRow && m_hoverRow >= 0)
        SelectRow(m_hoverRow);
}

void CReportList::RemoveAllRows()
{
    // Removing rows can move the current row. The flag mutes rowChanged meanwhile, because a page
    // answers it by writing its edit fields into the row being left.
    m_removing = true;
    m_hoverTimer.stop();
    m_hoverRow = -1;
    setRowCount(0);
    setCurrentIndex(QModelIndex());
    m_removing = false;
}

int CReportList::AddRow(CNodeData *node, const QStringList &cells)
{
    const int row = rowCount();
    insertRow(row);
    // Every column gets an item, an empty one when cells is too short, because SetCell changes
    // only cells that already have one.
    for (int c = 0; c < columnCount(); ++c)
        setItem(row, c, new QTableWidgetItem(cells.value(c)));
    // The address is stored as an integer that RowNode casts back; moving it to another column or
    // role means changing both.
    item(row, 0)->setData(kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
    return row;
}

CNodeData *CReportList::RowNode(int row) const
{
    const QTableWidgetItem *cell = row >= 0 ? item(row, 0) : nullptr;
    if (!cell)
        return nullptr;
    auto *node = reinterpret_cast<CNodeData *>(cell->data(kNodeRole).value<quintptr>());
    return IsValidNode(node) ? node : nullptr;
}

int CReportList::RowOf(const CNodeData *node) const
{
    for (int row = 0; row < rowCount(); ++row) {
        // A row whose node is gone yields null from RowNode, so without the test for node a search
        // for null would find that row.
        if (node && RowNode(row) == node)
            return row;
    }
    return -1;
}

void CReportList::SetCell(int row, int column, const QString &text)
{
    if (QTableWidgetItem *cell = item(row, column))
        cell->setText(text);
}

int CReportList::SelectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CReportList::SelectRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Equal values are skipped, so the result lists real changes only: with value "1" stored and "2"
// given, node and cell are updated and "value" is returned.
QStringList WriteChangedValues(CReportList *list, int row, CNodeData *node, const QList<RowValue> &values)
{
    QStringList changed;
    if (!IsValidNode(node))
        return changed;
    for (const RowValue &value : values) {
        if (node->GetAttribute(value.attribute) == value.text)
            continue;
        node->SetAttribute(value.attribute, value.text);
        list->SetCell(row, value.column, value.text);
        changed.append(value.attribute);
    }
    return changed;
}

QString PositionName(int index)
{
    // Index 0 gives "A" and 24 gives "Y", the last one needed under kMaxListedItems; from 26 on
    // the result is no longer a letter.
    return QString(QChar(char16_t(u'A' + index)));
}

QHBoxLayout *ListWithButtons(CReportList *list, const QString &addCaption, const QString &removeCaption,
                             ListButtons &buttons)
{
    // The buttons become children of the list's parent, so the list must already have its parent
    // here. The returned layout has none until the caller adds it to another.
    QWidget *parent = list->parentWidget();
    buttons.add = new QPushButton(addCaption, parent);
    buttons.remove = new QPushButton(removeCaption, parent);
    buttons.moveUp = new QPushButton(QStringLiteral("上移"), parent);
    SET_CONTROL_ID(buttons.moveUp, IDC_MOVE_UP);
    buttons.moveDown = new QPushButton(QStringLiteral("下移"), parent);
    SET_CONTROL_ID(buttons.moveDown, IDC_MOVE_DOWN);
    auto *column = new QVBoxLayout;
    for (QPushButton *button : {buttons.add, buttons.remove, buttons.moveUp, buttons.moveDown})
        column->addWidget(button);
    column->addStretch();
    auto *row = new QHBoxLayout;
    row->addWidget(list, 1);
    row->addLayout(column);
    return row;
}

} // namespace quarnix
