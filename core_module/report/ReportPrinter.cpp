#include "core_module/report/ReportPrinter.h"

#include "core_module/data/PatientExData.h"
#include "core_module/report/PageBands.h"
#include "core_module/report/ReportPageDC.h"
#include "core_module/report/ReportTexts.h"
#include "interfaces/IOstrel.h"

#include <QPainter>

namespace core {

CReportPrinter::~CReportPrinter()
{
    m_pages.clear();
}

void CReportPrinter::OnPreparePrinting(CPrintInfo *)
{ }

void CReportPrinter::OnBeginPrinting(CDC *, CPrintInfo *)
{
    m_laidOut = false;
}

void CReportPrinter::OnPrint(CDC *dc, CPrintInfo *info)
{
    LayoutPages(dc, info);
    const int index = static_cast<int>(info->m_nCurPage) - 1;
    if (index < 0 || index >= GetPageCount())
        return;
    CopyPage(GetPage(index), dc, info);
}

void CReportPrinter::OnEndPrinting(CDC *, CPrintInfo *)
{ }

void CReportPrinter::OnPreviewClosed()
{
    m_service = nullptr;
    delete this;
}

void CReportPrinter::SetPatient(const CPatientExData *patient)
{
    if (patient)
        m_patient = CReportPatient::CopyOf(*patient);
    else
        m_patient.reset();
}

bool CReportPrinter::DoPreview()
{
    if (!m_service)
        return false;
    try {
        return m_service->Preview(this);
    } catch (...) {
        return false;
    }
}

void CReportPrinter::RenderPages()
{
    const int count = GetPageCount();
    CReportPageDC dc;
    for (auto &page : m_pages) {
        dc.Attach(page.get());
        const QFont previous = dc.SelectFont(page->GetFont());
        dc.SetTextColor(QColor(80, 80, 80));
        DrawPageBands(&dc, page->GetPageRect(), page->GetPrintableRect(), GetPatient(), m_hospitalName,
                      page->GetPageNumber(), count);
        page->DrawElements(&dc);
        if (m_truncated && page->GetPageNumber() == count) {
            const PageRect &printable = page->GetPrintableRect();
            const PageRect header{printable.left, page->GetPageRect().top, printable.right, printable.top};
            dc.DrawText(kTruncatedFormat.arg(kMaxPages), header, DT_SINGLELINE | DT_CENTER | DT_BOTTOM);
        }
        dc.SelectFont(previous);
        dc.Release();
    }
}

void CReportPrinter::CopyPage(CReportPage *page, CDC *dc, const CPrintInfo *info)
{
    QPainter *painter = dc->GetPainter();
    if (!painter || !painter->device())
        return;
    // Replaying a picture scales it by the device's resolution over the picture's own; the rest
    // of the scale fits the page to the drawing rectangle.
    QPicture &picture = page->GetPicture();
    const double resolutionX = double(painter->device()->logicalDpiX()) / picture.logicalDpiX();
    const double resolutionY = double(painter->device()->logicalDpiY()) / picture.logicalDpiY();
    const PageRect &pageRect = page->GetPageRect();
    painter->save();
    painter->translate(info->m_rectDraw.topLeft());
    painter->scale(info->m_rectDraw.width() / (pageRect.Width() * resolutionX),
                   info->m_rectDraw.height() / (pageRect.Height() * resolutionY));
    painter->drawPicture(0, 0, picture);
    painter->restore();
}

} // namespace core
