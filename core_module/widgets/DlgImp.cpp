#include "core_module/widgets/DlgImp.h"

#include <QKeyEvent>

namespace core {

CDlgImp::CDlgImp(QWidget *parent) : QWidget(parent)
{ }

void CDlgImp::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            OnOK();
            event->accept();
            return;
        case Qt::Key_Escape:
            OnCancel();
            event->accept();
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace core
