/*
 * Drives the preview service with a recording client and real windows, and checks the order of the
 * calls the client receives. Most tests open a preview through OpenedPreview, clear the recorded
 * calls, trigger one action and compare what was recorded. Closing only posts the deletion of the
 * windows, so tests call DeletePostedWindows before they check that a frame is gone. Clients are
 * declared before the preview, so that the preview is destroyed first and never calls a dead
 * client.
 */
#include "FakePrintClient.h"
#include "PreviewFixture.h"

#include "interfaces/IOstrel.h"
#include "print_preview/src/CJButton.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QDialog>
#include <QLibrary>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace ostrel;

namespace {

// Answers the print dialog that comes up next: printed into the PDF file, or cancelled for an
// empty path.
void AnswerPrintDialog(const QString &pdfPath)
{
    // The click that opens the dialog blocks in the dialog's own event loop, so the answer has to
    // be queued before that click. The zero timer then fires inside that loop, when the dialog is
    // the active modal widget.
    QTimer::singleShot(0, [pdfPath] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (pdfPath.isEmpty()) {
            dialog->reject();
            return;
        }
        // This relies on a print dialog built from Qt widgets that has a line edit of this name;
        // the path put there becomes the output file.
        dialog->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(pdfPath);
        dialog->accept();
    });
}

} // namespace

class TestOstrelService : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void libraryExportsIndependentServices();
    void previewWithoutClientOpensNothing();
    void previewShowsFullScreenFrameDrawnByClient();
    void previewAgainTakesNewClientAndKeepsOneFrame();
    void closeButtonEndsPreviewOnce();
    void closingFrameEndsPreviewOnce();
    void previewBelongsToModalWindowAndGoesWithIt();
    void printingFromPreviewPrintsEveryPageAndEndsPreview();
    void cancelledPrintDialogLeavesPreviewOpen();
};

// Runs after each test function, when its locals are already destroyed. A frame still counted here
// was left behind by that test.
void TestOstrelService::cleanup()
{
    DeletePostedWindows();
    QCOMPARE(COstrelImp::GetFrameCount(), 0);
}

void TestOstrelService::libraryExportsIndependentServices()
{
    TempProgramFolder folder;
    QVERIFY(folder.copyFromBuild(QString::fromLatin1(kOstrelLibraryName)));
    QLibrary library(folder.filePath(QString::fromLatin1(kOstrelLibraryName)));
    auto create = reinterpret_cast<CreateInstanceExFunc>(library.resolve(kCreateInstanceExName));
    QVERIFY2(create, qPrintable(library.errorString()));

    // An arbitrary id and a null one must both give an object, and two different ones.
    const GUID someId{0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    IOstrel *first = create(&someId);
    IOstrel *second = create(nullptr);
    QVERIFY(first);
    QVERIFY(second);
    QVERIFY(first != second);
    QVERIFY(!first->Preview(nullptr));

    FakePrintClient client(1);
    QVERIFY(second->Preview(&client));
    // The fake names its single page while drawing it, so no second print call may follow.
    QCOMPARE(client.calls.mid(0, 3), (QStringList{"prepare", "begin", "print 1"}));
    QWidget *frame = nullptr;
    // The library hands out only the IOstrel interface, so its frame is found among the
    // application's windows by object name.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("PrintPreViewFrame") && window->isVisible())
            frame = window;
    }
    QVERIFY(frame);
    frame->close();
    DeletePostedWindows();
    QCOMPARE(client.calls.mid(3), (QStringList{"end", "closed"}));
}

void TestOstrelService::previewWithoutClientOpensNothing()
{
    COstrelImp service;
    QVERIFY(!service.Preview(nullptr));
    QVERIFY(!service.IsOpen());
    QCOMPARE(COstrelImp::GetFrameCount(), 0);
}

