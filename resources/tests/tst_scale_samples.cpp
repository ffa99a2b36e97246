/*
 * Checks the shipped sample scales against their published scoring. Scales are loaded from a copy
 * of the built folder, answered through Answer and scored either in process by Score or by running
 * the scale tool on a saved answer sheet. Full sheets test sums and severities, while the cut-off
 * test walks through every score of a severity table without any answers. The last test is
 * separate and runs the build's copy script in a folder of its own.
 */
#include "scale_model/include/AnswerSheet.h"
#include "scale_model/include/ReportItems.h"
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScaleIndexFile.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScaleNodes.h"
#include "scale_model/include/ScalePassPhrase.h"
#include "scale_model/include/ScaleText.h"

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
    void summaryLines_data();
    void summaryLines();
    void publishedCutOffs_data();
    void publishedCutOffs();
    void scaleToolScoresPublishedTotals();
    void buildKeepsAnExistingIndex();

private:
    std::unique_ptr<CScaleRootNode> Load(const QString &fileName);
    static bool Answer(const CScaleRootNode &scale, const QList<int> &choicesByItem, CAnswerSheet &sheet);
    static std::unique_ptr<CReportItem> Score(const CScaleRootNode &scale, const QList<int> &choicesByItem);

    // One copy of the scales serves all tests. The tests that run the scale tool also write their
    // answers.xml here, each replacing the one before.
    TempProgramFolder m_folder;
};

static const QString kSampleFolder = QStringLiteral("所有量表/情绪评定/");

void TestSampleScales::initTestCase()
{
    // A pass phrase set in the tester's environment must not influence the results, neither here
    // nor in the scale tool, which inherits this environment.
    qunsetenv(kScalePassPhraseVariable);
    // If the copy fails, Qt Test skips all the test functions, so none of them has to check for
    // the folder again.
    QVERIFY(m_folder.copyFromBuild(QStringLiteral("所有量表")));
}

