#include "core_module/report/PaintElem.h"

#include "core_module/report/ReportPageDC.h"
#include "core_module/report/ReportTexts.h"
#include "scale_model/ReportItems.h"

#include <algorithm>

namespace core {

CPaintElemTopic::CPaintElemTopic(const PageRect &rect, const CReportItem_topic *topic) : CPaintElem(rect)
{
    const int width = rect.right - rect.left;
    const int edges[kCellCount + 1] = {rect.left, rect.left + 40, rect.left + 40 + (2 * width) / 3, rect.right - 40,
                                       rect.right};
    const QString texts[kCellCount] = {
        topic ? topic->GetNumberText() : kTopicNumberHeading,
        topic ? topic->GetText() : kTopicItemHeading,
        topic ? topic->GetOptionTexts() : kTopicResultHeading,
        topic ? topic->GetScoreText() : kTopicScoreHeading,
    };
    const unsigned int formats[kCellCount] = {
        DT_CENTER | DT_SINGLELINE,
        topic ? unsigned(DT_WORDBREAK) : unsigned(DT_CENTER | DT_WORDBREAK),
        DT_CENTER | DT_WORDBREAK,
        DT_CENTER | DT_SINGLELINE,
    };
    for (int cell = 0; cell < kCellCount; ++cell) {
        const PageRect cellRect{edges[cell], rect.top, edges[cell + 1], rect.bottom};
        m_texts.push_back(std::make_unique<CPaintElemText>(cellRect, texts[cell], 16, 400, formats[cell]));
        m_frames.push_back(std::make_unique<CPaintElemRect>(cellRect));
    }
}

int CPaintElemTopic::Layout(CReportPageDC *dc, const PageRect *, CPaintElemList *)
{
    int tallest = 0;
    for (auto &text : m_texts) {
        PageRect inner = text->GetRect();
        inner.left += 3;
        inner.top += 3;
        text->SetRect(inner);
        tallest = std::max(tallest, text->Layout(dc, nullptr, nullptr));
    }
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
