/*
 * Serves the print service's calls: a begin of printing marks the layout as out of date, the first
 * page printed after it lays out the pages, and the page asked for is then scaled onto the device.
 * The bands are made once the pages exist, because they show the total page count. An object used
 * for a preview must be made with new, as it deletes itself when the preview closes.
 */
#include "core_module/report/ReportPrinter.h"

#include "core_module/data/PatientExData.h"
#include "core_module/report/PageBands.h"
#include "core_module/report/ReportPageDC.h"
#include "core_module/report/ReportTexts.h"
#include "interfaces/IOstrel.h"

#include <QDateTime>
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
    // Pages count from 1 in the print info, from 0 in the list.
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
    // No member may be touched after this.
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
    // An exception from the service counts as a failed preview, which leaves the printer with the
    // caller.
    try {
        return m_service->Preview(this);
    } catch (...) {
        return false;
    }
}

void CReportPrinter::RenderPages()
{
    const int count = GetPageCount();
    // The print time that every page of this layout shows.
    const QString printTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (auto &page : m_pages) {
        CPaintElemList bands =
            MakePageBands(page->GetPageRect(), page->GetPrintableRect(), GetPatient(), m_hospitalName, printTime,
                          page->GetPageNumber(), count, page->GetFontHeight());
        // Set in the top margin, between the page's top edge and the printable top, so it takes no
        // room from the content.
        if (m_truncated && page->GetPageNumber() == count) {
            const PageRect &printable = page->GetPrintableRect();
            auto notice = std::make_unique<CPaintElemText>(
                PageRect{printable.left, page->GetPageRect().top, printable.right, printable.top},
                kTruncatedFormat.arg(kMaxPages), page->GetFontHeight(), 400, DT_SINGLELINE | DT_CENTER | DT_BOTTOM);
            notice->SetTextColor(kPageGrey);
            bands.push_back(std::move(notice));
        }
        page->SetBands(std::move(bands));
    }
}

void CReportPrinter::CopyPage(CReportPage *page, CDC *dc, const CPrintInfo *info)
{
    QPainter *painter = dc->GetPainter();
    if (!painter || !painter->device())
        return;
    // The page's pixels fill the drawing rectangle; lines and frames are drawn black, one page
    // pixel wide.
    const PageRect &pageRect = page->GetPageRect();
    painter->save();
    painter->translate(info->m_rectDraw.topLeft());
    // With a page 793 wide on a rectangle of 4960, a page pixel becomes about 6.25 device pixels.
    painter->scale(double(info->m_rectDraw.width()) / pageRect.Width(),
                   double(info->m_rectDraw.height()) / pageRect.Height());
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(Qt::NoBrush);
    CReportPageDC pageDC(painter);
    page->Draw(&pageDC);
    painter->restore();
}

} // namespace core
