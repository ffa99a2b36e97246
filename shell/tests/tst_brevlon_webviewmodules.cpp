/*
 * Tests that read the library names a shared library needs, and that judge from them whether a
 * folder of modules uses web views. Two real libraries, whose paths come in as macros, serve as
 * samples: one needs the web engine, the other only plain widgets. Their bytes are copied under
 * new names into a temporary folder, and damaged variants are cut or patched from the same bytes.
 */
#include "common/WebViewModules.h"

#include "tests/support/TempProgramFolder.h"

#include <QFile>
#include <QTest>

class TestWebViewModules : public QObject
{
    Q_OBJECT

private slots:
    void neededLibraries();
    void modulesUseWebViews();
    void filesThatAreNoLibraries_data();
    void filesThatAreNoLibraries();

private:
    // Gives an empty array when the file can't be opened.
    static QByteArray Bytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

void TestWebViewModules::neededLibraries()
{
    const QStringList web = NeededLibraries(QStringLiteral(WEBVIEWLIBRARY_PATH));
    QVERIFY2(web.contains(QStringLiteral("libQt6WebEngineWidgets.so.6")), qPrintable(web.join(u' ')));
    const QStringList plain = NeededLibraries(QStringLiteral(TESTMODULE_PATH));
    QVERIFY2(plain.contains(QStringLiteral("libQt6Widgets.so.6")), qPrintable(plain.join(u' ')));
    QVERIFY(!plain.join(u' ').contains(QStringLiteral("WebEngine")));
}

// A folder whose modules are all plain needs no shared OpenGL contexts; one module on the web
// engine among them, under any name, does.
void TestWebViewModules::modulesUseWebViews()
{
    TempProgramFolder folder;
    // The folder has not been written to yet, so this covers a path without modules.
    QVERIFY(!ModulesUseWebViews(folder.filePath(QStringLiteral("comment"))));
    QVERIFY(folder.writeFile(QStringLiteral("comment/libPlain.so"), Bytes(QStringLiteral(TESTMODULE_PATH))));
    // Web engine bytes under a .txt name must not count, so the answer below stays false.
    QVERIFY(folder.writeFile(QStringLiteral("comment/notes.txt"), Bytes(QStringLiteral(WEBVIEWLIBRARY_PATH))));
    QVERIFY(!ModulesUseWebViews(folder.filePath(QStringLiteral("comment"))));
    QVERIFY(folder.writeFile(QStringLiteral("comment/libZ.so"), Bytes(QStringLiteral(WEBVIEWLIBRARY_PATH))));
    QVERIFY(ModulesUseWebViews(folder.filePath(QStringLiteral("comment"))));
}

void TestWebViewModules::filesThatAreNoLibraries_data()
{
    const QByteArray web = Bytes(QStringLiteral(WEBVIEWLIBRARY_PATH));
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("not a library at all, but long enough to have a header");
    // An ELF64 header is 64 bytes long, so the tables it points to are all cut off.
    QTest::newRow("header only") << web.left(64);
    QTest::newRow("cut in half") << web.left(web.size() / 2);
    QByteArray farSections = web;
    // The eight little-endian bytes become 0x7fffffffffffffff, the largest signed 64-bit value, so
    // adding a table size to it would overflow.
    for (int i = 0x28; i < 0x30; ++i) // e_shoff: the section headers lie far beyond the end
        farSections[i] = char(i == 0x2f ? 0x7f : 0xff);
    QTest::newRow("section headers beyond the end") << farSections;
}

// Damaged or foreign files name no libraries and are read without harm.
void TestWebViewModules::filesThatAreNoLibraries()
{
    QFETCH(QByteArray, bytes);
    TempProgramFolder folder;
    QVERIFY(folder.writeFile(QStringLiteral("comment/libBroken.so"), bytes));
    QVERIFY(NeededLibraries(folder.filePath(QStringLiteral("comment/libBroken.so"))).isEmpty());
    QVERIFY(!ModulesUseWebViews(folder.filePath(QStringLiteral("comment"))));
}

QTEST_GUILESS_MAIN(TestWebViewModules)
#include "tst_brevlon_webviewmodules.moc"
