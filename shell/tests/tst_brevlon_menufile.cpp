/*
 * Writes small XML menus to a temporary folder, reads them back with ReadRibbonMenuFile and checks
 * the RibbonMenu that comes out. Some tests then hand that value to ApplyRibbonMenu and look at
 * the CRibbonBar it filled, so reading and building are checked in the order the data takes.
 * Number parsing is also tested directly. The last test reads the shipped assessment menu and pins
 * its content.
 */
#include "common/RibbonBar.h"
#include "scale_model/include/XmlDocument.h"
#include "shell/src/RibbonMenuFile.h"
#include "tests/support/TempProgramFolder.h"

#include <QTest>
#include <QToolButton>

using namespace brevlon;

// Reading the modules' ribbon menu files and building ribbon categories from them.
class TestMenuFile : public QObject
{
    Q_OBJECT

private slots:
    void parseNumber_data();
    void parseNumber();
    void unreadableFilesAddNothing_data();
    void unreadableFilesAddNothing();
    void categoriesPanelsAndButtons();
    void quickAccessBeforeAndAfterMenu();
    void quickAccessAddsUpAcrossFiles();
    void shippedAssessmentMenu();

private:
    std::optional<RibbonMenu> read(const QByteArray &xml);
    TempProgramFolder m_folder;
};

std::optional<RibbonMenu> TestMenuFile::read(const QByteArray &xml)
{
    // The row name keeps the files of a table apart, so "not well-formed" is written to
    // menu-not_well-formed.xml. Tests without rows have a null tag and share menu-.xml; a second
    // read() in the same test uses that path again, which does not disturb the first result, as it
    // is already a value of its own.
    const QString name = QStringLiteral("menu-%1.xml").arg(QTest::currentDataTag()).replace(u' ', u'_');
    m_folder.writeFile(name, xml);
    return ReadRibbonMenuFile(m_folder.filePath(name));
}

void TestMenuFile::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long>("expected");
    QTest::newRow("plain") << "1244" << 1244L;
    // Reading stops at the first character that is not a digit and keeps what came before, so
    // "1244x" gives 1244 and "abc", with nothing before the stop, gives 0.
    QTest::newRow("trailing letters") << "1244x" << 1244L;
    QTest::newRow("leading blanks") << "  \t1250" << 1250L;
    QTest::newRow("plus sign") << "+7" << 7L;
    QTest::newRow("minus sign") << "-12" << -12L;
    QTest::newRow("letters only") << "abc" << 0L;
    QTest::newRow("empty") << "" << 0L;
    QTest::newRow("zero") << "0" << 0L;
    QTest::newRow("sign only") << "-" << 0L;
    // Numbers outside the 32-bit range end at its nearest limit instead of wrapping, even where
    // long has 64 bits and could hold them. LONG_MAX would not do here, as its value depends on
    // the width of long.
    QTest::newRow("too large") << "99999999999" << 2147483647L;
    QTest::newRow("too small") << "-99999999999" << -2147483648L;
}

void TestMenuFile::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(long, expected);
    QCOMPARE(ParseMenuNumber(text), expected);
}

void TestMenuFile::unreadableFilesAddNothing_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("not well-formed") << QByteArray(
        "<resource><menu><Category caption=\"a\"><Panel caption=\"p\"><Button id=\"1\" caption=\"b\"/>"
        "</Panel></Category></menu>");
    QTest::newRow("other root") << QByteArray("<menus><menu><Category caption=\"a\"/></menu></menus>");
    QTest::newRow("case differs") << QByteArray("<Resource><menu><Category caption=\"a\"/></menu></Resource>");
    QTest::newRow("empty file") << QByteArray();
    // Well-formed menus that the one XML reader refuses all the same.
    QTest::newRow("document type declaration")
        << QByteArray("<!DOCTYPE resource [<!ENTITY start \"开始\">]><resource><menu><Category caption=\"&start;\">"
                      "<Panel caption=\"p\"><Button id=\"1\" caption=\"b\"/></Panel></Category></menu></resource>");
    QByteArray attributes;
    // The condition is <=, so this makes one attribute more than the limit, and the caption adds
    // another: a limit of 4 would give a0 to a4 plus caption, six in all. The numbered names keep
    // them distinct, since a repeated attribute would already make the XML malformed.
    for (qsizetype i = 0; i <= kMaxXmlAttributesPerElement; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    QTest::newRow("too many attributes") << QByteArray(
        "<resource><menu><Category caption=\"a\"" + attributes
        + "><Panel caption=\"p\"><Button id=\"1\" caption=\"b\"/></Panel></Category></menu></resource>");
}

