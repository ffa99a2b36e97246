// The start guide and the topic notes: the guide page's links run the module's commands through
// window.external.OnJSMsg, help pages get no bridge, and help addresses resolve as the notes
// pane shows them.

#include "core_module/data/AppDir.h"
#include "core_module/views/GuideMessageHandle.h"
#include "core_module/views/HelpHtmlDlg.h"
#include "core_module/views/HtmlViewControl.h"
#include "core_module/views/MainGuideHtmlDlg.h"
#include "core_module/views/tests/WebViewTesting.h"
#include "core_module/web/WebPagesLibrary.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

using namespace core;

namespace {

// Whether the widget shows more than one colour, as a drawn page with text does.
bool ShowsMoreThanOneColour(QWidget *widget)
{
    // The drawn widget is compared pixel by pixel with its top left pixel, so a page still blank
    // in one background colour gives false. An empty image never enters the loops: pixel (0, 0) is
    // not read and the answer is false too.
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
        }
    }
    return false;
}

} // namespace

// Qt Test runs init and cleanup around each test function and around each row of a data-driven
// one, so no row sees the folder, the guide or the commands of the row before it.
class TestViewsHtml : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void codesMapToCommands_data();
    void codesMapToCommands();
    void guideLinksRunCommands_data();
    void guideLinksRunCommands();
    void pageCodesAnswerTrueAtOnce_data();
    void pageCodesAnswerTrueAtOnce();
    void modalCommandDoesNotHoldUpThePage();
    void otherPageInGuideViewRunsNothing();
    void pagesAreMadeWhenShown();
    void helpPageHasNoBridge();
    void resolveUrl_data();
    void resolveUrl();
    void topicWithoutHelpShowsNullPage();

private:
    void ShowGuide();
    // Needs ShowGuide first: m_guide is null between init and that call.
    QWebEngineView *GuideView() const { return WebView(m_guide->GetView()); }

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<CMainGuideHtmlDlg> m_guide;
    // The command numbers in the order the runner received them. The runners that fill it record a
    // number and run nothing, so a test can compare the list as a whole.
    QList<unsigned int> m_commands;
};

void TestViewsHtml::init()
{
    // The folder gets its pages and the web pages library before SetAppDir points the module at
    // it. Its path ends in a slash, which the tests rely on when they append a name to it
    // directly.
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(m_folder->copyFromBuild(QStringLiteral("appResource/Guide/AssessmentGuide.html")));
    QVERIFY(m_folder->copyFromBuild(QStringLiteral("appResource/null.html")));
    QVERIFY(m_folder->copyFromBuild(QString::fromLatin1(kWebPagesLibraryName)));
    SetAppDir(m_folder->path());
    m_commands.clear();
}

void TestViewsHtml::cleanup()
{
    // The guide goes first, while the folder holding its page and the app directory setting still
    // exist. The folder is deleted last, once the module no longer points at it.
    m_guide.reset();
    SetAppDir(QString());
    m_folder.reset();
}

void TestViewsHtml::ShowGuide()
{
    m_guide = std::make_unique<CMainGuideHtmlDlg>();
    // Set before the guide is shown, so that no code from the page can reach a runner other than
    // this one. It holds this test object, which outlives the guide because cleanup destroys the
    // guide.
    m_guide->GetHandler().SetCommandRunner([this](unsigned int command) { m_commands.append(command); });
    m_guide->resize(800, 600);
    m_guide->show();
    QVERIFY(WaitForLoad(GuideView()));
}

void TestViewsHtml::codesMapToCommands_data()
{
    // The rows test both ends of each range and the gaps: 111 to 119 give 1244, 121 to 129 give
    // 1248, 131 to 139 give 1250, while 110, 120, 130 and 140 give nothing. A command of 0 stands
    // for none. The negative row would fall into the first range if its sign were dropped.
    QTest::addColumn<int>("code");
    QTest::addColumn<unsigned int>("command");
    QTest::newRow("below") << 110 << 0u;
    QTest::newRow("111") << 111 << 1244u;
    QTest::newRow("119") << 119 << 1244u;
    QTest::newRow("120") << 120 << 0u;
    QTest::newRow("121") << 121 << 1248u;
    QTest::newRow("129") << 129 << 1248u;
    QTest::newRow("130") << 130 << 0u;
    QTest::newRow("131") << 131 << 1250u;
    QTest::newRow("139") << 139 << 1250u;
    QTest::newRow("140") << 140 << 0u;
    QTest::newRow("negative") << -115 << 0u;
}

