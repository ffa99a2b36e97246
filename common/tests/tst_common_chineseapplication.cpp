/*
 * Checks that SetUpChineseApplication alone turns Qt's standard buttons Chinese and replaces the
 * Chinese font.
 */
#include "common/ChineseApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QPushButton>
#include <QTest>
#include <QWizard>

// The suite's programs show Qt's own buttons in Chinese on a machine whose locale is not.
class TestChineseApplication : public QObject
{
    Q_OBJECT

private slots:
    void standardTextsAndFontAreChinese()
    {
        // An English default comes first, so the Chinese texts below cannot come from the
        // machine's locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SetUpChineseApplication(*qApp);

        QWizard wizard;
        QCOMPARE(wizard.button(QWizard::CancelButton)->text(), QStringLiteral("取消"));
        // Only the beginning is compared, which leaves room for a mnemonic or an arrow after the
        // words.
        QVERIFY2(wizard.button(QWizard::NextButton)->text().startsWith(QStringLiteral("下一步")),
                 qPrintable(wizard.button(QWizard::NextButton)->text()));
        QDialogButtonBox buttons(QDialogButtonBox::Ok);
        QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
        // QFont::substitute gives back the name asked for when no substitute is registered, so
        // this fails without one.
        QCOMPARE(QFont::substitute(QStringLiteral("宋体"))
                     .compare(QStringLiteral("WenQuanYi Micro Hei"), Qt::CaseInsensitive),
                 0);
    }
};

QTEST_MAIN(TestChineseApplication)
#include "tst_common_chineseapplication.moc"
