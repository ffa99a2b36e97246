/*
 * Makes the five texts in the margins of one report page. The header and footer rectangles are
 * worked out from the page and its printable area, and texts sharing a rectangle are set apart by
 * their alignment flags alone. Nothing is drawn here; the caller gets the finished elements.
 */
#include "core_module/report/PageBands.h"

#include "core_module/report/ReportPageDC.h"
#include "core_module/report/ReportPatient.h"
#include "core_module/report/ReportTexts.h"

namespace core {

CPaintElemList MakePageBands(const PageRect &page, const PageRect &printable, const CReportPatient *patient,
                             const QString &hospitalName, const QString &printTime, int pageNumber, int pageCount,
                             int cellHeight)
{
    // Leaves the outer third of each margin free. With the page starting at 0 and the printable
    // area at 90, the bands start at 30.
    const int left = page.left + (printable.left - page.left) / 3;
    const int right = page.right - (page.right - printable.right) / 3;
    const int top = page.top + (printable.top - page.top) / 3;
    const int bottom = page.bottom - (page.bottom - printable.bottom) / 3;
    const PageRect header{left, top, right, printable.top};
    const PageRect footer{left, printable.bottom, right, bottom};

    CPaintElemList bands;
    const auto add = [&](const PageRect &band, const QString &text, unsigned int format, const QColor &color) {
        auto element = std::make_unique<CPaintElemText>(band, text, cellHeight, 400, format | DT_SINGLELINE);
        element->SetTextColor(color);
        // Measured for its lines; a band text keeps its band, in which it sits as its format says.
        element->Layout(nullptr, nullptr, nullptr);
        // Layout has pulled the bottom edge up to the text's height, which would leave DT_BOTTOM
        // and DT_VCENTER no room to act in.
        element->SetRect(band);
        bands.push_back(std::move(element));
    };
    add(header, hospitalName, 0, Qt::black);
    add(header,
        patient ? kBandPatientFormat.arg(patient->patient.PatientName, patient->patient.PatientNumber) : kBandNoPatient,
        DT_RIGHT, Qt::black);
    add(footer, kBandMaker, DT_RIGHT | DT_BOTTOM, kPageGrey);
    add(footer, kBandPrintTimeFormat.arg(printTime), DT_BOTTOM, kPageGrey);
    add(footer, kBandPageFormat.arg(pageNumber).arg(pageCount), DT_CENTER | DT_VCENTER, Qt::black);
    return bands;
}

} // namespace core
