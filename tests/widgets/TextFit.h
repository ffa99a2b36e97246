#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QWidget>
#include <QtMath>

// Whether the controls of a window show their whole text: each text measured in the control's
// font against the rectangle the style gives the control's text (the ink of a line against the
// height). A control the window hides shows nothing and is not looked at.

namespace textfit {

// The text as drawn: without the mnemonic marks.
inline QString Shown(const QString &text)
{
    QString shown = text;
    return shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

inline QString Describe(const QWidget *control, const QString &text, int needed, int room)
{
    return QStringLiteral("%1 %2 \"%3\": needs %4, has %5")
        .arg(QString::fromLatin1(control->metaObject()->className()), control->objectName(), text)
        .arg(needed)
        .arg(room);
}

// The width the text of a line edit has: its contents less the frame, the text margins and the
// two pixels the edit keeps on either side of the text.
inline int LineEditRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

inline int ComboBoxRoom(const QComboBox *box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.subControls = QStyle::SC_All;
    option.currentText = box->currentText();
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
}

inline int ButtonRoom(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        element = QStyle::SE_RadioButtonContents;
    int room = button->style()->subElementRect(element, &option, button).width();
    if (!button->icon().isNull())
        room -= button->iconSize().width() + 4;
    return room;
}

// How much of the control's width its parents up to the window cut off.
inline int ClippedWidth(const QWidget *control, const QWidget *window)
{
    QRect shown = control->rect();
    for (const QWidget *widget = control; widget != window && widget->parentWidget(); widget = widget->parentWidget())
        shown = shown.translated(widget->pos()).intersected(widget->parentWidget()->rect());
    return control->width() - shown.width();
}

// What is cut of one control's text, by the control itself or by the parents that hold it in the
// window; empty when the whole text shows.
inline QString CutText(const QWidget *control, const QWidget *window)
{
    const QFontMetrics metrics(control->font());
    const int clipped = ClippedWidth(control, window);
    if (const auto *edit = qobject_cast<const QLineEdit *>(control)) {
        if (edit->echoMode() != QLineEdit::Normal)
            return QString();
        const int needed = metrics.horizontalAdvance(edit->text());
        const int room = LineEditRoom(edit) - clipped;
        return needed > room ? Describe(control, edit->text(), needed, room) : QString();
    }
    if (const auto *box = qobject_cast<const QComboBox *>(control)) {
        if (box->isEditable())
            return QString(); // its line edit shows the text
        const int needed = metrics.horizontalAdvance(box->currentText());
        const int room = ComboBoxRoom(box) - clipped;
        return needed > room ? Describe(control, box->currentText(), needed, room) : QString();
    }
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (label->text().isEmpty())
            return QString();
        const QRect room = label->contentsRect().marginsRemoved(
            QMargins(label->margin(), label->margin(), label->margin() + clipped, label->margin()));
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            return needed > label->height() ? Describe(control, label->text(), needed, label->height()) : QString();
        }
        QSize needed;
        if (label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
            QTextDocument document;
            document.setDefaultFont(label->font());
            document.setDocumentMargin(0);
            document.setHtml(label->text());
            needed = QSize(qCeil(document.idealWidth()), metrics.tightBoundingRect(document.toPlainText()).height());
        } else {
            needed = QSize(metrics.size(Qt::TextShowMnemonic, label->text()).width(),
                           metrics.tightBoundingRect(Shown(label->text())).height());
        }
        if (needed.width() > room.width())
            return Describe(control, label->text(), needed.width(), room.width());
        if (needed.height() > room.height())
            return Describe(control, label->text() + QStringLiteral(" (height)"), needed.height(), room.height());
        return QString();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        if (!qobject_cast<const QPushButton *>(button) && !qobject_cast<const QCheckBox *>(button)
            && !qobject_cast<const QRadioButton *>(button))
            return QString();
        const QString text = Shown(button->text());
        const int needed = metrics.horizontalAdvance(text);
        const int room = ButtonRoom(button) - clipped;
        return needed > room ? Describe(control, text, needed, room) : QString();
    }
    return QString();
}

// What is cut of a window's caption in its title bar: the caption in the bold face title bars use,
// beside the bar's icon and three buttons, each about as wide as the bar is high.
inline QString CutCaption(const QWidget *window)
{
    QFont titleFont = window->font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int barHeight = metrics.height() * 3 / 2;
    const int needed = metrics.horizontalAdvance(window->windowTitle()) + 4 * barHeight;
    return needed > window->width() ? Describe(window, window->windowTitle(), needed, window->width()) : QString();
}

// The caption of the window, when it is a top-level one, and the controls of the window (the
// window included) that the window shows, whose text is cut, each described with the room its
// text needs and has.
inline QStringList CutTexts(const QWidget *window)
{
    QStringList cut;
    if (window->isWindow() && !window->windowTitle().isEmpty() && !CutCaption(window).isEmpty())
        cut.append(CutCaption(window));
    QList<const QWidget *> controls{window};
    for (const QWidget *child : window->findChildren<QWidget *>())
        controls.append(child);
    for (const QWidget *control : controls) {
        if (control != window && !control->isVisibleTo(window))
            continue;
        const QString what = CutText(control, window);
        if (!what.isEmpty())
            cut.append(what);
    }
    return cut;
}

// Whether the view shows each of its first rows whole, without scrolling.
inline bool ShowsRows(const QAbstractItemView *view, int rows)
{
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
        if (!index.isValid() || !view->viewport()->rect().contains(view->visualRect(index)))
            return false;
    }
    return true;
}

} // namespace textfit
