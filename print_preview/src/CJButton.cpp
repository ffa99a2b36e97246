#include "print_preview/src/CJButton.h"

namespace ostrel {

namespace {
// The size of a bar button in pixels, and the point size of its caption.
constexpr int kButtonWidth = 39;
constexpr int kButtonHeight = 40;
constexpr int kIconSize = 24;
constexpr int kCaptionPointSize = 7;
} // namespace

CCJButton::CCJButton(QWidget *parent) : QToolButton(parent)
{
    QFont captionFont = font();
    captionFont.setPointSize(kCaptionPointSize);
    setFont(captionFont);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::TabFocus);
}

void CCJButton::SetImage(const QIcon &icon, int width, int height)
{
    setIcon(icon);
    setIconSize(QSize(width, height));
}

void CCJButton::SubclassWithIcon(int id, const QIcon &icon, const QString &caption)
{
    setObjectName(QString::number(id));
    SetImage(icon, kIconSize, kIconSize);
    setFixedSize(kButtonWidth, kButtonHeight);
    setText(caption);
}

} // namespace ostrel
