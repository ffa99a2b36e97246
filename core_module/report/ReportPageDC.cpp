#include "core_module/report/ReportPageDC.h"

#include "core_module/report/ReportPage.h"

#include <QFontMetrics>
#include <QPainter>

namespace core {

namespace {

int QtFlags(unsigned int format)
{
    int flags = Qt::AlignLeft | Qt::AlignTop;
    if (format & DT_CENTER)
        flags = (flags & ~Qt::AlignLeft) | Qt::AlignHCenter;
    else if (format & DT_RIGHT)
        flags = (flags & ~Qt::AlignLeft) | Qt::AlignRight;
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        if (format & DT_VCENTER)
            flags = (flags & ~Qt::AlignTop) | Qt::AlignVCenter;
        else if (format & DT_BOTTOM)
            flags = (flags & ~Qt::AlignTop) | Qt::AlignBottom;
    }
    if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    return flags;
}

} // namespace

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
    const int flags = QtFlags(format);
    if (format & DT_CALCRECT)
        return m_painter->boundingRect(rect.ToQRect(), flags, text).height();
    const QPen linePen = m_painter->pen();
    m_painter->setPen(m_textColor);
    QRect drawn;
    m_painter->drawText(rect.ToQRect(), flags, text, &drawn);
    m_painter->setPen(linePen);
    return drawn.height();
}

} // namespace core
