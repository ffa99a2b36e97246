#include "core_module/widgets/DlgImp.h"

#include <QKeyEvent>

namespace core {

CDlgImp::CDlgImp(QWidget *parent) : QWidget(parent)
{ }

void CDlgImp::keyPressEvent(QKeyEvent *event)
{
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        OnOK();
        event->accept();
        return;
    }
    // Everything else, Escape included, goes on to the host.
    QWidget::keyPressEvent(event);
}

} // namespace core
