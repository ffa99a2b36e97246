/*
 * Builds the editor's window and carries out its file commands on the one document it owns. Menu
 * actions arrive in OnCommand by id and go on to the handler. A change is detected by comparing
 * the root's XML with the snapshot in m_savedXml, so the snapshot must be retaken after a scale is
 * made, loaded or saved. Edits typed into a page reach their node when the selection moves or the
 * frame applies them, which has to happen before the XML is compared or saved. Replacing a scale
 * keeps one order: ask, change the document, refill the tree, take the snapshot.
 */
#include "scale_editor/src/QuarnixDlg.h"

#include "common/DialogUnits.h"
#include "common/MessageBox.h"
#include "scale_editor/src/AboutDlg.h"
#include "scale_editor/src/ControlIds.h"
#include "scale_editor/src/DragTreeCtrl.h"
#include "scale_editor/src/MainWindowIds.h"
#include "scale_editor/src/QuarnixIcons.h"
#include "scale_editor/src/QuarnixTexts.h"
#include "scale_editor/src/ScaleFileName.h"
#include "scale_editor/src/SclAssociation.h"
#include "scale_editor/src/WorkFrameWnd.h"
#include "scale_model/include/NodeTreeItem.h"
#include "scale_model/include/ScaleNodes.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>

namespace quarnix {

namespace {

constexpr int kTreeIconSize = 24;

// The question before a changed scale is set aside.
const QString kSaveChangesText = QStringLiteral("量表已修改,是否保存修改?");

} // namespace

CQuarnixDlg::CQuarnixDlg(const QString &fileToOpen, QWidget *parent) : QDialog(parent)
{
    SET_CONTROL_ID(this, IDD_QUARNIX_DIALOG);
    setWindowTitle(QString::fromLatin1(kProgramName));
    // BuildControls installs the layout to which BuildMenuBar attaches the menu bar, so these two
    // calls cannot be swapped.
    BuildControls();
    BuildMenuBar();

    // The tree's images by node image index: group, topic, root.
    m_tree->setIconSize(QSize(kTreeIconSize, kTreeIconSize));
    SetTreeImageList(m_tree, {GroupIcon(), TopicIcon(), ProgramIcon()});
    setWindowIcon(ProgramIcon());

    // An empty scale is made first, so there is a root to show even when the file cannot be
    // loaded. In that case m_scaleFile stays empty and the first save proposes a name.
    m_document.New();
    if (!fileToOpen.isEmpty() && m_document.OnOpenDocument(fileToOpen))
        SetScaleFile(fileToOpen);
    RefillTree();
    MarkScaleSaved();
}

// The document is a member and dies right after this body, while the tree and the frame are child
// widgets that QObject deletes later still. Both must therefore drop their nodes here.
CQuarnixDlg::~CQuarnixDlg()
{
    // Nothing that shows nodes may outlive the document that owns them.
    m_frame->ClearPages();
    m_tree->clear();
}

void CQuarnixDlg::keyPressEvent(QKeyEvent *event)
{
    // QDialog's own handler would click the default button on Enter. Other keys go on to it, and
    // Esc ends up in reject().
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CQuarnixDlg::BuildControls()
{
    m_tree = new CDragTreeCtrl(this);
    SET_CONTROL_ID(m_tree, IDC_SCALE_TREE);
    m_tree->setFixedSize(DialogUnits(this, 163, 317));
    m_frame = new CWorkFrameWnd(this);
    m_frame->WatchStore(&m_document.GetStore());
    // The frame keeps its place while it is hidden (the root is selected).
    QSizePolicy framePolicy = m_frame->sizePolicy();
    framePolicy.setRetainSizeWhenHidden(true);
    m_frame->setSizePolicy(framePolicy);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_tree, 0, Qt::AlignTop);
    layout->addWidget(m_frame, 1);

    // The order matters: the page of the item being left is committed before the frame turns to
    // the new node. On a cleared tree current is null, and at the first selection previous is.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *previous) {
                OnTreeSelChanging(previous);
                OnTreeSelChanged(current);
            });
    // The handlers answer by writing bVeto into the info they are given, so they must have run by
    // the time the emit returns. A queued connection would answer too late.
    connect(m_tree, &CDragTreeCtrl::dropQueried, this, &CQuarnixDlg::OnDropQueried, Qt::DirectConnection);
    connect(m_tree, &CDragTreeCtrl::dropped, this, &CQuarnixDlg::OnDropped, Qt::DirectConnection);
    connect(m_tree, &CDragTreeCtrl::labelEditEnded, this, &CQuarnixDlg::OnTreeEndLabelEdit);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this, &CQuarnixDlg::OnTreeRClick);
    // The tree lets go of the old nodes before a new or opened scale deletes them.
    connect(&m_document.GetStore(), &CScaleStore::aboutToReplaceScale, m_tree, &QTreeWidget::clear);
}

