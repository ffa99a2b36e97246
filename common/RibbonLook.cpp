/*
 * Gives the ribbon its colours and paints its parts by hand. The palette set on the bar reaches
 * the widgets inside it, so labels and tabs get their text colours without setting them. The two
 * button classes paint their own background and leave the label to the style, while tabs and pages
 * are drawn completely here. The selected tab and the pages share a face and a frame colour so
 * that they read as one surface.
 */
#include "common/RibbonLook.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {

const QColor kBand(0xdb, 0xe6, 0xf4);
const QColor kText(0x15, 0x42, 0x8b);
const QColor kDisabledText(0x8d, 0x8d, 0x8d);
const QColor kPageFace(0xf3, 0xf7, 0xfc);
const QColor kPageFrame(0x8d, 0xb2, 0xe3);
const QColor kPanelTop(0xf7, 0xfa, 0xfd);
const QColor kPanelBottom(0xdd, 0xe8, 0xf6);
const QColor kPanelFrame(0xa9, 0xc4, 0xe6);
const QColor kCaptionFace(0xc5, 0xd9, 0xf1);
const QColor kHoverFace(0xff, 0xe8, 0xa6);
const QColor kHoverFrame(0xff, 0xb9, 0x4c);
const QColor kAppFrame(0x6f, 0x93, 0xc7);
const QColor kAppCentre(0xff, 0xff, 0xff);
const QColor kAppEdge(0x6a, 0x9a, 0xd8);

// Room a command button keeps around its text: padding of 6 and 2 pixels inside a 1-pixel frame,
// plus a little air.
const QSize kButtonMargins(17, 9);
// Room a tab keeps around its text: padding of 14 and 4 pixels inside a 1-pixel frame, and a gap
// of 2 pixels to the next tab.
constexpr int kTabPadX = 14;
// The gap is part of the tab's own width: tabSizeHint adds it and paintEvent takes it off again,
// so both must use the same value.
constexpr int kTabGap = 2;
constexpr int kTabExtraHeight = 10;

} // namespace

void ApplyRibbonPalette(QWidget *ribbon)
{
    QPalette palette = ribbon->palette();
    palette.setColor(QPalette::Window, kBand);
    // Active and inactive get the same colour, so the ribbon does not change when its window loses
    // the focus.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Active, role, kText);
        palette.setColor(QPalette::Inactive, role, kText);
        palette.setColor(QPalette::Disabled, role, kDisabledText);
    }
    ribbon->setPalette(palette);
    // Without this the band colour in the palette would not be filled in behind the ribbon's
    // children.
    ribbon->setAutoFillBackground(true);
}

void PaintRibbonPanel(QWidget *panel, const QRect &captionRect)
{
    QPainter painter(panel);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1-pixel line is centred on its coordinates; the half-pixel inset puts it on whole pixels,
    // so that antialiasing does not blur the straight edges.
    const QRectF face = QRectF(panel->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0, kPanelTop);
    gradient.setColorAt(1, kPanelBottom);
    painter.setPen(kPanelFrame);
    painter.setBrush(gradient);
    painter.drawRoundedRect(face, 3, 3);
    // The caption strip has straight edges on whole pixels and is drawn sharp, over the panel's
    // gradient.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(captionRect, kCaptionFace);
    painter.setPen(kPanelFrame);
    painter.drawLine(captionRect.topLeft(), captionRect.topRight());
}

// ---------------------------------------------------------------------------------------------

CRibbonCommandButton::CRibbonCommandButton(QWidget *parent) : QToolButton(parent)
{
    // Has the button repainted when the mouse enters or leaves, which the hover face in paintEvent
    // depends on.
    setAttribute(Qt::WA_Hover);
}

// Measures the text alone, as the ribbon's command buttons show no icon. An ampersand that marks a
// mnemonic takes no room.
QSize CRibbonCommandButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    QSize text = metrics.size(Qt::TextShowMnemonic, this->text());
    // One space's width on either side, which grows with the font, unlike the fixed margins added
    // below.
    text.rwidth() += 2 * metrics.horizontalAdvance(QLatin1Char(' '));
    return text + kButtonMargins;
}

void CRibbonCommandButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // A disabled button gets no hover face, so it does not look as if it could be pressed.
    if (isEnabled() && (option.state & QStyle::State_MouseOver)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(kHoverFrame);
        painter.setBrush(kHoverFace);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    // Styles may shift or recolour the label of a pressed button; without these flags it stays in
    // place.
    option.state &= ~(QStyle::State_Sunken | QStyle::State_On);
    painter.drawControl(QStyle::CE_ToolButtonLabel, option);
}

// ---------------------------------------------------------------------------------------------

CRibbonApplicationButton::CRibbonApplicationButton(QWidget *parent) : QToolButton(parent)
{
    // Changes only the weight, so the family and size still come from the inherited font.
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void CRibbonApplicationButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The light centre lies above the middle, which makes the disc look raised. For a 45-pixel
    // button the face is 44 high, so the centre is 15.4 below its top and the radius is 30.8.
    QRadialGradient gradient(QPointF(face.center().x(), face.top() + face.height() * 0.35), face.width() * 0.7);
    gradient.setColorAt(0, kAppCentre);
    gradient.setColorAt(1, kAppEdge);
    painter.setPen(kAppFrame);
    painter.setBrush(gradient);
    painter.drawEllipse(face);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.state &= ~(QStyle::State_Sunken | QStyle::State_On);
    painter.drawControl(QStyle::CE_ToolButtonLabel, option);
}

// ---------------------------------------------------------------------------------------------

CRibbonTabs::CRibbonTabs(QWidget *parent) : QTabBar(parent)
{
    // The base line is left out because the frame of the pages already draws the edge under the
    // tabs.
    setDrawBase(false);
    // Tabs keep the width of their text instead of stretching to fill the bar.
    setExpanding(false);
}

QSize CRibbonTabs::tabSizeHint(int index) const
{
    const QFontMetrics metrics = fontMetrics();
    const QSize text = metrics.size(Qt::TextShowMnemonic, tabText(index));
    // The width adds 2 * (14 + 1) + 2 = 32 pixels to the text: padding and frame on both sides,
    // then the gap.
    return QSize(text.width() + 2 * (kTabPadX + 1) + kTabGap, metrics.height() + kTabExtraHeight);
}

void CRibbonTabs::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 0; i < count(); ++i) {
        // Leaves the gap at the right unpainted and centres the text in what remains.
        const QRect tab = tabRect(i).adjusted(0, 0, -kTabGap, 0);
        // Only the selected tab has a shape; the others are bare text on the band.
        if (i == currentIndex()) {
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath outline;
            // The bottom is not inset, so the face reaches the lower edge of the tab and meets the
            // page.
            const QRectF edge = QRectF(tab).adjusted(0.5, 0.5, -0.5, 0);
            outline.moveTo(edge.bottomLeft());
            outline.lineTo(edge.left(), edge.top() + 3);
            // The corner itself is the control point of the curve, which rounds it over 3 pixels
            // each way.
            outline.quadTo(edge.topLeft(), QPointF(edge.left() + 3, edge.top()));
            outline.lineTo(edge.right() - 3, edge.top());
            outline.quadTo(edge.topRight(), QPointF(edge.right(), edge.top() + 3));
            // The path is left open at the bottom: filling closes it, but drawing leaves no line
            // between the tab and its page.
            outline.lineTo(edge.bottomRight());
            painter.fillPath(outline, kPageFace);
            painter.setPen(kPageFrame);
            painter.drawPath(outline);
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
        // The pen is set anew for each tab, as the outline above leaves the frame colour in the
        // painter.
        painter.setPen(palette().color(isTabEnabled(i) ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(tab, Qt::AlignCenter | Qt::TextShowMnemonic, tabText(i));
    }
}

// ---------------------------------------------------------------------------------------------

CRibbonPages::CRibbonPages(QWidget *parent) : QStackedWidget(parent)
{
    // paintEvent draws the frame itself, but the frame width set here still insets the pages,
    // which keeps them from covering that line.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void CRibbonPages::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kPageFace);
    painter.setPen(kPageFrame);
    // A 1-pixel pen draws one pixel beyond the rectangle's width and height, so both are cut by 1
    // to keep the right and bottom lines inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
