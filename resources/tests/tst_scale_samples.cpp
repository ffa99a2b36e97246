#include "scale_model/AnswerSheet.h"
#include "scale_model/ReportItems.h"
#include "scale_model/ScaleIndexNodes.h"
#include "scale_model/ScaleNodes.h"
#include "scale_model/files/ScaleFile.h"
#include "scale_model/files/ScaleIndexFile.h"
#include "scale_model/files/ScalePassPhrase.h"
#include "scale_model/files/ScaleText.h"

#include "tests/support/TempProgramFolder.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <memory>

class TestSampleScales : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void indexCataloguesTheScales();
    void fullSheets_data();
    void fullSheets();
    void summaryLines();
    void publishedCutOffs_data();
    void publishedCutOffs();
    void scaleToolScoresPublishedTotals();
    void buildKeepsAnExistingIndex();

private:
    std::unique_ptr<CScaleRootNode> Load(const QString &fileName);
    static bool Answer(const CScaleRootNode &scale, const QList<int> &choicesByItem, CAnswerSheet &sheet);
    static std::unique_ptr<CReportItem> Score(const CScaleRootNode &scale, const QList<int> &choicesByItem);

    TempProgramFolder m_folder;
};

static const QString kSampleFolder = QStringLiteral("所有量表/情绪评定/");

void TestSampleScales::initTestCase()
{
    qunsetenv(kScalePassPhraseVariable);
    QVERIFY(m_folder.copyFromBuild(QStringLiteral("所有量表")));
}

std::unique_ptr<CScaleRootNode> TestSampleScales::Load(const QString &fileName)
{
    auto root = std::make_unique<CScaleRootNode>();
    if (!LoadScaleFile(root.get(), m_folder.filePath(kSampleFolder + fileName)))
        return nullptr;
    return root;
}

// Answers every topic as the questionnaire is filled in: the topic named "n" (its item number)
// gets its option number choices[n - 1], counted from 0 (the first option, "none of the time").
bool TestSampleScales::Answer(const CScaleRootNode &scale, const QList<int> &choicesByItem, CAnswerSheet &sheet)
{
    sheet.SetAnswer(scale.GetId(), QStringLiteral("1"));
    QList<CNodeData *> topics;
    const_cast<CScaleRootNode &>(scale).CollectByTag(topics, QStringLiteral("topic"));
    if (topics.size() != choicesByItem.size())
        return false;
    for (CNodeData *node : topics) {
        auto *topic = static_cast<CTopicNode *>(node);
        const int choice = choicesByItem.value(topic->GetName().toInt() - 1, -1);
        if (choice < 0 || choice >= topic->GetOptionCount())
            return false;
        sheet.SetAnswer(topic->GetId(), topic->GetOption(choice)->GetId());
    }
    return true;
}

std::unique_ptr<CReportItem> TestSampleScales::Score(const CScaleRootNode &scale, const QList<int> &choicesByItem)
{
    CAnswerSheet sheet;
    if (!Answer(scale, choicesByItem, sheet))
        return nullptr;
    return std::unique_ptr<CReportItem>(scale.CreateReportItem(sheet));
}

void TestSampleScales::indexCataloguesTheScales()
{
    auto index = ReadScaleIndexFile(QStringLiteral(SAMPLE_INDEX_PATH));
    QVERIFY(index);
    QList<CNodeData *> items;
    index->CollectByTag(items, QStringLiteral("indexitem"));
    QCOMPARE(items.size(), 3);
    for (CNodeData *item : items) {
        const QString path = item->GetAttribute(QStringLiteral("path"));
        QVERIFY2(path.startsWith(QStringLiteral("所有量表\\情绪评定\\")), qPrintable(path));
        CScaleRootNode scale;
        QVERIFY2(LoadScaleFile(&scale, m_folder.path() + ToLocalPath(path)), qPrintable(path));
        QCOMPARE(item->GetId(), scale.GetId());
        QCOMPARE(item->GetName(), scale.GetName());
    }
}