void TestViewsHtml::codesMapToCommands()
{
    QFETCH(int, code);
    QFETCH(unsigned int, command);
    CGuideMessageHandle handle;
    handle.SetCommandRunner([this](unsigned int id) { m_commands.append(id); });
    // The message is passed as a pointer to the code. It counts as handled even when no command
    // belongs to it, as for 120, and the runner has been called by the time it returns, so the
    // list is compared without waiting.
    QVERIFY(handle.OnHtmlMessage(&code));
    QCOMPARE(m_commands, command ? QList<unsigned int>{command} : QList<unsigned int>{});
}

void TestViewsHtml::guideLinksRunCommands_data()
{
    // The links are element ids in the guide page copied by init; renaming one there breaks its
    // row here.
    QTest::addColumn<QString>("link");
    QTest::addColumn<unsigned int>("command");
    QTest::newRow("new assessment") << QStringLiteral("newAssessment") << 1244u;
    QTest::newRow("analysis") << QStringLiteral("analyseRecord") << 1248u;
    QTest::newRow("record query") << QStringLiteral("queryRecords") << 1250u;
}

void TestViewsHtml::guideLinksRunCommands()
{
    QFETCH(QString, link);
    QFETCH(unsigned int, command);
    ShowGuide();
    // click() gives no value, so the closing 1 is the script's result and shows that it ran to its
    // end; a missing element would throw before it. The command itself may arrive later and is
    // therefore waited for.
    QCOMPARE(RunScript(GuideView(), QStringLiteral("document.getElementById('%1').click(); 1").arg(link)), QVariant(1));
    QTRY_COMPARE(m_commands, QList<unsigned int>{command});
}

void TestViewsHtml::pageCodesAnswerTrueAtOnce_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<unsigned int>("command");
    QTest::newRow("115") << 115 << 1244u;
    QTest::newRow("125") << 125 << 1248u;
    QTest::newRow("135") << 135 << 1250u;
    QTest::newRow("120") << 120 << 0u;
    QTest::newRow("130") << 130 << 0u;
    QTest::newRow("140") << 140 << 0u;
}

void TestViewsHtml::pageCodesAnswerTrueAtOnce()
{
    QFETCH(int, code);
    QFETCH(unsigned int, command);
    ShowGuide();
    QCOMPARE(RunScript(GuideView(), QStringLiteral("window.external.OnJSMsg(%1)").arg(code)), QVariant(true));
    // Codes arrive in order: once this one has run, every earlier one has.
    QCOMPARE(RunScript(GuideView(), QStringLiteral("window.external.OnJSMsg(111)")), QVariant(true));
    // For 125 the list becomes 1248, 1244; for 115 it is 1244 twice; for 120 just the 1244 of the
    // closing code 111. That closing command shows a code without a command to have run nothing,
    // with no fixed waiting time.
    QList<unsigned int> expected{1244u};
    if (command)
        expected.prepend(command);
    QTRY_COMPARE(m_commands, expected);
}

void TestViewsHtml::modalCommandDoesNotHoldUpThePage()
{
    ShowGuide();
    bool answered = false;
    bool dialogSawAnswer = false;
    // Replaces the recording runner of ShowGuide. exec() runs its own event loop inside the
    // command, and the dialog is accepted only if the script's answer arrives during that loop.
    // Were the page made to wait for the command, the answer could not come before the dialog
    // closed.
    m_guide->GetHandler().SetCommandRunner([&](unsigned int) {
        QDialog dialog;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
            if (answered)
                dialog.accept();
        });
        poll.start(10);
        // Ends the dialog as rejected if no answer comes. Its 10 seconds are shorter than the 15
        // of the wait below, so that a failure closes the dialog before the test returns and the
        // variables captured by reference go away.
        QTimer::singleShot(10000, &dialog, &QDialog::reject);
        dialogSawAnswer = dialog.exec() == QDialog::Accepted;
    });
    GuideView()->page()->runJavaScript(QStringLiteral("window.external.OnJSMsg(125)"),
                                       [&](const QVariant &value) { answered = value.toBool(); });
    QTRY_VERIFY_WITH_TIMEOUT(dialogSawAnswer, 15000);
}

void TestViewsHtml::otherPageInGuideViewRunsNothing()
{
    ShowGuide();
    QVERIFY(m_folder->writeFile(QStringLiteral("other.html"), "<html><body>other</body></html>"));
    GuideView()->load(QUrl::fromLocalFile(m_folder->filePath(QStringLiteral("other.html"))));
    QVERIFY(WaitForLoad(GuideView()));
    // The result is not looked at, since the call may simply fail on this page. What counts is
    // that no 1244 turns up in the list later.
    RunScript(GuideView(), QStringLiteral("window.external.OnJSMsg(115)"));
    // The guide page again: its code is the first to arrive.
    LoadWebPages()->Navigate(GuideView(), QUrl::fromLocalFile(CMainGuideHtmlDlg::GuidePagePath()));
    QVERIFY(WaitForLoad(GuideView()));
    RunScript(GuideView(), QStringLiteral("window.external.OnJSMsg(135)"));
    // Waiting for any command first and comparing afterwards keeps a wrong one visible: had the
    // other page's 115 run, the list would start with 1244 instead of holding just 1250.
    QTRY_VERIFY(!m_commands.isEmpty());
    QCOMPARE(m_commands, QList<unsigned int>{1250u});
}

