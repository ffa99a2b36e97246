#include "common/RibbonBar.h"

#include <QLabel>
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

QTEST_MAIN(TestRibbon)
#include "tst_common_ribbon.moc"
