#pragma once

#include <QFontMetrics>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

// Dialog templates give places and sizes in dialog units of the dialog's font: a quarter of the
// font's average character width across, an eighth of its height down.
inline int DialogUnitsX(const QWidget *widget, int units)
{
    return units * QFontMetrics(widget->font()).averageCharWidth() / 4;
}

inline int DialogUnitsY(const QWidget *widget, int units)
{
    return units * QFontMetrics(widget->font()).height() / 8;
}

inline QSize DialogUnits(const QWidget *widget, int width, int height)
{
    return QSize(DialogUnitsX(widget, width), DialogUnitsY(widget, height));
}

inline QRect DialogUnitsRect(const QWidget *widget, int x, int y, int width, int height)
{
    return QRect(QPoint(DialogUnitsX(widget, x), DialogUnitsY(widget, y)), DialogUnits(widget, width, height));
}

// The dialog units were made for the fonts of another desktop, whose digits and Latin letters are
// narrower than ours and whose controls keep less room around their text. A control that is to
// show a text whole therefore takes the width of its dialog units or, where its font and style
// need more, the width that the text needs in the control: text is the longest text of the kind
// the control shows every day (a patient number, a ten-character name).
int DialogUnitsWidthFor(const QWidget *control, int units, const QString &text);

// Makes that the control's least width (and, for a label, the height of that text its least
// height). A label whose text changes as the window is used asks for that room whatever it
// shows, so that a new text never changes the size of the window.
void SetDialogUnitsWidth(QWidget *control, int units, const QString &text);

// The least width of a window whose caption shows whole in its title bar, beside the bar's icon
// and buttons.
int CaptionWidth(const QWidget *window);
