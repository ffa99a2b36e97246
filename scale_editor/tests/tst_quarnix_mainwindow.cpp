/*
 * Drives a live editor window under Qt Test and compares the tree, the scale's nodes, the message
 * boxes and the written files with what each command should leave behind. A test opens a window on
 * XML text or a file, prepares the answer to a coming modal dialog, and then triggers the command
 * that shows it; the answer has to come first because the dialog is handled while the command is
 * still running. Message boxes are recorded by a MessageLog in the test's scope, and file dialogs
 * report what they proposed through a FileDialogSeen. The window and its tree pointer are shared
 * through the test object and dropped after each test, while the folder object stays for the whole
 * run.
 */
#include "scale_editor/src/MainWindowIds.h"
#include "scale_editor/src/SclAssociation.h"
#include "scale_editor/src/WorkFrameWnd.h"
#include "scale_editor/tests/EditorFixtures.h"
#include "scale_editor/tests/MainWindowFixture.h"
#include "scale_editor/tests/PageFixture.h"
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScaleNodes.h"
#include "scale_model/include/ScalePassPhrase.h"

#include "tests/support/TempProgramFolder.h"

#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace quarnix;

using namespace editorfixtures;
using namespace mainwindow;

// The main window of the editor driven through its menus, context menus, file dialogs and the
// tree: a scale built from nothing, saved, reopened and scored by the scale tool, and each
// command on its own.
class TestQuarnix : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of declaration. initTestCase and cleanup are special
    // names to it, and a slot ending in _data fills the rows for the test of the same name.
    void initTestCase();
    void cleanup();
    void buildSaveReopenAndScore();
    void copyName_data();
    void copyName();
    void insertedCopiesAreNamedAndAppended();
    void renameTrimsAndAsksBeforeAnEmptyName();
    void deleteRemovesTheSubtreeAndSelectsANeighbour();
    void contextMenus_data();
    void contextMenus();
    void rightClickRunsTheChosenCommand();
    void failedOpenKeepsTheScale();
    void saveAsNewGivesNewIds();
    void saveStartsAtTheScalesOwnFile();
    void proposedFileName_data();
    void proposedFileName();
    void enterDoesNothingAndEscapeCloses();
    void changedScaleIsAskedForBeforeItIsSetAside_data();
    void changedScaleIsAskedForBeforeItIsSetAside();
    void enterInAPageEditAddsNothing();
    void associateCommandWritesTheDesktopFiles();
    void aboutBox();

private:
    CQuarnixDlg *Open(const QString &xml);
    void ChooseContextCommand(QTreeWidgetItem *item, const QString &text);
    static QString RunScaleTool(const QStringList &arguments);

    // Declared before m_dlg, so it is destroyed after it: a window still open at the end goes
    // before its folder does.
    TempProgramFolder m_folder;
    std::unique_ptr<CQuarnixDlg> m_dlg;
    // Borrowed from m_dlg and valid only as long as that window; whoever replaces the window must
    // set this pointer again.
    CDragTreeCtrl *m_tree = nullptr;
};

void TestQuarnix::initTestCase()
{
    // A pass phrase set in the shell that starts the tests must not influence them. The scale tool
    // inherits this environment as well, so it runs without the variable too.
    qunsetenv(kScalePassPhraseVariable);
}

// Runs after each test and after each row of a data-driven test, also when a failed check has left
// the test early. An answer prepared but not used must not meet a dialog of the next test, so
// answers go before the window does.
void TestQuarnix::cleanup()
{
    CancelModalAnswers();
    m_dlg.reset();
    m_tree = nullptr;
}

// Opens a window on the XML text, or on a new unnamed scale when the text is empty. The former
// window is destroyed only once the new one has been returned. On failure the result and m_tree
// are null, which is why callers wrap the call in QVERIFY.
CQuarnixDlg *TestQuarnix::Open(const QString &xml)
{
    m_dlg = ShowEditor(m_folder, xml);
    m_tree = m_dlg ? m_dlg->GetTree() : nullptr;
    return m_dlg.get();
}

// Right-clicks the item and chooses the entry with text from its context menu.
void TestQuarnix::ChooseContextCommand(QTreeWidgetItem *item, const QString &text)
{
    const QPoint point = CenterOf(m_tree, item);
    // The simulated click sends just mouse press and release. The context menu event that a
    // platform would add is sent by hand below.
    QTest::mouseClick(m_tree->viewport(), Qt::RightButton, {}, point);
    // Registered before the event is sent, since the menu is shown in response to it. The text is
    // captured by value so that the handler does not depend on the caller's string still being
    // there; callers pass temporaries.
    WhenModalShown<QMenu>([text](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (action->text() == text) {
                // Return triggers the active entry, so the choice takes the same way as one made
                // from the keyboard. The loop ends there because choosing may already have closed
                // the menu.
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                break;
            }
        }
        // A disabled entry cannot be chosen: the menu is closed without a choice.
        if (menu->isVisible())
            menu->close();
    });
    // The event needs both positions: the one in the viewport tells which item was hit, the global
    // one where on the screen that is.
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, m_tree->viewport()->mapToGlobal(point));
    QApplication::sendEvent(m_tree->viewport(), &event);
}

// Runs the tool to its end and returns its standard output. A failure is returned as text instead
// of being raised here, so the caller's comparison fails and shows the tool's own error output.
QString TestQuarnix::RunScaleTool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(SCALETOOL_PATH), arguments);
    // The wait is also false when the program could not be started or takes longer than 30
    // seconds, so the exit code is read only after a finished run.
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return QStringLiteral("scaletool failed: ") + QString::fromUtf8(tool.readAllStandardError());
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Fills the topic page's option edits and, with more to come, adds the next option.
static void AddOption(CTopicDlg *page, const QString &value, const QString &text)
{
    // The button has to be pressed first: the two edits then belong to the option just added.
    // Filling them before would change the option added earlier.
    CONTROL(page, QPushButton, IDC_ADD_OPTION)->click();
    CONTROL(page, QLineEdit, IDC_OPTION_VALUE)->setText(value);
    CONTROL(page, CMultiLineEdit, IDC_OPTION_TEXT)->setPlainText(text);
}

static void AddRange(CGroupDlg *page, const QString &min, const QString &max, const QString &description)
{
    // As with options, the range is added first and the edits then fill it. The limits are typed
    // as text, just as they are later compared in the node's attributes.
    CONTROL(page, QPushButton, IDC_ADD_RANGE)->click();
    CONTROL(page, QLineEdit, IDC_RANGE_MIN)->setText(min);
    CONTROL(page, QLineEdit, IDC_RANGE_MAX)->setText(max);
    CONTROL(page, CMultiLineEdit, IDC_RANGE_DESCRIPTION)->setPlainText(description);
}

