// Where the module's web pages may lead: web addresses, the empty page and files whose real path
// lies inside the program folder; nothing else.

#include "core_module/web/PageAddress.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace core;

// Builds one real folder tree with links in it, once for the whole class, and asks the rule about
// addresses into and around it. The files and links must exist on disk, since the rule follows
// real paths.
class TestPageAddress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void permitted_data();
    void permitted();
    void programFolderThroughALink();

private:
    TempProgramFolder m_folder;
    // A folder beside the program folder whose name begins with the program folder's name.
    std::unique_ptr<QTemporaryDir> m_beside;
};

void TestPageAddress::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // Cutting the closing slash turns /tmp/prog/ into a neighbour such as /tmp/prog-a1B2c3. A
    // check that compared only the beginnings of paths, without that slash, would take the files
    // there for the program's own.
    m_beside = std::make_unique<QTemporaryDir>(m_folder.path().chopped(1) + QStringLiteral("-XXXXXX"));
    QVERIFY(m_beside->isValid());
    QVERIFY(m_beside->path().startsWith(m_folder.path().chopped(1)));
    const QByteArray page = "<html><body>page</body></html>";
    QVERIFY(m_folder.writeFile(QStringLiteral("help/a.html"), page));
    QVERIFY(m_folder.writeFile(QStringLiteral("help/sub/b.html"), page));
    QVERIFY(m_folder.writeFile(QStringLiteral("Database2.0.mdb"), "data"));
    // The file may stay empty but has to exist: a refusal is then due to its place and not to its
    // absence.
    QVERIFY(QFile(m_beside->filePath(QStringLiteral("outside.html"))).open(QIODevice::WriteOnly));
    // Links inside the program folder: to a file outside, to a folder outside, to a file inside.
    QVERIFY(QFile::link(m_beside->filePath(QStringLiteral("outside.html")),
                        m_folder.filePath(QStringLiteral("help/escape.html"))));
    // Here the link stands in the middle of the tested path, help/elsewhere/outside.html, so
    // looking only at whether the last part is a link would miss the way out.
    QVERIFY(QFile::link(m_beside->path(), m_folder.filePath(QStringLiteral("help/elsewhere"))));
    QVERIFY(QFile::link(m_folder.filePath(QStringLiteral("help/a.html")),
                        m_folder.filePath(QStringLiteral("help/same.html"))));
}

