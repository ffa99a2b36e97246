/*
 * Checks DialogFixture itself, so that a failure in a dialog test can be told from one in its
 * surroundings. A single fixture is made in initTestCase and shared, so patients added by one test
 * stay in the database for the next, while cleanup clears recorded messages and pending modal
 * answers. The tests cover the context's folder, adding a current patient, scripted message box
 * answers and the answering of a modal dialog.
 */
#include "core_module/data/DataReports.h"
#include "core_module/data/PatientExData.h"
#include "core_module/data/Settings.h"
#include "core_module/data/tests/IndexItems.h"
#include "core_module/testsupport/DialogFixture.h"
#include "scale_model/include/ScaleIndexNodes.h"

#include <QDialog>
#include <QTest>

#include <memory>

using namespace core;

// The dialog tests' fixture gives what it promises: the context on its own folder with the
// sample scales, a current patient on request, and message boxes and modal dialogs answered.
class TestDialogFixture : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DialogFixture> m_fixture;

private slots:
    void initTestCase()
    {
        // messagesAreRecordedAndAnswered expects this name as the caption of a reported message.
        QCoreApplication::setApplicationName(QStringLiteral("澄衡"));
        m_fixture = std::make_unique<DialogFixture>();
        QVERIFY(m_fixture->isValid());
    }

    void cleanup()
    {
        m_fixture->messages().Clear();
        CancelModalAnswers();
    }

    void contextStartsOnTheFixturesFolder()
    {
        CDataContext &context = m_fixture->context();
        QCOMPARE(context.GetConfig().GetPathName(), m_fixture->folder().path() + kConfigFileName);
        QCOMPARE(IndexItems().size(), 3);
        QVERIFY(m_fixture->messages().requests.isEmpty());
    }

    void currentPatientWithRecord()
    {
        QVERIFY(m_fixture->addCurrentPatient(QStringLiteral("P1"), QStringLiteral("张三"), QStringLiteral("初诊")));
        CPatientExData *patient = m_fixture->context().GetCurrentPatient();
        QVERIFY(patient);
        QCOMPARE(patient->PatientName, QStringLiteral("张三"));
        QVERIFY(patient->GetCurrentRecord());
        QCOMPARE(patient->GetCurrentRecord()->RecordName, QStringLiteral("初诊"));
        // Counts the whole table, so it holds only while no earlier test has added a record.
        QCOMPARE(m_fixture->folder().countRows(QStringLiteral("table_medicalrecord")), 1);
        // The number is taken now.
        QVERIFY(!m_fixture->addCurrentPatient(QStringLiteral("P1"), QStringLiteral("李四"), QStringLiteral("复诊")));
    }

    void messagesAreRecordedAndAnswered()
    {
        ReportAppMessage(QStringLiteral("AddPatient 失败"));
        // Queued after ReportAppMessage, whose own message box would otherwise come first in line
        // for the No.
        m_fixture->messages().queued = {QMessageBox::No};
        QCOMPARE(ShowMessageBox(nullptr, QStringLiteral("删除?"), QStringLiteral("操作提示"),
                                QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::No);
        // With the queued answer used up, the box is answered with Ok.
        QCOMPARE(ShowMessageBox(nullptr, QStringLiteral("完成"), QStringLiteral("操作提示")), QMessageBox::Ok);
        QCOMPARE(m_fixture->messages().Texts(),
                 QStringList({QStringLiteral("AddPatient 失败"), QStringLiteral("删除?"), QStringLiteral("完成")}));
        QCOMPARE(m_fixture->messages().requests[0].caption, QStringLiteral("澄衡"));
        QCOMPARE(m_fixture->messages().requests[0].icon, QMessageBox::Warning);
    }

    void modalDialogIsAnswered()
    {
        QDialog dialog;
        // Set up before exec(), which blocks until the dialog is closed.
        WhenModalShown<QDialog>([](QDialog *shown) { shown->accept(); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestDialogFixture)
#include "tst_core_dialogfixture.moc"