std::unique_ptr<CScaleRootNode> TestSampleScales::Load(const QString &fileName)
{
    auto root = std::make_unique<CScaleRootNode>();
    // A file that cannot be loaded gives null, which callers check before they use the scale.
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
    // The collected nodes are mutable, hence the cast; Answer only reads them.
    const_cast<CScaleRootNode &>(scale).CollectByTag(topics, QStringLiteral("topic"));
    // A list of the wrong length is refused, so a scale that has lost or gained an item fails
    // instead of being scored in part.
    if (topics.size() != choicesByItem.size())
        return false;
    for (CNodeData *node : topics) {
        auto *topic = static_cast<CTopicNode *>(node);
        // An item number outside the list, or a name that is not a number (toInt gives 0, so the
        // index is -1), yields -1 and is refused below.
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
    // CreateReportItem hands over a new object that the caller now owns. The sheet is local and
    // gone by the time the report is read.
    return std::unique_ptr<CReportItem>(scale.CreateReportItem(sheet));
}

void TestSampleScales::indexCataloguesTheScales()
{
    // This reads the index the build produced, by its compiled-in path, not one from the copied
    // folder.
    auto index = ReadScaleIndexFile(QStringLiteral(SAMPLE_INDEX_PATH));
    QVERIFY(index);
    QList<CNodeData *> items;
    index->CollectByTag(items, QStringLiteral("indexitem"));
    QCOMPARE(items.size(), 3);
    for (CNodeData *item : items) {
        const QString path = item->GetAttribute(QStringLiteral("path"));
        QVERIFY2(path.startsWith(QStringLiteral("所有量表\\情绪评定\\")), qPrintable(path));
        CScaleRootNode scale;
        // The index stores paths with backslashes, which ToLocalPath converts. Nothing is put
        // between the two parts, so the separator has to come from one of them.
        QVERIFY2(LoadScaleFile(&scale, m_folder.path() + ToLocalPath(path)), qPrintable(path));
        // Id and name are stored twice, in the index and in the scale file, and must not drift
        // apart.
        QCOMPARE(item->GetId(), scale.GetId());
        QCOMPARE(item->GetName(), scale.GetName());
    }
}

// A row with one total is scored on the scale itself, a row with several on its subscales in file
// order; fullSheets tells them apart by the length of the list. Most rows sit on the edge of a
// severity band, where a cut-off that is off by one would show.
void TestSampleScales::fullSheets_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<QStringList>("totals"); // the scale's total, or each subscale's
    QTest::addColumn<QStringList>("severity");

    QTest::newRow("PHQ-9 none") << "PHQ-9.scl" << QList<int>(9, 0) << QStringList{"0"} << QStringList{"无抑郁症状"};
    // Nine answers of 1 give 9, the highest mild score, as the next band starts at 10.
    QTest::newRow("PHQ-9 mild") << "PHQ-9.scl" << QList<int>(9, 1) << QStringList{"9"} << QStringList{"轻度抑郁"};
    // 2+2+2+1+1+1+1 is 10, the lowest moderate score.
    QTest::newRow("PHQ-9 moderate") << "PHQ-9.scl" << QList<int>{2, 2, 2, 1, 1, 1, 1, 0, 0} << QStringList{"10"}
                                    << QStringList{"中度抑郁"};
    // 3+3+2+2+2+1+1+1 is 15, the lowest score of this band.
    QTest::newRow("PHQ-9 moderately severe")
        << "PHQ-9.scl" << QList<int>{3, 3, 2, 2, 2, 1, 1, 1, 0} << QStringList{"15"} << QStringList{"中重度抑郁"};
    QTest::newRow("PHQ-9 severe") << "PHQ-9.scl" << QList<int>(9, 3) << QStringList{"27"} << QStringList{"重度抑郁"};

    // Four answers of 1 give 4, one below the mild band; the next row adds a single point and
    // crosses into it.
    QTest::newRow("GAD-7 none") << "GAD-7.scl" << QList<int>{1, 1, 1, 1, 0, 0, 0} << QStringList{"4"}
                                << QStringList{"无焦虑症状"};
    QTest::newRow("GAD-7 mild") << "GAD-7.scl" << QList<int>{1, 1, 1, 1, 1, 0, 0} << QStringList{"5"}
                                << QStringList{"轻度焦虑"};
    // 2+2+2+2+1+1 is 10, where the moderate band starts.
    QTest::newRow("GAD-7 moderate") << "GAD-7.scl" << QList<int>{2, 2, 2, 2, 1, 1, 0} << QStringList{"10"}
                                    << QStringList{"中度焦虑"};
    QTest::newRow("GAD-7 severe") << "GAD-7.scl" << QList<int>(7, 3) << QStringList{"21"} << QStringList{"重度焦虑"};

    // Depression items 3 5 10 13 16 17 21, anxiety 2 4 7 9 15 19 20, stress 1 6 8 11 12 14 18.
    // Answers summing to 7, 4 and 13 score 14, 8 and 26: moderate, mild and severe.
    QTest::newRow("DASS-21 mixed") << "DASS-21.scl"
                                   << QList<int>{2, 1, 1, 1, 1, 2, 1, 2, 1, 1, 2, 2, 1, 2, 0, 1, 1, 1, 0, 0, 1}
                                   << QStringList{"14", "8", "26"} << QStringList{"中度", "轻度", "重度"};
    QTest::newRow("DASS-21 normal") << "DASS-21.scl" << QList<int>(21, 0) << QStringList{"0", "0", "0"}
                                    << QStringList{"正常", "正常", "正常"};
    // Each subscale has seven items worth at most 6 after doubling, so all three reach 42.
    QTest::newRow("DASS-21 extremely severe") << "DASS-21.scl" << QList<int>(21, 3) << QStringList{"42", "42", "42"}
                                              << QStringList{"极重度", "极重度", "极重度"};
    // The highest even scores of the severe bands: depression 26, anxiety 18, stress 32.
    QTest::newRow("DASS-21 severe edges")
        << "DASS-21.scl" << QList<int>{3, 2, 2, 1, 2, 3, 1, 3, 1, 2, 3, 3, 2, 1, 2, 2, 2, 0, 1, 1, 1}
        << QStringList{"26", "18", "32"} << QStringList{"重度", "重度", "重度"};
}

