#include "common/ChineseApplication.h"
#include "shell/src/FontWarmUp.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

using namespace brevlon;

// Fonts resolve as before when the font configuration was loaded on the warm-up's thread before
// the application existed, as the shell's start does it (see main below).
class TestFontWarmUp : public QObject
{
    Q_OBJECT

private slots:
    void familiesResolve_data();
    void familiesResolve();
    void waitingAgainReturns();
};

void TestFontWarmUp::familiesResolve_data()
{
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("宋体, the font of our windows") << QStringLiteral("宋体") << QStringLiteral("WenQuanYi Micro Hei");
    QTest::newRow("the Chinese font by name")
        << QStringLiteral("WenQuanYi Micro Hei") << QStringLiteral("WenQuanYi Micro Hei");
    QTest::newRow("a Latin font") << QStringLiteral("DejaVu Sans") << QStringLiteral("DejaVu Sans");
}

void TestFontWarmUp::familiesResolve()
{
    QFETCH(QString, requested);
    QFETCH(QString, resolved);
    const QFont font(requested);
    QCOMPARE(QFontInfo(font).family().compare(resolved, Qt::CaseInsensitive), 0);
    // The font's file is read: the navigation bar's caption has a glyph for every character in
    // the Chinese font.
    if (resolved == QLatin1String("WenQuanYi Micro Hei")) {
        const QFontMetrics metrics(font);
        for (const QChar c : QStringLiteral("快捷方式"))
            QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
    }
}

void TestFontWarmUp::waitingAgainReturns()
{
    CFontWarmUp fonts;
    fonts.Wait();
    fonts.Wait();
    QCOMPARE(QFontInfo(QFont(QStringLiteral("宋体")))
                 .family()
                 .compare(QStringLiteral("WenQuanYi Micro Hei"), Qt::CaseInsensitive),
             0);
}

int main(int argc, char *argv[])
{
    CFontWarmUp fonts;
    QApplication application(argc, argv);
    SetUpChineseApplication(application);
    fonts.Wait();
    TestFontWarmUp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_brevlon_fontwarmup.moc"
