/*
 * Fits a framed text onto the page and turns what is left over into elements for the next one.
 * Layout either keeps the whole text or cuts it and passes the rest to CarryRest. StartPage then
 * hands that list to PlaceCarriedRest, which cuts again through CarryRest while the rest is taller
 * than a page.
 */
#include "core_module/report/PaintElem.h"

#include "core_module/report/ReportPageDC.h"
#include "core_module/report/ReportTexts.h"

namespace core {

int CPaintElemSummary::Layout(CReportPageDC *dc, const PageRect *page, CPaintElemList *carry)
{
    if (m_text.GetText().isEmpty())
        m_text.SetText(kAnalysisHeading);
    const int lineHeight = dc->GetFontHeight();
    const QString fullText = m_text.GetText();

    m_text.SetRect(PageRect{m_rect.left + 2, m_rect.top + 1, m_rect.right - 1, m_rect.bottom});
    m_text.SetFormat(DT_WORDBREAK);
    const int height = m_text.Layout(dc, nullptr, nullptr);

    if (m_rect.top + height <= page->bottom) {
        PageRect inner = m_text.GetRect();
        inner.top += 3;
        inner.bottom = inner.top + height;
        m_text.SetRect(inner);
        m_rect.bottom = inner.bottom + 3;
        m_frame.SetRect(m_rect);
        // The 7 pixels are 4 above the text and 3 below: with a top of 100 and a height of 50, the
        // text spans 104 to 154 and the frame ends at 157.
        return height + 7;
    }

    // It overflows: the lines that fit above the printable bottom stay, in the frame down to it.
    m_frame.SetRect(m_rect);
    const int room = page->bottom - m_rect.top;
    QString rest = fullText;
    if (room > lineHeight)
        rest = m_text.KeepFittingLines(page->bottom - m_text.GetRect().top);
    // An equal length means that no line was kept, so text and frame shrink to zero height.
    if (rest.size() == fullText.size()) {
        m_text.SetText(QString());
        m_text.SetRect(PageRect{m_text.GetRect().left, m_rect.top, m_text.GetRect().right, m_rect.top});
        m_frame.SetRect(PageRect{m_rect.left, m_rect.top, m_rect.right, m_rect.top});
    }
    // With carry left empty, the returned height, which reaches past the bottom, makes
    // CAnalysisBlock ask for a new page unless this one is fresh.
    if (rest.trimmed().isEmpty())
        return height;

    return CarryRest(dc, *page, rest, true, carry);
}

int CPaintElemSummary::CarryRest(CReportPageDC *dc, const PageRect &page, const QString &rest, bool framed,
                                 CPaintElemList *carry)
{
    auto restText = std::make_unique<CPaintElemText>(page, rest, 16, 400, DT_WORDBREAK);
    const int restHeight = restText->Layout(dc, nullptr, nullptr);
    const PageRect restRect = restText->GetRect();
    carry->push_back(std::move(restText));
    if (framed)
        carry->push_back(std::make_unique<CPaintElemRect>(restRect));
    return restHeight;
}

int CPaintElemSummary::PlaceCarriedRest(CReportPageDC *dc, const PageRect &page, CPaintElemList &carried,
                                        CPaintElemList *carry)
{
    // CarryRest made them: the text first, then its frame if it has one.
    auto &text = static_cast<CPaintElemText &>(*carried.front());
    CPaintElem *frame = carried.size() > 1 ? carried.back().get() : nullptr;
    if (text.GetRect().bottom <= page.bottom)
        return text.GetRect().bottom;

    // The lines that fit the page stay, and at least the first, so that every page takes some text.
    text.SetRect(page);
    // Without the minimum of one line, StartPage could carry the same rest from page to page until
    // kMaxPages.
    const QString rest = text.KeepFittingLines(page.Height(), 1);
    if (frame)
        frame->SetRect(text.GetRect());
    if (!rest.trimmed().isEmpty())
        CarryRest(dc, page, rest, frame != nullptr, carry);
    return text.GetRect().bottom;
}

} // namespace core
