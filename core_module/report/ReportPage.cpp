#include "core_module/report/ReportPage.h"

#include "core_module/report/ReportFonts.h"
#include "core_module/report/ReportPageDC.h"
#include "interfaces/PrintTypes.h"

namespace core {

bool CReportPage::Create(CDC *dc, CPrintInfo *info)
{
    const float inchesWide = float(info->m_rectDraw.width()) / float(dc->GetLogPixelsX());
    const float inchesHigh = float(info->m_rectDraw.height()) / float(dc->GetLogPixelsY());
    const int width = int(inchesWide * kPageDpi);
    const int height = int(inchesHigh * kPageDpi);
    if (width <= 0 || height <= 0)
        return false;
    m_picture = QPicture();
    m_pageRect = PageRect{0, 0, width, height};
    const int margin = kPageDpi / 2;
    m_printableRect = PageRect{margin, margin, width - margin, height - margin};
    return true;
}

QFont CReportPage::GetFont()
{
    if (!m_font)
        m_font = MakeReportFont(m_fontHeight, 400);
    return *m_font;
}

void CReportPage::DrawElements(CReportPageDC *dc)
{
    for (auto &element : m_elements)
        element->Draw(dc);
}

} // namespace core
