// The assessment module in the shell, end to end: the real Brevlon with the real comment/libCore.so
// on a program folder of its own, driven from inside by the preloaded driver (ShellDriver.cpp).
// A patient and a record with PHQ-9 and GAD-7 are made through the data layer; Brevlon answers
// every topic by mouse and keyboard and ends; the answers are in the database and score as
// published; a second Brevlon shows every answer and every finish state again. A third Brevlon
// prints the record's report from the record query of the ribbon.
// The analysis across a restart: Brevlon answers a record's scales, analyses the record through
// the ribbon (every topic's score and chosen option, each scale's summary as the doctor's first
// text), enters the doctor's texts and the record's fields and submits; the texts are stored as
// typed, and a second Brevlon shows them all again, read-only, through the record query's "查看".

#include "core_module/data/DataContext.h"
#include "core_module/data/MedicalRecord.h"
#include "core_module/data/PatientExData.h"
#include "core_module/data/tests/CoreFixture.h"
#include "core_module/data/tests/IndexItems.h"
#include "scale_model/include/NodeData.h"
#include "scale_model/include/ReportItems.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScaleNodes.h"
#include "tests/endtoend/DriverSupport.h"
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

// A field of the analysis's record page: its object name, the start of the texts entered in it
// (so that no two fields hold the same text), whether it holds one line, and its stored text.
struct RecordField
{
    QString key;
    QString tag;
    bool singleLine;
    QString (*stored)(const CMedicalRecord &);
};

const QList<RecordField> kRecordFields{
    {QStringLiteral("IDC_RECORD_NAME"), QStringLiteral("评测"), true,
     [](const CMedicalRecord &r) { return r.RecordName; }},
    {QStringLiteral("IDC_DEPARTMENT"), QStringLiteral("科室"), true,
     [](const CMedicalRecord &r) { return r.Department; }},
    {QStringLiteral("IDC_DOCTOR"), QStringLiteral("医生"), true, [](const CMedicalRecord &r) { return r.Doctor; }},
    {QStringLiteral("IDC_DIAGNOSIS"), QStringLiteral("诊断"), false,
     [](const CMedicalRecord &r) { return r.GetDiagnosis(); }},
    {QStringLiteral("IDC_PROBLEM"), QStringLiteral("问题"), false,
     [](const CMedicalRecord &r) { return r.GetProblem(); }},
    {QStringLiteral("IDC_ASSESSMENT_TARGET"), QStringLiteral("目标"), false,
     [](const CMedicalRecord &r) { return r.GetAssessmentTarget(); }},
    {QStringLiteral("IDC_DOCTOR_ADVICE"), QStringLiteral("建议"), false,
     [](const CMedicalRecord &r) { return r.GetDoctorAdvice(); }},
};

// The record's scales with their totals and range texts as published for kPhq9 and kGad7.
const QList<std::tuple<QString, QString, QString, QString>> kScales{
    {QStringLiteral("PHQ-9"), kPhq9, QStringLiteral("13"), QStringLiteral("中度抑郁")},
    {QStringLiteral("GAD-7"), kGad7, QStringLiteral("9"), QStringLiteral("轻度焦虑")}};

