#pragma once

#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

// The blue look of the ribbon, painted by its own widgets: a light band, rounded category tabs,
// framed panels with their captions underneath, and command buttons that light up under the
// mouse. Painting it here rather than through a style sheet keeps every widget of the ribbon on
// the application's own style, which is much quicker to set up.

// A command button: flat, with a warm rounded face while the mouse is over it.
class CRibbonCommandButton : public QToolButton
{
public:
    explicit CRibbonCommandButton(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The round button at the ribbon's top left that opens the main panel.
class CRibbonApplicationButton : public QToolButton
{
public:
    explicit CRibbonApplicationButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The category tabs: the current one is a raised, framed tab joined to the page below.
class CRibbonTabs : public QTabBar
{
public:
    explicit CRibbonTabs(QWidget *parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;
};

// The framed pale band that holds the current category's panels.
class CRibbonPages : public QStackedWidget
{
public:
    explicit CRibbonPages(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Gives the ribbon its band colour and text colours; its children take them over.
void ApplyRibbonPalette(QWidget *ribbon);

// Paints a panel's face, framed with rounded corners, with its caption strip at captionRect.
void PaintRibbonPanel(QWidget *panel, const QRect &captionRect);
