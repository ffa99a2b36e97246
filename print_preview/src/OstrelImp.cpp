#include "print_preview/src/OstrelImp.h"

#include "print_preview/src/PrintPreViewFrame.h"
#include "print_preview/src/WrapView.h"

#include <QApplication>
#include <QScreen>

#include <map>
#include <memory>
#include <new>

namespace ostrel {

namespace {

std::map<const CPrintPreViewFrame *, COstrelImp *> &FrameMap()
{
    static std::map<const CPrintPreViewFrame *, COstrelImp *> frames;
    return frames;
}

// The service objects the library made that no preview frame owns yet.
std::map<const COstrelImp *, std::unique_ptr<COstrelImp>> &HeldServices()
{
    static std::map<const COstrelImp *, std::unique_ptr<COstrelImp>> services;
    return services;
}

} // namespace

COstrelImp *COstrelImp::Create()
{
    try {
        auto service = std::make_unique<COstrelImp>();
        COstrelImp *made = service.get();
        HeldServices().emplace(made, std::move(service));
        return made;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

bool COstrelImp::Preview(IPrintClient *client)
{
    if (!client)
        return false;
    m_client = client;
    if (m_open && m_view) {
        QWidget *frame = m_view->window();
        frame->raise();
        frame->activateWindow();
        m_view->setFocus();
        return true;
    }

    // A preview that fails keeps no pointer to the client, which its caller then deletes; a frame
    // already made stays without content until it is closed.
    try {
        // A modal window blocks every other window of the program: the preview belongs to the
        // modal window that is up, so that it takes input while that window runs, and goes with it.
        auto *frame = new CPrintPreViewFrame(QApplication::activeModalWidget());
        m_open = true;
        if (!RegisterFrame(frame, this)) {
            m_open = false;
            m_client = nullptr;
            delete frame;
            return false;
        }
        m_view = frame->GetActiveView();
        m_view->SetService(this);
        // Full screen also where no window manager maximises windows.
        if (QScreen *screen = frame->screen())
            frame->setGeometry(screen->availableGeometry());
        frame->showMaximized();
        frame->activateWindow();
        m_view->StartPreview();
    } catch (...) {
        m_client = nullptr;
        throw;
    }
    return true;
}

void COstrelImp::OnPreviewEnded()
{
    m_open = false;
    m_view = nullptr;
}

bool COstrelImp::RegisterFrame(CPrintPreViewFrame *frame, COstrelImp *service)
{
    if (!FrameMap().emplace(frame, service).second)
        return false;
    // From now on the frame's end deletes the service.
    auto held = HeldServices().find(service);
    if (held != HeldServices().end()) {
        held->second.release();
        HeldServices().erase(held);
    }
    return true;
}

bool COstrelImp::UnregisterFrame(CPrintPreViewFrame *frame)
{
    auto found = FrameMap().find(frame);
    if (found == FrameMap().end() || !found->second)
        return false;
    COstrelImp *service = found->second;
    FrameMap().erase(found);
    delete service;
    return true;
}

bool COstrelImp::OnPreviewClose(CPrintPreViewFrame *frame)
{
    COstrelImp *service = FindService(frame);
    if (!service || !service->m_client)
        return false;
    IPrintClient *client = service->m_client;
    service->m_client = nullptr;
    client->OnPreviewClosed();
    return true;
}

COstrelImp *COstrelImp::FindService(const CPrintPreViewFrame *frame)
{
    auto found = FrameMap().find(frame);
    return found == FrameMap().end() ? nullptr : found->second;
}

int COstrelImp::GetFrameCount()
{
    return static_cast<int>(FrameMap().size());
}

} // namespace ostrel
