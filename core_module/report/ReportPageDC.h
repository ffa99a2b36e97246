#pragma once

#include "core_module/report/PageRect.h"

#include <QColor>

class QPainter;

namespace core {

class CReportTextLayout;

// The formats of DrawText: how a text sits in its rectangle. Without DT_SINGLELINE line breaks
// in the text start new lines; DT_WORDBREAK also breaks lines that are too wide.
enum DrawTextFormat : unsigned int {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
};

// The drawing context of report pages: while the layout measures, a context without a painter
// that knows the default font; while a page is drawn, the painter of the device in page pixels,
// whose pen (black, one pixel) draws lines and frames.
class CReportPageDC
{
public:
    CReportPageDC() = default;
    explicit CReportPageDC(QPainter *painter) : m_painter(painter) { }
    CReportPageDC(const CReportPageDC &) = delete;
    CReportPageDC &operator=(const CReportPageDC &) = delete;

    QPainter *GetPainter() const { return m_painter; }
    // The cell height of the context's current font, the default font.
    int GetFontHeight() const;
    // Draws laid-out lines into the rectangle in the colour.
    void DrawLines(const CReportTextLayout &lines, const PageRect &rect, const QColor &color);

private:
    QPainter *m_painter = nullptr;
};

} // namespace core
