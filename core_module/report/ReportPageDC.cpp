#include "core_module/report/ReportPageDC.h"

#include "core_module/report/ReportPage.h"
#include "core_module/report/ReportTextLayout.h"

#include <QFontMetrics>
#include <QPainter>

namespace core {

CReportPageDC::CReportPageDC() = default;

CReportPageDC::~CReportPageDC()
{
    Release();
}

void CReportPageDC::Attach(CReportPage *page)
{
    Release();
    m_page = page;
    m_painter = std::make_unique<QPainter>(&page->GetPicture());
    m_textColor = Qt::black;
}

void CReportPageDC::Release()
{
    if (m_painter)
        m_painter->end();
    m_painter.reset();
    m_page = nullptr;
}

QFont CReportPageDC::SelectFont(const QFont &font)
{
    const QFont previous = m_painter->font();
    m_painter->setFont(font);
    return previous;
}

QColor CReportPageDC::SetTextColor(const QColor &color)
{
    const QColor previous = m_textColor;
    m_textColor = color;
    return previous;
}

int CReportPageDC::GetFontHeight() const
{
    return m_painter->fontMetrics().height();
}

int CReportPageDC::DrawText(const QString &text, const PageRect &rect, unsigned int format)
{
    const CReportTextLayout lines(text, m_painter->font(), rect.Width(), format);
    if (!(format & DT_CALCRECT)) {
        const QPen linePen = m_painter->pen();
        m_painter->setPen(m_textColor);
        lines.Draw(m_painter.get(), rect);
        m_painter->setPen(linePen);
    }
    return lines.Height();
}

} // namespace core
