#include "common/MessageBox.h"
#include "core_module/data/DataReports.h"
#include "core_module/data/DbListCache.h"
#include "core_module/data/tests/CoreFixture.h"
#include "core_module/reactions/DataReactions.h"
#include "core_module/texts/CoreTexts.h"
#include "db_adapter/tests/TestDatabase.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace core;

namespace {

QByteArray ReadFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestConnect : public QObject
{
    Q_OBJECT

private slots:
    // The database is opened on the loading thread; what cannot be opened is told on the
    // application's thread, whether the context is asked for first ("first use") or the event
    // loop runs first, as in the shell once its window shows ("event loop").
    void databaseThatCannotBeOpenedEndsTheProcess_data()
    {
        QTest::addColumn<QByteArray>("database");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("mode");
        // The shipped database with the page after its schema, the root of a table, overwritten.
        QFile shipped(TempProgramFolder::buildProgramDir() + kDatabaseFileName);
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QByteArray damaged = shipped.readAll();
        const int pageSize = (uchar(damaged[16]) << 8) | uchar(damaged[17]);
        QVERIFY(damaged.size() >= 2 * pageSize);
        damaged.replace(pageSize, pageSize, QByteArray(pageSize, '\x5A'));
        const std::pair<const char *, QStringList> modes[] = {{"first use", {}},
                                                              {"event loop", {QStringLiteral("loop")}}};
        for (const auto &[modeName, mode] : modes) {
            const char *const named = modeName;
            const auto row = [named](const char *name) -> QTestData & { return QTest::addRow("%s, %s", name, named); };
            row("missing") << QByteArray() << false << kConnectFailedText << mode;
            row("no database") << QByteArray("Standard Jet DB\0\0 not a database", 32) << true << kConnectFailedText
                               << mode;
            row("empty file") << QByteArray() << true << kConnectFailedText << mode;
            row("damaged pages") << damaged << true << kDatabaseDamagedText << mode;
        }
    }

    void databaseThatCannotBeOpenedEndsTheProcess()
    {
        QFETCH(QByteArray, database);
        QFETCH(bool, present);
        QFETCH(QString, text);
        QFETCH(QStringList, mode);
        TempProgramFolder folder;
        if (present)
            QVERIFY(folder.writeFile(kDatabaseFileName, database));

        QProcess helper;
        helper.start(QStringLiteral(CONNECT_HELPER), QStringList{folder.path()} + mode);
        QVERIFY(helper.waitForFinished(60000));
        QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper.exitCode(), kConnectFailedExitCode);
        QCOMPARE(QString::fromUtf8(helper.readAllStandardOutput()),
                 kConnectFailedCaption + QLatin1Char('|') + text + QLatin1Char('\n'));
        // The file is left as it was.
        if (present)
            QCOMPARE(ReadFileBytes(folder.filePath(kDatabaseFileName)), database);
    }

    // Another workstation holds the database locked while the module starts: the process ends as
    // for any database that cannot be opened, and says why, so that the user starts again later.
    void lockedDatabaseIsSaidAtStart()
    {
        CoreProgramFolder folder;
        QVERIFY(folder.isValid());
        testdb::OtherConnection other(folder.databasePath());
        QVERIFY(other.Lock());
        QProcess helper;
        helper.start(QStringLiteral(CONNECT_HELPER), {folder.path()});
        QVERIFY(helper.waitForFinished(60000));
        QCOMPARE(helper.exitCode(), kConnectFailedExitCode);
        QCOMPARE(QString::fromUtf8(helper.readAllStandardOutput()),
                 kConnectFailedCaption
                     + QStringLiteral("|连接数据库失败,程序将退出!\n数据库正被其他工作站使用,请稍后重试。\n"));
    }

    void messageShowsInTheProgramsBox()
    {
        QCoreApplication::setApplicationName(QStringLiteral("澄衡"));
        InstallDataReactions();
        QList<MessageBoxRequest> requests;
        SetMessageBoxHook([&](const MessageBoxRequest &request) {
            requests << request;
            return QMessageBox::Ok;
        });
        ReportAppMessage(QStringLiteral("AddPatient 失败"));
        SetMessageBoxHook({});
        SetAppMessageReaction({});
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].text, QStringLiteral("AddPatient 失败"));
        QCOMPARE(requests[0].caption, QStringLiteral("澄衡"));
        QCOMPARE(requests[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(requests[0].icon, QMessageBox::Warning);
    }

    void shippedDatabaseStarts()
    {
        CoreProgramFolder folder;
        QVERIFY(folder.isValid());
        QProcess helper;
        helper.start(QStringLiteral(CONNECT_HELPER), {folder.path()});
        QVERIFY(helper.waitForFinished(60000));
        QCOMPARE(helper.exitCode(), 0);
        // The context goes with the process; reaching for it after that raises.
        QCOMPARE(helper.readAllStandardOutput(), QByteArray("started\nafter teardown: Dead Reference Detected\n"));
    }
};

QTEST_MAIN(TestConnect)

#include "tst_core_connect.moc"
