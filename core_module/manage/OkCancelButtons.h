#pragma once

class QDialogButtonBox;
class QWidget;

namespace core {

// A dialog's "确定" and "取消" buttons (IDOK, IDCANCEL) in a button box of its own; the dialog
// connects the box's accepted and rejected signals.
QDialogButtonBox *NewOkCancelButtons(QWidget *dialog);

} // namespace core
