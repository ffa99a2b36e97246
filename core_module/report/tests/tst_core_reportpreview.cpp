/*
 * Tests PreviewReport from index items and a patient, through the preview frame, to a PDF whose
 * text is read back. initTestCase stores one patient whose record has PHQ-9 and GAD-7 answered,
 * and later tests reuse that patient, the ticked items and the topic texts. The failure cases
 * switch the program folder to one with a faulty print library, or none, and expect a message box
 * and no frame. Since one fixture serves the whole run, cleanup restores the shared state after
 * each test function and data row.
 */
#include "core_module/data/AppDir.h"
#include "core_module/data/PatientExData.h"
#include "core_module/data/tests/IndexItems.h"
#include "core_module/data/tests/SampleScales.h"
#include "core_module/report/ReportPreview.h"
#include "core_module/report/testsupport/ReportFixture.h"
#include "core_module/testsupport/DialogFixture.h"
#include "interfaces/IOstrel.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScaleNodes.h"
#include "tests/support/PdfFiles.h"

#include <QFile>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace core;

namespace {

const QString kPatientNumber = QStringLiteral("2026121700001");
const QString kPatientName = QStringLiteral("张三");
const QString kRecordName = QStringLiteral("首次评测");

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void nothingTickedIsSaid();
    void failuresOfTheServiceAreSaid_data();
    void failuresOfTheServiceAreSaid();
    void previewShowsTheReportAndPrintsIt();
    void reportOutlivesThePatientItWasMadeFrom();
    void severestDassPrintsTotalsAndSeverityOnly();

private:
    std::unique_ptr<DialogFixture> m_fixture;
    CPatientExData *m_patient = nullptr;
    QList<CNodeData *> m_ticked;
    // Per ticked scale: its topic texts and the score of each answer.
    QStringList m_topicTexts;
    QStringList m_scoreTexts;
};

// Puts the print library into the program folder before a preview is asked for, then builds and
// saves the record that the print tests expect. A failed check here makes Qt Test skip the test
// functions, so they may rely on m_patient and m_ticked being filled.
void TestReportPreview::initTestCase()
{
    m_fixture = std::make_unique<DialogFixture>();
    QVERIFY(m_fixture->folder().folder().copyFromBuild(QString::fromLatin1(kOstrelLibraryName)));
    QVERIFY(m_fixture->addCurrentPatient(kPatientNumber, kPatientName, kRecordName));
    m_patient = m_fixture->context().GetCurrentPatient();
    CMedicalRecord *record = m_patient->GetCurrentRecord();
    record->SetDiagnosisField(kDiagnosisKey, QStringLiteral("轻度抑郁伴焦虑"));

    const QList<CNodeData *> items = IndexItems();
    for (CNodeData *item : items) {
        if (!item->GetName().startsWith(QStringLiteral("PHQ-9"))
            && !item->GetName().startsWith(QStringLiteral("GAD-7")))
            continue;
        std::unique_ptr<CScaleRootNode> scale(OpenIndexItemScale(item));
        QVERIFY(scale);
        record->AddScale(scale->GetId());
        const QList<CNodeData *> topics = CollectTopics(scale.get());
        for (int i = 0; i < topics.size(); ++i) {
            QList<CNodeData *> options;
            topics[i]->CollectByTag(options, QStringLiteral("option"));
            // Varies the answers from topic to topic: with four options, topics 0 to 3 take
            // options 0 to 3 and topic 4 takes option 0 again. A topic must have at least one
            // option, or the remainder divides by zero.
            CNodeData *chosen = options[i % options.size()];
            record->SetAnswer(topics[i]->GetId(), chosen->GetId());
            m_topicTexts << topics[i]->GetText();
            m_scoreTexts << chosen->GetAttribute(QStringLiteral("value"));
        }
        // The scale's name in the text lets the PDF check tell whose summary was printed.
        record->SetScaleResult(scale->GetId(), QStringLiteral("医生意见：%1").arg(item->GetName()));
        m_ticked << item;
    }
    QCOMPARE(m_ticked.size(), 2);
    QVERIFY(record->Save());
}

