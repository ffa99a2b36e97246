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
    return qMax(DialogUnitsX(control, units), needed);
}

void SetDialogUnitsWidth(QWidget *control, int units, const QString &text)
{
    control->setMinimumWidth(DialogUnitsWidthFor(control, units, text));
    if (qobject_cast<QLabel *>(control)) {
        QSizePolicy policy = control->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        control->setSizePolicy(policy);
    }
}

int CaptionWidth(const QWidget *window)
{
    QFont titleFont = window->font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(window->windowTitle()) + DialogUnitsX(window, kTitleBarFurniture);
}
