/*
 * Checks how a questionnaire is scored. XML is loaded into a node tree, a CAnswerSheet maps topic
 * ids to option ids, and CreateReportItem turns both into a tree of report items whose values,
 * score texts and summaries are compared with fixed strings. Slots ending in _data supply the rows
 * for the slot of the same name, which runs once per row. The remaining slots build their own
 * trees to check summary text, number parsing and overflow.
 */
#include "common/LenientNumber.h"
#include "scale_model/include/AnswerSheet.h"
#include "scale_model/include/ReportItems.h"
#include "scale_model/tests/ScaleFixtures.h"

#include <QTest>

using fixtures::Topic;

class TestScoring : public QObject
{
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void groupSummaryLines();
    void topicSummaryAndScoreText();
    void rangeLookup_data();
    void rangeLookup();
    void lenientNumbers_data();
    void lenientNumbers();
    void fixedOneDecimal_data();
    void fixedOneDecimal();
    void scoringSurvivesBadNumbers();
};

// answers: "topic=value" pairs; item: "" for the root, or child indices like "2" or "0/1".
void TestScoring::results_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("item");
    // "summary" and "score" select GetSummary and GetScoreText in results(); other codes are
    // numbers passed to GetValue.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");

    // report_type is a set of bits, and a value's code is the bit that asks for it: 33 = 32 + 1
    // asks for the average and the sum.
    const QString threeTopics33 =
        QStringLiteral("<group report_type=\"33\">%1%2%3</group>").arg(Topic("t1"), Topic("t2"), Topic("t3"));
    QTest::newRow("sum") << threeTopics33 << QStringList{"t1=1", "t2=2", "t3=2"} << ""
                         << "1"
                         << "5";
    // 5 / 3 = 1.67, shown with one decimal.
    QTest::newRow("average") << threeTopics33 << QStringList{"t1=1", "t2=2", "t3=2"} << ""
                             << "32"
                             << "1.7";
    // The divisor is the number of topics, not of answers: 1 / 3 = 0.3.
    QTest::newRow("unanswered topic counts in the average") << threeTopics33 << QStringList{"t1=1"} << ""
                                                            << "32"
                                                            << "0.3";
    QTest::newRow("no rate without bit 0x40") << threeTopics33 << QStringList{"t1=1"} << ""
                                              << "64"
                                              << "";

    const QString rate65 = QStringLiteral("<group report_type=\"65\">%1%2</group>").arg(Topic("t1"), Topic("t2"));
    // The rate divides the sum by the total of the option values: each topic offers 1 + 2 + 3 = 6,
    // so 4 / 12 = 33.3%.
    QTest::newRow("rate") << rate65 << QStringList{"t1=2", "t2=2"} << ""
                          << "64"
                          << "33.3%";
    // With the options cut to 1 and 2 the total is 3, so answer 2 gives 2 / 3.
    QTest::newRow("two of three") << QStringLiteral("<group report_type=\"65\">%1</group>").arg(Topic("t1", 2))
                                  << QStringList{"t1=2"} << ""
                                  << "64"
                                  << "66.7%";
    QTest::newRow("one of three") << QStringLiteral("<group report_type=\"65\">%1</group>").arg(Topic("t1", 2))
                                  << QStringList{"t1=1"} << ""
                                  << "64"
                                  << "33.3%";

    // The root asks for sum, average and rate (97 = 64 + 32 + 1), while the subgroup asks for
    // nothing. The subgroup's answer stays out of the sum, 3 + 1 = 4, but its topic still counts
    // in the divisors: 4 / 3 = 1.3 for the average and 4 / 18 = 22.2% for the rate.
    const QString nested =
        QStringLiteral("<root report_type=\"97\">%1%2<group name=\"sub\" report_type=\"0\">%3</group></root>")
            .arg(Topic("t1"), Topic("t2"), Topic("t3"));
    const QStringList nestedAnswers{"t1=3", "t2=1", "t3=2"};
    QTest::newRow("root sum skips uncountable subgroup") << nested << nestedAnswers << ""
                                                         << "1"
                                                         << "4";
    QTest::newRow("subgroup counts in n") << nested << nestedAnswers << ""
                                          << "32"
                                          << "1.3";
    QTest::newRow("subgroup options count in T") << nested << nestedAnswers << ""
                                                 << "64"
                                                 << "22.2%";
    QTest::newRow("uncountable subgroup score text") << nested << nestedAnswers << "2"
                                                     << "score"
                                                     << "-";
    QTest::newRow("uncountable subgroup has no result") << nested << nestedAnswers << "2"
                                                        << "1"
                                                        << "";
    // "2/0" is the first topic inside the third child. It has a score of its own although its
    // group has none.
    QTest::newRow("topic score is the option value") << nested << nestedAnswers << "2/0"
                                                     << "1"
                                                     << "2";
    QTest::newRow("unanswered topic score text") << nested << QStringList{} << "0"
                                                 << "score"
                                                 << "";

    const QString ranged =
        QStringLiteral(
            "<group name=\"A\" report_type=\"51\">%1%2%3<ranges>"
            "<range min=\"0\" max=\"5\" description=\"轻度\"/><range min=\"5\" max=\"10\" description=\"重度\"/>"
            "</ranges></group>")
            .arg(Topic("t1"), Topic("t2"), Topic("t3"));
    // The sum 5 is the upper bound of the first range and the lower bound of the second; the
    // earlier range wins.
    QTest::newRow("range text") << ranged << QStringList{"t1=1", "t2=2", "t3=2"} << ""
                                << "2"
                                << "轻度";
    QTest::newRow("total line") << ranged << QStringList{"t1=1", "t2=2", "t3=2"} << ""
                                << "16"
                                << "5";
    // 3 + 3 + 3 = 9, which only the second range covers.
    QTest::newRow("second range") << ranged << QStringList{"t1=3", "t2=3", "t3=3"} << ""
                                  << "2"
                                  << "重度";
    // 51 = 32 + 16 + 2 + 1, and the lines come out in a fixed order: total, average, range text.
    QTest::newRow("summary") << ranged << QStringList{"t1=1", "t2=2", "t3=2"} << ""
                             << "summary"
                             << "A 得分:5\nA 平均得分:1.7\nA:轻度\n";

    // There are no topics to divide by, so the average is empty text instead of a division by
    // zero.
    QTest::newRow("empty countable group has no average")
        << QStringLiteral("<group report_type=\"97\"/>") << QStringList{} << ""
        << "32"
        << "";
    QTest::newRow("answer naming no option")
        << QStringLiteral("<group report_type=\"1\">%1</group>").arg(Topic("t1")) << QStringList{"t1=nothing"} << "0"
        << "1"
        << "";
}

