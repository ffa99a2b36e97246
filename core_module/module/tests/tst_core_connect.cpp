#include "common/MessageBox.h"
#include "core_module/CoreTexts.h"
#include "core_module/data/DataReports.h"
#include "core_module/data/DbListCache.h"
#include "core_module/data/tests/CoreFixture.h"
#include "core_module/module/DataReactions.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

using namespace core;

class TestConnect : public QObject
{
    Q_OBJECT

private slots:
    void databaseThatCannotBeOpenedEndsTheProcess_data()
    {
        QTest::addColumn<QByteArray>("database");
        QTest::addColumn<bool>("present");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("damaged") << QByteArray("Standard Jet DB\0\0 not a database", 32) << true;
        QTest::newRow("empty file") << QByteArray() << true;
    }

    void databaseThatCannotBeOpenedEndsTheProcess()
    {
        QFETCH(QByteArray, database);
        QFETCH(bool, present);
        TempProgramFolder folder;
        if (present)
            QVERIFY(folder.writeFile(kDatabaseFileName, database));

        QProcess helper;
        helper.start(QStringLiteral(CONNECT_HELPER), {folder.path()});
        QVERIFY(helper.waitForFinished(60000));
        QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper.exitCode(), kConnectFailedExitCode);
        QCOMPARE(QString::fromUtf8(helper.readAllStandardOutput()),
                 kConnectFailedCaption + QLatin1Char('|') + kConnectFailedText + QLatin1Char('\n'));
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
