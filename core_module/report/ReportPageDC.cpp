/*
 * Measures the default font and draws laid-out text in a colour of its own.
 */
#include "core_module/report/ReportPageDC.h"

#include "core_module/report/ReportTextLayout.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace core {

int CReportPageDC::GetFontHeight() const
{
    return QFontMetrics(QFont()).height();
}

void CReportPageDC::DrawLines(const CReportTextLayout &lines, const PageRect &rect, const QColor &color)
{
    // Put back afterwards, since lines and frames drawn later use this pen.
    const QPen linePen = m_painter->pen();
    m_painter->setPen(color);
    lines.Draw(m_painter, rect);
    m_painter->setPen(linePen);
}

} // namespace core
