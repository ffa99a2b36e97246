#include "common/DialogUnits.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

namespace {

// A line edit keeps two pixels free on either side of its text.
constexpr int kLineEditTextMargin = 2;

// Room beyond a control's text, in dialog units.
constexpr int kCaretRoom = 4;

// The title bar's icon and its three buttons, in dialog units of the window's font.
constexpr int kTitleBarFurniture = 72;

int LineEditWidthFor(const QLineEdit *edit, int textWidth, int textHeight)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = edit->textMargins() + edit->contentsMargins();
    const QSize contents(textWidth + 2 * kLineEditTextMargin + margins.left() + margins.right(), textHeight);
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, edit).width();
}

int ComboBoxWidthFor(const QComboBox *box, const QString &text, int textWidth, int textHeight)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.currentText = text;
    // The edit field of an editable box is a line edit of its own, without a frame.
    const int field = textWidth + (box->isEditable() ? 2 * kLineEditTextMargin : 0);
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(field, textHeight), box).width();
}

int ButtonWidthFor(const QAbstractButton *button, const QString &text, int textWidth, int textHeight)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::ContentsType type = QStyle::CT_PushButton;
    if (qobject_cast<const QCheckBox *>(button))
        type = QStyle::CT_CheckBox;
    else if (qobject_cast<const QRadioButton *>(button))
        type = QStyle::CT_RadioButton;
    int width = textWidth;
    if (!button->icon().isNull())
        width += button->iconSize().width() + 4;
    return button->style()->sizeFromContents(type, &option, QSize(width, textHeight), button).width();
}

} // namespace

int DialogUnitsWidthFor(const QWidget *control, int units, const QString &text)
{
    const QFontMetrics metrics(control->font());
    const int textWidth = metrics.horizontalAdvance(text);
    const int textHeight = metrics.height();
    int needed = 0;
    if (const auto *edit = qobject_cast<const QLineEdit *>(control)) {
        needed = LineEditWidthFor(edit, textWidth, textHeight);
    } else if (const auto *box = qobject_cast<const QComboBox *>(control)) {
        needed = ComboBoxWidthFor(box, text, textWidth, textHeight);
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        needed = ButtonWidthFor(button, text, textWidth, textHeight);
    } else {
        const QMargins margins = control->contentsMargins();
        needed = textWidth + margins.left() + margins.right();
        if (const auto *label = qobject_cast<const QLabel *>(control))
            needed += 2 * label->margin() + qMax(label->indent(), 0);
    }
    // A little room beyond the text, so that the caret at its end does not scroll it.
    return qMax(DialogUnitsX(control, units), needed + DialogUnitsX(control, kCaretRoom));
}

void SetDialogUnitsWidth(QWidget *control, int units, const QString &text)
{
    // A least width of its own also stands in for the least width that a label's text asks for.
    control->setMinimumWidth(DialogUnitsWidthFor(control, units, text));
    // A label's line is as high as the fonts that draw the text need: an ideograph drawn by
    // another font than the label's own makes it higher than the empty label.
    if (auto *label = qobject_cast<QLabel *>(control)) {
        const QRect line =
            QFontMetrics(label->font())
                .boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), Qt::AlignLeft | Qt::TextSingleLine, text);
        const QMargins margins = label->contentsMargins();
        label->setMinimumHeight(line.height() + margins.top() + margins.bottom() + 2 * label->margin());
    }
}

int CaptionWidth(const QWidget *window)
{
    QFont titleFont = window->font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(window->windowTitle()) + DialogUnitsX(window, kTitleBarFurniture);
}
