#pragma once

#include <QPaintDevice>
#include <QPainter>
#include <QRect>

#include <cstdint>

// An interface identifier, laid out as the classic 128-bit GUID.
struct GUID
{
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};

// The drawing surface handed to a print client: a painter on the preview page or the printer,
// with the device's resolution for converting page units.
class CDC
{
public:
    explicit CDC(QPainter *painter = nullptr, bool printing = false) : m_painter(painter), m_printing(printing) { }

    QPainter *GetPainter() const { return m_painter; }
    // True for a real print job, false for the preview.
    bool IsPrinting() const { return m_printing; }
    // Pixels per inch of the device, horizontally and vertically (96 without a device).
    int GetLogPixelsX() const { return device() ? device()->logicalDpiX() : 96; }
    int GetLogPixelsY() const { return device() ? device()->logicalDpiY() : 96; }

private:
    QPaintDevice *device() const { return m_painter ? m_painter->device() : nullptr; }

    QPainter *m_painter;
    bool m_printing;
};

// What a print client learns about the job and tells the service back: the page range, the
// page being drawn and its drawing rectangle in the device's units.
class CPrintInfo
{
public:
    void SetMinPage(unsigned int page) { m_nMinPage = page; }
    void SetMaxPage(unsigned int page) { m_nMaxPage = page; }
    unsigned int GetMinPage() const { return m_nMinPage; }
    unsigned int GetMaxPage() const { return m_nMaxPage; }

    unsigned int m_nCurPage = 1;
    QRect m_rectDraw;

private:
    unsigned int m_nMinPage = 1;
    unsigned int m_nMaxPage = 0xFFFF;
};
