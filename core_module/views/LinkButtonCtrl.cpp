#include "core_module/views/LinkButtonCtrl.h"

#include <QMouseEvent>

namespace core {

CLinkButtonCtrl::CLinkButtonCtrl(const QString &label, const QString &messageText, QWidget *parent)
    : QLabel(label, parent), m_messageText(messageText)
{
    setCursor(Qt::PointingHandCursor);
    SetLinkState(kPlainLink);
}

void CLinkButtonCtrl::SetLinkState(int state)
{
    m_linkState = state;
    const bool visited = state == kCurrentLink || state == kVisitedLink;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colours.color(visited ? QPalette::LinkVisited : QPalette::Link));
    setPalette(colours);
    QFont linkFont = font();
    linkFont.setUnderline(state == kCurrentLink);
    setFont(linkFont);
    update();
}

void CLinkButtonCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit linkClicked(this, m_messageText);
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

} // namespace core
