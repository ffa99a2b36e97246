/*
 * Runs a client's pages through two paths, the on-screen preview and a print job, which share
 * PrintPages and PageDrawRect. StartPreview prepares m_previewInfo and shows the preview view,
 * whose paint requests reach PaintPreview; the end call for the client waits until EndPreview.
 * FilePrint does prepare, begin, pages and end in one go with a print info and printer of its own,
 * so a job leaves the preview's page state alone.
 */
#include "print_preview/src/WrapView.h"

#include "print_preview/src/MyPreviewView.h"
#include "print_preview/src/OstrelImp.h"
#include "print_preview/src/PrintPreViewFrame.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace ostrel {

namespace {
// The last page of a print info that nobody has set.
const unsigned int kUnknownMaxPage = CPrintInfo().GetMaxPage();
} // namespace

QRect PageDrawRect(const QPrinter &printer)
{
    // A painter on a printer has its origin at the printable corner by default, so only the size
    // is taken and the margin offset is dropped.
    return QRect(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
}

// The parent must be a CPrintPreViewFrame although any widget is accepted: StartPreview and
// EndPreview cast it without a check.
CWrapView::CWrapView(QWidget *frame) : QWidget(frame)
{
    setObjectName(QStringLiteral("WrapView"));
}

// Defined here because destroying the unique_ptr needs the complete QPrinter, which the header
// only declares.
CWrapView::~CWrapView() = default;

bool CWrapView::OnPreparePrinting(CPrintInfo *info, QPrinter *printer, bool preview)
{
    // The client goes first so that page limits it sets in info reach the dialog below.
    if (m_service && m_service->GetClient())
        m_service->GetClient()->OnPreparePrinting(info);
    if (preview) {
        m_prepared = true;
        return true;
    }
    QPrintDialog dialog(printer, window());
    dialog.setMinMax(static_cast<int>(info->GetMinPage()), static_cast<int>(info->GetMaxPage()));
    m_prepared = dialog.exec() == QDialog::Accepted;
    return m_prepared;
}

void CWrapView::OnBeginPrinting(CDC *dc, CPrintInfo *info)
{
    if (m_service && m_service->GetClient())
        m_service->GetClient()->OnBeginPrinting(dc, info);
}

void CWrapView::OnPrint(CDC *dc, CPrintInfo *info)
{
    if (m_service && m_service->GetClient())
        m_service->GetClient()->OnPrint(dc, info);
}

void CWrapView::OnEndPrinting(CDC *dc, CPrintInfo *info)
{
    if (m_service && m_service->GetClient())
        m_service->GetClient()->OnEndPrinting(dc, info);
}

void CWrapView::StartPreview()
{
    m_previewPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_previewInfo = CPrintInfo();
    OnPreparePrinting(&m_previewInfo, m_previewPrinter.get(), true);
    m_previewView = new CMyPreviewView(this, m_previewPrinter.get(), parentWidget());
    // Connected before the view is shown, since showing it brings the first paint request.
    connect(m_previewView->GetPreviewWidget(), &QPrintPreviewWidget::paintRequested, this, &CWrapView::PaintPreview);
    static_cast<CPrintPreViewFrame *>(parentWidget())->SetPreviewView(m_previewView);
    m_previewView->show();
}

void CWrapView::PaintPreview(QPrinter *printer)
{
    QPainter painter(printer);
    CDC dc(&painter, false);
    m_previewInfo.m_rectDraw = PageDrawRect(*printer);
    OnBeginPrinting(&dc, &m_previewInfo);
    PrintPages(printer, &dc, &m_previewInfo, m_previewInfo.GetMinPage(), m_previewInfo.GetMaxPage());
}

void CWrapView::PrintPages(QPrinter *printer, CDC *dc, CPrintInfo *info, unsigned int first, unsigned int last)
{
    // The maximum is read again on each round because OnPrint may set it. With an unknown maximum
    // at the start and a client that names 3 while drawing page 1, the loop goes on to page 3.
    for (unsigned int page = first; page <= last && page <= info->GetMaxPage(); ++page) {
        // Starting the painter has already opened the first sheet, so a new one is needed only
        // from the second page on.
        if (page != first)
            printer->newPage();
        info->m_nCurPage = page;
        OnPrint(dc, info);
        if (info->GetMaxPage() == kUnknownMaxPage)
            break;
    }
}

void CWrapView::FilePrint()
{
    CPrintInfo info;
    QPrinter printer(QPrinter::HighResolution);
    if (!OnPreparePrinting(&info, &printer, false))
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    CDC dc(&painter, true);
    info.m_rectDraw = PageDrawRect(printer);
    OnBeginPrinting(&dc, &info);
    unsigned int first = info.GetMinPage();
    unsigned int last = info.GetMaxPage();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = static_cast<unsigned int>(printer.fromPage());
        last = static_cast<unsigned int>(printer.toPage());
    }
    PrintPages(&printer, &dc, &info, first, last);
    OnEndPrinting(&dc, &info);
    painter.end();
}

void CWrapView::EndPreview(bool destroyFrame)
{
    if (!m_previewView)
        return;
    CDC dc;
    OnEndPrinting(&dc, &m_previewInfo);
    CMyPreviewView *previewView = m_previewView;
    // Cleared before anyone is told, so a nested or later EndPreview returns at the check above
    // and the client hears the end once.
    m_previewView = nullptr;
    auto *frame = static_cast<CPrintPreViewFrame *>(parentWidget());
    if (m_service)
        m_service->OnPreviewEnded();
    COstrelImp::OnPreviewClose(frame);
    if (destroyFrame) {
        frame->hide();
        // Deletion is posted because this can run inside a click on one of the view's own buttons.
        previewView->deleteLater();
        frame->deleteLater();
    }
}

} // namespace ostrel