// The browser engine starts only for a page that is shown: the guide's page follows its first
// drawing, the notes pane's page its showing. The page is drawn in the window the guide was
// shown in, which is never made anew for it (it would vanish from the screen for a moment).
void TestViewsHtml::pagesAreMadeWhenShown()
{
    CMainGuideHtmlDlg guide;
    guide.resize(800, 600);
    QVERIFY(!guide.findChild<QWebEngineView *>());
    guide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&guide));
    // Taken once the window is on screen and compared again after the page is drawn. A window made
    // anew in between would have another id.
    const WId window = guide.winId();
    QTRY_VERIFY_WITH_TIMEOUT(guide.findChild<QWebEngineView *>(), 15000);
    QWebEngineView *page = guide.findChild<QWebEngineView *>();
    QCOMPARE(page, guide.GetView());
    // The class is checked by its name in the meta-object, so this test needs no declaration of
    // it.
    QVERIFY(page->inherits("core::CAutoHtmlView"));
    QVERIFY(page->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(page->url(), QUrl::fromLocalFile(CMainGuideHtmlDlg::GuidePagePath()), 15000);
    // The address can be set before anything is painted, so the pixels are waited for separately.
    QTRY_VERIFY_WITH_TIMEOUT(ShowsMoreThanOneColour(page), 15000);
    QCOMPARE(guide.winId(), window);

    CHelpHtmlDlg help;
    QVERIFY(!help.findChild<QWebEngineView *>());
    help.show();
    // Looked up right after show() without waiting: unlike the guide's, this view exists as soon
    // as the pane is shown. With no help asked for yet, it holds the blank page.
    QWebEngineView *notes = help.findChild<QWebEngineView *>();
    QVERIFY(notes);
    QVERIFY(WaitForLoad(notes));
    QCOMPARE(notes->url(), QUrl(QStringLiteral("about:blank")));
}

void TestViewsHtml::helpPageHasNoBridge()
{
    // The page reports through its own title what it finds while loading, so the test runs no
    // script in it. typeof yields "undefined" for an undeclared name instead of throwing, hence
    // the title "undefined undefined" when neither qt nor OnJSMsg is there.
    QVERIFY(m_folder->writeFile(QStringLiteral("help/topic.html"),
                                "<html><head><script>document.title = typeof qt + ' ' + "
                                "typeof (window.external && window.external.OnJSMsg);</script></head>"
                                "<body>help</body></html>"));
    CHelpHtmlDlg help;
    help.resize(400, 300);
    help.show();
    help.ShowHelp(m_folder->filePath(QStringLiteral("help/topic.html")));
    QTRY_COMPARE_WITH_TIMEOUT(WebView(help.GetControl()->GetView())->title(), QStringLiteral("undefined undefined"),
                              15000);
}

// "%1" in the base and the address stands for the program folder, "%2" for the way from there up
// to /etc/hostname ("..\\..\\etc\\hostname" in /tmp/suite-X/). What is shown: a file of the
// program folder (its real path), a web address as it stands, or the empty page ("null").
void TestViewsHtml::resolveUrl_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown");
    const QString null = QStringLiteral("null");
    const QString page = QStringLiteral("help/a.htm");
    QTest::newRow("relative") << QString() << QStringLiteral("help\\a.htm") << page;
    QTest::newRow("relative, slashes") << QString() << QStringLiteral("help/a.htm") << page;
    QTest::newRow("absolute inside") << QString() << QStringLiteral("%1help/a.htm") << page;
    QTest::newRow("file:// inside") << QString() << QStringLiteral("file://%1help/a.htm") << page;
    QTest::newRow(".. staying inside") << QString() << QStringLiteral("help\\sub\\..\\a.htm") << page;
    QTest::newRow("base inside") << QStringLiteral("%1help/") << QStringLiteral("a.htm") << page;
    QTest::newRow(".. leaving") << QString() << QStringLiteral("%2") << null;
    QTest::newRow("absolute outside") << QString() << QStringLiteral("/etc/hostname") << null;
    QTest::newRow("file:// outside") << QString() << QStringLiteral("file:///etc/hostname") << null;
    QTest::newRow("base outside") << QStringLiteral("/etc/") << QStringLiteral("hostname") << null;
    // escape.htm lies inside the program folder by name but is a symbolic link to /etc/hostname,
    // so this row passes only if the link's target decides, not its path.
    QTest::newRow("link leaving") << QString() << QStringLiteral("help\\escape.htm") << null;
    QTest::newRow("missing") << QString() << QStringLiteral("help\\missing.htm") << null;
    QTest::newRow("folder") << QString() << QStringLiteral("help") << null;
    QTest::newRow("drive letter") << QString() << QStringLiteral("C:\\help\\a.htm") << null;
    QTest::newRow("colon first") << QString() << QStringLiteral(":a.htm") << null;
    QTest::newRow("javascript") << QString() << QStringLiteral("javascript:document.title='x'") << null;
    QTest::newRow("data") << QString() << QStringLiteral("data:text/html,<script>document.title='x'</script>") << null;
    QTest::newRow("ftp") << QString() << QStringLiteral("ftp://example.org/a.htm") << null;
    QTest::newRow("http") << QString() << QStringLiteral("http://example.org/a.htm")
                          << QStringLiteral("http://example.org/a.htm");
    QTest::newRow("https") << QString() << QStringLiteral("https://example.org/a.htm")
                           << QStringLiteral("https://example.org/a.htm");
}

