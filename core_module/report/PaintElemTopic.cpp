/*
 * Builds a table row from four text cells and four frames, kept at matching indexes so that one
 * cell number addresses both. Layout insets and measures the texts, then FitFramesTo stretches all
 * cells to the tallest. KeepFittingLines works on a row already laid out: it shortens the cells,
 * fits the row again and returns the leftovers, from which the second constructor makes the next
 * page's row.
 */
#include "core_module/report/PaintElem.h"

#include "core_module/report/ReportPageDC.h"
#include "core_module/report/ReportTexts.h"
#include "scale_model/include/ReportItems.h"

#include <algorithm>

namespace core {

CPaintElemTopic::CPaintElemTopic(const PageRect &rect, const CReportItem_topic *topic)
    : CPaintElemTopic(
        rect,
        topic ? CellTexts{topic->GetNumberText(), topic->GetText(), topic->GetOptionTexts(), topic->GetScoreText()}
              : CellTexts{kTopicNumberHeading, kTopicItemHeading, kTopicResultHeading, kTopicScoreHeading},
        !topic)
{ }

CPaintElemTopic::CPaintElemTopic(const PageRect &rect, const CellTexts &rest) : CPaintElemTopic(rect, rest, false)
{ }

CPaintElemTopic::CPaintElemTopic(const PageRect &rect, const CellTexts &texts, bool header) : CPaintElem(rect)
{
    const int width = rect.right - rect.left;
    // The outer columns are 40 wide, the second takes two thirds of the width and the third what
    // remains. A width of 690 from left 0 gives edges 0, 40, 500, 650 and 690; the third column
    // needs a width above 240 to exist.
    const int edges[kCellCount + 1] = {rect.left, rect.left + 40, rect.left + 40 + (2 * width) / 3, rect.right - 40,
                                       rect.right};
    const unsigned int formats[kCellCount] = {
        DT_CENTER | DT_SINGLELINE,
        header ? unsigned(DT_CENTER | DT_WORDBREAK) : unsigned(DT_WORDBREAK),
        DT_CENTER | DT_WORDBREAK,
        DT_CENTER | DT_SINGLELINE,
    };
    for (int cell = 0; cell < kCellCount; ++cell) {
        const PageRect cellRect{edges[cell], rect.top, edges[cell + 1], rect.bottom};
        m_texts.push_back(std::make_unique<CPaintElemText>(cellRect, texts[std::size_t(cell)], 16, 400, formats[cell]));
        m_frames.push_back(std::make_unique<CPaintElemRect>(cellRect));
    }
}

int CPaintElemTopic::Layout(CReportPageDC *dc, const PageRect *, CPaintElemList *)
{
    int tallest = 0;
    for (auto &text : m_texts) {
        PageRect inner = text->GetRect();
        // The inset is added to the current rectangle, so a second Layout of the same row would
        // shift its texts again.
        inner.left += 3;
        inner.top += 3;
        text->SetRect(inner);
        tallest = std::max(tallest, text->Layout(dc, nullptr, nullptr));
    }
    return FitFramesTo(tallest);
}

CPaintElemTopic::CellTexts CPaintElemTopic::KeepFittingLines(int room)
{
    CellTexts rest;
    int tallest = 0;
    for (int cell = 0; cell < kCellCount; ++cell) {
        CPaintElemText &text = *m_texts[std::size_t(cell)];
        // The 6 pixels are the 3 above and 3 below the text. A room of 60 leaves 54, which holds
        // three lines of 16, and the row becomes 48 + 6 = 54 tall.
        rest[std::size_t(cell)] = text.KeepFittingLines(room - 6, 1);
        tallest = std::max(tallest, text.GetRect().Height());
    }
    FitFramesTo(tallest);
    return rest;
}

int CPaintElemTopic::FitFramesTo(int tallest)
{
    // Each cell text ends with its frame, 3 pixels inside the row's bottom as it is inside its top.
    for (int cell = 0; cell < kCellCount; ++cell) {
        PageRect inner = m_texts[std::size_t(cell)]->GetRect();
        inner.bottom = inner.top + tallest + 3;
        m_texts[std::size_t(cell)]->SetRect(inner);
        PageRect frame = m_frames[std::size_t(cell)]->GetRect();
        frame.bottom = frame.top + tallest + 6;
        m_frames[std::size_t(cell)]->SetRect(frame);
    }
    m_rect.bottom = m_rect.top + tallest + 6;
    return tallest + 6;
}

void CPaintElemTopic::Draw(CReportPageDC *dc)
{
    for (auto &text : m_texts)
        text->Draw(dc);
    for (auto &frame : m_frames)
        frame->Draw(dc);
}

} // namespace core
