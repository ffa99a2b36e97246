/*
 * Turns the device's drawing rectangle into a page in pixels of its own, and draws bands before
 * elements, so that elements cover bands where they overlap.
 */
#include "core_module/report/ReportPage.h"

#include "core_module/report/ReportPageDC.h"
#include "interfaces/PrintTypes.h"

namespace core {

bool CReportPage::Create(CDC *dc, CPrintInfo *info)
{
    const float inchesWide = float(info->m_rectDraw.width()) / float(dc->GetLogPixelsX());
    const float inchesHigh = float(info->m_rectDraw.height()) / float(dc->GetLogPixelsY());
    // Cut down to whole pixels: 4960 device pixels at 600 per inch are 8.27 inches, hence 793.
    const int width = int(inchesWide * kPageDpi);
    const int height = int(inchesHigh * kPageDpi);
    if (width <= 0 || height <= 0)
        return false;
    m_pageRect = PageRect{0, 0, width, height};
    const int margin = kPageDpi / 2;
    m_printableRect = PageRect{margin, margin, width - margin, height - margin};
    return true;
}

void CReportPage::DrawElements(CReportPageDC *dc)
{
    for (auto &element : m_elements)
        element->Draw(dc);
}

void CReportPage::Draw(CReportPageDC *dc)
{
    for (auto &band : m_bands)
        band->Draw(dc);
    DrawElements(dc);
}

} // namespace core