void TestReportPreview::cleanup()
{
    // Qt Test calls cleanup after a failed test too, so a frame left open by one test is not found
    // by the next.
    if (QWidget *frame = ShownPreviewFrame())
        frame->close();
    // A widget given to deleteLater goes only when its DeferredDelete event is delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CancelModalAnswers();
    // failuresOfTheServiceAreSaid leaves the program folder set to its own temporary one.
    SetAppDir(m_fixture->folder().path());
    m_fixture->messages().Clear();
}

void TestReportPreview::nothingTickedIsSaid()
{
    PreviewReport(nullptr, {}, m_patient);
    QCOMPARE(m_fixture->messages().Texts(), QStringList{QStringLiteral("请勾选需要打印的项目")});
    QCOMPARE(m_fixture->messages().requests[0].caption, QStringLiteral("操作提示"));
    QCOMPARE(m_fixture->messages().requests[0].icon, QMessageBox::Information);
    QVERIFY(!ShownPreviewFrame());
}

// The rows cover two stages: a library that is absent or lacks the export is reported as failed
// initialisation, one whose preview fails or throws as a preview that could not be started.
void TestReportPreview::failuresOfTheServiceAreSaid_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("message");
    QTest::newRow("no library") << QString() << QStringLiteral("打印组件初始化失败!");
    QTest::newRow("no export") << QStringLiteral(STANDIN_NOEXPORT) << QStringLiteral("打印组件初始化失败!");
    QTest::newRow("preview fails") << QStringLiteral(STANDIN_FAILS) << QStringLiteral("启动打印预览失败!");
    QTest::newRow("preview throws") << QStringLiteral(STANDIN_THROWS) << QStringLiteral("启动打印预览失败!");
}

void TestReportPreview::failuresOfTheServiceAreSaid()
{
    QFETCH(QString, library);
    QFETCH(QString, message);
    TempProgramFolder folder;
    // The test library is copied under the print library's own file name, so it takes that
    // library's place in this folder.
    if (!library.isEmpty())
        QVERIFY(QFile::copy(library, folder.filePath(QString::fromLatin1(kOstrelLibraryName))));
    SetAppDir(folder.path());

    PreviewReport(nullptr, m_ticked, m_patient);
    QCOMPARE(m_fixture->messages().Texts(), QStringList{message});
    QCOMPARE(m_fixture->messages().requests[0].caption, QStringLiteral("错误"));
    QCOMPARE(m_fixture->messages().requests[0].icon, QMessageBox::Critical);
    QVERIFY(!ShownPreviewFrame());
}

void TestReportPreview::previewShowsTheReportAndPrintsIt()
{
    PreviewReport(nullptr, m_ticked, m_patient);
    QVERIFY(m_fixture->messages().Texts().isEmpty());
    QWidget *frame = ShownPreviewFrame();
    QVERIFY(frame);
    // Read before printing, as the frame is gone once the print job was confirmed.
    const int pages = frame->findChild<QPrintPreviewWidget *>()->pageCount();
    QVERIFY(pages >= 1);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    PrintShownPreview(frame, pdf);
    QCOMPARE(PdfPageCount(pdf), pages);
    const QString text = PdfTextWithoutBlanks(pdf);
    QVERIFY2(text.contains(QStringLiteral("姓名：张三编号：2026121700001")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("PHQ-9患者健康问卷抑郁量表")));
    QVERIFY(text.contains(QStringLiteral("GAD-7广泛性焦虑障碍量表")));
    // The PDF text comes without blanks, so whitespace is taken out of each topic before the
    // search.
    for (const QString &topic : m_topicTexts)
        QVERIFY2(text.contains(QString(topic).remove(QRegularExpression(QStringLiteral("\\s")))), qPrintable(topic));
    QVERIFY(text.contains(QStringLiteral("医生意见：PHQ-9患者健康问卷抑郁量表")));
    QVERIFY(text.contains(QStringLiteral("☆初步诊断:轻度抑郁伴焦虑")));
    // With two pages in the preview, the PDF must contain 第1页-共2页.
    QVERIFY(text.contains(QStringLiteral("第1页-共%1页").arg(pages)));
    QVERIFY(text.contains(QStringLiteral("医生签名:")));
    // The preview ends once the print job was confirmed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!ShownPreviewFrame());
}