void TestPageAddress::permitted_data()
{
    // Qt Test runs initTestCase before this function, so the folders exist when the addresses are
    // put together.
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("permitted");
    const auto inside = [this](const QString &relative) { return QUrl::fromLocalFile(m_folder.filePath(relative)); };
    const QString outside = m_beside->filePath(QStringLiteral("outside.html"));

    QTest::newRow("file inside") << inside(QStringLiteral("help/a.html")) << true;
    QTest::newRow("file:// text inside") << QUrl(QStringLiteral("file://")
                                                 + m_folder.filePath(QStringLiteral("help/sub/b.html")))
                                         << true;
    // The rule judges the place of a file, not its kind; what a page may take from such a file is
    // decided by the request filter of CHtmlViewPage.
    QTest::newRow("database inside") << inside(QStringLiteral("Database2.0.mdb")) << true;
    QTest::newRow(".. staying inside") << inside(QStringLiteral("help/sub/../a.html")) << true;
    QTest::newRow("link to a file inside") << inside(QStringLiteral("help/same.html")) << true;
    // The neighbour's name ends in random characters, so the way to it through ".." is put
    // together from the name it really got.
    QTest::newRow(".. leaving") << inside(QStringLiteral("../") + QFileInfo(outside).dir().dirName()
                                          + QStringLiteral("/outside.html"))
                                << false;
    QTest::newRow("file outside") << QUrl::fromLocalFile(outside) << false;
    QTest::newRow("system file") << QUrl(QStringLiteral("file:///etc/hostname")) << false;
    QTest::newRow("link to a file outside") << inside(QStringLiteral("help/escape.html")) << false;
    QTest::newRow("link to a folder outside") << inside(QStringLiteral("help/elsewhere/outside.html")) << false;
    QTest::newRow("missing file") << inside(QStringLiteral("help/missing.html")) << false;
    QTest::newRow("folder inside") << inside(QStringLiteral("help")) << false;
    QTest::newRow("program folder") << QUrl::fromLocalFile(m_folder.path()) << false;
    // The path after the host is that of an existing file inside the folder, so only the host can
    // cause the refusal.
    QTest::newRow("file on a host") << QUrl(QStringLiteral("file://server")
                                            + m_folder.filePath(QStringLiteral("help/a.html")))
                                    << false;
    // The scheme makes this a local file for QUrl, but its path help/a.html is relative and would
    // depend on the working directory.
    QTest::newRow("relative file url") << QUrl(QStringLiteral("file:help/a.html")) << false;
    QTest::newRow("javascript") << QUrl(QStringLiteral("javascript:document.title='x'")) << false;
    QTest::newRow("data") << QUrl(QStringLiteral("data:text/html,<script>alert(1)</script>")) << false;
    QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://example.org/help.html")) << false;
    QTest::newRow("websocket") << QUrl(QStringLiteral("ws://127.0.0.1:8765/")) << false;
    QTest::newRow("blob") << QUrl(QStringLiteral("blob:file:///0f1e2d3c")) << false;
    QTest::newRow("view-source") << QUrl(QStringLiteral("view-source:file:///etc/hostname")) << false;
    QTest::newRow("qrc") << QUrl(QStringLiteral("qrc:/qtwebchannel/qwebchannel.js")) << false;
    QTest::newRow("about other") << QUrl(QStringLiteral("about:srcdoc")) << false;
    QTest::newRow("about:blank") << QUrl(QStringLiteral("about:blank")) << true;
    QTest::newRow("http") << QUrl(QStringLiteral("http://example.org/help/a.htm")) << true;
    QTest::newRow("https") << QUrl(QStringLiteral("https://example.org/")) << true;
    QTest::newRow("http without host") << QUrl(QStringLiteral("http:help/a.htm")) << false;
}

void TestPageAddress::permitted()
{
    QFETCH(QUrl, url);
    QFETCH(bool, permitted);
    QCOMPARE(IsPermittedPageUrl(url, m_folder.path()), permitted);
    const QString file = PermittedPageFile(url, m_folder.path());
    QCOMPARE(!file.isEmpty(), permitted && url.isLocalFile());
    // The answer must be the resolved path: for help/same.html that is the path of help/a.html,
    // not of the link.
    if (!file.isEmpty())
        QCOMPARE(file, QFileInfo(url.toLocalFile()).canonicalFilePath());
}

// The program folder may itself be reached through a link; its files are still its own.
void TestPageAddress::programFolderThroughALink()
{
    // The folder is named through the link in all three checks, while the file is named through
    // the link, by its real path, and as a neighbour of the link. The second passes only if both
    // sides are resolved before they are compared.
    const QString link = m_beside->filePath(QStringLiteral("program"));
    QVERIFY(QFile::link(m_folder.path(), link));
    QVERIFY(IsPermittedPageUrl(QUrl::fromLocalFile(link + QStringLiteral("/help/a.html")), link + QLatin1Char('/')));
    QVERIFY(IsPermittedPageUrl(QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("help/a.html"))),
                               link + QLatin1Char('/')));
    QVERIFY(!IsPermittedPageUrl(QUrl::fromLocalFile(m_beside->filePath(QStringLiteral("outside.html"))),
                                link + QLatin1Char('/')));
}

// The test touches only addresses and files, so an application without a user interface is enough
// and no display is needed.
QTEST_GUILESS_MAIN(TestPageAddress)

#include "tst_core_pageaddress.moc"
