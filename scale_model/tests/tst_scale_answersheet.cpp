/*
 * Checks the XML form of an answer sheet in both directions: what a filled sheet writes, and which
 * texts a sheet reads or turns down. QTest runs the private slots as tests and pairs a slot with
 * the one of the same name ending in _data, whose rows QFETCH picks up by column name. A
 * successful read replaces the sheet's earlier answers and a failed one keeps them, so both
 * reading tests start from a sheet that already holds an answer.
 */
#include "scale_model/include/AnswerSheet.h"
#include "scale_model/tests/ScaleFixtures.h"

#include <QTest>

class TestAnswerSheet : public QObject
{
    Q_OBJECT

private slots:
    void writesInKeyOrder();
    void reads_data();
    void reads();
    void notXmlLeavesSheetUnchanged_data();
    void notXmlLeavesSheetUnchanged();
};

void TestAnswerSheet::writesInKeyOrder()
{
    CAnswerSheet sheet;
    QCOMPARE(sheet.ToXml(), QStringLiteral("<root/>"));
    sheet.SetAnswer("t2", "o2");
    // Capital T (0x54) sorts before small t (0x74), so this entry is written first although it is
    // set second. Its quote, less-than sign and ampersand have to come out escaped.
    sheet.SetAnswer("T9", QStringLiteral("选项\"<&"));
    sheet.SetAnswer("t1", "o1");
    // Setting t2 again replaces o2 with o3 and adds no second entry.
    sheet.SetAnswer("t2", "o3");
    const QString xml = sheet.ToXml();
    QCOMPARE(xml,
             QStringLiteral(
                 "<root><a t=\"T9\" o=\"选项&quot;&lt;&amp;\"/><a t=\"t1\" o=\"o1\"/><a t=\"t2\" o=\"o3\"/></root>"));
    CAnswerSheet copy;
    QVERIFY(copy.FromXml(xml));
    QCOMPARE(copy.GetAnswers(), sheet.GetAnswers());
}

void TestAnswerSheet::reads_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("entries");
    QTest::newRow("later duplicate wins") << "<root><a t=\"x\" o=\"1\"/><a t=\"x\" o=\"2\"/></root>"
                                          << "x=2";
    QTest::newRow("missing o") << "<root><a t=\"x\"/></root>"
                               << "x=";
    QTest::newRow("other children skipped")
        << "<root><b t=\"y\" o=\"1\"/><a o=\"2\" t=\"x\"><a t=\"deep\" o=\"3\"/></a></root>"
        << "x=2";
    QTest::newRow("no root") << "<sheet><a t=\"x\" o=\"1\"/></sheet>"
                             << "";
    QTest::newRow("empty root") << "<root/>"
                                << "";
}

void TestAnswerSheet::reads()
{
    QFETCH(QString, xml);
    QFETCH(QString, entries);
    CAnswerSheet sheet;
    // An answer that outlived the read would show up in the joined list as old=gone, so the rows
    // expecting no entries also prove that the sheet was emptied.
    sheet.SetAnswer("old", "gone");
    QVERIFY(sheet.FromXml(xml));
    QStringList found;
    for (auto it = sheet.GetAnswers().cbegin(); it != sheet.GetAnswers().cend(); ++it)
        found << it.key() + QLatin1Char('=') + it.value();
    QCOMPARE(found.join(QLatin1Char(',')), entries);
}

void TestAnswerSheet::notXmlLeavesSheetUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("plain text") << "t1=o1";
    QTest::newRow("cut short") << "<root><a t=\"x\" o=\"1\"/>";
    // A sheet may come from another workstation's database: a declaration is refused before it
    // is parsed, as in a scale file.
    QTest::newRow("declared defaults") << fixtures::DefaultAttributesDeclared(QStringLiteral("root"), 50000)
            + QStringLiteral("<root><a t=\"x\" o=\"1\"/></root>");
    QTest::newRow("entity") << QStringLiteral(
        "<!DOCTYPE root [<!ENTITY e \"o9\">]><root><a t=\"x\" o=\"&e;\"/></root>");
    // With t and o the element gets 302 attributes. The names b0 to b299 differ, so the markup
    // stays well formed and just the count can be refused.
    QString attributes;
    for (int i = 0; i < 300; ++i)
        attributes += QStringLiteral(" b%1=\"\"").arg(i);
    QTest::newRow("too many attributes") << QStringLiteral("<root><a t=\"x\" o=\"1\"%1/></root>").arg(attributes);
}

void TestAnswerSheet::notXmlLeavesSheetUnchanged()
{
    QFETCH(QString, text);
    CAnswerSheet sheet;
    sheet.SetAnswer("t1", "o1");
    QVERIFY(!sheet.FromXml(text));
    QCOMPARE(sheet.GetAnswer("t1"), QStringLiteral("o1"));
    QCOMPARE(sheet.GetAnswers().size(), 1);
}

QTEST_GUILESS_MAIN(TestAnswerSheet)
#include "tst_scale_answersheet.moc"
