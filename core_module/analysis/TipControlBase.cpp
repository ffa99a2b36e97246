/*
 * Keeps a tip at the last mouse position and hides it on leaving or when a single-shot timer runs
 * out. A move shows the tip only if none is up, then emits hotTracked, whose handler can set the
 * row's text and show it again.
 */
#include "core_module/analysis/TipControlBase.h"

#include <QMouseEvent>
#include <QToolTip>

#include <limits>

namespace core {

CTipControlBase::CTipControlBase(QWidget *parent) : QTableWidget(parent)
{
    setMouseTracking(true);
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, [this] {
        if (m_shown)
            HideTip();
    });
}

void CTipControlBase::ShowTip()
{
    // QTimer and QToolTip take an int, so 3000000000 becomes 2147483647 rather than a negative
    // delay.
    const int delay = int(std::min<quint32>(m_hideDelay, std::numeric_limits<int>::max()));
    QToolTip::showText(m_point, m_tipText, this, QRect(), delay);
    m_shown = true;
    m_hideTimer.start(delay);
}

void CTipControlBase::HideTip()
{
    QToolTip::hideText();
    m_shown = false;
    m_hideTimer.stop();
}

void CTipControlBase::mouseMoveEvent(QMouseEvent *event)
{
    m_point = event->globalPosition().toPoint();
    if (m_enabled && !m_shown)
        ShowTip();
    QTableWidget::mouseMoveEvent(event);
    emit hotTracked(rowAt(event->position().toPoint().y()));
}

void CTipControlBase::leaveEvent(QEvent *event)
{
    if (m_shown)
        HideTip();
    QTableWidget::leaveEvent(event);
}

} // namespace core
