/*
 * Builds message boxes and shows them, unless a hook is set to answer in their place. The request
 * carries the same fields either way, so a hook sees what the box would have been built from. The
 * hook is one shared value, looked at again on each call.
 */
#include "common/MessageBox.h"

#include "common/DialogUnits.h"

#include <QGridLayout>
#include <QSpacerItem>

namespace {

// A function's static is made at its first use, so the hook can be set or read even while other
// globals are still being built.
MessageBoxHook &hook()
{
    static MessageBoxHook instance;
    return instance;
}

// Yes with No gives Yes; a set with none of the three gives NoButton, which leaves the choice to
// Qt.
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

    const std::unique_ptr<QMessageBox> box =
        NewMessageBox(MessageBoxRequest{owner, text, caption, buttons, icon, enterButton});
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

std::unique_ptr<QMessageBox> NewMessageBox(const MessageBoxRequest &request)
{
    auto box =
        std::make_unique<QMessageBox>(request.icon, request.caption, request.text, request.buttons, request.owner);
    // Its text is shown as written: names, topics and records in it are outside input.
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(request.defaultButton != QMessageBox::NoButton ? request.defaultButton
                                                                         : defaultButton(request.buttons));
    // The box sizes itself to its text; a row of the caption's width keeps the caption whole too.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        // The layout adds its margins around the row, so they come off the spacer's width first.
        const QMargins margins = grid->contentsMargins();
        grid->addItem(new QSpacerItem(CaptionWidth(box.get()) - margins.left() - margins.right(), 0), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
    return box;
}

void SetMessageBoxHook(MessageBoxHook hook_)
{
    hook() = std::move(hook_);
}
