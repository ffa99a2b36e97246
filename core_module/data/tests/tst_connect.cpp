/*
 * Checks start-up on good and bad databases by running a helper as a child process, because a
 * failed connection ends the process that tried it. The verdict comes from the child's exit code
 * and its whole standard output.
 */
#include "CoreFixture.h"
#include "DbListCache.h"

#include <QProcess>
#include <QTest>

class TestConnect : public QObject
{
    Q_OBJECT

private slots:
    void databaseThatCannotBeOpenedEndsTheProcess_data()
    {
        QTest::addColumn<QByteArray>("database");
        QTest::addColumn<bool>("present");
        QTest::newRow("missing") << QByteArray() << false;
        // The length is given because the literal holds zero bytes: 15 + 2 + 15 = 32, where a
        // plain conversion would stop at 15.
        QTest::newRow("damaged") << QByteArray("Standard Jet DB\0\0 not a database", 32) << true;
        QTest::newRow("empty file") << QByteArray() << true;
    }

    void databaseThatCannotBeOpenedEndsTheProcess()
    {
        QFETCH(QByteArray, database);
        QFETCH(bool, present);
        TempProgramFolder folder;
        // "missing" and "empty file" carry the same empty bytes; only present tells them apart.
        if (present)
            QVERIFY(folder.writeFile(kDatabaseFileName, database));

        QProcess helper;
        helper.start(QStringLiteral(CONNECT_HELPER), {folder.path()});
        QVERIFY(helper.waitForFinished(60000));
        QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper.exitCode(), kConnectFailedExitCode);
        // Comparing the whole output also proves that "started" was not printed.
        QCOMPARE(QString::fromUtf8(helper.readAllStandardOutput()),
                 kConnectFailedCaption + QLatin1Char('|') + kConnectFailedText + QLatin1Char('\n'));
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

QTEST_GUILESS_MAIN(TestConnect)
#include "tst_connect.moc"
