#pragma once

class QLineEdit;
class QWidget;

namespace quarnix {

// A one-line edit that takes digits only, for scores.
QLineEdit *NewValueEdit(QWidget *parent);

} // namespace quarnix
