#include "core_module/views/OptionButton.h"

#include <QKeySequence>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace core {

COptionButton::COptionButton(const QString &text, QWidget *parent) : QRadioButton(text, parent)
{
    // The text is the scale's, shown as typed: an '&' in it marks no shortcut key.
    setShortcut(QKeySequence());
}

void COptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The mark at the left, centred on the height; the text wrapped in the rest.
    QRect mark = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    mark.moveTop((height() - mark.height()) / 2);
    QStyleOptionButton markOption(option);
    markOption.rect = mark;
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, markOption);

    const QRect textRect = rect().adjusted(kTextIndent, 0, 0, 0);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = painter.boundingRect(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text())
                         .adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// The whole button takes clicks, its wrapped text included.
bool COptionButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

} // namespace core
