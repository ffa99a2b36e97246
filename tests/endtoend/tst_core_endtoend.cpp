// The assessment module in the shell, end to end: the real Brevlon with the real comment/libCore.so
// on a program folder of its own, driven from inside by the preloaded driver (ShellDriver.cpp).
// A patient and a record with PHQ-9 and GAD-7 are made through the data layer; Brevlon answers
// every topic by mouse and keyboard and ends; the answers are in the database and score as
// published; a second Brevlon shows every answer and every finish state again. A third Brevlon
// prints the record's report from the record query of the ribbon.

#include "core_module/data/DataContext.h"
#include "core_module/data/MedicalRecord.h"
#include "core_module/data/PatientExData.h"
#include "core_module/data/tests/CoreFixture.h"
#include "core_module/views/tests/ViewsFixture.h"
#include "scale_model/NodeData.h"
#include "scale_model/ReportItems.h"
#include "scale_model/ScaleIndexNodes.h"
#include "scale_model/ScaleNodes.h"
#include "tests/support/PdfFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace core;

namespace {

const QString kPatient = QStringLiteral("20261217000001");
const QString kRecord = QStringLiteral("初诊评测");
// Options chosen per topic; "k" from the keyboard.
const QString kPhq9 = QStringLiteral("0,1,2,3,0,1,2,3,1");
const QString kGad7 = QStringLiteral("0k,1k,2,3k,1,0k,2k");

QList<int> Positions(const QString &choices)
{
    QList<int> positions;
    for (QString choice : choices.split(u',')) {
        choice.remove(u'k');
        positions << choice.toInt();
    }
    return positions;
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private:
    CoreProgramFolder m_folder{true};

    // Runs Brevlon of the program folder with the driver in a phase; returns the driver's lines.
    QStringList RunBrevlon(const QString &phase)
    {
        const QString out = m_folder.folder().filePath(QStringLiteral("driver-%1.txt").arg(phase));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SHELL_DRIVER));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.folder().filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.folder().filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("E2E_OUT"), out);
        environment.insert(QStringLiteral("E2E_PHASE"), phase);
        environment.insert(QStringLiteral("E2E_PATIENT"), kPatient);
        environment.insert(QStringLiteral("E2E_RECORD"), kRecord);
        environment.insert(QStringLiteral("E2E_ANSWERS"), QStringLiteral("PHQ-9=%1;GAD-7=%2").arg(kPhq9, kGad7));
        environment.insert(QStringLiteral("E2E_PDF"), ReportPdf());
        QProcess brevlon;
        brevlon.setProcessEnvironment(environment);
        brevlon.setWorkingDirectory(QDir::rootPath());
        brevlon.setProcessChannelMode(QProcess::ForwardedChannels);
        brevlon.start(m_folder.folder().filePath(QStringLiteral("Brevlon")), {});
        if (!brevlon.waitForFinished(120000)) {
            brevlon.kill();
            brevlon.waitForFinished();
            return {QStringLiteral("error Brevlon did not end")};
        }
        QFile file(out);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {QStringLiteral("error no output")};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        if (brevlon.exitStatus() != QProcess::NormalExit || brevlon.exitCode() != 0)
            lines << QStringLiteral("error exit %1").arg(brevlon.exitCode());
        return lines;
    }

    QString ReportPdf() { return m_folder.folder().filePath(QStringLiteral("report.pdf")); }

    static QStringList Matching(const QStringList &lines, const QString &prefix)
    {
        return lines.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(prefix)));
    }

    // The finish states of the two scales and the tree's root as the driver reported them.
    static QString ScaleStates(const QStringList &lines, const QString &when)
    {
        QStringList states;
        for (const QString &line : Matching(lines, QStringLiteral("tree %1 ").arg(when))) {
            const QString name = line.section(u' ', 2, -2);
            if (name.startsWith(QLatin1String("PHQ-9")) || name.startsWith(QLatin1String("GAD-7")))
                states << name.left(5) + u'=' + line.section(u' ', -1);
            else if (name == QStringLiteral("病人使用的量表"))
                states << name + u'=' + line.section(u' ', -1);
        }
        return states.join(u' ');
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        TempProgramFolder &folder = m_folder.folder();
        for (const char *file : {"Brevlon", "libHalvik.so", "libMorvel.so", "libOstrel.so", "libsuite_msgbox.so",
                                 "comment", "appResource"})
            QVERIFY2(folder.copyFromBuild(QLatin1String(file)), file);
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("config"))));
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("runtime"))));
        QFile::setPermissions(folder.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("comment/libCore.so"))));

        // The patient and the record, through the data layer; then nobody is current here.
        QVERIFY(m_folder.connect());
        CDataContext &context = GetDataContext();
        Ctable_patient row;
        row.PatientNumber = kPatient;
        row.PatientName = QStringLiteral("王五");
        row.sex = 2;
        QVERIFY(context.AddPatient(row));
        QVERIFY(context.SetCurrentPatient(kPatient));
        QVERIFY(context.GetCurrentPatient()->SetCurrentRecord(kRecord, true, false));
        CMedicalRecord *record = context.GetCurrentPatient()->GetCurrentRecord();
        QVERIFY(ViewsFixture::FindIndexItem(QStringLiteral("PHQ-9"))
                && ViewsFixture::FindIndexItem(QStringLiteral("GAD-7")));
        record->AddScale(ViewsFixture::FindIndexItem(QStringLiteral("PHQ-9"))->GetId());
        record->AddScale(ViewsFixture::FindIndexItem(QStringLiteral("GAD-7"))->GetId());
        QVERIFY(record->Save());
        QVERIFY(context.SetCurrentPatient(QString()));
    }

    void answerEveryTopicThenFindEveryAnswerAfterARestart()
    {
        const QStringList answered = RunBrevlon(QStringLiteral("answer"));
        QCOMPARE(Matching(answered, QStringLiteral("error")), QStringList());
        QCOMPARE(Matching(answered, QStringLiteral("title ")), QStringList{QStringLiteral("title 岚禾泽医疗-澄衡-")});
        QVERIFY(answered.contains(QStringLiteral("record shown")));
        QCOMPARE(ScaleStates(answered, QStringLiteral("before")), QStringLiteral("病人使用的量表=1 GAD-7=1 PHQ-9=1"));
        QCOMPARE(Matching(answered, QStringLiteral("answered ")).size(), 9 + 7);
        QCOMPARE(ScaleStates(answered, QStringLiteral("after")), QStringLiteral("病人使用的量表=3 GAD-7=3 PHQ-9=3"));
        // The module's message box came through the one hook.
        QCOMPARE(Matching(answered, QStringLiteral("box ")), QStringList{QStringLiteral("box 操作失败|找不到编辑器")});

        // Stored: every topic's option, each scale's mark, and PHQ-9 scores as published.
        CPatientExData patient;
        QVERIFY(LoadPatientWithRecords(kPatient, &patient));
        QVERIFY(patient.SetCurrentRecord(kRecord, false, true));
        const CMedicalRecord *record = patient.GetCurrentRecord();
        for (const auto &[prefix, choices, total, range] :
             {std::tuple{QStringLiteral("PHQ-9"), kPhq9, QStringLiteral("13"), QStringLiteral("中度抑郁")},
              std::tuple{QStringLiteral("GAD-7"), kGad7, QStringLiteral("9"), QStringLiteral("轻度焦虑")}}) {
            const CNodeData *item = ViewsFixture::FindIndexItem(prefix);
            QCOMPARE(record->GetAnswer(item->GetId()), QStringLiteral("1"));
            std::unique_ptr<CScaleRootNode> scale(OpenIndexItemScale(item));
            QVERIFY(scale);
            const QList<CNodeData *> topics = CollectTopics(scale.get());
            const QList<int> positions = Positions(choices);
            QCOMPARE(topics.size(), positions.size());
            for (int i = 0; i < topics.size(); ++i) {
                const auto *topic = static_cast<const CTopicNode *>(topics[i]);
                QCOMPARE(record->GetAnswer(topic->GetId()), topic->GetOption(positions[i])->GetId());
            }
            std::unique_ptr<CReportItem> report(record->CreateReportItem(scale.get()));
            QVERIFY(report);
            QCOMPARE(report->GetValue(kValueScore), total);
            QCOMPARE(report->GetValue(kValueRangeText), range);
        }

        // A new Brevlon shows the record as it was left.
        const QStringList checked = RunBrevlon(QStringLiteral("check"));
        QCOMPARE(Matching(checked, QStringLiteral("error")), QStringList());
        QCOMPARE(ScaleStates(checked, QStringLiteral("before")), QStringLiteral("病人使用的量表=3 GAD-7=3 PHQ-9=3"));
        QStringList expected;
        for (const auto &[prefix, choices] :
             {std::pair{QStringLiteral("PHQ-9"), kPhq9}, std::pair{QStringLiteral("GAD-7"), kGad7}}) {
            const QList<int> positions = Positions(choices);
            for (int i = 0; i < positions.size(); ++i)
                expected << QStringLiteral("checked %1 %2 %3").arg(prefix).arg(i + 1).arg(positions[i]);
        }
        QCOMPARE(Matching(checked, QStringLiteral("checked ")), expected);
    }

    // The report of the record through the shell: "病历查询" on the ribbon reaches the module's
    // record query, where the record is viewed, its scales ticked, previewed and printed to PDF.
    void printTheReportFromTheRecordQuery()
    {
        // The answers the test above gives through the windows, stored here through the data layer.
        CPatientExData patient;
        QVERIFY(LoadPatientWithRecords(kPatient, &patient));
        QVERIFY(patient.SetCurrentRecord(kRecord, false, true));
        CMedicalRecord *record = patient.GetCurrentRecord();
        QStringList topicTexts;
        for (const auto &[prefix, choices] :
             {std::pair{QStringLiteral("PHQ-9"), kPhq9}, std::pair{QStringLiteral("GAD-7"), kGad7}}) {
            const CNodeData *item = ViewsFixture::FindIndexItem(prefix);
            std::unique_ptr<CScaleRootNode> scale(OpenIndexItemScale(item));
            QVERIFY(scale);
            const QList<CNodeData *> topics = CollectTopics(scale.get());
            const QList<int> positions = Positions(choices);
            for (int i = 0; i < topics.size(); ++i) {
                const auto *topic = static_cast<const CTopicNode *>(topics[i]);
                record->SetAnswer(topic->GetId(), topic->GetOption(positions[i])->GetId());
                topicTexts << topic->GetText().remove(QRegularExpression(QStringLiteral("\\s")));
            }
            record->SetAnswer(item->GetId(), QStringLiteral("1"));
        }
        QVERIFY(record->Save());

        const QStringList printed = RunBrevlon(QStringLiteral("print"));
        QCOMPARE(Matching(printed, QStringLiteral("error")), QStringList());
        QCOMPARE(Matching(printed, QStringLiteral("box ")), QStringList());
        QCOMPARE(Matching(printed, QStringLiteral("dialog ")),
                 (QStringList{QStringLiteral("dialog 病历查询"), QStringLiteral("dialog 查看结果")}));
        const QStringList pages = Matching(printed, QStringLiteral("preview pages "));
        QCOMPARE(pages.size(), 1);
        const int pageCount = pages.first().section(u' ', -1).toInt();
        QVERIFY(pageCount >= 1);
        // The preview ends once the print job is confirmed.
        QVERIFY(printed.contains(QStringLiteral("preview closed")));

        QCOMPARE(PdfPageCount(ReportPdf()), pageCount);
        const QString text = PdfTextWithoutBlanks(ReportPdf());
        QVERIFY2(text.contains(QStringLiteral("姓名：王五编号：%1").arg(kPatient)), qPrintable(text));
        for (const QString &topic : std::as_const(topicTexts))
            QVERIFY2(text.contains(topic), qPrintable(topic));
        for (const auto &[prefix, total] :
             {std::pair{QStringLiteral("PHQ-9"), 13}, std::pair{QStringLiteral("GAD-7"), 9}}) {
            const QString name = ViewsFixture::FindIndexItem(prefix)->GetName().remove(u' ');
            QVERIFY2(text.contains(QStringLiteral("%1得分:%2").arg(name).arg(total)), qPrintable(name));
        }
        QVERIFY(text.contains(QStringLiteral("第1页-共%1页").arg(pageCount)));
    }
};

QTEST_MAIN(TestEndToEnd)

#include "tst_core_endtoend.moc"
