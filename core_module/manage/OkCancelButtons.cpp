/*
 * Builds the confirm and cancel pair with Qt's accept and reject roles, so a click on either
 * raises the box's accepted or rejected signal; the dialog is the box's parent and so owns it.
 */
#include "core_module/manage/OkCancelButtons.h"

#include "common/ControlId.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace core {

QDialogButtonBox *NewOkCancelButtons(QWidget *dialog)
{
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    SET_CONTROL_ID(ok, IDOK);
    QPushButton *cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    SET_CONTROL_ID(cancel, IDCANCEL);
    return buttons;
}

} // namespace core
