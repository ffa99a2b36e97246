#pragma once

#include "core_module/report/PageRect.h"
#include "core_module/report/PaintElem.h"

#include <QFont>
#include <QPicture>

#include <optional>

class CDC;
class CPrintInfo;

namespace core {

class CReportPrinter;
class CReportPageDC;

// One page of a report: its content as paint elements, laid out in page pixels at 96 per inch,
// and, once rendered, recorded as a picture that is replayed, scaled, onto any device.
class CReportPage
{
public:
    // Page pixels per inch.
    static constexpr int kPageDpi = 96;

    explicit CReportPage(CReportPrinter *printer) : m_printer(printer) { }
    CReportPage(const CReportPage &) = delete;
    CReportPage &operator=(const CReportPage &) = delete;

    // Sizes the page to the physical size of the print info's drawing rectangle on the device,
    // with a margin of half an inch; false when that leaves no page.
    bool Create(CDC *dc, CPrintInfo *info);

    CReportPrinter *GetPrinter() const { return m_printer; }
    const PageRect &GetPageRect() const { return m_pageRect; }
    const PageRect &GetPrintableRect() const { return m_printableRect; }
    int GetPageNumber() const { return m_pageNumber; }
    void SetPageNumber(int number) { m_pageNumber = number; }
    QPicture &GetPicture() { return m_picture; }

    // The font of the page bands.
    QFont GetFont();

    void AddElement(std::unique_ptr<CPaintElem> element) { m_elements.push_back(std::move(element)); }
    const CPaintElemList &GetElements() const { return m_elements; }
    bool IsEmpty() const { return m_elements.empty(); }
    // Draws the elements in list order.
    void DrawElements(CReportPageDC *dc);

private:
    CReportPrinter *m_printer;
    PageRect m_pageRect;
    PageRect m_printableRect;
    QPicture m_picture;
    int m_fontHeight = 12;
    std::optional<QFont> m_font;
    int m_pageNumber = 0;
    CPaintElemList m_elements;
};

} // namespace core
