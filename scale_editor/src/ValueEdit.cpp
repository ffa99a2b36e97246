/*
 * Makes a line edit that accepts only the digits 0 to 9 when typed into; it may be left empty.
 */
#include "scale_editor/src/ValueEdit.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace quarnix {

QLineEdit *NewValueEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

} // namespace quarnix