// Returns the first option with exactly this text. The result is null for a null node, a node that
// is no topic, or a text not found; the callers below use it without a check, so they must ask for
// options that the test has added.
static CNodeData *OptionWithText(CNodeData *topic, const QString &text)
{
    auto *node = dynamic_cast<CTopicNode *>(topic);
    for (int i = 0; node && i < node->GetOptionCount(); ++i) {
        if (node->GetOption(i)->GetText() == text)
            return node->GetOption(i);
    }
    return nullptr;
}

void TestQuarnix::buildSaveReopenAndScore()
{
    QVERIFY(Open(QString()));
    MessageLog messages;
    CWorkFrameWnd *frame = m_dlg->GetWorkFrame();
    // This pointer serves until the scale is replaced; it is fetched again after the saved file
    // has been opened.
    QTreeWidgetItem *rootItem = m_tree->topLevelItem(0);
    QVERIFY(rootItem->text(0).startsWith(QStringLiteral("未命名量表")));
    QCOMPARE(m_tree->currentItem(), rootItem);
    QVERIFY(frame->isHidden());

    // The scale's name.
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_EDIT_RENAME));
    // The blanks around the typed name are there on purpose: the node must receive the name
    // without them.
    QVERIFY(ConfirmLabel(m_tree, QStringLiteral("  测试量表 ")));
    QCOMPARE(m_dlg->GetDocument()->GetRoot()->GetName(), QStringLiteral("测试量表"));

    // A group with a total, range descriptions and two ranges.
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_EDIT_NEW_GROUP));
    // The new group is already the current item and its label is open for editing, so the name can
    // be typed without another command.
    QCOMPARE(m_tree->currentItem()->text(0), QStringLiteral("未命名组"));
    QVERIFY(ConfirmLabel(m_tree, QStringLiteral("躯体")));
    QCOMPARE(frame->GetPage(), int(CWorkFrameWnd::GroupPage));
    CGroupDlg *groupPage = frame->GetGroupPage();
    CONTROL(groupPage, QCheckBox, IDC_CHECK_TOTAL)->click();
    CONTROL(groupPage, QCheckBox, IDC_CHECK_RANGE_TEXT)->click();
    AddRange(groupPage, QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("轻"));
    AddRange(groupPage, QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("重"));

    // A sub-group, then a topic with three options in the first group.
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_EDIT_NEW_GROUP));
    QVERIFY(ConfirmLabel(m_tree, QStringLiteral("情绪")));
    // Creating 情绪 moved the selection to it; without going back, T1 would end up in the sub-group.
    m_tree->setCurrentItem(ItemNamed(m_tree, QStringLiteral("躯体")));
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_EDIT_NEW_TOPIC));
    QVERIFY(ConfirmLabel(m_tree, QStringLiteral("T1")));
    QCOMPARE(frame->GetPage(), int(CWorkFrameWnd::TopicPage));
    CTopicDlg *topicPage = frame->GetTopicPage();
    CONTROL(topicPage, CMultiLineEdit, IDC_TOPIC_TEXT)->setPlainText(QStringLiteral("头痛?"));
    AddOption(topicPage, QStringLiteral("0"), QStringLiteral("没有"));
    AddOption(topicPage, QStringLiteral("1"), QStringLiteral("有时"));
    AddOption(topicPage, QStringLiteral("3"), QStringLiteral("经常"));

    // A topic holds no groups or topics.
    QVERIFY(!ChooseMenuCommand(*m_dlg, ID_EDIT_NEW_GROUP));
    QVERIFY(!ChooseMenuCommand(*m_dlg, ID_EDIT_NEW_TOPIC));

    // A copy of the topic, options and all.
    ChooseContextCommand(ItemNamed(m_tree, QStringLiteral("T1")), QStringLiteral("插入副本"));
    // The chosen command may take effect only after the helper has returned, hence the waiting
    // check. The name is derived from the source: T1 gives T2.
    QTRY_VERIFY(ItemNamed(m_tree, QStringLiteral("T2")));
    QVERIFY(LabelEditor(m_tree));
    // Escape ends the editing of the label and leaves the proposed name T2 in place.
    QTest::keyClick(LabelEditor(m_tree), Qt::Key_Escape);

    // A topic of two options in the sub-group.
    m_tree->setCurrentItem(ItemNamed(m_tree, QStringLiteral("情绪")));
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_EDIT_NEW_TOPIC));
    QVERIFY(ConfirmLabel(m_tree, QStringLiteral("Q1")));
    // The frame has one topic page that shows whichever topic is selected, so the pointer fetched
    // for T1 now edits Q1.
    CONTROL(topicPage, CMultiLineEdit, IDC_TOPIC_TEXT)->setPlainText(QStringLiteral("情绪低落?"));
    AddOption(topicPage, QStringLiteral("0"), QStringLiteral("否"));
    AddOption(topicPage, QStringLiteral("2"), QStringLiteral("是"));

    // The copy moves into the sub-group, and the sub-group up to the root.
    DragOnto(m_tree, ItemNamed(m_tree, QStringLiteral("T2")), ItemNamed(m_tree, QStringLiteral("情绪")));
    DragOnto(m_tree, ItemNamed(m_tree, QStringLiteral("情绪")), rootItem);
    QCOMPARE(ChildTexts(rootItem), QStringList({"躯体", "情绪"}));
    QCOMPARE(ChildTexts(ItemNamed(m_tree, QStringLiteral("躯体"))), QStringList({"T1"}));
    QCOMPARE(ChildTexts(ItemNamed(m_tree, QStringLiteral("情绪"))), QStringList({"Q1", "T2"}));
    // Refused: a topic onto the root.
    const QString beforeRefused = m_dlg->GetDocument()->GetRoot()->ToXml();
    DragOnto(m_tree, ItemNamed(m_tree, QStringLiteral("T1")), rootItem);
    QCOMPARE(m_dlg->GetDocument()->GetRoot()->ToXml(), beforeRefused);

    // Saved under a name typed without its extension.
    QVERIFY(messages.requests.isEmpty());
    FileDialogSeen seen;
    // Must precede the command, which does not return before its file dialog has been answered.
    // What the dialog proposed is stored in seen for the checks that follow.
    AnswerFileDialog(m_folder.filePath(QStringLiteral("built")), &seen);
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_FILE_SAVE_SCALE));
    QCOMPARE(seen.title, QStringLiteral("量表文件"));
    QCOMPARE(seen.initialName, QStringLiteral("测试量表"));
    QCOMPARE(seen.defaultSuffix, QStringLiteral("scl"));
    QCOMPARE(seen.acceptMode, QFileDialog::AcceptSave);
    QCOMPARE(seen.nameFilters, QStringList({"量表文件(.scl) (*.scl)", "所有文件(*.*) (*)"}));
    QCOMPARE(messages.Texts(), QStringList({"保存成功!"}));
    QCOMPARE(messages.requests[0].caption, QStringLiteral("Quarnix"));
    // The name was typed as "built"; the default suffix scl makes it "built.scl".
    const QString saved = m_folder.filePath(QStringLiteral("built.scl"));
    QVERIFY(QFile::exists(saved));

    // A new scale, then the saved one opened again.
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_FILE_NEW_SCALE));
    QCOMPARE(m_tree->topLevelItem(0)->childCount(), 0);
    AnswerFileDialog(saved, &seen);
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_FILE_OPEN_SCALE));
    QCOMPARE(seen.acceptMode, QFileDialog::AcceptOpen);
    // Opening replaced the scale, so the root item fetched at the start must not be used any more.
    rootItem = m_tree->topLevelItem(0);
    QCOMPARE(rootItem->text(0), QStringLiteral("测试量表"));
    QCOMPARE(m_tree->currentItem(), rootItem);
    QCOMPARE(ChildTexts(rootItem), QStringList({"躯体", "情绪"}));
    QCOMPARE(ChildTexts(ItemNamed(m_tree, QStringLiteral("情绪"))), QStringList({"Q1", "T2"}));
    CScaleRootNode *root = m_dlg->GetDocument()->GetRoot();
    // One ordinary save counts as 1. Saving as a new scale writes 0 instead, as
    // saveAsNewGivesNewIds checks.
    QCOMPARE(root->GetAttribute(QStringLiteral("scale_modify_count")), QStringLiteral("1"));
    CNodeData *body = NodeNamed(m_tree, QStringLiteral("躯体"));
    QCOMPARE(body->GetAttribute(QStringLiteral("report_type")), QStringLiteral("19"));
    auto *bodyGroup = dynamic_cast<CGroupNode *>(body);
    QCOMPARE(bodyGroup->GetRangeCount(), 2);
    // Index 1 is the second range, 3 to 6, so this also shows that the ranges kept their order
    // through saving and loading.
    QCOMPARE(bodyGroup->GetRange(1)->GetAttribute(QStringLiteral("min")), QStringLiteral("3"));
    QCOMPARE(bodyGroup->GetRange(1)->GetDescription(), QStringLiteral("重"));
    CNodeData *t1 = NodeNamed(m_tree, QStringLiteral("T1"));
    CNodeData *t2 = NodeNamed(m_tree, QStringLiteral("T2"));
    CNodeData *q1 = NodeNamed(m_tree, QStringLiteral("Q1"));
    QCOMPARE(t1->GetText(), QStringLiteral("头痛?"));
    QCOMPARE(t2->GetText(), QStringLiteral("头痛?"));
    QCOMPARE(dynamic_cast<CTopicNode *>(t2)->GetOptionCount(), 3);
    // The answers below name options by id. If the copy shared its option ids with T1, the two
    // topics' answers could not be told apart.
    QVERIFY(OptionWithText(t1, QStringLiteral("经常"))->GetId() != OptionWithText(t2, QStringLiteral("经常"))->GetId());

    // Scored by the scale tool: 3 + 1 in the two groups' topics, 2 more in the second group.
    const QString answers =
        QStringLiteral("<root><a t=\"%1\" o=\"%2\"/><a t=\"%3\" o=\"%4\"/><a t=\"%5\" o=\"%6\"/></root>")
            .arg(t1->GetId(), OptionWithText(t1, QStringLiteral("经常"))->GetId(), t2->GetId(),
                 OptionWithText(t2, QStringLiteral("有时"))->GetId(), q1->GetId(),
                 OptionWithText(q1, QStringLiteral("是"))->GetId());
    // The answers are listed as T1, T2, Q1, which is not the order of the tree, so the report
    // cannot simply follow them.
    QVERIFY(m_folder.writeFile(QStringLiteral("answers.xml"), answers.toUtf8()));
    const QStringList report =
        RunScaleTool({QStringLiteral("score"), saved, m_folder.filePath(QStringLiteral("answers.xml"))})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // 躯体 holds only T1 with 3 points, which falls into the range 3 to 6 and gives 重. 情绪 holds Q1
    // with 2 and T2 with 1, together 3. The root adds the groups: 3 + 3 = 6. Topics appear in tree
    // order, Q1 before T2.
    const QStringList expected{
        QStringLiteral("测试量表: score 6"),          QStringLiteral("  躯体: score 3, range 重, total 3"),
        QStringLiteral("    T1 头痛? -> 经常 [3]"),   QStringLiteral("  情绪: score 3"),
        QStringLiteral("    Q1 情绪低落? -> 是 [2]"), QStringLiteral("    T2 头痛? -> 有时 [1]"),
    };
    // Lines after the expected ones are ignored. If the tool prints fewer, mid returns a shorter
    // list and the comparison fails without reading past the end.
    QCOMPARE(report.mid(0, expected.size()), expected);
}

