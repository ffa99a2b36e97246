#include "common/MessageBox.h"

namespace {

MessageBoxHook &hook()
{
    static MessageBoxHook instance;
    return instance;
}

QMessageBox::StandardButton defaultButton(QMessageBox::StandardButtons buttons)
{
    for (QMessageBox::StandardButton button : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Retry}) {
        if (buttons.testFlag(button))
            return button;
    }
    return QMessageBox::NoButton;
}

} // namespace

QMessageBox::StandardButton ShowMessageBox(QWidget *owner, const QString &text, const QString &caption,
                                           QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                                           QMessageBox::StandardButton enterButton)
{
    if (hook())
        return hook()(MessageBoxRequest{owner, text, caption, buttons, icon, enterButton});

    QMessageBox box(icon, caption, text, buttons, owner);
    box.setDefaultButton(enterButton != QMessageBox::NoButton ? enterButton : defaultButton(buttons));
    const int result = box.exec();
    return static_cast<QMessageBox::StandardButton>(result);
}

void SetMessageBoxHook(MessageBoxHook hook_)
{
    hook() = std::move(hook_);
}
