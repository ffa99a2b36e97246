/*
 * Sets up the Qt application with a substitute for the font 宋体, passes the command line to
 * CRatingQuarnixApp and exits with 0 once InitInstance returns.
 */
#include "scale_editor/RatingQuarnixApp.h"
#include "scale_editor/RatingScaleDocument.h"

#include <QApplication>
#include <QFont>

using namespace quarnix;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kProgramName));
    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei"));
    CRatingQuarnixApp app;
    app.InitInstance(QApplication::arguments());
    return 0;
}