void CQuarnixDlg::BuildMenuBar()
{
    m_menuBar = new QMenuBar(this);
    layout()->setMenuBar(m_menuBar);

    auto addCommand = [this](QMenu *menu, const QString &text, int id, const char *idName) {
        QAction *action = menu->addAction(text);
        action->setData(id);
        action->setObjectName(QString::fromLatin1(idName));
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    };
// The # operator turns the id's name into a string as written, which becomes the objectName; the
// number itself travels in the action's data.
#define ADD_COMMAND(menu, text, id) addCommand(menu, QStringLiteral(text), id, #id)
    QMenu *fileMenu = m_menuBar->addMenu(QStringLiteral("文件"));
    ADD_COMMAND(fileMenu, "新建量表", ID_FILE_NEW_SCALE);
    ADD_COMMAND(fileMenu, "打开量表", ID_FILE_OPEN_SCALE);
    ADD_COMMAND(fileMenu, "保存量表", ID_FILE_SAVE_SCALE);
    ADD_COMMAND(fileMenu, "另存为新量表", ID_FILE_SAVE_AS_NEW);
    QMenu *editMenu = m_menuBar->addMenu(QStringLiteral("编辑"));
    ADD_COMMAND(editMenu, "重命名", ID_EDIT_RENAME);
    ADD_COMMAND(editMenu, "新建组", ID_EDIT_NEW_GROUP);
    ADD_COMMAND(editMenu, "新建题目", ID_EDIT_NEW_TOPIC);
    ADD_COMMAND(editMenu, "删除", ID_EDIT_DELETE);
    // The entries are enabled anew each time the menu opens, because the selection may have
    // changed in between.
    connect(editMenu, &QMenu::aboutToShow, this, [this, editMenu] { UpdateEditMenu(editMenu); });
    QMenu *settingsMenu = m_menuBar->addMenu(QStringLiteral("设置"));
    ADD_COMMAND(settingsMenu, "关联.scl文件", ID_SETTINGS_ASSOCIATE);
    QMenu *helpMenu = m_menuBar->addMenu(QStringLiteral("帮助"));
    ADD_COMMAND(helpMenu, "关于", IDM_ABOUTBOX);
#undef ADD_COMMAND

    // The window keeps the size of its template: it cannot be resized.
    const QSize client = DialogUnits(this, 639, 330);
    // The template's height covers the client area alone, so the menu bar's height is added. The
    // hint is read after the menus are filled, since it depends on them.
    setFixedSize(client.width(), client.height() + m_menuBar->sizeHint().height());
}

// New group and new topic need a parent that may hold them: not a topic.
void CQuarnixDlg::UpdateEditMenu(QMenu *editMenu)
{
    const CNodeData *node = NodeFromTreeItem(m_tree->currentItem());
    // With nothing selected node is null and both entries stay enabled; OnAddNode then returns
    // without adding anything.
    const bool onTopic = node && node->GetTagName() == QLatin1String("topic");
    for (QAction *action : editMenu->actions()) {
        const int id = action->data().toInt();
        if (id == ID_EDIT_NEW_GROUP || id == ID_EDIT_NEW_TOPIC)
            action->setEnabled(!onTopic);
    }
}

void CQuarnixDlg::OnCommand(int id)
{
    // The menu bar and the tree's context menu have separate ids for the same command, which is
    // why several cases are paired. Ids without a case, such as those of export and import, do
    // nothing.
    switch (id) {
    case ID_FILE_NEW_SCALE:
        OnNewScale();
        break;
    case ID_FILE_OPEN_SCALE:
        OnOpenScale();
        break;
    case ID_FILE_SAVE_SCALE:
        OnSaveScale();
        break;
    case ID_FILE_SAVE_AS_NEW:
        OnSaveAsNewScale();
        break;
    case ID_EDIT_RENAME:
    case ID_RENAME_NODE:
        OnRenameNode();
        break;
    case ID_EDIT_NEW_GROUP:
    case ID_ADD_GROUP:
        OnAddNode(QStringLiteral("group"), QStringLiteral("未命名组"));
        break;
    case ID_EDIT_NEW_TOPIC:
    case ID_ADD_TOPIC:
        OnAddNode(QStringLiteral("topic"), QStringLiteral("未命名题目"));
        break;
    case ID_EDIT_DELETE:
    case ID_DELETE_NODE:
        OnDeleteNode();
        break;
    case ID_INSERT_COPY:
        OnInsertCopy();
        break;
    case ID_SETTINGS_ASSOCIATE:
        OnAssociateScl();
        break;
    case IDM_ABOUTBOX:
        OnAbout();
        break;
    default:
        break;
    }
}

