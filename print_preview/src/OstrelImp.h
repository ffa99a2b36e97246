#pragma once

#include "interfaces/IOstrel.h"

namespace ostrel {

class CPrintPreViewFrame;
class CWrapView;

// The print-preview service: shows at most one preview at a time for its client, in a frame of
// its own. The object is deleted with its preview frame; an object whose preview never opened
// lives until the process ends, as the caller never deletes it.
class COstrelImp : public IOstrel
{
public:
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
