#pragma once

#include "interfaces/IOstrel.h"

namespace ostrel {

class CPrintPreViewFrame;
class CWrapView;

// The print-preview service: shows at most one preview at a time for its client, in a frame of
// its own. The object is deleted with its preview frame. Callers never delete a service, so the
// library holds each object it makes until a preview frame takes it over, and deletes the objects
// whose preview never opened when it ends.
class COstrelImp : public IOstrel
{
public:
    // A new service object held by the library; null when it cannot be made.
    static COstrelImp *Create();

    COstrelImp() = default;
    ~COstrelImp() override = default;
    COstrelImp(const COstrelImp &) = delete;
    COstrelImp &operator=(const COstrelImp &) = delete;

    bool Preview(IPrintClient *client) override;

    IPrintClient *GetClient() const { return m_client; }
    bool IsOpen() const { return m_open; }
    CWrapView *GetView() const { return m_view; }
    // The end of the preview: the object is closed and holds no view.
    void OnPreviewEnded();

    // The frame map: which service each preview frame belongs to.
    static bool RegisterFrame(CPrintPreViewFrame *frame, COstrelImp *service);
    // Removes the frame's entry and deletes its service; false when the frame has none.
    static bool UnregisterFrame(CPrintPreViewFrame *frame);
    // Tells the frame's client, once, that its preview closed, and forgets the client; false when
    // the frame or its service is not found.
    static bool OnPreviewClose(CPrintPreViewFrame *frame);
    static COstrelImp *FindService(const CPrintPreViewFrame *frame);
    static int GetFrameCount();

private:
    IPrintClient *m_client = nullptr;
    bool m_open = false;
    CWrapView *m_view = nullptr;
};

} // namespace ostrel