// The text repeated up to exactly that many characters.
QString Filled(const QString &text, int length)
{
    QString filled;
    while (filled.size() < length)
        filled += text;
    return filled.left(length);
}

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
    int m_analysedPatients = 0;

    // Runs Brevlon of the program folder with the driver in a phase on a patient's record (the
    // texts of texts to be entered); returns the driver's lines.
    QStringList RunBrevlon(const QString &phase, const QString &patient = kPatient, const QString &recordName = kRecord,
                           const QMap<QString, QString> &texts = {})
    {
        const QString textsFile = m_folder.folder().filePath(QStringLiteral("texts-%1.txt").arg(phase));
        QFile textsOut(textsFile);
        if (!textsOut.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return {QStringLiteral("error cannot write the texts")};
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            textsOut.write((it.key() + u' ' + e2e::Encode(it.value()) + u'\n').toUtf8());
        textsOut.close();
        const QString out = m_folder.folder().filePath(QStringLiteral("driver-%1.txt").arg(phase));
        QFile::remove(out);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SHELL_DRIVER));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.folder().filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.folder().filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("E2E_OUT"), out);
        environment.insert(QStringLiteral("E2E_PHASE"), phase);
        environment.insert(QStringLiteral("E2E_PATIENT"), patient);
        environment.insert(QStringLiteral("E2E_RECORD"), recordName);
        environment.insert(QStringLiteral("E2E_TEXTS"), textsFile);
        environment.insert(QStringLiteral("E2E_ANSWERS"), QStringLiteral("PHQ-9=%1;GAD-7=%2").arg(kPhq9, kGad7));
        environment.insert(QStringLiteral("E2E_PDF"), ReportPdf());
        // Under the address sanitizer the leak check at Brevlon's exit stops every thread, the
        // browser engine's among them, which is not built for it: its tracer then fails now and
        // again. This process keeps the leak check; Brevlon's run is checked for everything else.
        const QString sanitizerOptions = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           sanitizerOptions.isEmpty() ? QStringLiteral("detect_leaks=0")
                                                      : sanitizerOptions + QStringLiteral(":detect_leaks=0"));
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
        QFile::remove(textsFile);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {QStringLiteral("error no output")};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        if (brevlon.exitStatus() != QProcess::NormalExit || brevlon.exitCode() != 0)
            lines << QStringLiteral("error exit %1").arg(brevlon.exitCode());
        // Released at exit, the module's library was unloaded too: nothing of its code may be
        // left for the application's teardown to call.
        if (!lines.contains(QStringLiteral("core unloaded")))
            lines << QStringLiteral("error the module's library stayed loaded");
        return lines;
    }

    // A patient of that number whose record kRecord holds PHQ-9 and GAD-7, made through the data
    // layer; then nobody is current here.
    static bool MakeRecord(const QString &number)
    {
        CDataContext &context = GetDataContext();
        Ctable_patient row;
        row.PatientNumber = number;
        row.PatientName = QStringLiteral("王五");
        row.sex = 2;
        if (!context.AddPatient(row) || !context.SetCurrentPatient(number)
            || !context.GetCurrentPatient()->SetCurrentRecord(kRecord, true, false))
            return false;
        CMedicalRecord *record = context.GetCurrentPatient()->GetCurrentRecord();
        for (const auto &[prefix, choices, total, range] : kScales) {
            const CNodeData *item = IndexItemNamed(prefix);
            if (!item)
                return false;
            record->AddScale(item->GetId());
        }
        return record->Save() && context.SetCurrentPatient(QString());
    }

    // The text that the driver reported for a key, with its state ("editable" or "readonly").
    static std::pair<QString, QString> Shown(const QStringList &lines, const QString &key)
    {
        const QStringList found = Matching(lines, QStringLiteral("text %1 ").arg(key));
        if (found.size() != 1)
            return {QStringLiteral("<reported %1 times>").arg(found.size()), QString()};
        return {e2e::Decode(found.first().section(u' ', 2, 2)), found.first().section(u' ', 3, 3)};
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
                                 "libCoreWeb.so", "comment", "appResource"})
            QVERIFY2(folder.copyFromBuild(QLatin1String(file)), file);
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("config"))));
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("runtime"))));
        QFile::setPermissions(folder.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("comment/libCore.so"))));

        QVERIFY(m_folder.connect());
        QVERIFY(MakeRecord(kPatient));
    }

    // Ended before any timer of the module could fire, the shell releases the module and unloads
    // its library: the application's teardown finds no timer, queued call or event filter left
    // behind by the module, and the process ends as it should.
    void endedAtOnceLeavesNothingOfTheModuleBehind()
    {
        const QStringList ended = RunBrevlon(QStringLiteral("quit"));
        QCOMPARE(Matching(ended, QStringLiteral("error")), QStringList());
        QCOMPARE(Matching(ended, QStringLiteral("quit")), QStringList{QStringLiteral("quit")});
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
        for (const auto &[prefix, choices, total, range] : kScales) {
            const CNodeData *item = IndexItemNamed(prefix);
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
        for (const auto &[prefix, choices, total, range] : kScales) {
            const CNodeData *item = IndexItemNamed(prefix);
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
        for (const auto &[prefix, choices, total, range] : kScales) {
            const QString name = IndexItemNamed(prefix)->GetName().remove(u' ');
            QVERIFY2(text.contains(QStringLiteral("%1得分:%2").arg(name).arg(total)), qPrintable(name));
        }
        QVERIFY(text.contains(QStringLiteral("第1页-共%1页").arg(pageCount)));
    }

    // Every text of the record, in a field of the record page or a scale's doctor's text, comes
    // back exactly as typed after the submit and a restart. The names are single lines of at most
    // kMaxRecordNameLength characters (the longest row here has all three at that length); the
    // other texts are stored in the record's long-binary DiagnosisInfo.
    void analyseThenViewTheResultsAfterARestart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length"); // of every multi-line text; 0: the text as it stands
        QTest::newRow("Chinese") << QStringLiteral("王小明")
                                 << QStringLiteral("患者近两周情绪低落，兴趣减退；睡眠差。𪚥") << 0;
        QTest::newRow("quotes") << QStringLiteral("王'小\"明") << QStringLiteral("他说：\"不想动。\" 'it''s' \"\"")
                                << 0;
        QTest::newRow("line breaks") << QStringLiteral("多行") << QStringLiteral("第一行\n第二行\n\n第四行\n") << 0;
        QTest::newRow("XML specials") << QStringLiteral("<王&小>明 &amp; &#10;")
                                      << QStringLiteral("a < b && c > d; \"&amp;\" <!-- x --> ]]> </DiagnosisInfo>")
                                      << 0;
        // The names fill a field to its limit after their tag of two characters.
        QTest::newRow("10,000 characters") << Filled(QStringLiteral("长名称"), int(kMaxRecordNameLength) - 2)
                                           << QStringLiteral("很长的文本，第一段。\n") << 10000;
    }

    void analyseThenViewTheResultsAfterARestart()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, length);
        const QString number = QStringLiteral("202612170001%1").arg(++m_analysedPatients, 2, 10, QLatin1Char('0'));
        QVERIFY(MakeRecord(number));
        const auto multiLine = [&](const QString &tag) { return length ? Filled(tag + text, length) : tag + text; };
        QMap<QString, QString> texts;
        for (const RecordField &field : kRecordFields)
            texts.insert(field.key, field.singleLine ? field.tag + name : multiLine(field.tag));
        for (const auto &[scale, choices, total, range] : kScales)
            texts.insert(e2e::ScaleKey(scale), multiLine(scale));
        const QString newName = texts.value(QStringLiteral("IDC_RECORD_NAME"));

        const QStringList analysed = RunBrevlon(QStringLiteral("analyse"), number, kRecord, texts);
        QCOMPARE(Matching(analysed, QStringLiteral("error")), QStringList());
        QCOMPARE(Matching(analysed, QStringLiteral("answered ")).size(), 9 + 7);
        QCOMPARE(Matching(analysed, QStringLiteral("dialog ")), QStringList{QStringLiteral("dialog 分析总结")});
        QCOMPARE(Matching(analysed, QStringLiteral("box ")),
                 (QStringList{QStringLiteral("box 操作确认|要提交分析结果点击是,否则点取消.提交后不可更改"),
                              QStringLiteral("box 操作提示|提交成功.")}));
        QCOMPARE(Matching(analysed, QStringLiteral("analysis ")), QStringList{QStringLiteral("analysis closed")});
        // The record page showed the record as it was made: its name and nothing else.
        for (const RecordField &field : kRecordFields)
            QCOMPARE(Shown(analysed, field.key),
                     std::pair(field.key == QLatin1String("IDC_RECORD_NAME") ? kRecord : QString(),
                               QStringLiteral("editable")));

        // Stored as typed, under the new name alone.
        CPatientExData patient;
        QVERIFY(LoadPatientWithRecords(number, &patient));
        QStringList names;
        patient.GetRecordNames(names);
        QCOMPARE(names, QStringList{newName});
        QVERIFY(patient.SetCurrentRecord(newName, false, true));
        const CMedicalRecord *record = patient.GetCurrentRecord();
        for (const RecordField &field : kRecordFields)
            QCOMPARE(field.stored(*record), texts.value(field.key));

        // The scales page listed every topic with its number, score, text and chosen option, and
        // gave each scale its summary, evaluated on the answers, as the doctor's first text.
        QStringList rows;
        for (const auto &[scale, choices, total, range] : kScales) {
            const CNodeData *item = IndexItemNamed(scale);
            QCOMPARE(record->GetScaleResult(item->GetId()), texts.value(e2e::ScaleKey(scale)));
            std::unique_ptr<CScaleRootNode> root(OpenIndexItemScale(item));
            QVERIFY(root);
            const QList<CNodeData *> topics = CollectTopics(root.get());
            const QList<int> positions = Positions(choices);
            for (int i = 0; i < topics.size(); ++i) {
                const auto *option = static_cast<const COptionNode *>(
                    static_cast<const CTopicNode *>(topics[i])->GetOption(positions[i]));
                rows << QStringLiteral("row %1 %2 %2|%3|%4|%5")
                            .arg(scale)
                            .arg(i + 1)
                            .arg(option->GetValueSum())
                            .arg(topics[i]->GetText(), option->GetText());
            }
            std::unique_ptr<CReportItem> report(record->CreateReportItem(root.get()));
            QVERIFY(report);
            const QString summary = report->GetSummary();
            QVERIFY2(summary.contains(QStringLiteral("得分:") + total) && summary.contains(range), qPrintable(summary));
            QCOMPARE(Shown(analysed, e2e::ScaleKey(scale)),
                     std::pair(QString(summary).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                               QStringLiteral("editable")));
        }
        QCOMPARE(Matching(analysed, QStringLiteral("row ")), rows);

        // A new Brevlon: the record query's "查看" shows it all again, read-only.
        const QStringList viewed = RunBrevlon(QStringLiteral("view"), number, newName);
        QCOMPARE(Matching(viewed, QStringLiteral("error")), QStringList());
        QCOMPARE(Matching(viewed, QStringLiteral("dialog ")),
                 (QStringList{QStringLiteral("dialog 病历查询"), QStringLiteral("dialog 查看结果")}));
        QCOMPARE(Matching(viewed, QStringLiteral("submit ")), QStringList{QStringLiteral("submit hidden")});
        QCOMPARE(Matching(viewed, QStringLiteral("row ")), rows);
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QCOMPARE(Shown(viewed, it.key()), std::pair(it.value(), QStringLiteral("readonly")));
        QCOMPARE(Matching(viewed, QStringLiteral("box ")), QStringList());
        QCOMPARE(Matching(viewed, QStringLiteral("analysis ")), QStringList{QStringLiteral("analysis closed")});
    }
};

QTEST_MAIN(TestEndToEnd)

#include "tst_core_endtoend.moc"
