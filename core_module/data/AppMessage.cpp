/*
 * Shows a warning through ShowMessageBox, reading the caption at each call.
 */
#include "AppMessage.h"

#include "MessageBox.h"

#include <QCoreApplication>

void ShowAppMessage(const QString &text)
{
    ShowMessageBox(nullptr, text, QCoreApplication::applicationName(), QMessageBox::Ok,
                   QMessageBox::Warning);
}