// The rule behind the rows: digits 0 to 9 at the end of the name are read as a number and raised
// by one, and a name without such digits gets a 1 appended.
void TestQuarnix::copyName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("copy");
    QTest::newRow("no digits") << "x"
                               << "x1";
    QTest::newRow("one digit") << "T7"
                               << "T8";
    // 09 + 1 = 10: the carry takes the place of the zero.
    QTest::newRow("carry over leading zero") << "T09"
                                             << "T10";
    // The width is not kept: 007 + 1 becomes 8, not 008.
    QTest::newRow("only digits") << "007"
                                 << "8";
    // An empty name has no digits to raise, so only the appended 1 remains.
    QTest::newRow("empty") << ""
                           << "1";
    // The percent sign is plain text here and ends the name, so the 50 before it is not raised.
    QTest::newRow("percent sign") << "50%"
                                  << "50%1";
    QTest::newRow("nine") << "题9"
                          << "题10";
    // The number is beyond the 64-bit range, which ends near 1.8e19. Converting the digits to an
    // integer type would lose it, yet the carry must run through every nine.
    QTest::newRow("longer than any integer") << "T99999999999999999999"
                                             << "T100000000000000000000";
    // Digits count only at the very end; the 1 before the b stays as it is.
    QTest::newRow("digits inside") << "a1b"
                                   << "a1b1";
    // QChar::isDigit accepts the full-width １ as well, so a test for digits based on it would
    // break this row.
    QTest::newRow("full-width digits are no digits") << "题１"
                                                     << "题１1";
}