// PHQ-9 and GAD-7 are scored as a whole, DASS-21 by its three subscales only: each scored item
// holds its total and severity, and no item of any of them an average or a score rate.
void TestSampleScales::fullSheets()
{
    QFETCH(QString, file);
    QFETCH(QList<int>, choices);
    QFETCH(QStringList, totals);
    QFETCH(QStringList, severity);

    auto scale = Load(file);
    QVERIFY(scale);
    auto report = Score(*scale, choices);
    QVERIFY(report);

    // Start from the root as the only scored item; the branch below replaces it with the subscales
    // when the row lists several totals.
    QList<const CReportItem *> scored{report.get()};
    if (totals.size() > 1) {
        // A scale scored only by its subscales shows a dash in place of a score of its own.
        QCOMPARE(report->GetScoreText(), QStringLiteral("-"));
        scored.clear();
        for (int i = 0; i < report->GetChildCount(); ++i)
            scored << static_cast<const CReportItem *>(report->GetChild(i));
    }
    QStringList foundTotals;
    QStringList foundSeverity;
    for (const CReportItem *item : scored) {
        // Nothing converts these scores any further, so the total and the score have to be the
        // same text.
        QCOMPARE(item->GetValue(kValueTotal), item->GetValue(kValueScore));
        foundTotals << item->GetValue(kValueScore);
        foundSeverity << item->GetValue(kValueRangeText);
    }
    // Comparing whole lists also catches a missing, extra or reordered subscale.
    QCOMPARE(foundTotals, totals);
    QCOMPARE(foundSeverity, severity);

    // The root is put in first so that it is checked as well, whatever its tag is.
    QList<CNodeData *> items{report.get()};
    report->CollectByTag(items, QStringLiteral("report_group"));
    for (CNodeData *node : items) {
        const auto *item = static_cast<const CReportItem *>(node);
        QVERIFY2(item->GetValue(kValueAverage).isEmpty(), qPrintable(item->GetName()));
        QVERIFY2(item->GetValue(kValueScoreRate).isEmpty(), qPrintable(item->GetName()));
    }
}

// Each scale appears with its lowest and its highest sheet. The expected text is the whole summary
// including the last line break, so an additional line fails the comparison.
void TestSampleScales::summaryLines_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("choice"); // the option every topic gets, counted from 0
    QTest::addColumn<QString>("summary");

    QTest::newRow("PHQ-9 lowest") << "PHQ-9.scl" << 0
                                  << "PHQ-9 患者健康问卷抑郁量表 得分:0\n"
                                     "PHQ-9 患者健康问卷抑郁量表:无抑郁症状\n";
    QTest::newRow("PHQ-9 highest") << "PHQ-9.scl" << 3
                                   << "PHQ-9 患者健康问卷抑郁量表 得分:27\n"
                                      "PHQ-9 患者健康问卷抑郁量表:重度抑郁\n";
    QTest::newRow("GAD-7 lowest") << "GAD-7.scl" << 0
                                  << "GAD-7 广泛性焦虑障碍量表 得分:0\n"
                                     "GAD-7 广泛性焦虑障碍量表:无焦虑症状\n";
    QTest::newRow("GAD-7 highest") << "GAD-7.scl" << 3
                                   << "GAD-7 广泛性焦虑障碍量表 得分:21\n"
                                      "GAD-7 广泛性焦虑障碍量表:重度焦虑\n";
    // No line is expected for the scale as a whole, only two for each subscale.
    QTest::newRow("DASS-21 lowest") << "DASS-21.scl" << 0
                                    << "抑郁 得分:0\n抑郁:正常\n"
                                       "焦虑 得分:0\n焦虑:正常\n"
                                       "压力 得分:0\n压力:正常\n";
    QTest::newRow("DASS-21 highest") << "DASS-21.scl" << 3
                                     << "抑郁 得分:42\n抑郁:极重度\n"
                                        "焦虑 得分:42\n焦虑:极重度\n"
                                        "压力 得分:42\n压力:极重度\n";
}