// Runs one row: loads the XML as a group, fills the sheet, builds the report, walks down to the
// item and compares one text.
void TestScoring::results()
{
    QFETCH(QString, xml);
    QFETCH(QStringList, answers);
    QFETCH(QString, item);
    QFETCH(QString, code);
    QFETCH(QString, expected);

    bool ok = false;
    auto group = fixtures::Load<CGroupNode>(xml, &ok);
    QVERIFY(ok);
    CAnswerSheet sheet;
    for (const QString &answer : answers) {
        const QStringList parts = answer.split(QLatin1Char('='));
        // The fixture's option ids are the topic id, "o" and the value, so "t1=2" answers topic t1
        // with option t1o2.
        sheet.SetAnswer(parts[0], parts[0] + QLatin1Char('o') + parts[1]);
    }
    // The caller owns the report. Being declared after group and sheet, it is destroyed before
    // them.
    std::unique_ptr<CReportItem> report(group->CreateReportItem(sheet));
    QVERIFY(report);

    CReportItem *target = report.get();
    // Skipping empty parts makes an empty path take no step, which leaves target at the root item.
    // Each index is checked against the child count before it is used.
    for (const QString &index : item.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QVERIFY(index.toInt() < target->GetChildCount());
        target = dynamic_cast<CReportItem *>(target->GetChild(index.toInt()));
        QVERIFY(target);
    }
    if (code == QLatin1String("summary"))
        QCOMPARE(target->GetSummary(), expected);
    else if (code == QLatin1String("score"))
        QCOMPARE(target->GetScoreText(), expected);
    else
        QCOMPARE(target->GetValue(code.toInt()), expected);
}

