#pragma once

#include "core_module/report/PageRect.h"
#include "core_module/report/PrintClient.h"
#include "core_module/report/ReportPage.h"
#include "core_module/report/ReportPatient.h"
#include "scale_model/include/ReportItems.h"

#include <memory>
#include <optional>
#include <vector>

class IOstrel;

namespace core {

class CPatientExData;
class CReportPageDC;
struct CPageCursor;

// The print client of an assessment report: the report-item trees of the chosen scales and a
// copy of the patient, laid out into pages for the drawing rectangle of each preview or print
// job, and drawn page by page. It lives until the service says the preview closed, and then
// deletes itself.
class CReportPrinter : public CPrintClient
{
public:
    // A report has at most this many pages; what does not fit is left out, and the last page
    // says so.
    static constexpr int kMaxPages = 500;

    CReportPrinter() = default;
    ~CReportPrinter() override;
    CReportPrinter(const CReportPrinter &) = delete;
    CReportPrinter &operator=(const CReportPrinter &) = delete;

    void OnPreparePrinting(CPrintInfo *info) override;
    void OnBeginPrinting(CDC *dc, CPrintInfo *info) override;
    void OnPrint(CDC *dc, CPrintInfo *info) override;
    void OnEndPrinting(CDC *dc, CPrintInfo *info) override;
    void OnPreviewClosed() override;

    void SetService(IOstrel *service) { m_service = service; }
    IOstrel *GetService() const { return m_service; }
    // Its children are the report-item trees of the report's scales, in order; the printer owns
    // them.
    CReportItem &GetReportRoot() { return m_reportRoot; }
    // Takes a copy of what the report shows of the patient; null for a report without patient.
    void SetPatient(const CPatientExData *patient);
    // Takes what the report shows of a patient as it is.
    void SetPatient(const CReportPatient &patient) { m_patient = patient; }
    const CReportPatient *GetPatient() const { return m_patient ? &*m_patient : nullptr; }

    // Opens the preview of the report in the service; false without a service or when the
    // service fails or throws.
    bool DoPreview();

    // Lays the report out into pages for the DC and drawing rectangle, and renders them, unless
    // that was done since the last begin of printing. The report's blocks (ReportFlow.h) are placed
    // in reading order, each on a new page where it does not fit.
    void LayoutPages(CDC *dc, CPrintInfo *info);
    // The first page's block (patient, record, the summary heading; the record's diagnosis texts
    // follow it as blocks of their own) and the doctor's signature block,
    // each at the top of the cursor; on success the cursor's bottom becomes the y below the block.
    // The signature block fails, adding nothing, where its whole height does not fit above the
    // cursor's bottom on a page that already holds content.
    bool LayoutFirstPage(CReportPage *page, CReportPageDC *dc, PageRect &cursor);
    bool LayoutSignature(CReportPage *page, CReportPageDC *dc, PageRect &cursor);
    // Lays out every page's header and footer bands, all with the print time of this layout; a
    // page is then drawn, bands and content, onto whatever device shows or prints it.
    void RenderPages();

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CReportPage *GetPage(int index) const { return m_pages[std::size_t(index)].get(); }
    // The last layout stopped at the greatest page count with content left over.
    bool IsTruncated() const { return m_truncated; }

private:
    // Makes the next page and puts the cursor at its top, below what the page before carries over
    // to it; false where the report has its greatest page count or the page cannot be made.
    bool StartPage(CPageCursor &cursor, CDC *dc, CPrintInfo *info);
    // Draws the page into the drawing rectangle of the device.
    void CopyPage(CReportPage *page, CDC *dc, const CPrintInfo *info);

    IOstrel *m_service = nullptr;
    CReportItem m_reportRoot;
    bool m_laidOut = false;
    std::vector<std::unique_ptr<CReportPage>> m_pages;
    std::optional<CReportPatient> m_patient;
    QString m_hospitalName;
    bool m_truncated = false;
};

} // namespace core