void TestSampleScales::fullSheets_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("severity");

    QTest::newRow("PHQ-9 none") << "PHQ-9.scl" << QList<int>(9, 0) << "0" << QStringList{"无抑郁症状"};
    QTest::newRow("PHQ-9 mild") << "PHQ-9.scl" << QList<int>(9, 1) << "9" << QStringList{"轻度抑郁"};
    QTest::newRow("PHQ-9 moderate") << "PHQ-9.scl" << QList<int>{2, 2, 2, 1, 1, 1, 1, 0, 0} << "10"
                                    << QStringList{"中度抑郁"};
    QTest::newRow("PHQ-9 moderately severe")
        << "PHQ-9.scl" << QList<int>{3, 3, 2, 2, 2, 1, 1, 1, 0} << "15" << QStringList{"中重度抑郁"};
    QTest::newRow("PHQ-9 severe") << "PHQ-9.scl" << QList<int>(9, 3) << "27" << QStringList{"重度抑郁"};

    QTest::newRow("GAD-7 none") << "GAD-7.scl" << QList<int>{1, 1, 1, 1, 0, 0, 0} << "4" << QStringList{"无焦虑症状"};
    QTest::newRow("GAD-7 mild") << "GAD-7.scl" << QList<int>{1, 1, 1, 1, 1, 0, 0} << "5" << QStringList{"轻度焦虑"};
    QTest::newRow("GAD-7 moderate") << "GAD-7.scl" << QList<int>{2, 2, 2, 2, 1, 1, 0} << "10"
                                    << QStringList{"中度焦虑"};
    QTest::newRow("GAD-7 severe") << "GAD-7.scl" << QList<int>(7, 3) << "21" << QStringList{"重度焦虑"};

    // Depression items 3 5 10 13 16 17 21, anxiety 2 4 7 9 15 19 20, stress 1 6 8 11 12 14 18.
    // Answers summing to 7, 4 and 13 score 14, 8 and 26: moderate, mild and severe.
    QTest::newRow("DASS-21 mixed") << "DASS-21.scl"
                                   << QList<int>{2, 1, 1, 1, 1, 2, 1, 2, 1, 1, 2, 2, 1, 2, 0, 1, 1, 1, 0, 0, 1} << "48"
                                   << QStringList{"中度", "轻度", "重度"};
    QTest::newRow("DASS-21 normal") << "DASS-21.scl" << QList<int>(21, 0) << "0" << QStringList{"正常", "正常", "正常"};
    QTest::newRow("DASS-21 extremely severe")
        << "DASS-21.scl" << QList<int>(21, 3) << "126" << QStringList{"极重度", "极重度", "极重度"};
    // The highest even scores of the severe bands: depression 26, anxiety 18, stress 32.
    QTest::newRow("DASS-21 severe edges")
        << "DASS-21.scl" << QList<int>{3, 2, 2, 1, 2, 3, 1, 3, 1, 2, 3, 3, 2, 1, 2, 2, 2, 0, 1, 1, 1} << "76"
        << QStringList{"重度", "重度", "重度"};
}

void TestSampleScales::fullSheets()
{
    QFETCH(QString, file);
    QFETCH(QList<int>, choices);
    QFETCH(QString, total);
    QFETCH(QStringList, severity);

    auto scale = Load(file);
    QVERIFY(scale);
    auto report = Score(*scale, choices);
    QVERIFY(report);
    QCOMPARE(report->GetValue(kValueScore), total);
    QCOMPARE(report->GetValue(kValueTotal), total);
    QVERIFY(!report->GetValue(kValueAverage).isEmpty());
    QVERIFY(report->GetValue(kValueScoreRate).endsWith(QLatin1Char('%')));

    QStringList found;
    if (severity.size() == 1) {
        found << report->GetValue(kValueRangeText);
    } else {
        for (int i = 0; i < report->GetChildCount(); ++i)
            found << static_cast<CReportItem *>(report->GetChild(i))->GetValue(kValueRangeText);
    }
    QCOMPARE(found, severity);
}

