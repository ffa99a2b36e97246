/*
 * Renders the same drawing once for each size, scaled so that paint works in the same grid units:
 * with grid 16, a unit is 2 pixels at size 32.
 */
#include "common/DrawnIcon.h"

#include <QPainter>
#include <QPixmap>

QIcon DrawnIcon(std::initializer_list<int> sizes, qreal grid, const std::function<void(QPainter &)> &paint)
{
    QIcon icon;
    for (int size : sizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / grid, size / grid);
        paint(painter);
        // The painter lets go of the pixmap before the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
