#include "core_module/views/LinkButtonCtrl.h"

#include <QFontInfo>
#include <QMouseEvent>
#include <QPainter>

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
    update();
}

void CLinkButtonCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool visited = m_linkState == kCurrentLink || m_linkState == kVisitedLink;
    QFont linkFont = font();
    linkFont.setUnderline(m_linkState == kCurrentLink);
    // The places of the links are 17 pixels high; a font whose lines are taller (the substitute of
    // the dialog font has more leading) is drawn smaller, so that its underline shows.
    const int lineHeight = QFontMetrics(linkFont).height();
    if (lineHeight > height() && height() > 0)
        linkFont.setPixelSize(std::max(1, QFontInfo(linkFont).pixelSize() * height() / lineHeight));
    painter.setFont(linkFont);
    painter.setPen(palette().color(visited ? QPalette::LinkVisited : QPalette::Link));
    painter.drawText(contentsRect(), int(alignment()), text());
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
