#pragma once

#include "interfaces/PrintTypes.h"

// An object that lays out and draws report pages on demand for the print-preview service.
// Implemented by the caller of the service; the service calls it on the user-interface thread.
// The order of the virtual operations is binding and must not change.
class IPrintClient
{
public:
    // Never called by the service: the client deletes itself in OnPreviewClosed.
    virtual ~IPrintClient() = default;

    // At the start of the preview and of each print job; may set the page range.
    virtual void OnPreparePrinting(CPrintInfo *info) = 0;
    // After preparation, before the first page of the preview or print job.
    virtual void OnBeginPrinting(CDC *dc, CPrintInfo *info) = 0;
    // Once for each page shown or printed: info->m_nCurPage (one-based) into info->m_rectDraw.
    virtual void OnPrint(CDC *dc, CPrintInfo *info) = 0;
    // After the last page of the preview (when it closes) or of the print job.
    virtual void OnEndPrinting(CDC *dc, CPrintInfo *info) = 0;
    // Exactly once per preview, when the service is done with the client.
    virtual void OnPreviewClosed() = 0;
};
