/*
 * Ties one preview to one window, so that closing or destroying the window ends the preview and,
 * on destruction, the service registered for it.
 */
#include "print_preview/src/PrintPreViewFrame.h"

#include "print_preview/src/OstrelImp.h"
#include "print_preview/src/PreviewBar.h"
#include "print_preview/src/WrapView.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace ostrel {

CPrintPreViewFrame::CPrintPreViewFrame(QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_view(new CWrapView(this))
{
    setObjectName(QStringLiteral("PrintPreViewFrame"));
    setWindowTitle(kPreviewTitle);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_view->hide();
}

CPrintPreViewFrame::~CPrintPreViewFrame()
{
    // The preview ends before UnregisterFrame deletes the service. The view is a child widget, so
    // it still exists here.
    if (m_view->IsPreviewing())
        m_view->EndPreview(false);
    COstrelImp::UnregisterFrame(this);
}

void CPrintPreViewFrame::SetPreviewView(QWidget *view)
{
    layout()->addWidget(view);
}

void CPrintPreViewFrame::closeEvent(QCloseEvent *event)
{
    if (m_view->IsPreviewing()) {
        // The close is refused while previewing; OnEndPrintPreview takes over.
        event->ignore();
        m_view->OnEndPrintPreview();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace ostrel
