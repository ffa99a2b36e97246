#include "scale_editor/src/RatingQuarnixApp.h"

#include "scale_editor/src/QuarnixDlg.h"

#include <QCoreApplication>

namespace quarnix {

QString CRatingQuarnixApp::FileToOpen(const QStringList &arguments)
{
    for (const QString &argument : arguments.mid(1)) {
        if (!argument.startsWith(QLatin1Char('-')))
            return argument;
    }
    return QString();
}

bool CRatingQuarnixApp::InitInstance(const QStringList &arguments)
{
    // The profile key of the platform's application settings; the editor keeps nothing there.
    QCoreApplication::setOrganizationName(QStringLiteral("应用程序向导生成的本地应用程序"));
    CQuarnixDlg dialog(FileToOpen(arguments));
    dialog.exec();
    return false;
}

} // namespace quarnix
