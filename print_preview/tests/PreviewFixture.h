#pragma once

#include "print_preview/src/MyPreviewView.h"
#include "print_preview/src/OstrelImp.h"
#include "print_preview/src/PrintPreViewFrame.h"
#include "print_preview/src/WrapView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

// Lets windows whose deletion was posted go away.
inline void DeletePostedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens a preview of the client on a new service object and hands out its windows. A preview
// still open at the end of the test goes before the client does.
struct OpenedPreview
{
    ostrel::COstrelImp *service = nullptr;
    QPointer<ostrel::CPrintPreViewFrame> frame;
    ostrel::CMyPreviewView *view = nullptr;

    explicit OpenedPreview(IPrintClient *client) : service(new ostrel::COstrelImp)
    {
        if (!service->Preview(client))
            return;
        frame = static_cast<ostrel::CPrintPreViewFrame *>(service->GetView()->window());
        view = service->GetView()->GetPreviewView();
    }
    ~OpenedPreview()
    {
        delete frame;
        DeletePostedWindows();
    }
    OpenedPreview(const OpenedPreview &) = delete;
    OpenedPreview &operator=(const OpenedPreview &) = delete;
};
