#pragma once

#include "print_preview/src/PreviewBar.h"

#include <QWidget>

class QPrintPreviewWidget;
class QPrinter;

namespace ostrel {

class CCJButton;
class CWrapView;

// The preview view: the preview bar with its seven buttons over the pages that the printing
// view draws. Three zoom states: the whole page (or two pages side by side), the page width, and
// twice the page width. A click on a page zooms in one state, from the closest state back to
// the whole page.
class CMyPreviewView : public QWidget
{
    Q_OBJECT
public:
    enum ZoomState { kZoomOut = 0, kZoomMiddle = 1, kZoomIn = 2 };

    CMyPreviewView(CWrapView *printView, QPrinter *printer, QWidget *parent);
    ~CMyPreviewView() override;

    QPrintPreviewWidget *GetPreviewWidget() const { return m_preview; }
    CCJButton *GetButton(PreviewCommand command) const;
    ZoomState GetZoomState() const { return m_zoomState; }
    // How many pages the whole-page state shows side by side: 1 or 2.
    int GetPageCountShown() const { return m_twoPages ? 2 : 1; }

    void OnPreviewPrint();
    void OnPrevPage();
    void OnNextPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();
    void OnPreviewClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnCommand(PreviewCommand command);
    void SetZoomState(ZoomState state, const QPoint &at = QPoint(-1, -1));
    // Enables the bar's buttons for the current page, page count and zoom state.
    void UpdateButtons();

    CWrapView *m_printView;
    QPrintPreviewWidget *m_preview;
    QList<CCJButton *> m_buttons;
    ZoomState m_zoomState = kZoomOut;
    bool m_twoPages = false;
};

} // namespace ostrel
