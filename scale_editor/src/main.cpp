/*
 * Creates the Qt application, names it and passes the arguments to InitInstance; its result is
 * dropped, so the exit code is 0.
 */
#include "scale_editor/src/RatingQuarnixApp.h"
#include "scale_editor/src/RatingScaleDocument.h"

#include "common/ChineseApplication.h"

#include <QApplication>

using namespace quarnix;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kProgramName));
    SetUpChineseApplication(application);
    CRatingQuarnixApp app;
    app.InitInstance(QApplication::arguments());
    return 0;
}
