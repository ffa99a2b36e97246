#pragma once

#include <QRect>

namespace core {

// A rectangle of a report page by its four edges, in page pixels; the right and bottom edges lie
// just outside it, so that the width is right minus left.
struct PageRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    friend bool operator==(const PageRect &, const PageRect &) = default;
};

} // namespace core
