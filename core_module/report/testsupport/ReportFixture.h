#pragma once

#include "interfaces/PrintTypes.h"
#include "scale_model/include/ReportItems.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QStringList>

class QPrinter;
class QWidget;

namespace core {

class CReportPage;
class CReportPrinter;

// A scale's result tree as scoring makes it: a root named name with one answered topic per text,
// each scoring 2 with the option "有时" (or the option text of the same place), and the doctor's
// text as its summary.
CReportItem_root *MakeScaleReport(const QString &name, const QStringList &topicTexts, const QString &summary,
                                  const QStringList &optionTexts = {});
// n topics named "题目1" to "题目n".
QStringList NumberedTopics(int count, const QString &prefix = QStringLiteral("题目"));

// A device of 96 pixels per inch to lay reports out for, with a drawing rectangle that gives
// pages of printableWidth by printableHeight inside their half-inch margins.
class LayoutDevice
{
public:
    LayoutDevice(int printableWidth, int printableHeight);
    // The device of a print job on paper of that layout: its drawing rectangle is the paper's
    // printable area at 96 pixels per inch.
    explicit LayoutDevice(const QPageLayout &paper);

    CDC *dc() { return &m_dc; }
    CPrintInfo *info() { return &m_info; }
    // Lays the printer's report out for this device (as a new preview would).
    void layOut(CReportPrinter &printer);

private:
    QImage m_image;
    QPainter m_painter;
    CDC m_dc;
    CPrintInfo m_info;
};

// The paper of a print job to PDF of that size and orientation, with the printer's own margins.
QPageLayout PrinterPaper(QPageSize::PageSizeId size, QPageLayout::Orientation orientation);
// Prints the report with the painter onto the pages of the printer as the print-preview service
// prints it: laid out anew for the job, every page in turn.
void PrintReportPages(CReportPrinter &printer, QPrinter &device, QPainter &painter);
// Prints the report into a PDF file on that paper as the print-preview service prints it: laid
// out anew for the job, every page in turn. False when the file cannot be written.
bool PrintReportToPdf(CReportPrinter &printer, const QPageLayout &paper, const QString &pdfPath);

// The texts a recorded picture draws, in drawing order.
QStringList PageTexts(QPicture &picture);
// The texts a page draws, bands and content, in drawing order.
QStringList PageTexts(CReportPage *page);

// The print preview frame that is showing, if any.
QWidget *ShownPreviewFrame();
// Prints the pages of the shown preview frame into a PDF file with its print button, confirming
// the print dialog.
void PrintShownPreview(QWidget *frame, const QString &pdfPath);

} // namespace core