// CopyName is static and needs no window, so this test does not call Open.
void TestQuarnix::copyName()
{
    QFETCH(QString, name);
    QFETCH(QString, copy);
    QCOMPARE(CQuarnixDlg::CopyName(name), copy);
}

void TestQuarnix::insertedCopiesAreNamedAndAppended()
{
    QVERIFY(Open(QStringLiteral("<root name=\"量表\"><group name=\"组\">"
                                "<topic id=\"{T7}\" name=\"T7\" text=\"七\"><options>"
                                "<option id=\"{O}\" name=\"A\" value=\"2\"/></options></topic>"
                                "<topic id=\"{X}\" name=\"X\"/></group></root>")));
    QTreeWidgetItem *source = ItemNamed(m_tree, QStringLiteral("T7"));
    CNodeData *sourceNode = NodeFromTreeItem(source);
    CNodeData *group = sourceNode->GetParent();

    // The same source is copied twice. The name depends on the source alone and not on its
    // siblings, so both copies are called T8: equal names are allowed, the ids tell the nodes
    // apart.
    for (int i = 0; i < 2; ++i) {
        // Inserting a copy selects it, so the source has to be selected again; otherwise the
        // second copy would be made from T8.
        m_tree->setCurrentItem(source);
        m_dlg->OnCommand(ID_INSERT_COPY);
        QVERIFY(LabelEditor(m_tree));
        QTest::keyClick(LabelEditor(m_tree), Qt::Key_Escape);
    }
    // Copies are appended behind X and not placed next to T7. The nodes and the tree items are
    // checked separately because both must have the same order.
    QCOMPARE(ChildNames(group), QStringList({"T7", "X", "T8", "T8"}));
    QCOMPARE(ChildTexts(group->GetTreeItem()), QStringList({"T7", "X", "T8", "T8"}));
    CNodeData *copy = group->GetChild(3);
    QCOMPARE(m_tree->currentItem(), copy->GetTreeItem());
    // The copy and every node below it have new ids; all else is the source's.
    QVERIFY(copy->GetId() != sourceNode->GetId() && copy->GetId() != group->GetChild(2)->GetId());
    CNodeData *copiedOption = dynamic_cast<CTopicNode *>(copy)->GetOption(0);
    QVERIFY(copiedOption->GetId() != QStringLiteral("{O}"));
    QCOMPARE(copiedOption->GetAttribute(QStringLiteral("value")), QStringLiteral("2"));
    QCOMPARE(copy->GetText(), QStringLiteral("七"));

    // The second T8 is still selected, so this is a copy of a copy, and it too goes to the end of
    // the group.
    m_dlg->OnCommand(ID_INSERT_COPY);
    QVERIFY(ConfirmLabel(m_tree, QStringLiteral("T9")));
    QCOMPARE(ChildNames(group), QStringList({"T7", "X", "T8", "T8", "T9"}));

    // The root has no copy.
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
    // The command is called directly, past the menu, and must do nothing on the root: no second
    // top-level item and no further child.
    m_dlg->OnCommand(ID_INSERT_COPY);
    QCOMPARE(m_tree->topLevelItemCount(), 1);
    QCOMPARE(m_dlg->GetDocument()->GetRoot()->GetChildCount(), 1);
}

void TestQuarnix::renameTrimsAndAsksBeforeAnEmptyName()
{
    QVERIFY(Open(QStringLiteral("<root name=\"量表\"><group name=\"组\"/></root>")));
    QTreeWidgetItem *item = ItemNamed(m_tree, QStringLiteral("组"));
    CNodeData *node = NodeFromTreeItem(item);
    m_tree->setCurrentItem(item);

    {
        // This log answers No until the end of the block; the inner scope ends it before the log
        // that answers Yes takes over.
        MessageLog declined(QMessageBox::No);
        QVERIFY(ChooseMenuCommand(*m_dlg, ID_EDIT_RENAME));
        // Three blanks are trimmed to nothing, which raises the question. After No, both the node
        // and the label must show the old name again.
        QVERIFY(ConfirmLabel(m_tree, QStringLiteral("   ")));
        QCOMPARE(declined.requests.size(), 1);
        QCOMPARE(declined.requests[0].text, QStringLiteral("是否确认节点名称为空?"));
        QCOMPARE(declined.requests[0].caption, QStringLiteral("确认"));
        QCOMPARE(declined.requests[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(node->GetName(), QStringLiteral("组"));
        QCOMPARE(item->text(0), QStringLiteral("组"));

        // A cancelled edit and an unchanged text ask nothing and change nothing.
        m_dlg->OnCommand(ID_RENAME_NODE);
        LabelEditor(m_tree)->setText(QStringLiteral("别的"));
        QTest::keyClick(LabelEditor(m_tree), Qt::Key_Escape);
        // Lets the events left by the cancelled editor be handled before the next rename opens a
        // new one.
        QCoreApplication::processEvents();
        m_dlg->OnCommand(ID_RENAME_NODE);
        // Trimmed, this equals the present name, so it counts as no change; the number of
        // questions stays at 1.
        QVERIFY(ConfirmLabel(m_tree, QStringLiteral(" 组 ")));
        QCOMPARE(declined.requests.size(), 1);
        QCOMPARE(node->GetName(), QStringLiteral("组"));

        m_dlg->OnCommand(ID_RENAME_NODE);
        // The tab in front is trimmed like a blank.
        QVERIFY(ConfirmLabel(m_tree, QStringLiteral("\t新名 ")));
        QCOMPARE(node->GetName(), QStringLiteral("新名"));
        QCOMPARE(item->text(0), QStringLiteral("新名"));
    }
    MessageLog accepted(QMessageBox::Yes);
    m_dlg->OnCommand(ID_RENAME_NODE);
    QVERIFY(ConfirmLabel(m_tree, QString()));
    QCOMPARE(accepted.requests.size(), 1);
    QCOMPARE(node->GetName(), QString());
    // An accepted empty name is stored as an empty attribute. The attribute must not disappear
    // from the node.
    QVERIFY(node->GetAttributes().contains(QStringLiteral("name")));
    QCOMPARE(item->text(0), QString());
}

void TestQuarnix::deleteRemovesTheSubtreeAndSelectsANeighbour()
{
    QVERIFY(Open(
        QStringLiteral("<root name=\"量表\">"
                       "<group name=\"甲\"><topic name=\"甲题\"><options><option name=\"A\"/></options></topic></group>"
                       "<group name=\"乙\"><topic name=\"乙题\"/></group>"
                       "<group name=\"丙\"/></root>")));
    CWorkFrameWnd *frame = m_dlg->GetWorkFrame();
    CScaleRootNode *root = m_dlg->GetDocument()->GetRoot();

    // The root stays.
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_EDIT_DELETE));
    QCOMPARE(root->GetChildCount(), 3);

    // A group goes with everything below it; the next group takes the selection.
    QList<CNodeData *> below;
    NodeNamed(m_tree, QStringLiteral("甲"))->CollectByTag(below, QString());
    // The four are the group 甲 itself, 甲题, its options element and the option, so the container
    // element counts as a node of its own.
    QCOMPARE(below.size(), 4);
    m_tree->setCurrentItem(ItemNamed(m_tree, QStringLiteral("甲")));
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_EDIT_DELETE));
    // These pointers were collected before the deletion and must not be read any more; only
    // IsValidNode is asked about them.
    for (CNodeData *node : below)
        QVERIFY(!IsValidNode(node));
    QCOMPARE(ChildNames(root), QStringList({"乙", "丙"}));
    QCOMPARE(ChildTexts(m_tree->topLevelItem(0)), QStringList({"乙", "丙"}));
    QCOMPARE(m_tree->currentItem(), ItemNamed(m_tree, QStringLiteral("乙")));
    // The page has to follow the selection, or its edits would still refer to the deleted group.
    QCOMPARE(frame->GetGroupPage()->GetNode(), NodeNamed(m_tree, QStringLiteral("乙")));

    // The last child gives the selection to the one before it, an only child to its parent.
    m_tree->setCurrentItem(ItemNamed(m_tree, QStringLiteral("丙")));
    m_dlg->OnCommand(ID_DELETE_NODE);
    QCOMPARE(m_tree->currentItem(), ItemNamed(m_tree, QStringLiteral("乙")));
    m_tree->setCurrentItem(ItemNamed(m_tree, QStringLiteral("乙题")));
    QCOMPARE(frame->GetPage(), int(CWorkFrameWnd::TopicPage));
    m_dlg->OnCommand(ID_DELETE_NODE);
    QCOMPARE(m_tree->currentItem(), ItemNamed(m_tree, QStringLiteral("乙")));
    QCOMPARE(frame->GetPage(), int(CWorkFrameWnd::GroupPage));
    // The hidden topic page must let go of its node as well; a pointer kept there would refer to
    // the deleted 乙题.
    QCOMPARE(frame->GetTopicPage()->GetNode(), nullptr);
    QCOMPARE(NodeNamed(m_tree, QStringLiteral("乙"))->GetChildCount(), 0);
}

