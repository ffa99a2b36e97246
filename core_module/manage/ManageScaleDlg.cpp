/*
 * Lets the user choose which scales of the program folder are in use. The constructor reads the
 * present index, scans the library into m_scanned, shows that as a tree and checks what the index
 * already holds. OK takes the opposite way: checked tree items lead back to nodes, their ids
 * select a filtered copy of m_scanned, and that copy is written as the new index. Tree items and
 * scanned nodes refer to each other, so the nodes must outlive the items.
 */
#include "core_module/manage/ManageScaleDlg.h"

#include "common/MessageBox.h"
#include "core_module/data/AppDir.h"
#include "core_module/manage/OkCancelButtons.h"
#include "core_module/manage/ScaleLibrary.h"
#include "core_module/widgets/CheckTreeCtrl.h"
#include "scale_model/include/NodeTreeItem.h"
#include "scale_model/include/ScaleIndexFile.h"
#include "scale_model/include/ScalePassPhrase.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

namespace core {

namespace {

const QString kResultCaption = QStringLiteral("操作结果");

// Every node's id with its name: the root, the groups and the items.
QHash<QString, QString> IdsWithNames(CNodeData &root)
{
    QList<CNodeData *> nodes;
    root.CollectByTag(nodes, QString());
    QHash<QString, QString> names;
    // Nodes that share an id leave one entry with the name of the last; MarkEnabled looks only at
    // the ids.
    for (const CNodeData *node : nodes)
        names.insert(node->GetId(), node->GetName());
    return names;
}

} // namespace

CManageScaleDlg::CManageScaleDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IDD_MANAGE_SCALE"));
    setWindowTitle(QStringLiteral("量表管理"));
    setSizeGripEnabled(true);

    m_tree = new CCheckTreeCtrl(this);
    m_tree->setObjectName(QStringLiteral("IDC_SCALE_LIBRARY_TREE"));
    m_tree->setHeaderHidden(true);
    QDialogButtonBox *buttons = NewOkCancelButtons(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CManageScaleDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("系统中启用的量表:"), this));
    layout->addWidget(m_tree, 1);
    layout->addWidget(buttons);

    const QString programDir = GetAppDir();
    // A missing or broken index leaves nothing checked.
    m_previous = ReadScaleIndexFile(programDir + kScaleIndexFileName);
    ScanScaleLibrary(m_scanned, programDir);
    CheckScaleFiles(&m_scanned, programDir, ScalePassPhrase());
    CNodeData::InsertIntoTree(m_tree, &m_scanned, nullptr);
    m_tree->expandAll();
    // Comes after InsertIntoTree, because MarkEnabled needs the tree item of each node.
    MarkEnabled(m_tree, &m_scanned, m_previous ? IdsWithNames(*m_previous) : QHash<QString, QString>());
}

// Members such as m_scanned are destroyed before the QWidget base deletes the tree as its child,
// so the items would otherwise outlive their nodes for a while.
CManageScaleDlg::~CManageScaleDlg()
{
    // The tree's items name the scanned nodes; they go first.
    m_tree->clear();
}

// Descends through everything that is not an "indexitem" and checks items only. A group whose id
// is in the map is not checked itself, since propagation would then also check scales the index
// does not hold.
void CManageScaleDlg::MarkEnabled(CCheckTreeCtrl *tree, CNodeData *node, const QHash<QString, QString> &enabled)
{
    if (node->GetTagName() != QLatin1String("indexitem")) {
        for (int i = 0; i < node->GetChildCount(); ++i)
            MarkEnabled(tree, node->GetChild(i), enabled);
        return;
    }
    if (enabled.contains(node->GetId()))
        tree->SetCheckState(node->GetTreeItem(), kChecked, true);
}

std::unique_ptr<CScaleIndex_RootNode> CManageScaleDlg::BuildIndex() const
{
    QList<QTreeWidgetItem *> checked;
    m_tree->CollectItemsByState(checked, kChecked);
    QSet<QString> ids;
    // Adds the ids of all ancestors too, so that a group stays in the index even if only some of
    // its scales are checked. One scale in one group below the root gives three ids; the set
    // absorbs groups met repeatedly.
    for (const QTreeWidgetItem *item : checked) {
        for (const CNodeData *node = NodeFromTreeItem(item); node; node = node->GetParent())
            ids.insert(node->GetId());
    }
    auto index = std::make_unique<CScaleIndex_RootNode>();
    if (!CNodeData::CloneFiltered(index.get(), &m_scanned, ids))
        return nullptr;
    return index;
}

QString CManageScaleDlg::BuildIndexXml() const
{
    const auto index = BuildIndex();
    return index ? index->ToXml() : QString();
}

bool CManageScaleDlg::SaveIndex() const
{
    const auto index = BuildIndex();
    // If no index could be built, the file is not touched.
    return index && WriteScaleIndexFile(*index, GetAppDir() + kScaleIndexFileName);
}

void CManageScaleDlg::OnOK()
{
    // On failure the dialog stays open with its checks intact, so OK can be tried again.
    if (!SaveIndex()) {
        ShowMessageBox(this, QStringLiteral("操作失败"), kResultCaption, QMessageBox::Ok, QMessageBox::NoIcon);
        return;
    }
    ShowMessageBox(this, QStringLiteral("设置成功"), kResultCaption, QMessageBox::Ok, QMessageBox::NoIcon);
    accept();
}

} // namespace core
