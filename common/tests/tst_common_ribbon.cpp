#include "common/RibbonBar.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

// Clicking the ribbon's buttons as a user does: at a place on the screen, wherever the button
// shows inside its panel.
class TestRibbon : public QObject
{
    Q_OBJECT

private slots:
    void wholeButtonTakesClicks_data();
    void wholeButtonTakesClicks();
    void colours_data();
    void colours();
};

void TestRibbon::wholeButtonTakesClicks_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("expected");

    // The place is given as a fraction of the height of the panel's button area, the panel less
    // its caption, at the middle of its width; the buttons of a column share that height.
    QTest::newRow("one button, centre") << 1 << 0.5 << 0;
    QTest::newRow("one button, near its bottom edge") << 1 << 0.97 << 0;
    QTest::newRow("two buttons, near the second's bottom edge") << 2 << 0.97 << 1;
    QTest::newRow("three buttons, centre") << 3 << 0.5 << 1;
    QTest::newRow("three buttons, near the third's bottom edge") << 3 << 0.97 << 2;
}

void TestRibbon::wholeButtonTakesClicks()
{
    QFETCH(int, buttons);
    QFETCH(double, height);
    QFETCH(int, expected);

    CRibbonBar ribbon;
    CRibbonPanel *panel = ribbon.AddCategory(QStringLiteral("查询和打印"))->AddPanel(QStringLiteral("病历查询"));
    for (int i = 0; i < buttons; ++i)
        panel->Add(1300 + unsigned(i), QStringLiteral("病历查询%1").arg(i + 1));
    QList<unsigned int> triggered;
    connect(&ribbon, &CRibbonBar::commandTriggered, this, [&](unsigned int id) { triggered.append(id); });
    ribbon.resize(800, ribbon.sizeHint().height());
    ribbon.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ribbon));

    const auto *caption = panel->findChild<QLabel *>(QStringLiteral("panelCaption"));
    QVERIFY(caption);
    const QPoint inPanel(panel->width() / 2, int(caption->y() * height));
    const QPoint inWindow = panel->mapTo(&ribbon, inPanel);
    // The button under the place is the one shown there, and the click reaches it.
    QCOMPARE(ribbon.childAt(inWindow), panel->GetElement(expected));
    QTest::mouseClick(ribbon.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    QCOMPARE(triggered, QList<unsigned int>{1300 + unsigned(expected)});
}

void TestRibbon::colours_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("underMouse");
    QTest::addColumn<QColor>("expected");

    const QColor band(0xdb, 0xe6, 0xf4), page(0xf3, 0xf7, 0xfc), caption(0xc5, 0xd9, 0xf1);
    const QColor hover(0xff, 0xe8, 0xa6);
    QTest::newRow("band above the pages") << "band" << true << false << band;
    QTest::newRow("page beside the panels") << "page" << true << false << page;
    QTest::newRow("caption strip") << "caption" << true << false << caption;
    QTest::newRow("button under the mouse") << "button" << true << true << hover;
    QTest::newRow("disabled button under the mouse") << "button" << false << true << QColor();
    QTest::newRow("button away from the mouse") << "button" << true << false << QColor();
}

// The ribbon shows its blue band, pale pages and caption strips, and a command button lights up
// under the mouse only while it can be used.
void TestRibbon::colours()
{
    QFETCH(QString, place);
    QFETCH(bool, enabled);
    QFETCH(bool, underMouse);
    QFETCH(QColor, expected);

    CRibbonBar ribbon;
    ribbon.SetCommandEnabler([enabled](unsigned int) { return enabled; });
    CRibbonPanel *panel = ribbon.AddCategory(QStringLiteral("开始"))->AddPanel(QStringLiteral("评测"));
    QToolButton *button = panel->Add(1000, QStringLiteral("开始一次新的心理评测"));
    ribbon.resize(800, ribbon.sizeHint().height());
    ribbon.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ribbon));
    button->setAttribute(Qt::WA_UnderMouse, underMouse);

    const auto *caption = panel->findChild<QLabel *>(QStringLiteral("panelCaption"));
    const auto *pages = ribbon.findChild<QStackedWidget *>();
    QVERIFY(caption && pages);
    QPoint at;
    if (place == QLatin1String("band"))
        at = QPoint(ribbon.width() - 5, pages->y() / 2);
    else if (place == QLatin1String("page"))
        at = pages->geometry().center() + QPoint(pages->width() / 2 - 5, 0);
    else if (place == QLatin1String("caption"))
        at = caption->mapTo(&ribbon, QPoint(3, caption->height() / 2 + 1));
    else
        at = button->mapTo(&ribbon, QPoint(3, button->height() / 2));

    const QColor shown = ribbon.grab().toImage().pixelColor(at);
    if (expected.isValid())
        QCOMPARE(shown, expected);
    else
        QVERIFY2(shown != QColor(0xff, 0xe8, 0xa6), qPrintable(shown.name()));
}

QTEST_MAIN(TestRibbon)
#include "tst_common_ribbon.moc"
