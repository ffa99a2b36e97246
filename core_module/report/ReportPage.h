#pragma once

#include "core_module/report/PageRect.h"
#include "core_module/report/PaintElem.h"

class CDC;
class CPrintInfo;

namespace core {

class CReportPrinter;
class CReportPageDC;

// One page of a report: its content and its header and footer bands as paint elements, laid out
// once in page pixels at 96 per inch and drawn, scaled, onto any device.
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

    // The cell height of the page bands' font.
    int GetFontHeight() const { return m_fontHeight; }

    void AddElement(std::unique_ptr<CPaintElem> element) { m_elements.push_back(std::move(element)); }
    const CPaintElemList &GetElements() const { return m_elements; }
    bool IsEmpty() const { return m_elements.empty(); }
    // The header and footer bands, laid out when the layout is rendered.
    void SetBands(CPaintElemList bands) { m_bands = std::move(bands); }
    const CPaintElemList &GetBands() const { return m_bands; }
    // Draws the elements in list order.
    void DrawElements(CReportPageDC *dc);
    // Draws the whole page: bands, then elements.
    void Draw(CReportPageDC *dc);

private:
    CReportPrinter *m_printer;
    PageRect m_pageRect;
    PageRect m_printableRect;
    int m_fontHeight = 12;
    int m_pageNumber = 0;
    CPaintElemList m_elements;
    CPaintElemList m_bands;
};

} // namespace core
