#pragma once

#include <QFontMetrics>
#include <QRect>
#include <QSize>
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