void TestQuarnix::contextMenus_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("ids");

    // The last two entries are the same for the three kinds of node, so the rows append them to
    // their own. Texts and ids are parallel lists and must stay in the same order.
    const QStringList tail{"导出", "导入"};
    const QList<int> tailIds{ID_EXPORT_NODE, ID_IMPORT_NODE};
    // The root can be neither deleted nor copied, so it has no entry for either.
    QTest::newRow("root") << "量表" << QStringList({"增加组", "增加题目", "重命名"}) + tail
                          << QList<int>({ID_ADD_GROUP, ID_ADD_TOPIC, ID_RENAME_NODE}) + tailIds;
    QTest::newRow("group") << "组" << QStringList({"增加组", "增加题目", "删除", "重命名"}) + tail
                           << QList<int>({ID_ADD_GROUP, ID_ADD_TOPIC, ID_DELETE_NODE, ID_RENAME_NODE}) + tailIds;
    // A topic takes no children, so it offers a copy where groups offer to add nodes.
    QTest::newRow("topic") << "题" << QStringList({"插入副本", "删除", "重命名"}) + tail
                           << QList<int>({ID_INSERT_COPY, ID_DELETE_NODE, ID_RENAME_NODE}) + tailIds;
}

void TestQuarnix::contextMenus()
{
    QFETCH(QString, item);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, ids);
    QVERIFY(Open(QStringLiteral("<root name=\"量表\"><group name=\"组\"><topic name=\"题\"/></group></root>")));
    // The menu is built without being shown, so its entries can be read without a modal loop.
    const std::unique_ptr<QMenu> menu = m_dlg->CreateContextMenu(NodeNamed(m_tree, item));
    QVERIFY(menu);
    QStringList shownTexts;
    QList<int> shownIds;
    // Each action carries its command id as data. A separator would add an empty text to the list
    // and fail the comparison, so the menus must not contain one.
    for (QAction *action : menu->actions()) {
        shownTexts.append(action->text());
        shownIds.append(action->data().toInt());
        // Export and import are listed but disabled; the other entries must be enabled.
        QCOMPARE(action->isEnabled(),
                 action->data().toInt() != ID_EXPORT_NODE && action->data().toInt() != ID_IMPORT_NODE);
    }
    QCOMPARE(shownTexts, texts);
    QCOMPARE(shownIds, ids);

    // Options and ranges get no menu.
    COptionNode option;
    QVERIFY(!m_dlg->CreateContextMenu(&option));
}

void TestQuarnix::rightClickRunsTheChosenCommand()
{
    QVERIFY(Open(QStringLiteral("<root name=\"量表\"><group name=\"组\"><topic name=\"题\"/></group></root>")));
    QTreeWidgetItem *group = ItemNamed(m_tree, QStringLiteral("组"));
    ChooseContextCommand(group, QStringLiteral("增加题目"));
    // Waits because the command may run only after the menu has closed.
    QTRY_COMPARE(ChildTexts(group), QStringList({"题", "未命名题目"}));
    QCOMPARE(m_tree->currentItem(), group->child(1));
    // The label of the new topic is still being edited; this ends it under the default name before
    // the next right click.
    QTest::keyClick(LabelEditor(m_tree), Qt::Key_Escape);

    // The right-clicked item is selected before its menu shows; a menu closed without a choice
    // runs nothing.
    QTreeWidgetItem *topic = ItemNamed(m_tree, QStringLiteral("题"));
    // 导出 is disabled, so the helper closes the menu without a choice.
    ChooseContextCommand(topic, QStringLiteral("导出"));
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(m_tree->currentItem(), topic);
    QCOMPARE(ChildTexts(group), QStringList({"题", "未命名题目"}));

    // After this the topic item is gone and its pointer must not be used; the group item stays
    // valid for the check.
    ChooseContextCommand(topic, QStringLiteral("删除"));
    QTRY_COMPARE(ChildTexts(group), QStringList({"未命名题目"}));
}

