/*
 * Installs a translator and a font substitution, both application-wide.
 */
#include "common/ChineseApplication.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void SetUpChineseApplication(QCoreApplication &application)
{
    // Installing a translator does not transfer ownership; the parent keeps it alive as long as
    // the application.
    auto *qtTexts = new QTranslator(&application);
    if (qtTexts->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(qtTexts);
    else
        delete qtTexts;
    // The substitute is used only where the first family is not installed.
    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei"));
}