void TestSampleScales::summaryLines()
{
    auto phq = Load(QStringLiteral("PHQ-9.scl"));
    QVERIFY(phq);
    auto report = Score(*phq, QList<int>(9, 1));
    QVERIFY(report);
    // The score rate divides by every option value below the scale (9 topics of 0+1+2+3).
    QCOMPARE(report->GetSummary(),
             QStringLiteral("PHQ-9 患者健康问卷抑郁量表 得分:9\n"
                            "PHQ-9 患者健康问卷抑郁量表 平均得分:1.0\n"
                            "PHQ-9 患者健康问卷抑郁量表 得分率:16.7%\n"
                            "PHQ-9 患者健康问卷抑郁量表:轻度抑郁\n"));

    auto dass = Load(QStringLiteral("DASS-21.scl"));
    QVERIFY(dass);
    report = Score(*dass, QList<int>(21, 3));
    QVERIFY(report);
    const QString summary = report->GetSummary();
    // The average is per topic on the published item scale (0 to 6); the rate divides by every
    // option value (7 topics of 0+2+4+6).
    for (const QString &line : {QStringLiteral("抑郁 得分:42\n"), QStringLiteral("焦虑 平均得分:6.0\n"),
                                QStringLiteral("压力 得分率:50.0%\n"), QStringLiteral("压力:极重度\n"),
                                QStringLiteral("DASS-21 抑郁-焦虑-压力量表 得分:126\n")})
        QVERIFY2(summary.contains(line), qPrintable(summary));
}

// A severity table as its publication gives it: the lowest score of each band with its label.
using SeverityBands = QList<QPair<int, QString>>;
Q_DECLARE_METATYPE(SeverityBands)

static QString BandOf(const SeverityBands &bands, int score)
{
    QString label;
    for (const auto &[lowest, text] : bands) {
        if (score >= lowest)
            label = text;
    }
    return label;
}

void TestSampleScales::publishedCutOffs_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("group"); // empty: the scale's root
    QTest::addColumn<QStringList>("values"); // the option values of every topic, in order
    QTest::addColumn<int>("maximum"); // highest published score
    QTest::addColumn<SeverityBands>("bands");

    const QStringList itemScale{"0", "1", "2", "3"};
    QTest::newRow("PHQ-9")
        << "PHQ-9.scl" << QString() << itemScale << 27
        << SeverityBands{{0, "无抑郁症状"}, {5, "轻度抑郁"}, {10, "中度抑郁"}, {15, "中重度抑郁"}, {20, "重度抑郁"}};
    QTest::newRow("GAD-7") << "GAD-7.scl" << QString() << itemScale << 21
                           << SeverityBands{{0, "无焦虑症状"}, {5, "轻度焦虑"}, {10, "中度焦虑"}, {15, "重度焦虑"}};
    // DASS-21 scores and cut-offs are published on the doubled item scores (the DASS-42 scale).
    const QStringList doubled{"0", "2", "4", "6"};
    QTest::newRow("DASS-21 depression") << "DASS-21.scl"
                                        << "抑郁" << doubled << 42
                                        << SeverityBands{
                                               {0, "正常"}, {10, "轻度"}, {14, "中度"}, {21, "重度"}, {28, "极重度"}};
    QTest::newRow("DASS-21 anxiety") << "DASS-21.scl"
                                     << "焦虑" << doubled << 42
                                     << SeverityBands{
                                            {0, "正常"}, {8, "轻度"}, {10, "中度"}, {15, "重度"}, {20, "极重度"}};
    QTest::newRow("DASS-21 stress") << "DASS-21.scl"
                                    << "压力" << doubled << 42
                                    << SeverityBands{
                                           {0, "正常"}, {15, "轻度"}, {19, "中度"}, {26, "重度"}, {34, "极重度"}};
}

