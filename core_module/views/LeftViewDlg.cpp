/*
 * Fills a tree with the scales of the current record and turns selections in it into changes of
 * the data context. Selection changes and double clicks both end in SelectNode, which sets the
 * current scale before it emits the signal, so a listener finds the context already switched. In
 * the other direction, UpdateScaleState reads the answer state from the context and puts it on the
 * selected item.
 */
#include "core_module/views/LeftViewDlg.h"

#include "common/DialogUnits.h"
#include "core_module/data/DataContext.h"
#include "core_module/views/ScaleTree.h"
#include "core_module/views/ViewIds.h"
#include "core_module/widgets/RecordTreeStates.h"
#include "scale_model/include/NodeData.h"
#include "scale_model/include/NodeTreeItem.h"
#include "scale_model/include/ScaleIndexNodes.h"

#include <QVBoxLayout>

namespace core {

CLeftViewDlg::CLeftViewDlg(QWidget *parent) : QWidget(parent)
{
    SET_CONTROL_ID(this, IDD_LEFTVIEW);
    setFont(QFont(QStringLiteral("宋体"), 12));
    resize(DialogUnits(this, 178, 237));

    m_tree = new CScaleTree(this);
    SET_CONTROL_ID(m_tree, IDC_SCALE_TREE);
    // The icons show finish states; the user cannot change them.
    m_tree->SetCheckable(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);

    // Connected before the tree is filled, so that selecting the root in RebuildTree already
    // reaches the data context.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { OnSelectionChanged(current); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { OnDoubleClicked(); });

    // A context still in the making has no current patient: the tree stays empty meanwhile.
    if (!IsDataContextStarting())
        RebuildTree();
}

CLeftViewDlg::~CLeftViewDlg() = default;

void CLeftViewDlg::ClearTree()
{
    if (m_tree->topLevelItemCount() > 0) {
        // Selecting the root while the items still exist sends its node through SelectNode.
        // Nothing is sent when the root is already current, since the signal reports changes only.
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
        m_tree->clear();
    }
}

void CLeftViewDlg::RebuildTree()
{
    ClearTree();
    CDataContext &context = GetDataContext();
    if (CPatientExData *patient = context.GetCurrentPatient()) {
        if (CScaleIndex_RootNode *scales = patient->GetRecordScaleTree(context.GetScaleIndex()))
            CNodeData::InsertIntoTree(m_tree, scales, nullptr);
        // The root item passed here is null when the record gave no scale tree.
        SetTreeStates(*patient, *m_tree, m_tree->topLevelItem(0));
    }
    // The root is the record's index root, not a scale: the work view shows its guide.
    if (QTreeWidgetItem *root = m_tree->topLevelItem(0))
        m_tree->setCurrentItem(root);
}

bool CLeftViewDlg::ShowRecord(const QString &patientNumber, const QString &recordName)
{
    CDataContext &context = GetDataContext();
    const bool shown = context.SetCurrentPatient(patientNumber) && context.GetCurrentPatient()
        && context.GetCurrentPatient()->SetCurrentRecord(recordName, false, true);
    // Rebuilt after a failure too: the patient may already have changed when the record could not
    // be selected, and the tree has to follow the context.
    RebuildTree();
    return shown;
}

void CLeftViewDlg::OnSelectionChanged(QTreeWidgetItem *current)
{
    // There is no current item once the tree is emptied; the context then keeps its current scale.
    if (current)
        SelectNode(current);
}

// A double click on the selected scale starts it again at its first topic.
void CLeftViewDlg::OnDoubleClicked()
{
    if (QTreeWidgetItem *selected = m_tree->currentItem())
        SelectNode(selected);
}

void CLeftViewDlg::SelectNode(QTreeWidgetItem *item)
{
    CNodeData *node = NodeFromTreeItem(item);
    if (!node)
        return;
    GetDataContext().SetCurrentScale(node);
    emit scaleNodeSelected(node->GetTagName());
}

bool CLeftViewDlg::UpdateScaleState(const QString &scaleId)
{
    QTreeWidgetItem *selected = m_tree->currentItem();
    const CNodeData *node = NodeFromTreeItem(selected);
    // GetAnswerState takes no id, so this test keeps a state from landing on the wrong item: a
    // report for scale "B" while "A" is selected returns false.
    if (!node || node->GetId() != scaleId)
        return false;
    return m_tree->SetCheckState(selected, GetDataContext().GetAnswerState(), true);
}

void CLeftViewDlg::OnScaleStateChanged(const QString &scaleId)
{
    UpdateScaleState(scaleId);
}

} // namespace core