void TestQuarnix::failedOpenKeepsTheScale()
{
    QVERIFY(Open(QStringLiteral("<root name=\"量表\"><group name=\"组\"/></root>")));
    const QString before = m_dlg->GetDocument()->GetRoot()->ToXml();
    m_tree->setCurrentItem(ItemNamed(m_tree, QStringLiteral("组")));
    // The size is given because the data is binary: two control bytes, twelve characters of text
    // and the literal's closing zero byte make 15.
    QVERIFY(m_folder.writeFile(QStringLiteral("damaged.scl"), QByteArray("\x01\x02 not a scale", 15)));
    const QString damaged = m_folder.filePath(QStringLiteral("damaged.scl"));

    MessageLog messages;
    AnswerFileDialog(damaged);
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_FILE_OPEN_SCALE));
    QCOMPARE(messages.Texts(), QStringList({QStringLiteral("打开 \"%1\" 失败!").arg(damaged)}));
    QCOMPARE(messages.requests[0].caption, QStringLiteral("Quarnix"));
    QCOMPARE(m_dlg->GetDocument()->GetRoot()->ToXml(), before);
    QCOMPARE(ChildTexts(m_tree->topLevelItem(0)), QStringList({"组"}));
    // The scale is unchanged, but the selection is not restored: it was on 组 and is on the root
    // after the failed attempt.
    QCOMPARE(m_tree->currentItem(), m_tree->topLevelItem(0));

    // A cancelled dialog opens nothing.
    AnswerFileDialog(QString());
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_FILE_OPEN_SCALE));
    QCOMPARE(messages.requests.size(), 1);
    QCOMPARE(m_dlg->GetDocument()->GetRoot()->ToXml(), before);
}

void TestQuarnix::saveAsNewGivesNewIds()
{
    QVERIFY(Open(QStringLiteral("<root id=\"{R}\" name=\"量表\"><group id=\"{G}\" name=\"组\"/></root>")));
    MessageLog messages;
    const QString copyPath = m_folder.filePath(QStringLiteral("copy.scl"));
    AnswerFileDialog(copyPath);
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_FILE_SAVE_AS_NEW));
    QCOMPARE(messages.Texts(), QStringList({"保存成功!"}));
    // The file is loaded into a root of its own, so it can be compared with the scale still open
    // in the window.
    CScaleRootNode copy;
    QVERIFY(LoadScaleFile(&copy, copyPath));
    QCOMPARE(copy.GetName(), QStringLiteral("量表"));
    QVERIFY(copy.GetId() != QStringLiteral("{R}") && copy.GetChild(0)->GetId() != QStringLiteral("{G}"));
    QCOMPARE(copy.GetAttribute(QStringLiteral("scale_modify_count")), QStringLiteral("0"));
    // Only the file gets new ids. The scale in the window keeps its own and so remains the
    // original.
    QCOMPARE(m_dlg->GetDocument()->GetRoot()->GetId(), QStringLiteral("{R}"));
}

// A scale opened from a file is saved back into that file: the save dialog starts in the file's
// folder with the file's name, also when the scale's name differs and the names hold spaces,
// parentheses and Chinese. The open dialog and a new scale's save dialog start in the folder
// last used.
void TestQuarnix::saveStartsAtTheScalesOwnFile()
{
    const QString xml = QStringLiteral("<root name=\"量表\"><group name=\"组\"/></root>");
    QVERIFY(m_folder.writeFile(QStringLiteral("测试 目录/我的 量表 (副本).scl"), xml.toUtf8()));
    const QString folder = QFileInfo(m_folder.filePath(QStringLiteral("测试 目录/x"))).absolutePath();
    const QString file = folder + QStringLiteral("/我的 量表 (副本).scl");
    // The path goes through the constructor instead of Open, since the window has to know the file
    // the scale came from. m_tree must therefore be set here by hand.
    m_dlg = std::make_unique<CQuarnixDlg>(file);
    m_tree = m_dlg->GetTree();
    m_dlg->show();
    QVERIFY(QTest::qWaitForWindowActive(m_dlg.get()));
    MessageLog messages;

    // Reports an edited label directly, without opening an editor, so that there is a change to
    // save.
    m_dlg->OnTreeEndLabelEdit(ItemNamed(m_tree, QStringLiteral("组")), QStringLiteral("改过的组"));
    FileDialogSeen seen;
    // Accepts whatever the dialog proposes, so the saved path depends wholly on the proposal being
    // right.
    AcceptProposedFile(&seen);
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_FILE_SAVE_SCALE));
    QCOMPARE(seen.folder, folder);
    QCOMPARE(seen.initialName, QStringLiteral("我的 量表 (副本).scl"));
    // The proposed file exists, so accepting it must lead to the question about replacing it.
    QVERIFY(seen.replaceAsked);
    QCOMPARE(messages.Texts(), QStringList({"保存成功!"}));
    // The save went into the same file; a second file in the folder would mean that the name was
    // altered on the way.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"我的 量表 (副本).scl"}));
    CScaleRootNode saved;
    QVERIFY(LoadScaleFile(&saved, file));
    QCOMPARE(ChildNames(&saved), QStringList({"改过的组"}));

    // Nothing is left unsaved: Esc closes without a question.
    messages.requests.clear();
    QTest::keyClick(m_tree, Qt::Key_Escape);
    QVERIFY(!m_dlg->isVisible());
    QVERIFY(messages.requests.isEmpty());
    // Esc only hides the window, which m_dlg still owns, so it can be shown again for the next
    // part.
    m_dlg->show();
    QVERIFY(QTest::qWaitForWindowActive(m_dlg.get()));

    // Opened through the menu from another folder: the open dialog starts in the folder last
    // used, and the scale is then saved into its own file.
    QVERIFY(m_folder.writeFile(QStringLiteral("其他 (2)/乙 表.scl"), xml.toUtf8()));
    const QString other = QFileInfo(m_folder.filePath(QStringLiteral("其他 (2)/乙 表.scl"))).absoluteFilePath();
    AnswerFileDialog(other, &seen);
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_FILE_OPEN_SCALE));
    // The folder last used is still that of the first file, not that of the file about to be
    // opened.
    QCOMPARE(seen.folder, folder);
    // The dialog is cancelled because only its proposals matter here; nothing is written.
    AnswerFileDialog(QString(), &seen);
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_FILE_SAVE_SCALE));
    QCOMPARE(seen.folder, QFileInfo(other).absolutePath());
    QCOMPARE(seen.initialName, QStringLiteral("乙 表.scl"));

    // A new scale: its own name, in the folder last used.
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_FILE_NEW_SCALE));
    AnswerFileDialog(QString(), &seen);
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_FILE_SAVE_SCALE));
    QCOMPARE(seen.folder, QFileInfo(other).absolutePath());
    QCOMPARE(seen.initialName, m_dlg->GetDocument()->GetRoot()->GetName());
}

