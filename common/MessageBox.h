#pragma once

#include "interfaces/SuiteExport.h"

#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// One message box as the program asks for it: owner (may be null), text, caption, buttons, icon
// and the button that Enter presses (NoButton: the first of Ok, Yes and Retry that it has).
struct MessageBoxRequest
{
    QWidget *owner = nullptr;
    QString text;
    QString caption;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

using MessageBoxHook = std::function<QMessageBox::StandardButton(const MessageBoxRequest &)>;

// The one copy of the hook lives in libsuite_msgbox.so, so that the shell, the modules it loads
// and a test driving them all answer through it.

// Shows a modal message box and returns the button pressed. While a hook is set, the hook gets
// the request instead and its answer is returned; nothing is shown.
SUITE_EXPORT QMessageBox::StandardButton
ShowMessageBox(QWidget *owner, const QString &text, const QString &caption,
               QMessageBox::StandardButtons buttons = QMessageBox::Ok, QMessageBox::Icon icon = QMessageBox::NoIcon,
               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The box that ShowMessageBox shows for the request, not yet shown: as wide as its caption needs
// in a title bar, at least, its text shown as plain text (no markup is read in it).
SUITE_EXPORT std::unique_ptr<QMessageBox> NewMessageBox(const MessageBoxRequest &request);

// Sets the hook (an empty function removes it). Used by tests to read the text and answer.
SUITE_EXPORT void SetMessageBoxHook(MessageBoxHook hook);
