#pragma once

#include <QIcon>

#include <functional>
#include <initializer_list>

class QPainter;

// An icon drawn in code: one image of each size in sizes, square and transparent, on which paint
// draws with antialiasing on a grid of grid x grid units.
QIcon DrawnIcon(std::initializer_list<int> sizes, qreal grid, const std::function<void(QPainter &)> &paint);