// What the analysis and the printed report show of a sheet, as the scale tool prints it: the
// total and the severity, nothing else.
void TestSampleScales::summaryLines()
{
    QFETCH(QString, file);
    QFETCH(int, choice);
    QFETCH(QString, summary);

    auto scale = Load(file);
    QVERIFY(scale);
    QList<CNodeData *> topics;
    // Collected just for their number, so that one choice can fill a sheet of 7, 9 or 21 topics.
    scale->CollectByTag(topics, QStringLiteral("topic"));
    CAnswerSheet sheet;
    QVERIFY(Answer(*scale, QList<int>(topics.size(), choice), sheet));
    QVERIFY(m_folder.writeFile(QStringLiteral("answers.xml"), sheet.ToXml().toUtf8()));

    QProcess tool;
    tool.start(QStringLiteral(SCALETOOL_PATH),
               {QStringLiteral("score"), m_folder.filePath(kSampleFolder + file),
                m_folder.filePath(QStringLiteral("answers.xml"))});
    // This is also false when the tool could not be started at all.
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    const QString output = QString::fromUtf8(tool.readAllStandardOutput());
    // The line breaks on both sides make this match the heading only as a complete line.
    // Everything after it, down to the end of the output, is the summary.
    const qsizetype at = output.indexOf(QStringLiteral("\nSummary:\n"));
    QVERIFY2(at >= 0, qPrintable(output));
    const QString printed = output.mid(at + QStringLiteral("\nSummary:\n").size());
    QCOMPARE(printed, summary);
    // The printed text already equals the row's expected text, so these two checks also keep
    // average and score rate lines out of the rows themselves.
    QVERIFY(!printed.contains(QStringLiteral("平均得分")));
    QVERIFY(!printed.contains(QStringLiteral("得分率")));
}

// A severity table as its publication gives it: the lowest score of each band with its label.
using SeverityBands = QList<QPair<int, QString>>;
// Qt Test needs the type registered before it can be a data column. The alias is required because
// the macro would split the full type at its comma.
Q_DECLARE_METATYPE(SeverityBands)

static QString BandOf(const SeverityBands &bands, int score)
{
    QString label;
    // The bands must be in ascending order, because the last one whose lowest score is reached
    // wins. For PHQ-9 a score of 12 passes 0, 5 and 10 but not 15, which gives 中度抑郁. A score below
    // the first band would give an empty label.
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

    // With at most 3 per item, the nine PHQ-9 topics reach 27 and the seven GAD-7 topics 21.
    const QStringList itemScale{"0", "1", "2", "3"};
    QTest::newRow("PHQ-9")
        << "PHQ-9.scl" << QString() << itemScale << 27
        << SeverityBands{{0, "无抑郁症状"}, {5, "轻度抑郁"}, {10, "中度抑郁"}, {15, "中重度抑郁"}, {20, "重度抑郁"}};
    QTest::newRow("GAD-7") << "GAD-7.scl" << QString() << itemScale << 21
                           << SeverityBands{{0, "无焦虑症状"}, {5, "轻度焦虑"}, {10, "中度焦虑"}, {15, "重度焦虑"}};
    // DASS-21 scores and cut-offs are published on the doubled item scores (the DASS-42 scale).
    const QStringList doubled{"0", "2", "4", "6"};
    // Seven topics of at most 6 reach 42. Real sums are even, so the odd lower edge of 21 means
    // that 20 is the last moderate score and 22 the first severe one a sheet can give.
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
    // The root is itself a group, so scales scored as a whole and single subscales go through the
    // same checks below.
    CGroupNode *scored = scale.get();
    if (!group.isEmpty()) {
        // Cleared so that a name that is not found fails the check below instead of testing the
        // root by mistake. The dynamic_cast likewise leaves null for a child of that name that is
        // not a group.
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
        // Values are compared as text and in order, which is what lets the other tests treat an
        // option's position as its score before doubling.
        QCOMPARE(found, values);
        // The last value is the highest because the columns list them in ascending order.
        highest += values.constLast().toInt();
    }
    QCOMPARE(highest, maximum);

    // Odd DASS-21 scores are included although no sheet can give them, so a gap between two bands
    // cannot hide there.
    for (int score = 0; score <= maximum; ++score) {
        const CRangeNode *range = scored->FindRange(QString::number(score));
        QVERIFY2(range, qPrintable(QStringLiteral("no range for %1").arg(score)));
        QCOMPARE(range->GetDescription(), BandOf(bands, score));
    }
    // The top band must end at the maximum: for PHQ-9 a score of 28 belongs to no range.
    QVERIFY(!scored->FindRange(QString::number(maximum + 1)));
}

