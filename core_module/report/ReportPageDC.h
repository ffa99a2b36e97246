#pragma once

#include "core_module/report/PageRect.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>

class QPainter;
class QPicture;

namespace core {

class CReportPage;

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
    DT_CALCRECT = 0x400,
};

// The drawing context of one report page: a painter that records into the page's picture, with
// a text colour of its own beside the pen that draws lines and frames (black, one pixel).
// Attaching to a page starts a new recording of it; releasing ends the recording.
class CReportPageDC
{
public:
    CReportPageDC();
    ~CReportPageDC();
    CReportPageDC(const CReportPageDC &) = delete;
    CReportPageDC &operator=(const CReportPageDC &) = delete;

    // Releases the page held before, then records into this one.
    void Attach(CReportPage *page);
    void Release();
    CReportPage *GetPage() const { return m_page; }
    QPainter *GetPainter() const { return m_painter.get(); }

    QFont SelectFont(const QFont &font);
    QColor SetTextColor(const QColor &color);
    QColor GetTextColor() const { return m_textColor; }
    // The cell height of the current font.
    int GetFontHeight() const;

    // Draws the text into the rectangle in the current font and text colour, or with DT_CALCRECT
    // only measures it; returns the height of the text. Its lines are those of CReportTextLayout.
    int DrawText(const QString &text, const PageRect &rect, unsigned int format);

private:
    std::unique_ptr<QPainter> m_painter;
    CReportPage *m_page = nullptr;
    QColor m_textColor = Qt::black;
};

} // namespace core
