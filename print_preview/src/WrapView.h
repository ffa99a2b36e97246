#pragma once

#include "interfaces/PrintTypes.h"

#include <QWidget>

#include <memory>

class QPrinter;

namespace ostrel {

class CMyPreviewView;
class COstrelImp;

// The hidden view of a preview frame. It draws nothing itself: its printing operations hand the
// print info and the page drawing to the service's client, for the preview and for print jobs
// started from it.
class CWrapView : public QWidget
{
    Q_OBJECT
public:
    explicit CWrapView(QWidget *frame);
    ~CWrapView() override;

    void SetService(COstrelImp *service) { m_service = service; }
    COstrelImp *GetService() const { return m_service; }
    // The print dialog of the last print job was confirmed.
    bool IsPrepared() const { return m_prepared; }
    bool IsPreviewing() const { return m_previewView != nullptr; }
    CMyPreviewView *GetPreviewView() const { return m_previewView; }

    // The printing operations, each handed on to the client when there is one. Preparing a print
    // job asks the user in the print dialog; the result is kept as the prepared flag.
    bool OnPreparePrinting(CPrintInfo *info, QPrinter *printer, bool preview);
    void OnBeginPrinting(CDC *dc, CPrintInfo *info);
    void OnPrint(CDC *dc, CPrintInfo *info);
    void OnEndPrinting(CDC *dc, CPrintInfo *info);

    // Opens the preview view in the frame; its pages are drawn by the client.
    void StartPreview();
    // Prints through the print dialog: every page (or the chosen range) through the client.
    void FilePrint();
    // The end of the preview: the client hears that it ended and that the preview closed, and the
    // frame goes away.
    void OnEndPrintPreview() { EndPreview(true); }
    void EndPreview(bool destroyFrame);

private:
    void PaintPreview(QPrinter *printer);
    // Draws the pages from first to last through the client, one printer page each; stops after
    // the client's last page, and after the first when the client named no last page.
    void PrintPages(QPrinter *printer, CDC *dc, CPrintInfo *info, unsigned int first, unsigned int last);

    COstrelImp *m_service = nullptr;
    bool m_prepared = false;
    std::unique_ptr<QPrinter> m_previewPrinter;
    CPrintInfo m_previewInfo;
    CMyPreviewView *m_previewView = nullptr;
};

// The drawing rectangle of a printer's pages, in device pixels from the printable area's corner.
QRect PageDrawRect(const QPrinter &printer);

} // namespace ostrel