void TestScoring::groupSummaryLines()
{
    // Nested groups come first; every requested line is written even when its value is absent.
    auto root = fixtures::Load(
        QStringLiteral(
            "<root name=\"R\" report_type=\"81\"><group name=\"G\" report_type=\"19\">%1"
            "<ranges><range min=\"0\" max=\"3\" description=\"正常\"/></ranges></group>"
            "<group name=\"\" report_type=\"3\"><ranges><range description=\"零分\"/></ranges></group></root>")
            .arg(Topic("t1")));
    CAnswerSheet sheet;
    sheet.SetAnswer("t1", "t1o2");
    std::unique_ptr<CReportItem> report(root->CreateReportItem(sheet));
    QVERIFY(dynamic_cast<CReportItem_root *>(report.get()));
    // G has 19 = 16 + 2 + 1 and writes its total and range text. The second group has 3 = 2 + 1
    // and writes its range text alone, matched by a range without bounds. R has 81 = 64 + 16 + 1
    // and writes its total, taken over from G, and the rate 2 / 6 = 33.3%.
    QCOMPARE(report->GetSummary(), QStringLiteral("G 得分:2\nG:正常\n零分\nR 得分:2\nR 得分率:%1\n").arg("33.3%"));

    // A summary that was set replaces the computed lines as a whole.
    report->SetSummary(QStringLiteral("医生的话"));
    QCOMPARE(report->GetSummary(), QStringLiteral("医生的话"));
}

void TestScoring::topicSummaryAndScoreText()
{
    auto root =
        fixtures::Load(QStringLiteral("<root report_type=\"1\"><topic id=\"t\" text=\"睡眠\"><options>"
                                      "<option id=\"a\" value=\"1\" description=\"入睡困难\" text=\"有时\"/>"
                                      "<option id=\"b\" value=\"2\" text=\"经常\"/><option id=\"c\" value=\"3\"/>"
                                      "</options></topic></root>"));
    // The summary takes the first text it finds: the chosen option's description, then the
    // option's text, then the topic's own text. Option a has both of its texts and shows the
    // description, b has only its text, and c has neither.
    const struct
    {
        const char *option;
        const char *summary;
    } cases[] = {
        {"a", "入睡困难;\n"},
        {"b", "经常;\n"},
        {"c", "睡眠;\n"},
        {"", "睡眠;\n"},
    };
    for (const auto &c : cases) {
        CAnswerSheet sheet;
        sheet.SetAnswer("t", c.option);
        std::unique_ptr<CReportItem> report(root->CreateReportItem(sheet));
        auto *topic = dynamic_cast<CReportItem_topic *>(report->GetChild(0));
        QVERIFY(topic);
        QCOMPARE(topic->GetSummary(), QString::fromUtf8(c.summary));
    }
    QList<CNodeData *> topics;
    // A root item made directly, not by CreateReportItem, has no children, so there are no topics
    // to collect.
    CReportItem_root item;
    QCOMPARE(item.CollectTopicItems(topics), 0);
}

void TestScoring::rangeLookup_data()
{
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("expected");
    QTest::newRow("boundary goes to the first range") << "5"
                                                      << "first";
    QTest::newRow("above every range") << "11"
                                       << "";
    // Text without digits counts as score 0, which lies in the first range, 0 to 5.
    QTest::newRow("not a number reads as 0") << "abc"
                                             << "first";
    QTest::newRow("inside the second") << "7"
                                       << "second";
}

void TestScoring::rangeLookup()
{
    QFETCH(QString, score);
    QFETCH(QString, expected);
    // Only the first ranges block belongs to the lookup. That is why the count is 2, and why score
    // 11 finds nothing although the second block starts at 11.
    auto group = fixtures::Load<CGroupNode>(
        QStringLiteral("<group><ranges><range min=\"0\" max=\"5\" description=\"first\"/>"
                       "<range min=\"5\" max=\"10\" description=\"second\"/></ranges>"
                       "<ranges><range min=\"11\" max=\"20\" description=\"ignored\"/></ranges></group>"));
    QCOMPARE(group->GetRangeCount(), 2);
    const CRangeNode *range = group->FindRange(score);
    // FindRange returns null when no range fits; the test turns that into empty text to compare it
    // with the expected column.
    QCOMPARE(range ? range->GetDescription() : QString(), expected);
}

