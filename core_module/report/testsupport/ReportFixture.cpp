/*
 * Gives report tests their input, a device to lay out on, and ways to read back what was drawn.
 * MakeScaleReport builds a result tree, and LayoutDevice or PrintReportToPdf drives a
 * CReportPrinter through its printing callbacks on an image or a PDF. PageTexts replays a picture
 * or page onto a paint device that records only texts. ShownPreviewFrame and PrintShownPreview
 * work on the real preview window instead, the latter by clicking its print button and answering
 * the dialog.
 */
#include "core_module/report/testsupport/ReportFixture.h"

#include "core_module/report/ReportPage.h"
#include "core_module/report/ReportPageDC.h"
#include "core_module/report/ReportPrinter.h"
#include "tests/widgets/ModalWidgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextItem>
#include <QToolButton>

namespace core {

namespace {

// A paint engine that keeps the texts drawn on it and draws nothing else.
class TextRecordingEngine : public QPaintEngine
{
public:
    // Claims every feature so that QPainter passes drawing on instead of emulating what an engine
    // lacks.
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) { }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override { }
    void drawPath(const QPainterPath &) override { }
    // Keeps neither position nor clipping, so text drawn outside the visible page is recorded too.
    // One drawn string may arrive as several entries, for instance when it is wrapped.
    void drawTextItem(const QPointF &, const QTextItem &textItem) override { texts << textItem.text(); }
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
};

class TextRecordingDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &m_engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        // The resolution turns point sizes into pixels during layout: at 96 per inch, a 72 point
        // font is 96 pixels high.
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 10000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // This metric is a fixed-point integer, so a bare 1 would be read as a ratio close to
            // zero.
            return 1 * QPaintDevice::devicePixelRatioFScale();
        default:
            return QPaintDevice::metric(metric);
        }
    }
    QStringList texts() const { return m_engine.texts; }

private:
    // Mutable because paintEngine() is const but has to return a pointer through which the painter
    // changes the engine.
    mutable TextRecordingEngine m_engine;
};

} // namespace

// The tree is made with new and handed to the caller. With three topics and one option text, the
// first topic gets that text and the other two get the default.
CReportItem_root *MakeScaleReport(const QString &name, const QStringList &topicTexts, const QString &summary,
                                  const QStringList &optionTexts)
{
    auto *root = new CReportItem_root;
    root->SetName(name);
    for (qsizetype i = 0; i < topicTexts.size(); ++i) {
        auto *topic = new CReportItem_topic;
        topic->SetText(topicTexts[i]);
        topic->SetValue(kValueScore, QStringLiteral("2"));
        auto *option = new CReportItem_option;
        option->SetText(i < optionTexts.size() ? optionTexts[i] : QStringLiteral("有时"));
        topic->AddChild(option);
        root->AddChild(topic);
    }
    root->SetSummary(summary);
    return root;
}

QStringList NumberedTopics(int count, const QString &prefix)
{
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts << prefix + QString::number(i);
    return texts;
}

// The extra 96 pixels are two margins of 48, half an inch each: a printable width of 600 gives an
// image 696 wide. The painter needs the image and m_dc needs the painter, so the members must stay
// declared in that order.
LayoutDevice::LayoutDevice(int printableWidth, int printableHeight)
    : m_image(printableWidth + 96, printableHeight + 96, QImage::Format_RGB32), m_painter(&m_image), m_dc(&m_painter)
{
    m_info.m_rectDraw = m_image.rect();
}

LayoutDevice::LayoutDevice(const QPageLayout &paper)
    : m_image(paper.paintRectPixels(CReportPage::kPageDpi).size(), QImage::Format_RGB32), m_painter(&m_image),
      m_dc(&m_painter)
{
    m_info.m_rectDraw = m_image.rect();
}

// Stops after page 1 and calls neither OnPreparePrinting nor OnEndPrinting, unlike
// PrintReportPages.
void LayoutDevice::layOut(CReportPrinter &printer)
{
    printer.OnBeginPrinting(&m_dc, &m_info);
    m_info.m_nCurPage = 1;
    printer.OnPrint(&m_dc, &m_info);
}

QPageLayout PrinterPaper(QPageSize::PageSizeId size, QPageLayout::Orientation orientation)
{
    QPrinter printer(QPrinter::HighResolution);
    // With PDF output the margins do not depend on an installed printer; nothing is painted, so no
    // file is written.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(size));
    printer.setPageOrientation(orientation);
    return printer.pageLayout();
}

void PrintReportPages(CReportPrinter &printer, QPrinter &device, QPainter &painter)
{
    CDC dc(&painter, true);
    CPrintInfo info;
    info.m_rectDraw = QRect(QPoint(0, 0), device.pageLayout().paintRectPixels(device.resolution()).size());
    printer.OnPreparePrinting(&info);
    printer.OnBeginPrinting(&dc, &info);
    info.m_nCurPage = 1;
    printer.OnPrint(&dc, &info);
    // The painter's begin already opened the first page, so newPage comes before each later one
    // only: three pages take two calls. The page limit is read after OnBeginPrinting, which lays
    // the report out.
    for (unsigned int page = 2; page <= info.GetMaxPage(); ++page) {
        device.newPage();
        info.m_nCurPage = page;
        printer.OnPrint(&dc, &info);
    }
    printer.OnEndPrinting(&dc, &info);
}

bool PrintReportToPdf(CReportPrinter &printer, const QPageLayout &paper, const QString &pdfPath)
{
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(pdfPath);
    pdf.setPageLayout(paper);
    QPainter painter;
    // Output name and paper must be set by now, as begin opens the file; if that fails, no
    // printing callback runs.
    if (!painter.begin(&pdf))
        return false;
    PrintReportPages(printer, pdf, painter);
    return painter.end();
}

QStringList PageTexts(QPicture &picture)
{
    TextRecordingDevice device;
    QPainter painter(&device);
    picture.play(&painter);
    painter.end();
    return device.texts();
}

QStringList PageTexts(CReportPage *page)
{
    TextRecordingDevice device;
    QPainter painter(&device);
    CReportPageDC dc(&painter);
    page->Draw(&dc);
    painter.end();
    return device.texts();
}

QWidget *ShownPreviewFrame()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // A closed frame stays among the top-level widgets until it is deleted, hence the
        // visibility check.
        if (window->objectName() == QStringLiteral("PrintPreViewFrame") && window->isVisible())
            return window;
    }
    return nullptr;
}

void PrintShownPreview(QWidget *frame, const QString &pdfPath)
{
    // The answer is set up before the click, because the click does not return while the modal
    // dialog is open.
    WhenModalShown<QPrintDialog>([pdfPath](QPrintDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(pdfPath);
        dialog->accept();
    });
    frame->findChild<QToolButton *>(QStringLiteral("58116"))->click();
}

} // namespace core
