#include "shell/src/ModulePreload.h"
#include "shell/src/ModuleProxy.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace brevlon;

// The module libraries that the frame loads ahead of its modules: loaded on the preload's
// thread, held until the preload is released, and then freed unless a proxy holds them.
class TestModulePreload : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void libraryIsLoadedAheadAndFreedOnRelease();
    void releaseLeavesALibraryTheProxyHolds();
    void unloadableFilesAreSkipped_data();
    void unloadableFilesAreSkipped();

private:
    QString install(const QString &name, const char *library);
    bool isMapped(const QString &path) const;

    std::unique_ptr<TempProgramFolder> m_folder;
};

void TestModulePreload::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(m_folder->isValid());
}

// A copy of a library in the folder's "comment" folder, by its absolute path.
QString TestModulePreload::install(const QString &name, const char *library)
{
    const QString path = m_folder->filePath(QStringLiteral("comment/%1.so").arg(name));
    if (!QDir().mkpath(m_folder->filePath(QStringLiteral("comment")))
        || !QFile::copy(QString::fromLocal8Bit(library), path))
        return {};
    return QFileInfo(path).absoluteFilePath();
}

bool TestModulePreload::isMapped(const QString &path) const
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly)
        && QString::fromLocal8Bit(maps.readAll()).contains(QFileInfo(path).canonicalFilePath());
}

void TestModulePreload::libraryIsLoadedAheadAndFreedOnRelease()
{
    const QString module = install(QStringLiteral("alpha"), TESTMODULE_PATH);
    QVERIFY(!module.isEmpty());
    QVERIFY(!isMapped(module));

    CModulePreload preload({module});
    preload.Wait();
    QVERIFY(isMapped(module));
    preload.Release();
    QVERIFY(!isMapped(module));
}

// The proxy's load finds the library loaded; the preload's release leaves the module working
// and the library is freed with the proxy.
void TestModulePreload::releaseLeavesALibraryTheProxyHolds()
{
    const QString module = install(QStringLiteral("alpha"), TESTMODULE_PATH);
    QVERIFY(!module.isEmpty());
    CModulePreload preload({module});
    preload.Wait();

    auto proxy = std::make_unique<CCommentModuleProxy>();
    QVERIFY(proxy->Load(module));
    preload.Release();
    QVERIFY(isMapped(module));
    QCOMPARE(proxy->GetCaption(), QStringLiteral("alpha"));

    proxy.reset();
    QVERIFY(!isMapped(module));
}

void TestModulePreload::unloadableFilesAreSkipped_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no such file") << QStringLiteral("comment/missing.so") << QByteArray();
    QTest::newRow("not a library") << QStringLiteral("comment/text.so") << QByteArray("not a library\n");
}

// A file that cannot be loaded is passed over; the libraries after it still load.
void TestModulePreload::unloadableFilesAreSkipped()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    if (!bytes.isEmpty())
        QVERIFY(m_folder->writeFile(file, bytes));
    const QString module = install(QStringLiteral("zeta"), TESTMODULE_PATH);
    QVERIFY(!module.isEmpty());

    CModulePreload preload({m_folder->filePath(file), module});
    preload.Wait();
    QVERIFY(isMapped(module));
    preload.Release();
    QVERIFY(!isMapped(module));
}

QTEST_MAIN(TestModulePreload)
#include "tst_brevlon_modulepreload.moc"