void TestViewsHtml::resolveUrl()
{
    QFETCH(QString, base);
    QFETCH(QString, address);
    QFETCH(QString, shown);
    QVERIFY(m_folder->writeFile(QStringLiteral("help/a.htm"), "<html><body>help</body></html>"));
    // The folder exists so that the row going through help/sub and back up crosses a real folder.
    QVERIFY(QDir().mkpath(m_folder->filePath(QStringLiteral("help/sub"))));
    QVERIFY(QFile::link(QStringLiteral("/etc/hostname"), m_folder->filePath(QStringLiteral("help/escape.htm"))));
    CHelpHtmlDlg help;
    help.SetBaseFolder(QString(base).replace(QStringLiteral("%1"), m_folder->path()));
    const QString upwards = QDir(m_folder->path()).relativeFilePath(QStringLiteral("/etc/hostname"));
    // Makes sure the "%2" row really climbs out of the program folder; otherwise it would prove
    // nothing about leaving it.
    QVERIFY(upwards.startsWith(QLatin1String("..")));
    const QString resolved = help.ResolveUrl(
        QString(address)
            .replace(QStringLiteral("%1"), m_folder->path())
            .replace(QStringLiteral("%2"), QString(upwards).replace(QLatin1Char('/'), QLatin1Char('\\'))));
    // The empty page is whatever an empty address resolves to, so its path is not repeated here. A
    // colon marks a web address, expected unchanged. Anything else is a file, compared by its
    // canonical path because the temporary folder may itself be reached through a link.
    if (shown == QLatin1String("null"))
        QCOMPARE(resolved, help.ResolveUrl(QString()));
    else if (shown.contains(QLatin1Char(':')))
        QCOMPARE(resolved, shown);
    else
        QCOMPARE(resolved, QFileInfo(m_folder->filePath(shown)).canonicalFilePath());
}

void TestViewsHtml::topicWithoutHelpShowsNullPage()
{
    CHelpHtmlDlg help;
    // The resolved path keeps a backslash before null.html, yet the view's address below is the
    // normal file URL, so the separator is converted on the way to the view.
    QCOMPARE(help.ResolveUrl(QString()), m_folder->path() + QStringLiteral("appResource\\null.html"));
    help.show();
    help.ShowHelp(QString());
    QVERIFY(WaitForLoad(WebView(help.GetControl()->GetView())));
    QCOMPARE(WebView(help.GetControl()->GetView())->url(),
             QUrl::fromLocalFile(m_folder->filePath(QStringLiteral("appResource/null.html"))));

    // The file is looked for on each call, not remembered: once it is gone the same dialog
    // resolves an empty address to an empty string and shows the blank page.
    QVERIFY(QFile::remove(m_folder->filePath(QStringLiteral("appResource/null.html"))));
    QCOMPARE(help.ResolveUrl(QString()), QString());
    help.ShowHelp(QString());
    QVERIFY(WaitForLoad(WebView(help.GetControl()->GetView())));
    QCOMPARE(WebView(help.GetControl()->GetView())->url(), QUrl(QStringLiteral("about:blank")));
}

int main(int argc, char **argv)
{
    // The application object must exist before any widget and outlive the test object, which is
    // declared after it and so destroyed first. The exit code is nonzero when a test fails.
    QApplication app(argc, argv);
    TestViewsHtml test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_core_views_html.moc"
