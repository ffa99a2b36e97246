#pragma once

#include "core_module/report/PageRect.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class CReportItem_topic;

namespace core {

class CPaintElem;
class CReportPageDC;
class CReportTextLayout;

// An owning, ordered list of paint elements: a page's content or what moves to the next page.
using CPaintElemList = std::vector<std::unique_ptr<CPaintElem>>;

// One piece of a report page that can measure and draw itself, placed by its rectangle in page
// pixels.
class CPaintElem
{
public:
    CPaintElem() = default;
    explicit CPaintElem(const PageRect &rect) : m_rect(rect) { }
    virtual ~CPaintElem() = default;

    virtual void Draw(CReportPageDC *dc) = 0;
    // Measures the element on the page (which fixes its height) and returns that height. page is
    // the printable rectangle and carry the list of what moves to the next page; both may be
    // null for elements that never split.
    virtual int Layout(CReportPageDC *dc, const PageRect *page, CPaintElemList *carry) = 0;

    const PageRect &GetRect() const { return m_rect; }
    void SetRect(const PageRect &rect) { m_rect = rect; }

protected:
    PageRect m_rect;
};

// Four edges drawn with the page's line pen.
class CPaintElemRect : public CPaintElem
{
public:
    using CPaintElem::CPaintElem;
    void Draw(CReportPageDC *dc) override;
    int Layout(CReportPageDC *dc, const PageRect *page, CPaintElemList *carry) override;
};

// A text in its own font, colour and DrawText format. Measuring lays it out into lines at its
// width, which drawing then uses as they are.
class CPaintElemText : public CPaintElem
{
public:
    CPaintElemText() = default;
    CPaintElemText(const PageRect &rect, const QString &text, int fontHeight = 16, int fontWeight = 400,
                   unsigned int format = 0);
    ~CPaintElemText() override;

    void Draw(CReportPageDC *dc) override;
    int Layout(CReportPageDC *dc, const PageRect *page, CPaintElemList *carry) override;

    const QString &GetText() const { return m_text; }
    void SetText(const QString &text);
    unsigned int GetFormat() const { return m_format; }
    void SetFormat(unsigned int format);
    int GetFontHeight() const { return m_fontHeight; }
    void SetFont(int height, int weight);
    QFont GetFont();
    void SetTextColor(const QColor &color) { m_textColor = color; }

    // Keeps the beginning of the text whose lines, as the element breaks them at its width, end no
    // lower than room below its top, and at least its first minLines lines; the element's height
    // becomes theirs. Returns the rest of the text, from the first line that does not fit.
    QString KeepFittingLines(int room, int minLines = 0);

private:
    // The text's lines at the element's width, laid out again where they are not.
    const CReportTextLayout &Lines();

    QString m_text;
    int m_fontHeight = 16;
    int m_fontWeight = 400;
    QColor m_textColor = Qt::black;
    std::optional<QFont> m_font;
    unsigned int m_format = 0;
    std::unique_ptr<CReportTextLayout> m_lines;
};

// A straight line; it takes no height of its own.
class CPaintElemLine : public CPaintElem
{
public:
    CPaintElemLine(int startX, int startY, int endX, int endY, int penWidth = 1);
    void Draw(CReportPageDC *dc) override;
    int Layout(CReportPageDC *dc, const PageRect *page, CPaintElemList *carry) override;

private:
    int m_startX;
    int m_startY;
    int m_endX;
    int m_endY;
    int m_penWidth;
    QColor m_color = Qt::black;
};

// A word-wrapped text in a frame, 3 pixels inside it.
class CPaintElemTextBox : public CPaintElem
{
public:
    CPaintElemTextBox(const PageRect &rect, const QString &text);
    void Draw(CReportPageDC *dc) override;
    int Layout(CReportPageDC *dc, const PageRect *page, CPaintElemList *carry) override;

    CPaintElemText &GetTextElem() { return m_text; }
    CPaintElemRect &GetFrame() { return m_frame; }

protected:
    CPaintElemRect m_frame;
    CPaintElemText m_text;
};

// The framed analysis text of one scale. When it does not fit above the printable bottom it
// splits where one of its lines starts: the lines that fit above the bottom stay in the frame
// down to the bottom, the rest (from the first line that does not fit, its leading blanks kept)
// goes, as a text with a frame of its own, to the carry-over list for the top of the next page.
class CPaintElemSummary : public CPaintElemTextBox
{
public:
    using CPaintElemTextBox::CPaintElemTextBox;
    int Layout(CReportPageDC *dc, const PageRect *page, CPaintElemList *carry) override;

    // Places the carried rest (the text and, for an analysis text, its frame that CarryRest put
    // into a carry-over list, moved into carried) at the top of the printable rectangle page. A
    // rest taller than the page splits again where a line starts: the text keeps the lines that
    // fit (at least one), its frame ends with them, and the remainder goes into carry for the next
    // page in the same way. Returns the y below the part that stays on this page.
    static int PlaceCarriedRest(CReportPageDC *dc, const PageRect &page, CPaintElemList &carried,
                                CPaintElemList *carry);
    // Puts rest into carry as a text at the top of page, with a frame of its own where framed;
    // returns its height.
    static int CarryRest(CReportPageDC *dc, const PageRect &page, const QString &rest, bool framed,
                         CPaintElemList *carry);
};

// One row of a scale's result table (number, topic, chosen option, score), or the table's header
// row when made without a topic.
class CPaintElemTopic : public CPaintElem
{
public:
    static constexpr int kCellCount = 4;
    // The texts of a row's cells, left to right.
    using CellTexts = std::array<QString, kCellCount>;

    CPaintElemTopic(const PageRect &rect, const CReportItem_topic *topic);
    // A row that goes on with what did not fit of a topic's row on the page before.
    CPaintElemTopic(const PageRect &rect, const CellTexts &rest);
    void Draw(CReportPageDC *dc) override;
    int Layout(CReportPageDC *dc, const PageRect *page, CPaintElemList *carry) override;

    // After Layout: keeps the lines of each cell that end, with the row's frame, no lower than room
    // below the row's top, and at least each cell's first line; the row becomes as tall as what
    // it keeps. Returns what each cell does not keep, from the first line that does not fit.
    CellTexts KeepFittingLines(int room);

    // The four cells, left to right.
    CPaintElemText &GetCellText(int cell) { return *m_texts[static_cast<std::size_t>(cell)]; }
    CPaintElemRect &GetCellFrame(int cell) { return *m_frames[static_cast<std::size_t>(cell)]; }

private:
    CPaintElemTopic(const PageRect &rect, const CellTexts &texts, bool header);
    // Gives every cell's text and frame the height of the tallest text.
    int FitFramesTo(int tallest);

    std::vector<std::unique_ptr<CPaintElemText>> m_texts;
    std::vector<std::unique_ptr<CPaintElemRect>> m_frames;
};

} // namespace core
