/*
 * Edits a group node's report flags and its list of score ranges. The node is the source of what
 * the page shows: LoadNode fills the check boxes and the list from it, and user actions write to
 * the node first and then load it again. The edits below the list belong to the selected row, and
 * their text reaches the range when the row changes, on Commit, or before a range is added or a
 * strategy box is applied. The countable flag also reaches beyond the group, to items below or
 * above it in the tree.
 */
#include "scale_editor/src/GroupDlg.h"

#include "common/MultiLineEdit.h"
#include "scale_editor/src/ControlIds.h"
#include "scale_editor/src/QuarnixTexts.h"
#include "scale_editor/src/ReportList.h"
#include "scale_editor/src/ValueEdit.h"
#include "scale_model/include/ScaleNodes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarnix {

namespace {
const QString kMin = QStringLiteral("min");
const QString kMax = QStringLiteral("max");
const QString kDescription = QStringLiteral("description");
} // namespace

// The controls must exist before LoadNode, which fills and enables them.
CGroupDlg::CGroupDlg(QWidget *parent) : CEditorPage(parent)
{
    BuildControls();
    LoadNode();
}

void CGroupDlg::BuildControls()
{
    auto *strategyBox = new QGroupBox(QStringLiteral("评估策略"), this);
    auto *strategyLayout = new QVBoxLayout(strategyBox);

    auto addCheck = [&](const QString &caption, unsigned bit) {
        auto *box = new QCheckBox(caption, strategyBox);
        strategyLayout->addWidget(box);
        m_strategy.append({box, bit});
        // Uses clicked, not toggled: LoadNode's setChecked calls then do not come back here as if
        // the user had changed the strategy.
        connect(box, &QCheckBox::clicked, this, &CGroupDlg::OnStrategyClicked);
        return box;
    };
    m_countable = addCheck(QStringLiteral("所有子项的得分可累加"), kReportCountable);
    SET_CONTROL_ID(m_countable, IDC_CHECK_COUNTABLE);
    SET_CONTROL_ID(addCheck(QStringLiteral("求子项总分"), kReportTotalLine), IDC_CHECK_TOTAL);
    SET_CONTROL_ID(addCheck(QStringLiteral("求子项平均得分"), kReportAverage), IDC_CHECK_AVERAGE);
    SET_CONTROL_ID(addCheck(QStringLiteral("求得分率"), kReportScoreRate), IDC_CHECK_RATE);
    SET_CONTROL_ID(addCheck(QStringLiteral("根据子项的总分,获得对应描述"), kReportRangeText), IDC_CHECK_RANGE_TEXT);

    m_rangeList = new CReportList({{kNumberColumnText, 40},
                                   {QStringLiteral("最小分值"), 60},
                                   {QStringLiteral("最大分值"), 60},
                                   {kContentColumnText, 200}},
                                  strategyBox);
    SET_CONTROL_ID(m_rangeList, IDC_RANGE_LIST);
    connect(m_rangeList, &CReportList::rowChanged, this, &CGroupDlg::OnRowChanged);

    ListButtons buttons{};
    QHBoxLayout *listRow =
        ListWithButtons(m_rangeList, QStringLiteral("增加区间"), QStringLiteral("删除区间"), buttons);
    SET_CONTROL_ID(buttons.add, IDC_ADD_RANGE);
    connect(buttons.add, &QPushButton::clicked, this, &CGroupDlg::OnAddRange);
    SET_CONTROL_ID(buttons.remove, IDC_DELETE_RANGE);
    connect(buttons.remove, &QPushButton::clicked, this, &CGroupDlg::OnDeleteRange);
    strategyLayout->addLayout(listRow, 1);

    auto *detailBox = new QGroupBox(QStringLiteral("区间详情"), strategyBox);
    auto *detail = new QGridLayout(detailBox);
    m_minimum = NewValueEdit(detailBox);
    SET_CONTROL_ID(m_minimum, IDC_RANGE_MIN);
    m_maximum = NewValueEdit(detailBox);
    SET_CONTROL_ID(m_maximum, IDC_RANGE_MAX);
    m_description = new CMultiLineEdit(detailBox);
    SET_CONTROL_ID(m_description, IDC_RANGE_DESCRIPTION);
    auto *bounds = new QHBoxLayout;
    bounds->addWidget(m_minimum);
    bounds->addWidget(new QLabel(QStringLiteral("~"), detailBox));
    bounds->addWidget(m_maximum);
    bounds->addStretch();
    detail->addWidget(new QLabel(QStringLiteral("分值区间："), detailBox), 0, 0);
    detail->addLayout(bounds, 0, 1);
    detail->addWidget(new QLabel(QStringLiteral("区间含义："), detailBox), 1, 0, Qt::AlignTop);
    detail->addWidget(m_description, 1, 1);
    strategyLayout->addWidget(detailBox, 1);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(strategyBox);

    // EnableControls switches these as one set, since they are of use only while range texts are
    // reported.
    m_rangeControls = {m_rangeList, m_description,  m_minimum,      m_maximum,
                       buttons.add, buttons.remove, buttons.moveUp, buttons.moveDown};
}

bool CGroupDlg::HoldsValidNode() const
{
    return IsValidNode(m_node);
}

// Returns false for a node that is not valid or not a CGroupNode; the page then holds no node and
// shows its empty state. Commit is not called here.
bool CGroupDlg::SetNode(CNodeData *node)
{
    m_node = IsValidNode(node) ? dynamic_cast<CGroupNode *>(node) : nullptr;
    LoadNode();
    return m_node != nullptr;
}