void TestMenuFile::unreadableFilesAddNothing()
{
    QFETCH(QByteArray, xml);
    QVERIFY(!read(xml));
    QVERIFY(!ReadRibbonMenuFile(m_folder.filePath(QStringLiteral("missing.xml"))));
}

void TestMenuFile::categoriesPanelsAndButtons()
{
    const std::optional<RibbonMenu> menu = read(R"(<?xml version="1.0" encoding="UTF-8"?>
<resource>
  <other><Category caption="hidden"/></other>
  <menu>
    <Category caption="开始">
      <Panel caption="评测向导">
        <Button id="1244x" caption="开始评测"/>
        <Button caption="无编号"/>
        <button id="1300" caption="lower case is another element"/>
        <p:Button xmlns:p="urn:other" id="1301" caption="a prefixed name is another element"/>
      </Panel>
      <Note/>
      <Panel caption="空"/>
    </Category>
    <Category caption="帮助"><Panel caption="关于"><Button id=" 1258" caption="关于评测系统"/></Panel></Category>
  </menu>
  <menu><Category caption="second menu is not read"/></menu>
</resource>)");
    QVERIFY(menu);
    // The category under other and the one in the second menu are left out; counting either would
    // give 3.
    QCOMPARE(menu->categories.size(), 2);
    const RibbonMenuCategory &start = menu->categories[0];
    QCOMPARE(start.caption, QStringLiteral("开始"));
    QCOMPARE(start.panels.size(), 2);
    QCOMPARE(start.panels[0].caption, QStringLiteral("评测向导"));
    // Four children look like buttons, but the lower-case one and the prefixed one do not count.
    QCOMPARE(start.panels[0].buttons.size(), 2);
    QCOMPARE(start.panels[0].buttons[0].id, 1244u);
    QCOMPARE(start.panels[0].buttons[0].caption, QStringLiteral("开始评测"));
    // A button without a number gets the id 0.
    QCOMPARE(start.panels[0].buttons[1].id, 0u);
    QCOMPARE(start.panels[1].buttons.size(), 0);
    QCOMPARE(menu->categories[1].panels[0].buttons[0].id, 1258u);

    CRibbonBar ribbon;
    ApplyRibbonMenu(*menu, &ribbon);
    QCOMPARE(ribbon.GetCategoryCount(), 2);
    QCOMPARE(ribbon.GetCategory(0)->GetName(), QStringLiteral("开始"));
    QCOMPARE(ribbon.GetCategory(0)->GetPanel(0)->GetElement(0)->text(), QStringLiteral("开始评测"));
    QCOMPARE(ribbon.GetCategory(1)->GetPanel(0)->GetName(), QStringLiteral("关于"));
    QCOMPARE(ribbon.FindButton(1258)->text(), QStringLiteral("关于评测系统"));
}

void TestMenuFile::quickAccessBeforeAndAfterMenu()
{
    const std::optional<RibbonMenu> menu = read(R"(<resource>
  <QuickAccess><Command id="1246"/><Command id="0"/><Command id="abc"/><Command id="1244x"/></QuickAccess>
  <menu><Category caption="c"><Panel caption="p">
    <Button id="1244" caption="a"/><Button id="1245" caption="b"/><Button id="1246" caption="c"/>
  </Panel></Category></menu>
  <QuickAccess><Command id="1245"/><Other id="1244"/></QuickAccess>
</resource>)");
    QVERIFY(menu);
    // The ids of both QuickAccess blocks are joined in file order. The first gives 1246, then 0
    // and abc (also 0) are dropped, then 1244x gives 1244; the second adds 1245, and its Other
    // element is passed over.
    QCOMPARE(menu->quickAccess, (QList<unsigned int>{1246, 1244, 1245}));

    CRibbonBar ribbon;
    ApplyRibbonMenu(*menu, &ribbon);
    QCOMPARE(ribbon.GetQuickAccessCommands(), (QList<unsigned int>{1246, 1244, 1245}));
    QCOMPARE(ribbon.GetQuickAccessButton(0)->text(), QStringLiteral("c"));

    // A quick-access button runs its command like the ribbon button.
    QList<unsigned int> triggered;
    connect(&ribbon, &CRibbonBar::commandTriggered, this, [&](unsigned int id) { triggered.append(id); });
    ribbon.GetQuickAccessButton(1)->click();
    QCOMPARE(triggered, QList<unsigned int>{1244});
}