// Every score from 0 to the published maximum, so every score the scale can give, falls in exactly
// the band its publication names.
void TestSampleScales::publishedCutOffs()
{
    QFETCH(QString, file);
    QFETCH(QString, group);
    QFETCH(QStringList, values);
    QFETCH(int, maximum);
    QFETCH(SeverityBands, bands);

    auto scale = Load(file);
    QVERIFY(scale);
    CGroupNode *scored = scale.get();
    if (!group.isEmpty()) {
        scored = nullptr;
        for (int i = 0; i < scale->GetChildCount(); ++i) {
            if (scale->GetChild(i)->GetName() == group)
                scored = dynamic_cast<CGroupNode *>(scale->GetChild(i));
        }
        QVERIFY2(scored, qPrintable(group));
    }

    // Every topic's options are worth the published item scores, and the highest sum is the
    // published maximum.
    int highest = 0;
    QList<CNodeData *> topics;
    scored->CollectByTag(topics, QStringLiteral("topic"));
    for (CNodeData *node : topics) {
        auto *topic = static_cast<CTopicNode *>(node);
        QStringList found;
        for (int i = 0; i < topic->GetOptionCount(); ++i)
            found << topic->GetOption(i)->GetAttribute(QStringLiteral("value"));
        QCOMPARE(found, values);
        highest += values.constLast().toInt();
    }
    QCOMPARE(highest, maximum);

    for (int score = 0; score <= maximum; ++score) {
        const CRangeNode *range = scored->FindRange(QString::number(score));
        QVERIFY2(range, qPrintable(QStringLiteral("no range for %1").arg(score)));
        QCOMPARE(range->GetDescription(), BandOf(bands, score));
    }
    QVERIFY(!scored->FindRange(QString::number(maximum + 1)));
}

// The scale tool scores a whole DASS-21 answer sheet to the published subscale scores.
void TestSampleScales::scaleToolScoresPublishedTotals()
{
    auto scale = Load(QStringLiteral("DASS-21.scl"));
    QVERIFY(scale);
    CAnswerSheet sheet;
    QVERIFY(Answer(*scale, {2, 1, 1, 1, 1, 2, 1, 2, 1, 1, 2, 2, 1, 2, 0, 1, 1, 1, 0, 0, 1}, sheet));
    QVERIFY(m_folder.writeFile(QStringLiteral("answers.xml"), sheet.ToXml().toUtf8()));

    QProcess tool;
    tool.start(QStringLiteral(SCALETOOL_PATH),
               {QStringLiteral("score"), m_folder.filePath(kSampleFolder + QStringLiteral("DASS-21.scl")),
                m_folder.filePath(QStringLiteral("answers.xml"))});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line :
         {QStringLiteral("DASS-21 抑郁-焦虑-压力量表: score 48, total 48, average 16.0, rate 19.0%"),
          QStringLiteral("  抑郁: score 14, range 中度, total 14, average 2.0, rate 16.7%"),
          QStringLiteral("  焦虑: score 8, range 轻度, total 8, average 1.1, rate 9.5%"),
          QStringLiteral("  压力: score 26, range 重度, total 26, average 3.7, rate 31.0%")})
        QVERIFY2(lines.contains(line), qPrintable(lines.join(QLatin1Char('\n'))));
}

// The build puts its index.xml into the program folder only when the folder has none.
void TestSampleScales::buildKeepsAnExistingIndex()
{
    TempProgramFolder folder;
    const QString script = TempProgramFolder::sourceDir() + QStringLiteral("resources/CopyIfMissing.cmake");
    const QString source = folder.filePath(QStringLiteral("built/index.xml"));
    const QString target = folder.filePath(QStringLiteral("program/index.xml"));
    const auto copyIfMissing = [&] {
        return QProcess::execute(
            QStringLiteral(CMAKE_COMMAND_PATH),
            {QStringLiteral("-DSOURCE=") + source, QStringLiteral("-DTARGET=") + target, QStringLiteral("-P"), script});
    };
    const auto contents = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    QVERIFY(folder.writeFile(QStringLiteral("built/index.xml"), "<indexroot name=\"built\"/>"));
    QCOMPARE(copyIfMissing(), 0);
    QCOMPARE(contents(target), QByteArray("<indexroot name=\"built\"/>"));

    QVERIFY(folder.writeFile(QStringLiteral("program/index.xml"), "<indexroot name=\"mine\"/>"));
    QVERIFY(folder.writeFile(QStringLiteral("built/index.xml"), "<indexroot name=\"rebuilt\"/>"));
    QCOMPARE(copyIfMissing(), 0);
    QCOMPARE(contents(target), QByteArray("<indexroot name=\"mine\"/>"));
}

QTEST_GUILESS_MAIN(TestSampleScales)
#include "tst_scale_samples.moc"