// The countable box is the master switch and is not disabled here. The range controls need both
// flags: with kReportRangeText alone they stay disabled, and with kReportCountable added they
// become usable. Disabling a box leaves its check mark as it was.
void CGroupDlg::EnableControls(unsigned reportType)
{
    const bool countable = (reportType & kReportCountable) != 0;
    for (const StrategyBox &strategy : m_strategy) {
        if (strategy.box != m_countable)
            strategy.box->setEnabled(countable);
    }
    const bool ranges = countable && (reportType & kReportRangeText) != 0;
    for (QWidget *control : m_rangeControls)
        control->setEnabled(ranges);
}

void CGroupDlg::LoadNode()
{
    m_rangeList->RemoveAllRows();
    if (!HoldsValidNode()) {
        m_countable->setChecked(false);
        EnableControls(0);
        return;
    }
    const unsigned reportType = m_node->GetReportType();
    for (const StrategyBox &strategy : m_strategy)
        strategy.box->setChecked((reportType & strategy.bit) != 0);
    EnableControls(reportType);
    // The order of these values is tied to WriteEditsInto, which names the minimum, maximum and
    // description by their places 1, 2 and 3. Place 0 is the range's name, which the edits do not
    // change.
    for (int i = 0; i < m_node->GetRangeCount(); ++i) {
        CNodeData *range = m_node->GetRange(i);
        m_rangeList->AddRow(range,
                            {range->GetName(), range->GetAttribute(kMin), range->GetAttribute(kMax),
                             range->GetAttribute(kDescription)});
    }
}

void CGroupDlg::WriteEditsInto(int row)
{
    WriteChangedValues(
        m_rangeList, row, m_rangeList->RowNode(row),
        {{kMin, 1, m_minimum->text()}, {kMax, 2, m_maximum->text()}, {kDescription, 3, m_description->GetText()}});
}

// The previous row is written first, because the edits still hold its text and are about to be
// overwritten with the values of the current range. When the current row has no node, the edits
// keep their text.
void CGroupDlg::OnRowChanged(int current, int previous)
{
    if (previous >= 0)
        WriteEditsInto(previous);
    if (const CNodeData *range = m_rangeList->RowNode(current)) {
        m_minimum->setText(range->GetAttribute(kMin));
        m_maximum->setText(range->GetAttribute(kMax));
        m_description->SetText(range->GetAttribute(kDescription));
    }
}

// Does nothing when the node is gone or no row is selected, and returns true in these cases too.
bool CGroupDlg::Commit()
{
    if (HoldsValidNode()) {
        const int row = m_rangeList->SelectedRow();
        if (row >= 0)
            WriteEditsInto(row);
    }
    return true;
}

void CGroupDlg::OnAddRange()
{
    // Saves the selected range's edits before LoadNode rebuilds the rows.
    Commit();
    if (!HoldsValidNode())
        return;
    CNodeData *range = AddItemNamedByPosition(m_node, QStringLiteral("range"), &CGroupNode::GetRangeCount,
                                              &CGroupNode::GetRange, &CGroupNode::AddRange);
    if (!range)
        return;
    // The new range has no row until the list is rebuilt, so its row is looked up by node
    // afterwards.
    LoadNode();
    m_rangeList->SelectRow(m_rangeList->RowOf(range));
}

// Pending edits are not committed, as they belong to the range being removed. The range is deleted
// only once RemoveRange has reported success; otherwise it is left alone and the list is merely
// reloaded.
void CGroupDlg::OnDeleteRange()
{
    const int row = m_rangeList->SelectedRow();
    CNodeData *range = m_rangeList->RowNode(row);
    if (HoldsValidNode() && range && m_node->RemoveRange(range))
        delete range;
    LoadNode();
}

void CGroupDlg::OnStrategyClicked()
{
    // The edits of the selected range go in first: rebuilding the list drops the selection.
    Commit();
    ApplyStrategy();
    // Reads the stored flags back, which also brings the enabled state of the other controls in
    // line with them.
    LoadNode();
}

// Builds the flags from zero, so the boxes alone decide the new value. Disabled boxes count as
// well: unchecking the countable box keeps a checked range text flag in the node, and it takes
// effect again when countable is checked.
void CGroupDlg::ApplyStrategy()
{
    if (!HoldsValidNode())
        return;
    unsigned reportType = 0;
    for (const StrategyBox &strategy : m_strategy) {
        if (strategy.box->isChecked())
            reportType |= strategy.bit;
    }
    m_node->SetReportType(reportType);
    PropagateCountable(m_node, m_countable->isChecked());
}

// Keeps the rule that a countable item has only countable items below it. Setting therefore goes
// down through the children, and clearing goes up through the parents. For a group G with the
// children A and B, setting the flag on G sets it on A and B too; clearing it on A then clears G
// but leaves B set. A node that is not a valid CScaleItem ends the walk.
void CGroupDlg::PropagateCountable(CNodeData *node, bool set)
{
    auto *item = IsValidNode(node) ? dynamic_cast<CScaleItem *>(node) : nullptr;
    if (!item)
        return;
    const unsigned reportType = item->GetReportType();
    // Changes the countable bit alone, so each item reached keeps its other report flags.
    item->SetReportType(set ? reportType | kReportCountable : reportType & ~unsigned(kReportCountable));
    if (set) {
        for (int i = 0; i < item->GetChildCount(); ++i)
            PropagateCountable(item->GetChild(i), true);
    } else {
        PropagateCountable(item->GetParent(), false);
    }
}

} // namespace quarnix
