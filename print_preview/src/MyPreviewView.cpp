/*
 * Puts a button bar above a QPrintPreviewWidget and turns clicks into page, zoom, print and close
 * actions. A bar button goes through OnCommand to its handler, while a left press on the page goes
 * from eventFilter straight to SetZoomState. The zoom state and the two-page flag are kept here,
 * and SetZoomState applies them to the widget. Printing and closing are passed on to the printing
 * view.
 */
#include "print_preview/src/MyPreviewView.h"

#include "print_preview/src/CJButton.h"
#include "print_preview/src/WrapView.h"

#include <QGraphicsView>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPrintPreviewWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace ostrel {

namespace {
// The gap that sets the close button apart from the others, in pixels.
constexpr int kCloseGap = 40;
// The closest zoom state shows the page twice as wide as the page-width state.
constexpr double kZoomInFactor = 2.0;
} // namespace

CMyPreviewView::CMyPreviewView(CWrapView *printView, QPrinter *printer, QWidget *parent)
    : QWidget(parent), m_printView(printView), m_preview(new QPrintPreviewWidget(printer, this))
{
    setObjectName(QStringLiteral("PreviewView"));
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PreviewBar"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    for (const PreviewButtonInfo &info : kPreviewButtons) {
        auto *button = new CCJButton(bar);
        const QIcon icon =
            info.icon ? QIcon(QString::fromLatin1(info.icon)) : style()->standardIcon(QStyle::SP_DialogCloseButton);
        button->SubclassWithIcon(info.command, icon, info.caption);
        if (info.command == kIdPreviewClose)
            barLayout->addSpacing(kCloseGap);
        barLayout->addWidget(button);
        m_buttons.append(button);
        const PreviewCommand command = info.command;
        connect(button, &QToolButton::clicked, this, [this, command] { OnCommand(command); });
    }
    barLayout->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_preview, 1);

    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_preview->fitInView();
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &CMyPreviewView::UpdateButtons);
    // The pages are drawn by a QGraphicsView inside the Qt widget, whose viewport receives the
    // mouse events. If none is found, click zooming is missing but the bar still works.
    if (auto *view = m_preview->findChild<QGraphicsView *>())
        view->viewport()->installEventFilter(this);
    UpdateButtons();
}

CMyPreviewView::~CMyPreviewView() = default;

CCJButton *CMyPreviewView::GetButton(PreviewCommand command) const
{
    return findChild<CCJButton *>(QString::number(command));
}

void CMyPreviewView::OnCommand(PreviewCommand command)
{
    // Print and close return without UpdateButtons: both can end the preview through the printing
    // view, so this view is not used afterwards.
    switch (command) {
    case kIdPreviewPrint:
        OnPreviewPrint();
        return;
    case kIdPreviewPrev:
        OnPrevPage();
        break;
    case kIdPreviewNext:
        OnNextPage();
        break;
    case kIdPreviewNumPage:
        OnNumPageChange();
        break;
    case kIdPreviewZoomIn:
        OnZoomIn();
        break;
    case kIdPreviewZoomOut:
        OnZoomOut();
        break;
    case kIdPreviewClose:
        OnPreviewClose();
        return;
    }
    UpdateButtons();
}

void CMyPreviewView::OnPreviewPrint()
{
    m_printView->FilePrint();
    if (m_printView->IsPrepared())
        m_printView->OnEndPrintPreview();
}

void CMyPreviewView::OnPrevPage()
{
    // UpdateButtons never disables the previous button, so this check alone stops it at page 1.
    if (m_preview->currentPage() > 1)
        m_preview->setCurrentPage(m_preview->currentPage() - 1);
}

void CMyPreviewView::OnNextPage()
{
    if (m_preview->currentPage() < m_preview->pageCount())
        m_preview->setCurrentPage(m_preview->currentPage() + 1);
}

void CMyPreviewView::OnNumPageChange()
{
    m_twoPages = !m_twoPages;
    // Only the whole-page state can show two pages, so the toggle goes back to it from any zoom.
    SetZoomState(kZoomOut);
}

void CMyPreviewView::OnZoomIn()
{
    if (m_zoomState != kZoomIn)
        SetZoomState(ZoomState(m_zoomState + 1));
}

void CMyPreviewView::OnZoomOut()
{
    if (m_zoomState != kZoomOut)
        SetZoomState(ZoomState(m_zoomState - 1));
}

void CMyPreviewView::OnPreviewClose()
{
    m_printView->OnEndPrintPreview();
}

void CMyPreviewView::SetZoomState(ZoomState state, const QPoint &at)
{
    auto *view = m_preview->findChild<QGraphicsView *>();
    // The clicked point is turned into scene coordinates before the view mode and scale change, as
    // the same pixel would mean another place afterwards. A negative x means no point was given;
    // the current page is then restored instead.
    const QPointF scenePoint = view && at.x() >= 0 ? view->mapToScene(at) : QPointF();
    const int page = m_preview->currentPage();
    m_zoomState = state;
    if (state == kZoomOut) {
        m_preview->setViewMode(m_twoPages ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
        m_preview->fitInView();
    } else {
        m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
        // Fitting to the width first resets the factor, so the doubling starts from page width
        // whatever zoom was set before.
        m_preview->fitToWidth();
        if (state == kZoomIn)
            m_preview->setZoomFactor(m_preview->zoomFactor() * kZoomInFactor);
    }
    if (view && at.x() >= 0)
        view->centerOn(scenePoint);
    else
        m_preview->setCurrentPage(page);
    UpdateButtons();
}

void CMyPreviewView::UpdateButtons()
{
    const int pages = m_preview->pageCount();
    // With two pages shown from page 3 of 4, 3 + 2 - 1 = 4 and next is disabled. At page width one
    // page counts, 3 is below 4, and next stays enabled.
    const int lastShown = m_preview->currentPage() + (m_zoomState == kZoomOut ? GetPageCountShown() : 1) - 1;
    GetButton(kIdPreviewNext)->setEnabled(lastShown < pages);
    // Stays enabled for a single page while two-page mode is on, so that the mode can be switched
    // off again.
    GetButton(kIdPreviewNumPage)->setEnabled(m_zoomState == kZoomOut && (pages > 1 || m_twoPages));
    GetButton(kIdPreviewZoomIn)->setEnabled(m_zoomState != kZoomIn);
}

bool CMyPreviewView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Successive presses go from state 0 to 1 to 2 and back to 0. Returning true keeps the
            // press from the page view itself.
            SetZoomState(m_zoomState == kZoomIn ? kZoomOut : ZoomState(m_zoomState + 1), mouse->position().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ostrel