void TestMenuFile::quickAccessAddsUpAcrossFiles()
{
    CRibbonBar ribbon;
    // The ribbon starts with a command and a quick-access entry that come from no menu file;
    // applying files has to keep that entry in front.
    ribbon.AddToMainPanel(57665, QStringLiteral("退出(&X)"), QIcon());
    ribbon.SetQuickAccessCommands({57665});

    const std::optional<RibbonMenu> first = read(R"(<resource><menu><Category caption="a"><Panel caption="p">
        <Button id="1300" caption="x"/></Panel></Category></menu>
        <QuickAccess><Command id="1300"/><Command id="1999"/></QuickAccess></resource>)");
    QVERIFY(first);
    ApplyRibbonMenu(*first, &ribbon);
    // 1999 names no command of the ribbon and is not kept.
    QCOMPARE(ribbon.GetQuickAccessCommands(), (QList<unsigned int>{57665, 1300}));

    // Here the quick-access block precedes the button it names. Ids unknown to the ribbon are
    // dropped, so 1400 survives only if the file's buttons are on the ribbon before its ids are
    // checked.
    const std::optional<RibbonMenu> second = read(R"(<resource><QuickAccess><Command id="1400"/></QuickAccess>
        <menu><Category caption="b"><Panel caption="p"><Button id="1400" caption="y"/></Panel></Category></menu>
        </resource>)");
    QVERIFY(second);
    ApplyRibbonMenu(*second, &ribbon);
    QCOMPARE(ribbon.GetQuickAccessCommands(), (QList<unsigned int>{57665, 1300, 1400}));
    QCOMPARE(ribbon.GetCategoryCount(), 2);
}

void TestMenuFile::shippedAssessmentMenu()
{
    const std::optional<RibbonMenu> menu = ReadRibbonMenuFile(
        TempProgramFolder::sourceDir() + QStringLiteral("resources/appResource/menu/Assessment.xml"));
    QVERIFY(menu);

    // Flattens the menu to one line for each button, such as "开始/评测向导/1244 开始评测", so a single
    // comparison covers nesting, order, ids and captions. A category or panel without buttons
    // leaves no line.
    QStringList layout;
    for (const RibbonMenuCategory &category : menu->categories) {
        for (const RibbonMenuPanel &panel : category.panels) {
            for (const RibbonMenuButton &button : panel.buttons)
                layout << QStringLiteral("%1/%2/%3 %4")
                              .arg(category.caption, panel.caption)
                              .arg(button.id)
                              .arg(button.caption);
        }
    }
    // The order is that of the file, not of the ids: 1250 stands near the end, after 1256. A
    // button added to or moved in the shipped menu needs the same change here.
    const QStringList expected = {
        QStringLiteral("开始/评测向导/1244 开始评测"),
        QStringLiteral("开始/当前评测信息/1245 病人信息"),
        QStringLiteral("开始/当前评测信息/1246 评测项目"),
        QStringLiteral("诊断分析/诊断分析/1248 分析当前评测"),
        QStringLiteral("诊断分析/对比/1249 对比评测结果"),
        QStringLiteral("工具/量表工具/1257 量表编辑器"),
        QStringLiteral("管理/量表/1251 量表管理"),
        QStringLiteral("管理/病人资料管理/1252 病人管理"),
        QStringLiteral("管理/其他/1253 医生"),
        QStringLiteral("管理/其他/1254 科室"),
        QStringLiteral("管理/其他/1255 职业"),
        QStringLiteral("设置/系统/1256 系统参数设置"),
        QStringLiteral("查询和打印/病历查询/1250 病历查询"),
        QStringLiteral("帮助/关于/1258 关于评测系统"),
    };
    QCOMPARE(layout, expected);
    QCOMPARE(menu->quickAccess, (QList<unsigned int>{1244, 1245, 1246}));
}

QTEST_MAIN(TestMenuFile)

#include "tst_brevlon_menufile.moc"
