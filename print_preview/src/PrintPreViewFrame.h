#pragma once

#include <QWidget>

namespace ostrel {

class CWrapView;

// The window of one preview: full screen, without a caption, above other windows, holding the
// hidden printing view and, while the preview runs, the preview view with its bar. Destroying it
// ends a preview that still runs and deletes its service object.
class CPrintPreViewFrame : public QWidget
{
    Q_OBJECT
public:
    // The owner, when there is one, is the window the preview belongs to (see COstrelImp).
    explicit CPrintPreViewFrame(QWidget *owner);
    ~CPrintPreViewFrame() override;

    CWrapView *GetActiveView() const { return m_view; }
    // Puts the preview view into the frame, filling it.
    void SetPreviewView(QWidget *view);

protected:
    // Closing the frame (Alt+F4, the window manager) ends the preview as its Close button does.
    void closeEvent(QCloseEvent *event) override;

private:
    CWrapView *m_view;
};

} // namespace ostrel