void CQuarnixDlg::reject()
{
    // QDialog's close event calls reject() as well and keeps the window open if it is still
    // visible afterwards, so this one test covers both Esc and the close box.
    if (MaySetScaleAside())
        QDialog::reject();
}

bool CQuarnixDlg::MaySetScaleAside()
{
    // What the shown page holds and has not yet given its node counts as a change.
    m_frame->Apply();
    // The texts are compared instead of keeping a changed flag, so a name altered from A to B and
    // back to A raises no question.
    if (m_document.GetRoot()->ToXml() == m_savedXml)
        return true;
    switch (ShowMessageBox(this, kSaveChangesText, kConfirmCaption,
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question)) {
    case QMessageBox::Yes:
        // A cancelled file dialog or a failed save returns false here, which also stops the close,
        // new or open command that asked.
        return SaveScale();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void CQuarnixDlg::MarkScaleSaved()
{
    m_savedXml = m_document.GetRoot()->ToXml();
}

void CQuarnixDlg::SetScaleFile(const QString &path)
{
    // The path may be relative, for instance from the command line. Making it absolute keeps it
    // valid if the working folder changes later.
    const QFileInfo file(path);
    m_scaleFile = file.absoluteFilePath();
    m_fileFolder = file.absolutePath();
}

bool CQuarnixDlg::PromptSaveFile(QString &path, bool asNew)
{
    // A scale opened from /a/x.scl is offered as x.scl in /a, even if a copy was last saved to /b.
    // With asNew set, or without a file of its own, it gets a name made from the root's and the
    // folder last used.
    if (!m_scaleFile.isEmpty() && !asNew) {
        const QFileInfo file(m_scaleFile);
        path = file.fileName();
        return PromptScaleFile(this, path, false, file.absolutePath());
    }
    path = ProposedFileName(m_document.GetRoot()->GetName());
    return PromptScaleFile(this, path, false, m_fileFolder);
}

bool CQuarnixDlg::SaveScale()
{
    // Moving to the root commits the page being left; Apply then covers the case where the
    // selection did not move. The root stays selected even if the user cancels the file dialog.
    SelectItem(RootItem());
    m_frame->Apply();
    QString path;
    if (!PromptSaveFile(path, false) || !m_document.OnSaveDocument(path))
        return false;
    SetScaleFile(path);
    MarkScaleSaved();
    return true;
}

void CQuarnixDlg::OnNewScale()
{
    if (!MaySetScaleAside())
        return;
    m_document.New();
    // Without a file of its own the new scale gets a proposed name at its first save. m_fileFolder
    // is kept, so the dialogs still start where the user last worked.
    m_scaleFile.clear();
    RefillTree();
    MarkScaleSaved();
}

void CQuarnixDlg::OnOpenScale()
{
    SelectItem(RootItem());
    if (!MaySetScaleAside())
        return;
    QString path;
    if (!PromptScaleFile(this, path, true, m_fileFolder))
        return;
    // The file and the snapshot are replaced only after a successful load; on failure m_scaleFile
    // and m_savedXml keep their values.
    if (m_document.OnOpenDocument(path)) {
        SetScaleFile(path);
        RefillTree();
        MarkScaleSaved();
    }
}

void CQuarnixDlg::OnSaveScale()
{
    SaveScale();
}

void CQuarnixDlg::OnSaveAsNewScale()
{
    m_frame->Apply();
    QString path;
    if (!PromptSaveFile(path, true) || !m_document.SaveAsNew(path))
        return;
    // The scale still belongs to its own file; the copy's folder is the one last used.
    m_fileFolder = QFileInfo(path).absolutePath();
    MarkScaleSaved();
}

void CQuarnixDlg::OnAssociateScl()
{
    // Whether the desktop takes the association is not reported, as on success.
    sclassociation::Associate(QCoreApplication::applicationFilePath());
}

void CQuarnixDlg::OnAbout()
{
    CAboutDlg about(this);
    about.exec();
}

bool CQuarnixDlg::PromptScaleFile(QWidget *parent, QString &path, bool open, const QString &folder)
{
    QFileDialog dialog(parent, QStringLiteral("量表文件"));
    dialog.setNameFilters({QStringLiteral("量表文件(.scl) (*.scl)"), QStringLiteral("所有文件(*.*) (*)")});
    // This hides the pattern in the last brackets, so the first filter reads 量表文件(.scl).
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // A name typed without an extension gets one when saving: "abc" becomes "abc.scl".
    dialog.setDefaultSuffix(QStringLiteral("scl"));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The folder is set before the file is selected, because PromptSaveFile passes a bare file
    // name that is looked up in the dialog's current folder.
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (!path.isEmpty())
        dialog.selectFile(path);
    // On cancel path keeps the initial name, so callers must go by the return value and not by
    // path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().constFirst();
    return true;
}

} // namespace quarnix