void TestOstrelService::previewShowsFullScreenFrameDrawnByClient()
{
    FakePrintClient client(3);
    OpenedPreview preview(&client);
    QVERIFY(preview.frame);
    QVERIFY(preview.service->IsOpen());
    QCOMPARE(COstrelImp::FindService(preview.frame), preview.service);
    QCOMPARE(preview.frame->windowTitle(), QStringLiteral("打印预览"));
    QVERIFY(preview.frame->isVisible());
    QVERIFY(preview.frame->isMaximized());
    QCOMPARE(preview.frame->geometry(), preview.frame->screen()->availableGeometry());
    QVERIFY(preview.frame->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(preview.frame->windowFlags() & Qt::WindowStaysOnTopHint);
    // The count of 3 is learned only while page 1 is drawn, so pages 2 and 3 show that the page
    // loop reads the maximum again.
    QCOMPARE(client.calls, (QStringList{"prepare", "begin", "print 1", "print 2", "print 3"}));
    // The device context of a preview reports that it is not printing; the print job test expects
    // the opposite.
    QVERIFY(!client.lastBeginPrinting);
    QCOMPARE(preview.view->GetPreviewWidget()->pageCount(), 3);
}

void TestOstrelService::previewAgainTakesNewClientAndKeepsOneFrame()
{
    FakePrintClient first(2);
    FakePrintClient second(2);
    OpenedPreview preview(&first);
    // The open frame is kept and only the client changes. The second client is therefore never
    // asked to prepare or draw here, and its record below holds just the two closing calls.
    QVERIFY(preview.service->Preview(&second));
    QCOMPARE(COstrelImp::GetFrameCount(), 1);
    QCOMPARE(preview.service->GetClient(), &second);

    preview.view->GetButton(kIdPreviewClose)->click();
    DeletePostedWindows();
    QCOMPARE(second.calls, (QStringList{"end", "closed"}));
    QCOMPARE(first.count("closed"), 0);
}

void TestOstrelService::closeButtonEndsPreviewOnce()
{
    FakePrintClient client(2);
    OpenedPreview preview(&client);
    client.calls.clear();

    preview.view->GetButton(kIdPreviewClose)->click();
    // The client is told during the click itself, and the frame is hidden at once but still exists
    // until the posted deletion runs.
    QCOMPARE(client.calls, (QStringList{"end", "closed"}));
    QVERIFY(!preview.frame->isVisible());
    DeletePostedWindows();
    QVERIFY(preview.frame.isNull());
    QCOMPARE(COstrelImp::GetFrameCount(), 0);
    // Compared again after the deletion, because destroying the frame must not report the end a
    // second time.
    QCOMPARE(client.calls, (QStringList{"end", "closed"}));
}

void TestOstrelService::closingFrameEndsPreviewOnce()
{
    FakePrintClient client(2);
    OpenedPreview preview(&client);
    client.calls.clear();

    // close() returns false because the frame refuses the close event; it ends the preview itself
    // and goes away by posted deletion.
    QVERIFY(!preview.frame->close());
    DeletePostedWindows();
    QVERIFY(preview.frame.isNull());
    QCOMPARE(client.calls, (QStringList{"end", "closed"}));
}

void TestOstrelService::previewBelongsToModalWindowAndGoesWithIt()
{
    FakePrintClient client(1);
    auto *dialog = new QDialog;
    dialog->setModal(true);
    dialog->show();
    QCOMPARE(QApplication::activeModalWidget(), dialog);

    OpenedPreview preview(&client);
    QVERIFY(preview.frame);
    // A modal dialog blocks input to windows outside its own family, so the frame has to be its
    // child to stay usable, while still being a window of its own.
    QCOMPARE(preview.frame->parentWidget(), dialog);
    QVERIFY(preview.frame->isWindow());
    client.calls.clear();

    // Deleting the dialog destroys the frame as its child straight away, so the client must hear
    // the end without any posted event being handled.
    delete dialog;
    QCOMPARE(client.calls, (QStringList{"end", "closed"}));
    DeletePostedWindows();
    QCOMPARE(COstrelImp::GetFrameCount(), 0);
}

void TestOstrelService::printingFromPreviewPrintsEveryPageAndEndsPreview()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    FakePrintClient client(3);
    OpenedPreview preview(&client);
    client.calls.clear();

    AnswerPrintDialog(pdf);
    preview.view->GetButton(kIdPreviewPrint)->click();
    // The first "end" closes the print job and the second closes the preview, whose own begin came
    // before the record was cleared.
    QCOMPARE(client.calls, (QStringList{"prepare", "begin", "print 1", "print 2", "print 3", "end", "end", "closed"}));
    QVERIFY(client.lastBeginPrinting);
    QCOMPARE(PdfPageCount(pdf), 3);
    DeletePostedWindows();
    QCOMPARE(COstrelImp::GetFrameCount(), 0);
}

void TestOstrelService::cancelledPrintDialogLeavesPreviewOpen()
{
    FakePrintClient client(3);
    OpenedPreview preview(&client);
    client.calls.clear();

    AnswerPrintDialog(QString());
    preview.view->GetButton(kIdPreviewPrint)->click();
    // The client prepares before the dialog appears, so this one call remains even for a cancelled
    // job; a "begin" or "end" would mean that printing had started or the preview had closed.
    QCOMPARE(client.calls, (QStringList{"prepare"}));
    DeletePostedWindows();
    QVERIFY(preview.frame->isVisible());
    QVERIFY(preview.service->IsOpen());
}

QTEST_MAIN(TestOstrelService)
#include "tst_ostrel_service.moc"
