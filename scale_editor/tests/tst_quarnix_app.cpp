#include "scale_editor/src/MainWindowIds.h"
#include "scale_editor/src/RatingQuarnixApp.h"
#include "scale_editor/tests/EditorFixtures.h"
#include "scale_editor/tests/MainWindowFixture.h"
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScalePassPhrase.h"

#include "tests/support/TempProgramFolder.h"

using namespace quarnix;

using namespace editorfixtures;
using namespace mainwindow;

// The program's start: the scale file named on the command line is opened in the main window;
// a file that cannot be opened is reported and leaves a usable editor with a new scale.
class TestQuarnixApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { CancelModalAnswers(); }
    void fileToOpen_data();
    void fileToOpen();
    void commandLineFileIsOpened();
    void damagedFileLeavesAUsableEditor();

private:
    struct Shown
    {
        QString rootText;
        QStringList childTexts;
        QString title;
        bool groupAdded = false;
        bool messageLoop = true;
    };
    // Runs the program over arguments and looks at its window, then closes it with Esc.
    static Shown Run(const QStringList &arguments, bool addGroup = false);

    TempProgramFolder m_folder;
};

void TestQuarnixApp::initTestCase()
{
    qunsetenv(kScalePassPhraseVariable);
}

void TestQuarnixApp::fileToOpen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::newRow("none") << QStringList({"Quarnix"}) << QString();
    QTest::newRow("one file") << QStringList({"Quarnix", "/a b/量表.scl"}) << "/a b/量表.scl";
    QTest::newRow("options skipped") << QStringList({"Quarnix", "-x", "s.scl", "t.scl"}) << "s.scl";
    QTest::newRow("nothing but options") << QStringList({"Quarnix", "--verbose"}) << QString();
}

void TestQuarnixApp::fileToOpen()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QCOMPARE(CRatingQuarnixApp::FileToOpen(arguments), file);
}

TestQuarnixApp::Shown TestQuarnixApp::Run(const QStringList &arguments, bool addGroup)
{
    Shown shown;
    WhenModalShown<CQuarnixDlg>([&shown, addGroup](CQuarnixDlg *dlg) {
        QTreeWidgetItem *root = dlg->GetTree()->topLevelItem(0);
        shown.title = dlg->windowTitle();
        if (addGroup) {
            dlg->OnCommand(ID_EDIT_NEW_GROUP);
            shown.groupAdded = LabelEditor(dlg->GetTree()) != nullptr;
            QTest::keyClick(LabelEditor(dlg->GetTree()), Qt::Key_Escape);
        }
        shown.rootText = root->text(0);
        shown.childTexts = ChildTexts(root);
        QTest::keyClick(dlg->GetTree(), Qt::Key_Escape);
    });
    CRatingQuarnixApp app;
    shown.messageLoop = app.InitInstance(arguments);
    return shown;
}

void TestQuarnixApp::commandLineFileIsOpened()
{
    CScaleRootNode scale;
    scale.SetName(QStringLiteral("命令行量表"));
    auto *group = new CGroupNode;
    group->SetName(QStringLiteral("组"));
    scale.AddChild(group);
    const QString path = m_folder.filePath(QStringLiteral("带 空格/命令行.scl"));
    QVERIFY(QDir().mkpath(m_folder.filePath(QStringLiteral("带 空格"))));
    QVERIFY(WriteScaleFile(&scale, path));

    MessageLog messages;
    const Shown shown = Run({QStringLiteral("Quarnix"), path});
    QCOMPARE(shown.title, QStringLiteral("Quarnix"));
    QVERIFY(!shown.messageLoop);
    QCOMPARE(shown.rootText, QStringLiteral("命令行量表"));
    QCOMPARE(shown.childTexts, QStringList({"组"}));
    QVERIFY(messages.requests.isEmpty());

    // Without an argument the editor starts with a new scale.
    const Shown fresh = Run({QStringLiteral("Quarnix")});
    QVERIFY(fresh.rootText.startsWith(QStringLiteral("未命名量表")));
    QVERIFY(messages.requests.isEmpty());
}

void TestQuarnixApp::damagedFileLeavesAUsableEditor()
{
    // A container whose enciphered body was cut short.
    CScaleRootNode scale;
    scale.SetName(QStringLiteral("损坏"));
    const QString path = m_folder.filePath(QStringLiteral("damaged.scl"));
    QVERIFY(WriteScaleFile(&scale, path));
    QByteArray bytes = FileBytes(path);
    bytes.chop(9);
    QVERIFY(WriteBytes(path, bytes));

    // The group added is a change: Esc asks whether to save it, and No closes the editor.
    MessageLog messages(QMessageBox::No);
    const Shown shown = Run({QStringLiteral("Quarnix"), path}, true);
    QCOMPARE(messages.Texts(),
             QStringList({QStringLiteral("打开 \"%1\" 失败!").arg(path), QStringLiteral("量表已修改,是否保存修改?")}));
    QCOMPARE(messages.requests[0].caption, QStringLiteral("Quarnix"));
    QVERIFY(shown.rootText.startsWith(QStringLiteral("未命名量表")));
    QVERIFY(shown.groupAdded);
    QCOMPARE(shown.childTexts, QStringList({"未命名组"}));
}

QTEST_MAIN(TestQuarnixApp)

#include "tst_quarnix_app.moc"
