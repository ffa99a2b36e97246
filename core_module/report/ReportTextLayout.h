#pragma once

#include "core_module/report/PageRect.h"

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPainter;

namespace core {

// The text as its lines show it: a line break starts a new line (a blank in a single line), a
// carriage return or tab is a blank; one character for each of the text's, so that places in
// both are the same.
QString ShownText(const QString &text, bool singleLine);

// The lines of one text in one font at one width, as DrawText breaks them with a format: line
// breaks start new lines (unless the format is DT_SINGLELINE, where they count as blanks), and
// DT_WORDBREAK also breaks lines that are too wide, between words where it can and else between
// characters, so that nothing runs past the right edge. A tab is a blank, as DrawText shows one
// without tab expansion. Measuring and drawing both use these lines: a text is laid out once,
// when it is measured, and drawn as it was measured; a text cut where one of its lines starts
// keeps the lines it had.
class CReportTextLayout
{
public:
    CReportTextLayout(const QString &text, const QFont &font, int width, unsigned int format);
    CReportTextLayout(const CReportTextLayout &) = delete;
    CReportTextLayout &operator=(const CReportTextLayout &) = delete;

    // The height of all lines in whole pixels.
    int Height() const { return m_height; }
    int LineCount() const { return int(m_lineBottoms.size()); }
    // The text's beginning whose lines end no lower than room below the top: its length (where
    // the first line that does not fit starts, or the whole length) and the height of its lines.
    // The first minLines lines count as fitting whatever their height.
    struct Fit
    {
        qsizetype length;
        int height;
    };
    Fit Fitting(int room, int minLines = 0) const;
    int GetWidth() const { return m_width; }

    // Draws the lines into rect with the painter's pen; a DT_SINGLELINE text sits at the top,
    // centre or bottom of the rectangle as its format says.
    void Draw(QPainter *painter, const PageRect &rect) const;

private:
    std::unique_ptr<QTextLayout> m_layout;
    int m_width;
    unsigned int m_format;
    qsizetype m_length;
    // The bottom of each line below the top, rounded up to whole pixels.
    std::vector<int> m_lineBottoms;
    int m_height = 0;
};

} // namespace core