void TestReportPreview::reportOutlivesThePatientItWasMadeFrom()
{
    // Loads a second object for the patient that initTestCase saved, so it can be destroyed while
    // the fixture's own patient lives on.
    auto patient = std::make_unique<CPatientExData>();
    QVERIFY(patient->LoadPatient(kPatientNumber));
    QVERIFY(patient->LoadRecords());
    QVERIFY(patient->SetCurrentRecord(kRecordName, false, true));
    PreviewReport(nullptr, m_ticked, patient.get());
    QWidget *frame = ShownPreviewFrame();
    QVERIFY(frame);
    // Printing starts only after the patient is destroyed, so a pointer from the report into its
    // data would dangle by then.
    patient.reset();

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    PrintShownPreview(frame, pdf);
    const QString text = PdfTextWithoutBlanks(pdf);
    QVERIFY2(text.contains(QStringLiteral("姓名:张三编号:2026121700001")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("☆初步诊断:轻度抑郁伴焦虑")));
}

// Every DASS-21 topic at its highest option: the analysis part of the paper gives each subscale's
// total and severity and no percentage, which a clinician would read as how far along the scale
// the patient is.
void TestReportPreview::severestDassPrintsTotalsAndSeverityOnly()
{
    Ctable_patient row;
    row.PatientNumber = QStringLiteral("2026121700002");
    row.PatientName = QStringLiteral("李四");
    QVERIFY(m_fixture->context().AddPatient(row));
    // This patient is separate from the one initTestCase made current, so the report has to come
    // from the patient passed to PreviewReport.
    CPatientExData patient;
    QVERIFY(patient.LoadPatient(row.PatientNumber));
    QVERIFY(patient.SetCurrentRecord(kRecordName, true, true));
    CMedicalRecord *record = patient.GetCurrentRecord();
    CNodeData *item = IndexItemOf(kDass21);
    QVERIFY(item);
    std::unique_ptr<CScaleRootNode> scale(OpenIndexItemScale(item));
    QVERIFY(scale);
    record->AddScale(scale->GetId());
    for (CNodeData *topic : CollectTopics(scale.get())) {
        QList<CNodeData *> options;
        topic->CollectByTag(options, QStringLiteral("option"));
        // Takes the last option as the highest, which holds only while a topic lists its options
        // by rising score.
        record->SetAnswer(topic->GetId(), options.constLast()->GetId());
    }
    QVERIFY(record->Save());

    PreviewReport(nullptr, {item}, &patient);
    QWidget *frame = ShownPreviewFrame();
    QVERIFY(frame);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    PrintShownPreview(frame, pdf);
    const QString text = PdfTextWithoutBlanks(pdf);
    for (const QString &subscale : {QStringLiteral("抑郁"), QStringLiteral("焦虑"), QStringLiteral("压力")}) {
        // DASS-21 has seven topics per subscale, scored 0 to 3, and doubles the sum: 7 x 3 x 2 =
        // 42, the maximum and in the severest band.
        QVERIFY2(text.contains(subscale + QStringLiteral("得分:42")), qPrintable(text));
        QVERIFY2(text.contains(subscale + QStringLiteral(":极重度")), qPrintable(text));
    }
    // Searches the whole paper, so a percent sign outside the analysis part fails the test as
    // well.
    QVERIFY2(!text.contains(QLatin1Char('%')), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("平均得分")));
    QVERIFY(!text.contains(QStringLiteral("得分率")));
}

QTEST_MAIN(TestReportPreview)
#include "tst_core_reportpreview.moc"
