/*
 * Draws the three icons from shapes at run time. Each function gives DrawnIcon a list of sizes and
 * a callback whose coordinates fit a 32 by 32 field. The program and topic icons share Sheet,
 * which leaves its own pen and brush set, so the callbacks choose theirs after calling it. Later
 * shapes cover earlier ones.
 */
#include "scale_editor/src/QuarnixIcons.h"

#include "common/DrawnIcon.h"

#include <QPainter>
#include <QPolygonF>

namespace quarnix {

namespace {

void Sheet(QPainter &painter, const QColor &edge, const QColor &fill)
{
    painter.setPen(QPen(edge, 1.5));
    painter.setBrush(fill);
    painter.drawPolygon(QPolygonF({{6, 2.5}, {20, 2.5}, {26, 8.5}, {26, 29.5}, {6, 29.5}}));
}

} // namespace

QIcon ProgramIcon()
{
    return DrawnIcon({16, 24, 32, 48}, 32, [](QPainter &painter) {
        Sheet(painter, QColor(0x1f, 0x4e, 0x8c), Qt::white);
        painter.setPen(QPen(QColor(0x4a, 0x86, 0xd0), 2, Qt::SolidLine, Qt::RoundCap));
        for (int y : {11, 16, 21})
            painter.drawLine(QPointF(10, y), QPointF(20, y));
        // A pen across the sheet.
        painter.setPen(QPen(QColor(0x8a, 0x4b, 0x12), 1));
        painter.setBrush(QColor(0xf0, 0xa8, 0x30));
        // Shift and turn apply to everything drawn afterwards, so the pen comes last. Its tip at
        // (0, 10) lands near (16.9, 27.1) on the sheet.
        painter.translate(24, 20);
        painter.rotate(45);
        painter.drawRect(QRectF(-2.5, -11, 5, 16));
        painter.setBrush(QColor(0x40, 0x40, 0x40));
        painter.drawPolygon(QPolygonF({{-2.5, 5}, {2.5, 5}, {0, 10}}));
    });
}

QIcon GroupIcon()
{
    return DrawnIcon({16, 24, 32, 48}, 32, [](QPainter &painter) {
        painter.setPen(QPen(QColor(0xa0, 0x74, 0x10), 1.5));
        painter.setBrush(QColor(0xf2, 0xc1, 0x4e));
        painter.drawPolygon(QPolygonF({{2.5, 7.5}, {12, 7.5}, {15, 10.5}, {29.5, 10.5}, {29.5, 26.5}, {2.5, 26.5}}));
        painter.setBrush(QColor(0xf7, 0xd6, 0x7e));
        // The front panel shares the folder's sides and its bottom edge: 13.5 + 13 = 26.5.
        painter.drawRect(QRectF(2.5, 13.5, 27, 13));
    });
}

QIcon TopicIcon()
{
    return DrawnIcon({16, 24, 32, 48}, 32, [](QPainter &painter) {
        Sheet(painter, QColor(0x3a, 0x6e, 0x3a), QColor(0xf4, 0xfb, 0xf4));
        QFont font;
        font.setPixelSize(18);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0x2e, 0x9b, 0x3a));
        painter.drawText(QRectF(6, 5, 20, 24), Qt::AlignCenter, QStringLiteral("?"));
    });
}

} // namespace quarnix
