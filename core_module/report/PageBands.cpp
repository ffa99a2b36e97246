#include "core_module/report/PageBands.h"

#include "core_module/report/ReportPageDC.h"
#include "core_module/report/ReportPatient.h"
#include "core_module/report/ReportTexts.h"

#include <QDateTime>

namespace core {

namespace {

// A text in black; the page's colour is set again afterwards.
void DrawBlackText(CReportPageDC *dc, const QString &text, const PageRect &band, unsigned int format)
{
    const QColor previous = dc->SetTextColor(Qt::black);
    dc->DrawText(text, band, format);
    dc->SetTextColor(previous);
}

} // namespace

void DrawPageBands(CReportPageDC *dc, const PageRect &page, const PageRect &printable, const CReportPatient *patient,
                   const QString &hospitalName, int pageNumber, int pageCount)
{
    const int left = page.left + (printable.left - page.left) / 3;
    const int right = page.right - (page.right - printable.right) / 3;
    const int top = page.top + (printable.top - page.top) / 3;
    const int bottom = page.bottom - (page.bottom - printable.bottom) / 3;
    const PageRect header{left, top, right, printable.top};
    const PageRect footer{left, printable.bottom, right, bottom};

    DrawBlackText(dc, hospitalName, header, DT_SINGLELINE);
    const QString patientText =
        patient ? kBandPatientFormat.arg(patient->patient.PatientName, patient->patient.PatientNumber) : kBandNoPatient;
    DrawBlackText(dc, patientText, header, DT_SINGLELINE | DT_RIGHT);
    dc->DrawText(kBandMaker, footer, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    dc->DrawText(kBandPrintTimeFormat.arg(now), footer, DT_SINGLELINE | DT_BOTTOM);
    DrawBlackText(dc, kBandPageFormat.arg(pageNumber).arg(pageCount), footer, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

} // namespace core
