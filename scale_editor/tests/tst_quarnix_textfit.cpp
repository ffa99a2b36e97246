/*
 * Opens the editor window on a one-group scale, selects the root, group and topic nodes in turn,
 * and checks after each selection that no text is cut, the window kept its opening size and the
 * visible report lists show the expected rows. The about box goes through the same text and size
 * check from a callback while it is open. Faults are gathered as strings, so an empty list is a
 * pass and a failure names the step.
 */
#include "scale_editor/src/MainWindowIds.h"
#include "scale_editor/src/ReportList.h"
#include "scale_editor/tests/MainWindowFixture.h"
#include "tests/widgets/TextFit.h"

#include <QDialog>

using namespace quarnix;
using namespace mainwindow;

namespace {

// A scale of the everyday kind: a group of ten-character name with three ranges and a topic
// with four options, as most scales have.
const QString kScaleXml = QStringLiteral(
    "<root id=\"{R}\" name=\"患者健康问卷抑郁量表\">"
    "<group id=\"{G}\" name=\"抑郁症状严重程度总分\" report_type=\"1\">"
    "<topic id=\"{T}\" name=\"做事时提不起劲或没有兴趣\" text=\"做事时提不起劲或没有兴趣\"><options id=\"{OS}\">"
    "<option id=\"{O1}\" name=\"A\" value=\"0\" text=\"完全不会\" description=\"无此症状\"/>"
    "<option id=\"{O2}\" name=\"B\" value=\"1\" text=\"好几天\" description=\"偶有此症状\"/>"
    "<option id=\"{O3}\" name=\"C\" value=\"2\" text=\"一半以上的天数\" description=\"常有此症状\"/>"
    "<option id=\"{O4}\" name=\"D\" value=\"3\" text=\"几乎每天\" description=\"几乎每天有此症状\"/>"
    "</options></topic>"
    "<ranges id=\"{RS}\"><range id=\"{A}\" name=\"A\" min=\"0\" max=\"4\" description=\"没有抑郁症状\"/>"
    "<range id=\"{B}\" name=\"B\" min=\"5\" max=\"9\" description=\"轻度抑郁症状\"/>"
    "<range id=\"{C}\" name=\"C\" min=\"10\" max=\"27\" description=\"中度以上抑郁症状\"/></ranges>"
    "</group></root>");

// What is wrong as the window shows now: texts cut, and a size other than the one it opened with.
QStringList Faults(const QWidget *window, const QSize &opened, const QString &step)
{
    // Pending layout work runs first; measured straight after a selection, the widgets could still
    // have their old sizes.
    QApplication::processEvents();
    QStringList faults;
    if (window->size() != opened)
        faults.append(QStringLiteral("%1: the window changed its size").arg(step));
    for (const QString &cut : textfit::CutTexts(window))
        faults.append(step + QStringLiteral(": ") + cut);
    return faults;
}

} // namespace

// Every window of the editor shows its whole texts at the program's font, and a topic's four
// options are listed without scrolling.
class TestTextFit : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this after every data row, so it is reached even when a QVERIFY has returned
    // early.
    void cleanup() { CancelModalAnswers(); }

    void mainWindow_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("shownRows");
        QTest::newRow("root") << QStringLiteral("患者健康问卷抑郁量表") << 0;
        QTest::newRow("group") << QStringLiteral("抑郁症状严重程度总分") << 3;
        QTest::newRow("topic") << QStringLiteral("做事时提不起劲或没有兴趣") << 4;
    }

    void mainWindow()
    {
        QFETCH(QString, node);
        QFETCH(int, shownRows);
        TempProgramFolder folder;
        MessageLog messages;
        std::unique_ptr<CQuarnixDlg> editor = ShowEditor(folder, kScaleXml);
        QVERIFY(editor);
        // Taken before any selection, so that a page which makes the window grow is noticed.
        const QSize opened = editor->size();
        QTreeWidget *tree = editor->findChild<QTreeWidget *>(QStringLiteral("IDC_SCALE_TREE"));
        QTreeWidgetItem *item = ItemNamed(tree, node);
        QVERIFY(item);
        tree->setCurrentItem(item);
        QVERIFY2(Faults(editor.get(), opened, node).isEmpty(),
                 qPrintable(Faults(editor.get(), opened, node).join(u'\n')));
        for (const CReportList *list : editor->findChildren<CReportList *>()) {
            // Lists on a hidden page are passed over, since shownRows describes only the page of
            // the selected node.
            if (list->isVisibleTo(editor.get()))
                QVERIFY2(textfit::ShowsRows(list, shownRows), qPrintable(list->objectName()));
        }
    }

    void aboutBox()
    {
        TempProgramFolder folder;
        std::unique_ptr<CQuarnixDlg> editor = ShowEditor(folder, QString());
        QVERIFY(editor);
        // This entry stands until the callback replaces it, so the test also fails when no dialog
        // comes up.
        QStringList faults{QStringLiteral("not shown")};
        WhenModalShown<QDialog>([&faults](QDialog *about) {
            // The size is read at the call, so here the comparison only covers a change while
            // Faults processes events.
            faults = Faults(about, about->size(), QStringLiteral("about"));
            about->reject();
        });
        QVERIFY(ChooseMenuCommand(*editor, IDM_ABOUTBOX));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(TestTextFit)
#include "tst_quarnix_textfit.moc"
