/*
 * Draws the shell's icons with QPainter instead of loading image files. Each paint function draws
 * in fixed coordinates, within 32 units for the clipboard and 16 for the door, and is handed to
 * DrawnIcon together with the pixel sizes wanted.
 */
#include "shell/src/ShellIcons.h"

#include "common/DrawnIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace brevlon {

namespace {

// A clipboard with a tick: the rating sheet the suite is about.
void paintClipboard(QPainter &painter)
{
    painter.setPen(QPen(QColor(0x1f, 0x4e, 0x8c), 1.5));
    painter.setBrush(QColor(0x4a, 0x86, 0xd0));
    painter.drawRoundedRect(QRectF(5, 3, 22, 27), 3, 3);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(8, 7, 16, 20));
    painter.setBrush(QColor(0x9a, 0xa8, 0xb8));
    painter.drawRoundedRect(QRectF(11, 1.5, 10, 5), 1.5, 1.5);
    painter.setPen(QPen(QColor(0x2e, 0x9b, 0x3a), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(11, 17);
    tick.lineTo(15, 21);
    tick.lineTo(22, 12);
    // The tick is an open path. With a brush still set, Qt would fill the area between its ends.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
}

// A red door: leaving the program.
void paintDoor(QPainter &painter)
{
    painter.setPen(QPen(QColor(0x8a, 0x2b, 0x1e), 1));
    painter.setBrush(QColor(0xd9, 0x4f, 0x38));
    // The half-unit edges centre the pen, 1 wide, on whole units: the left edge at 3.5 covers 3 to
    // 4.
    painter.drawRect(QRectF(3.5, 1.5, 9, 13));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(10, 8.5), 1, 1);
}

} // namespace

QIcon ProgramIcon()
{
    return DrawnIcon({16, 24, 32, 48}, 32, paintClipboard);
}

QIcon ExitIcon()
{
    return DrawnIcon({16}, 16, paintDoor);
}

} // namespace brevlon