// The scale tool scores a whole DASS-21 answer sheet to the published subscale scores.
void TestSampleScales::scaleToolScoresPublishedTotals()
{
    auto scale = Load(QStringLiteral("DASS-21.scl"));
    QVERIFY(scale);
    CAnswerSheet sheet;
    // These are the answers of the mixed DASS-21 row above: the items sum to 7, 4 and 13, which
    // double to 14, 8 and 26.
    QVERIFY(Answer(*scale, {2, 1, 1, 1, 1, 2, 1, 2, 1, 1, 2, 2, 1, 2, 0, 1, 1, 1, 0, 0, 1}, sheet));
    QVERIFY(m_folder.writeFile(QStringLiteral("answers.xml"), sheet.ToXml().toUtf8()));

    QProcess tool;
    tool.start(QStringLiteral(SCALETOOL_PATH),
               {QStringLiteral("score"), m_folder.filePath(kSampleFolder + QStringLiteral("DASS-21.scl")),
                m_folder.filePath(QStringLiteral("answers.xml"))});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Each text must match a complete output line, its indentation included, but the lines may
    // come in any order among others. On failure the whole output is shown.
    for (const QString &line : {QStringLiteral("DASS-21 抑郁-焦虑-压力量表: score -"),
                                QStringLiteral("  抑郁: score 14, range 中度, total 14"),
                                QStringLiteral("  焦虑: score 8, range 轻度, total 8"),
                                QStringLiteral("  压力: score 26, range 重度, total 26")})
        QVERIFY2(lines.contains(line), qPrintable(lines.join(QLatin1Char('\n'))));
}

// The build puts its index.xml into the program folder only when the folder has none.
void TestSampleScales::buildKeepsAnExistingIndex()
{
    // A folder of its own, so that the index files written here do not disturb the shared copy of
    // the scales.
    TempProgramFolder folder;
    const QString script = TempProgramFolder::sourceDir() + QStringLiteral("resources/CopyIfMissing.cmake");
    const QString source = folder.filePath(QStringLiteral("built/index.xml"));
    const QString target = folder.filePath(QStringLiteral("program/index.xml"));
    // The definitions come before -P because CMake wants them set ahead of the script. The result
    // is the exit code, or a negative number if CMake could not start or crashed, so comparing
    // with 0 covers these cases too.
    const auto copyIfMissing = [&] {
        return QProcess::execute(
            QStringLiteral(CMAKE_COMMAND_PATH),
            {QStringLiteral("-DSOURCE=") + source, QStringLiteral("-DTARGET=") + target, QStringLiteral("-P"), script});
    };
    // A missing file reads as empty, which differs from the contents expected below and so fails
    // the comparison.
    const auto contents = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    // Only the source is written, so this first run has neither a target file nor a folder for it,
    // and the script must still produce the copy.
    QVERIFY(folder.writeFile(QStringLiteral("built/index.xml"), "<indexroot name=\"built\"/>"));
    QCOMPARE(copyIfMissing(), 0);
    QCOMPARE(contents(target), QByteArray("<indexroot name=\"built\"/>"));

    QVERIFY(folder.writeFile(QStringLiteral("program/index.xml"), "<indexroot name=\"mine\"/>"));
    // The source changes as well and is written after the target. A script that copied whenever
    // the source was newer or different would overwrite the user's file and fail here.
    QVERIFY(folder.writeFile(QStringLiteral("built/index.xml"), "<indexroot name=\"rebuilt\"/>"));
    // Leaving the existing file alone counts as success, so the build step does not stop.
    QCOMPARE(copyIfMissing(), 0);
    QCOMPARE(contents(target), QByteArray("<indexroot name=\"mine\"/>"));
}

// No widgets are used, so a core application is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestSampleScales)
#include "tst_scale_samples.moc"
