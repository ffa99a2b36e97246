/*
 * Measures and draws the elements of a report page: frames, texts, lines and framed texts. Layout
 * returns an element's height and, for texts and text boxes, moves the bottom edge to match; Draw
 * then paints at the place so settled. A text makes its font and lines when first needed and drops
 * them when what they depend on changes.
 */
#include "core_module/report/PaintElem.h"

#include "core_module/report/ReportFonts.h"
#include "core_module/report/ReportPageDC.h"
#include "core_module/report/ReportTextLayout.h"

#include <QPainter>

namespace core {

// The right and bottom lines lie on the edges themselves, so a frame ending at 100 and its
// neighbour starting at 100 share one line.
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

CPaintElemText::~CPaintElemText() = default;

void CPaintElemText::SetText(const QString &text)
{
    m_text = text;
    m_lines.reset();
}

void CPaintElemText::SetFormat(unsigned int format)
{
    m_format = format;
    m_lines.reset();
}

// The lines were broken with the old font, so they go together with it.
void CPaintElemText::SetFont(int height, int weight)
{
    m_fontHeight = height;
    m_fontWeight = weight;
    m_font.reset();
    m_lines.reset();
}

QFont CPaintElemText::GetFont()
{
    if (!m_font)
        m_font = MakeReportFont(m_fontHeight, m_fontWeight);
    return *m_font;
}

const CReportTextLayout &CPaintElemText::Lines()
{
    // Made anew only when missing or when the width differs: a move from 0-200 to 50-250 keeps
    // them. Draw comes through here too, so it also works without a Layout before it.
    if (!m_lines || m_lines->GetWidth() != m_rect.Width())
        m_lines = std::make_unique<CReportTextLayout>(m_text, GetFont(), m_rect.Width(), m_format);
    return *m_lines;
}

int CPaintElemText::Layout(CReportPageDC *, const PageRect *, CPaintElemList *)
{
    const int height = Lines().Height();
    m_rect.bottom = m_rect.top + height;
    return height;
}

void CPaintElemText::Draw(CReportPageDC *dc)
{
    dc->DrawLines(Lines(), m_rect, m_textColor);
}

// Splits the text: the lines that fit stay here and the remainder is returned. If 30 of 50
// characters fit, this element keeps those 30 and the caller gets the other 20; if all fit, the
// result is empty.
QString CPaintElemText::KeepFittingLines(int room, int minLines)
{
    const CReportTextLayout::Fit fit = Lines().Fitting(room, minLines);
    // Taken before SetText replaces the text. SetText also drops the lines, but fit is a copy and
    // stays usable.
    const QString rest = m_text.mid(fit.length);
    SetText(m_text.left(fit.length));
    m_rect.bottom = m_rect.top + fit.height;
    return rest;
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
    // The pen is put back because the painter is shared: CPaintElemRect draws with whatever pen it
    // finds.
    painter->setPen(previous);
}

int CPaintElemLine::Layout(CReportPageDC *, const PageRect *, CPaintElemList *)
{
    // A line stands at fixed coordinates and takes up no height.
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
    // The text is set in by 3 pixels on each side. With the box's top at 10 and a measured height
    // of 40, the text lies from 13 to 53, the box ends at 56 and 46 is returned.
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