// Each character that is not allowed becomes one underscore, so the length of the name stays the
// same.
void TestQuarnix::proposedFileName_data()
{
    QTest::addColumn<QString>("scaleName");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("quotes") << QStringLiteral("匿名测评 \"自编\" 量表") << QStringLiteral("匿名测评 _自编_ 量表");
    QTest::newRow("slash") << QStringLiteral("焦虑/抑郁 筛查") << QStringLiteral("焦虑_抑郁 筛查");
    // The colon and the backslash are replaced one by one, which gives two underscores after the
    // C, and the star and question mark give two more at the end.
    QTest::newRow("backslash, colon, star, question mark")
        << QStringLiteral("C:\\量表*?") << QStringLiteral("C__量表__");
    // The closing bracket and the bar stand side by side and become two underscores; neighbours
    // are not merged.
    QTest::newRow("angle brackets, bar") << QStringLiteral("<儿童>|青少年") << QStringLiteral("_儿童__青少年");
    // Control characters are replaced as well, including delete, U+007F, which lies outside the
    // block below the space.
    QTest::newRow("tab, line feed, delete") << QStringLiteral("一\t二\n三\u007f四") << QStringLiteral("一_二_三_四");
    // Blanks, brackets, the percent sign, the ampersand and the hash are valid in file names and
    // must come through unchanged.
    QTest::newRow("allowed as they are") << QStringLiteral("我的 量表 (副本) [第2版] 50% & #1")
                                         << QStringLiteral("我的 量表 (副本) [第2版] 50% & #1");
}

// The save dialog proposes the scale's name with the characters that a file name may not hold
// on either platform made "_", and the scale is saved under exactly that name.
void TestQuarnix::proposedFileName()
{
    QFETCH(QString, scaleName);
    QFETCH(QString, fileName);
    QVERIFY(Open(QStringLiteral("<root name=\"量表\"/>")));
    m_dlg->OnTreeEndLabelEdit(m_tree->topLevelItem(0), scaleName);
    MessageLog messages;
    FileDialogSeen seen;
    AcceptProposedFile(&seen);
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_FILE_SAVE_AS_NEW));
    QCOMPARE(seen.initialName, fileName);
    QCOMPARE(messages.Texts(), QStringList({"保存成功!"}));
    // The file carries the cleaned name plus the suffix, whereas the scale inside must keep its
    // name unaltered, as the check on the copy shows.
    const QString saved = QFileInfo(m_folder.filePath(fileName + QStringLiteral(".scl"))).absoluteFilePath();
    CScaleRootNode copy;
    QVERIFY(LoadScaleFile(&copy, saved));
    QCOMPARE(copy.GetName(), scaleName);
    // The folder is shared by the rows, so each one removes its file again.
    QVERIFY(QFile::remove(saved));
}

void TestQuarnix::enterDoesNothingAndEscapeCloses()
{
    QVERIFY(Open(QString()));
    m_tree->setFocus();
    // In a QDialog, Enter normally presses the default button, which could close the window; here
    // it must be ignored.
    QTest::keyClick(m_tree, Qt::Key_Return);
    QVERIFY(m_dlg->isVisible());
    QTest::keyClick(m_tree, Qt::Key_Escape);
    QVERIFY(!m_dlg->isVisible());
    QCOMPARE(m_dlg->result(), int(QDialog::Rejected));
}

// saveTo is the path given to the save dialog. Empty means that the dialog is cancelled, or not
// expected at all when the answer is not Yes. setAside tells whether the scale is left in the end.
void TestQuarnix::changedScaleIsAskedForBeforeItIsSetAside_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveTo");
    QTest::addColumn<bool>("setAside");
    const QString name = QStringLiteral("改过的量表");
    QTest::newRow("Esc, cancel") << "esc" << name << int(QMessageBox::Cancel) << QString() << false;
    QTest::newRow("close box, no") << "close" << name << int(QMessageBox::No) << QString() << true;
    QTest::newRow("new, no") << "new" << name << int(QMessageBox::No) << QString() << true;
    QTest::newRow("new, cancel") << "new" << name << int(QMessageBox::Cancel) << QString() << false;
    QTest::newRow("open, cancel") << "open" << name << int(QMessageBox::Cancel) << QString() << false;
    QTest::newRow("Esc, yes, saved") << "esc" << name << int(QMessageBox::Yes) << "saved.scl" << true;
    QTest::newRow("Esc, yes, save cancelled") << "esc" << name << int(QMessageBox::Yes) << QString() << false;
    // U+0001 is not allowed in XML 1.0, so the scale cannot be written with this name. A failed
    // save must count like a cancelled one and keep the scale open.
    QTest::newRow("Esc, yes, save fails")
        << "esc" << QStringLiteral("不能\u0001写") << int(QMessageBox::Yes) << "failed.scl" << false;
}

