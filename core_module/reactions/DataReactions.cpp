/*
 * Registers two handlers with the data layer: one reports a failed connection and ends the
 * process, the other shows a warning and returns.
 */
#include "core_module/reactions/DataReactions.h"

#include "common/MessageBox.h"
#include "core_module/data/DataReports.h"
#include "core_module/texts/CoreTexts.h"

#include <QCoreApplication>

#include <cstdlib>

namespace core {

void InstallDataReactions()
{
    SetConnectFailedReaction([](ConnectFailure why) {
        QString text = kConnectFailedText;
        if (why == ConnectFailure::Damaged)
            text = kDatabaseDamagedText;
        else if (why == ConnectFailure::Busy)
            text += QLatin1Char('\n') + kDatabaseBusyText;
        ShowMessageBox(nullptr, text, kConnectFailedCaption, QMessageBox::Ok);
        // Ends the process at once, without running the destructors of static objects or the
        // functions registered with atexit.
        std::_Exit(kConnectFailedExitCode);
    });
    SetAppMessageReaction([](const QString &text) {
        ShowMessageBox(nullptr, text, QCoreApplication::applicationName(), QMessageBox::Ok, QMessageBox::Warning);
    });
}

} // namespace core
