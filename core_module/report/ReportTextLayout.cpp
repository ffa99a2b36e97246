/*
 * Breaks a text into lines once and answers from them its height, how much of it fits and how it
 * is drawn. The constructor does all the measuring; the line bottoms it stores let a caller cut
 * the text where a line starts.
 */
#include "core_module/report/ReportTextLayout.h"

#include "core_module/report/ReportPageDC.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace core {

namespace {

QTextOption LineOption(unsigned int format)
{
    QTextOption option;
    // DT_SINGLELINE wins over DT_WORDBREAK; ManualWrap breaks only at line separators.
    const bool wraps = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
    if (format & DT_CENTER)
        option.setAlignment(Qt::AlignHCenter);
    else if (format & DT_RIGHT)
        option.setAlignment(Qt::AlignRight);
    else
        option.setAlignment(Qt::AlignLeft);
    return option;
}

} // namespace

QString ShownText(const QString &text, bool singleLine)
{
    QString shown = text;
    for (QChar &c : shown) {
        // QTextLayout starts a new line at a line separator, not at a newline.
        if (c == u'\n')
            c = singleLine ? QChar(u' ') : QChar(QChar::LineSeparator);
        else if (c == u'\r' || c == u'\t')
            c = u' ';
    }
    return shown;
}

CReportTextLayout::CReportTextLayout(const QString &text, const QFont &font, int width, unsigned int format)
    : m_layout(std::make_unique<QTextLayout>(ShownText(text, format & DT_SINGLELINE), font)), m_width(width),
      m_format(format), m_length(text.size())
{
    m_layout->setTextOption(LineOption(format));
    m_layout->setCacheEnabled(true);
    // Each line starts on a whole pixel, the font's leading above it.
    const qreal leading = QFontMetricsF(font).leading();
    qreal y = 0;
    m_layout->beginLayout();
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(std::max(width, 0));
        y = std::ceil(y + leading);
        line.setPosition(QPointF(0, y));
        y += line.ascent() + line.descent();
        m_lineBottoms.push_back(int(std::ceil(y)));
    }
    m_layout->endLayout();
    m_height = m_lineBottoms.empty() ? 0 : m_lineBottoms.back();
}

CReportTextLayout::Fit CReportTextLayout::Fitting(int room, int minLines) const
{
    // With bottoms 20, 40 and 60 and a room of 50, the third line is the first too low: the result
    // is its start and the height 40. With minLines 1 and a room of 10 the first line is kept all
    // the same.
    for (int line = std::max(minLines, 0); line < LineCount(); ++line) {
        if (m_lineBottoms[std::size_t(line)] > room)
            return Fit{m_layout->lineAt(line).textStart(), line > 0 ? m_lineBottoms[std::size_t(line - 1)] : 0};
    }
    return Fit{m_length, m_height};
}

void CReportTextLayout::Draw(QPainter *painter, const PageRect &rect) const
{
    qreal yOffset = 0;
    // Only a single line is placed by height: 20 high in a rectangle of 30, it moves down 5 for
    // centre, 10 for bottom.
    if (m_format & DT_SINGLELINE) {
        if (m_format & DT_VCENTER)
            yOffset = (rect.Height() - m_height) / 2.0;
        else if (m_format & DT_BOTTOM)
            yOffset = rect.Height() - m_height;
    }
    m_layout->draw(painter, QPointF(rect.left, rect.top + yOffset));
}

} // namespace core