void TestScoring::lenientNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<uint>("asUnsigned");
    QTest::newRow("plain") << "42" << 42 << 42u;
    // The unsigned reading wraps around: 2^32 - 7 = 4294967289.
    QTest::newRow("blanks and sign") << "  -7" << -7 << 4294967289u;
    QTest::newRow("stops at a non-digit") << "12abc" << 12 << 12u;
    QTest::newRow("no digits") << "abc" << 0 << 0u;
    QTest::newRow("empty") << "" << 0 << 0u;
    // Numbers that are too large stop at the limit of the type instead of wrapping.
    QTest::newRow("huge") << "99999999999999999999999" << INT_MAX << 4294967295u;
    // The signed reading stops at INT_MIN. The unsigned result fits digits that are first held at
    // 4294967295 and then negated modulo 2^32, which leaves 1.
    QTest::newRow("huge negative") << "-99999999999999999999" << INT_MIN << 1u;
}

void TestScoring::lenientNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, asInt);
    QFETCH(uint, asUnsigned);
    QCOMPARE(ReadInt(text), asInt);
    QCOMPARE(ReadUnsigned(text), asUnsigned);
}

void TestScoring::fixedOneDecimal_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // 0.25 is exact in binary, so this is a true tie; rounding to even would give 0.2.
    QTest::newRow("tie rounds away from zero") << 0.25 << "0.3";
    QTest::newRow("negative tie") << -0.25 << "-0.3";
    // The float nearest to 1.05 is about 1.04999995, so the result must be 1.0 and not 1.1.
    QTest::newRow("just below a tie") << double(1.05f) << "1.0";
    QTest::newRow("carry") << 9.96 << "10.0";
    QTest::newRow("whole") << 4.0 << "4.0";
    // The ratio passes through float before it is scaled, giving about 66.666669, which still
    // rounds to 66.7.
    QTest::newRow("rate") << double(float(2.0 / 3.0)) * 100.0 << "66.7";
}

void TestScoring::fixedOneDecimal()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FormatFixed1(value), expected);
}

void TestScoring::scoringSurvivesBadNumbers()
{
    // Values beyond int and text values neither overflow nor stop the scoring.
    auto root = fixtures::Load(
        QStringLiteral("<root report_type=\"junk\"><group report_type=\"99\">"
                       "<topic id=\"t1\"><options><option id=\"a\" value=\"99999999999999\"/></options></topic>"
                       "<topic id=\"t2\"><options><option id=\"b\" value=\"2147483647\"/></options></topic>"
                       "<topic id=\"t3\"><options><option id=\"c\" value=\"seven\"/></options></topic>"
                       "</group></root>"));
    // The first value is cut to INT_MAX, the second is INT_MAX already and the third reads as 0.
    // The sum must then stay at INT_MAX instead of wrapping to a negative number.
    CAnswerSheet sheet;
    sheet.SetAnswer("t1", "a");
    sheet.SetAnswer("t2", "b");
    sheet.SetAnswer("t3", "c");
    std::unique_ptr<CReportItem> report(root->CreateReportItem(sheet));
    // A report_type that is not a number asks for nothing, so the root shows "-" like any
    // uncountable group.
    QCOMPARE(report->GetScoreText(), QStringLiteral("-"));
    auto *group = static_cast<CReportItem *>(report->GetChild(0));
    QCOMPARE(group->GetValue(kValueScore), QString::number(INT_MAX));
    QCOMPARE(static_cast<CReportItem *>(group->GetChild(2))->GetScore(), 0);
    // Only the presence of an average is checked, not its digits.
    QVERIFY(!group->GetValue(kValueAverage).isEmpty());
}

// Runs without a GUI application, so this test needs no display.
QTEST_GUILESS_MAIN(TestScoring)
#include "tst_scale_scoring.moc"
