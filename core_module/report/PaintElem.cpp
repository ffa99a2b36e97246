#include "core_module/report/PaintElem.h"

#include "core_module/report/ReportFonts.h"
#include "core_module/report/ReportPageDC.h"
#include "core_module/report/ReportTextLayout.h"

#include <QPainter>

namespace core {

void CPaintElemRect::Draw(CReportPageDC *dc)
{
    QPainter *painter = dc->GetPainter();
    painter->drawLine(m_rect.left, m_rect.top, m_rect.left, m_rect.bottom);
    painter->drawLine(m_rect.right, m_rect.top, m_rect.right, m_rect.bottom);
    painter->drawLine(m_rect.left, m_rect.top, m_rect.right, m_rect.top);
    painter->drawLine(m_rect.left, m_rect.bottom, m_rect.right, m_rect.bottom);
}

int CPaintElemRect::Layout(CReportPageDC *, const PageRect *, CPaintElemList *)
{
    return m_rect.Height();
}

CPaintElemText::CPaintElemText(const PageRect &rect, const QString &text, int fontHeight, int fontWeight,
                               unsigned int format)
    : CPaintElem(rect), m_text(text), m_fontHeight(fontHeight), m_fontWeight(fontWeight), m_format(format)
{ }

void CPaintElemText::SetFont(int height, int weight)
{
    m_fontHeight = height;
    m_fontWeight = weight;
    m_font.reset();
}

QFont CPaintElemText::GetFont()
{
    if (!m_font)
        m_font = MakeReportFont(m_fontHeight, m_fontWeight);
    return *m_font;
}

qsizetype CPaintElemText::FittingLength(int room, int minLines)
{
    return CReportTextLayout(m_text, GetFont(), m_rect.Width(), m_format).FittingLength(room, minLines);
}

int CPaintElemText::Render(CReportPageDC *dc, unsigned int format)
{
    const QFont previous = dc->SelectFont(GetFont());
    dc->SetTextColor(m_textColor);
    const int height = dc->DrawText(m_text, m_rect, format);
    dc->SelectFont(previous);
    m_rect.bottom = m_rect.top + height;
    return height;
}

void CPaintElemText::Draw(CReportPageDC *dc)
{
    Render(dc, m_format);
}

int CPaintElemText::Layout(CReportPageDC *dc, const PageRect *, CPaintElemList *)
{
    return Render(dc, m_format | DT_CALCRECT);
}

CPaintElemLine::CPaintElemLine(int startX, int startY, int endX, int endY, int penWidth)
    : m_startX(startX), m_startY(startY), m_endX(endX), m_endY(endY), m_penWidth(penWidth)
{ }

void CPaintElemLine::Draw(CReportPageDC *dc)
{
    QPainter *painter = dc->GetPainter();
    const QPen previous = painter->pen();
    painter->setPen(QPen(m_color, m_penWidth, Qt::SolidLine, Qt::RoundCap));
    painter->drawLine(m_startX, m_startY, m_endX, m_endY);
    painter->setPen(previous);
}

int CPaintElemLine::Layout(CReportPageDC *, const PageRect *, CPaintElemList *)
{
    return 0;
}

CPaintElemTextBox::CPaintElemTextBox(const PageRect &rect, const QString &text) : CPaintElem(rect)
{
    m_text.SetText(text);
}

void CPaintElemTextBox::Draw(CReportPageDC *dc)
{
    m_frame.Draw(dc);
    m_text.Draw(dc);
}

int CPaintElemTextBox::Layout(CReportPageDC *dc, const PageRect *, CPaintElemList *)
{
    m_text.SetRect(m_rect);
    m_text.SetFormat(DT_WORDBREAK);
    const int height = m_text.Layout(dc, nullptr, nullptr);
    PageRect inner = m_text.GetRect();
    inner.left += 3;
    inner.top += 3;
    inner.right -= 3;
    inner.bottom = inner.top + height;
    m_text.SetRect(inner);
    m_rect.bottom = inner.bottom + 3;
    m_frame.SetRect(m_rect);
    return height + 6;
}

} // namespace core