void TestQuarnix::changedScaleIsAskedForBeforeItIsSetAside()
{
    QFETCH(QString, command);
    QFETCH(QString, newName);
    QFETCH(int, answer);
    QFETCH(QString, saveTo);
    QFETCH(bool, setAside);
    QVERIFY(Open(QStringLiteral("<root name=\"量表\"/>")));
    m_dlg->OnTreeEndLabelEdit(m_tree->topLevelItem(0), newName);

    MessageLog messages{QMessageBox::StandardButton(answer)};
    const QString path = saveTo.isEmpty() ? QString() : m_folder.filePath(saveTo);
    // Only Yes leads to a file dialog. For the other answers none is prepared, since it would
    // remain unused; "open, cancel" must stop before any file dialog.
    if (answer == QMessageBox::Yes)
        AnswerFileDialog(path);
    if (command == QLatin1String("esc"))
        QTest::keyClick(m_tree, Qt::Key_Escape);
    else if (command == QLatin1String("close"))
        m_dlg->close();
    else
        m_dlg->OnCommand(command == QLatin1String("new") ? ID_FILE_NEW_SCALE : ID_FILE_OPEN_SCALE);

    QVERIFY(!messages.requests.isEmpty());
    QCOMPARE(messages.requests[0].text, QStringLiteral("量表已修改,是否保存修改?"));
    QCOMPARE(messages.requests[0].caption, QStringLiteral("确认"));
    QCOMPARE(messages.requests[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const bool closed = !m_dlg->isVisible();
    // A closed window is only hidden, so its document can still be read. New replaces the
    // document, and the name given above is then gone from the root.
    const bool replaced = m_dlg->GetDocument()->GetRoot()->GetName() != newName;
    // Esc and the close box leave the scale by hiding the window, New by replacing it, so either
    // sign counts.
    QCOMPARE(closed || replaced, setAside);
    if (setAside && !path.isEmpty()) {
        CScaleRootNode saved;
        QVERIFY(LoadScaleFile(&saved, path));
        QCOMPARE(saved.GetName(), newName);
    }
    // The rows with a path that keep the scale are failed saves; they must report the file after
    // the first question.
    if (!setAside && !path.isEmpty())
        QVERIFY(messages.Texts().contains(QStringLiteral("保存\"%1\"失败!").arg(path)));

    // Changed back to what was opened, the scale closes without a question.
    if (!closed && !setAside && path.isEmpty()) {
        messages.requests.clear();
        m_dlg->OnTreeEndLabelEdit(m_tree->topLevelItem(0), QStringLiteral("量表"));
        QTest::keyClick(m_tree, Qt::Key_Escape);
        QVERIFY(!m_dlg->isVisible());
        QVERIFY(messages.requests.isEmpty());
    }
}

void TestQuarnix::enterInAPageEditAddsNothing()
{
    QVERIFY(Open(QStringLiteral(
        "<root name=\"量表\"><group name=\"组\" report_type=\"3\"><topic name=\"题\"/></group></root>")));
    // findChild also finds pages that are hidden, so both can be fetched before an item that shows
    // them is selected.
    auto *topicPage = m_dlg->findChild<CTopicDlg *>();
    auto *groupPage = m_dlg->findChild<CGroupDlg *>();
    QVERIFY(topicPage && groupPage);

    // A click on a page's button gives it the focus; Enter typed afterwards into an edit must
    // not press that button again.
    m_tree->setCurrentItem(ItemNamed(m_tree, QStringLiteral("题")));
    // A mouse click is sent instead of calling click(), because only the real click moves the
    // focus to the button, and that is the situation under test.
    QTest::mouseClick(CONTROL(topicPage, QPushButton, IDC_ADD_OPTION), Qt::LeftButton);
    auto *value = CONTROL(topicPage, QLineEdit, IDC_OPTION_VALUE);
    QTRY_VERIFY(value->hasFocus());
    QTest::keyClicks(value, QStringLiteral("3"));
    QTest::keyClick(value, Qt::Key_Return);
    auto *topic = static_cast<CTopicNode *>(NodeNamed(m_tree, QStringLiteral("题")));
    // One option from the click; a second would mean that Enter had pressed the button again.
    QCOMPARE(topic->GetOptionCount(), 1);
    QVERIFY(m_dlg->isVisible());

    m_tree->setCurrentItem(ItemNamed(m_tree, QStringLiteral("组")));
    QTest::mouseClick(CONTROL(groupPage, QPushButton, IDC_ADD_RANGE), Qt::LeftButton);
    auto *minimum = CONTROL(groupPage, QLineEdit, IDC_RANGE_MIN);
    // The focus is put into the edit explicitly and then waited for, so that Enter is typed from
    // there.
    minimum->setFocus();
    QTRY_VERIFY(minimum->hasFocus());
    QTest::keyClick(minimum, Qt::Key_Return);
    auto *group = static_cast<CGroupNode *>(NodeNamed(m_tree, QStringLiteral("组")));
    QCOMPARE(group->GetRangeCount(), 1);
    QVERIFY(m_dlg->isVisible());
}

void TestQuarnix::associateCommandWritesTheDesktopFiles()
{
    QTemporaryDir homes;
    // The old values are kept because the environment belongs to the whole process and later tests
    // run in it too.
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // Both variables must point into the temporary folder before the command runs, or it would
    // write into the real home of whoever runs the tests.
    qputenv("XDG_DATA_HOME", homes.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", homes.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(Open(QString()));
    MessageLog messages;
    QVERIFY(ChooseMenuCommand(*m_dlg, ID_SETTINGS_ASSOCIATE));
    // Restored right after the command; the checks below use the folder's own paths. A variable
    // that was not set comes back empty, which the XDG rules treat as not set.
    qputenv("XDG_DATA_HOME", oldData);
    qputenv("XDG_CONFIG_HOME", oldConfig);

    // Success is silent: a message box would mean that the association failed or that the command
    // started to announce itself.
    QVERIFY(messages.requests.isEmpty());
    const QString entry =
        QString::fromUtf8(FileBytes(homes.filePath(QStringLiteral("data/applications/quarnix.desktop"))));
    // The program path is quoted so that blanks in it do not split the command. %f is left alone
    // by arg, which replaces only numbered places, and takes the file to open.
    QVERIFY2(entry.contains(QStringLiteral("\nExec=\"%1\" %f\n").arg(QCoreApplication::applicationFilePath())),
             qPrintable(entry));
    QVERIFY(QFile::exists(homes.filePath(QStringLiteral("data/mime/packages/quarnix-scalefile.xml"))));
    QVERIFY(FileBytes(homes.filePath(QStringLiteral("config/mimeapps.list")))
                .contains("application/x-scalefile=quarnix.desktop"));
}

void TestQuarnix::aboutBox()
{
    QVERIFY(Open(QString()));
    QString caption;
    QStringList texts;
    // The locals may be captured by reference because the dialog opens and closes within the
    // command below, while they are still alive.
    WhenModalShown<QDialog>([&](QDialog *about) {
        caption = about->windowTitle();
        for (QLabel *label : about->findChildren<QLabel *>())
            texts.append(label->text());
        auto *buttons = about->findChild<QDialogButtonBox *>();
        // The box is modal, so the command returns only after this button has closed it. The texts
        // have to be gathered before, while the labels exist.
        QTest::mouseClick(buttons->buttons().first(), Qt::LeftButton);
    });
    QVERIFY(ChooseMenuCommand(*m_dlg, IDM_ABOUTBOX));
    QCOMPARE(caption, QStringLiteral("关于 Quarnix"));
    QVERIFY(texts.contains(QStringLiteral("Quarnix，1.0 版")));
    // filter returns the labels that contain the text, so exactly one label may hold a web link
    // and exactly one a mail link.
    QVERIFY(texts.filter(QStringLiteral("href=\"https://")).size() == 1);
    QVERIFY(texts.filter(QStringLiteral("href=\"mailto:")).size() == 1);
    QVERIFY(m_dlg->isVisible());
}

// Creates the application object and runs the slots on a single TestQuarnix. The moc file has to
// be included below because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestQuarnix)

#include "tst_quarnix_mainwindow.moc"
