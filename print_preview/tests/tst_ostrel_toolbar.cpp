/*
 * Clicks through the preview's button bar and checks the result on the QPrintPreviewWidget beneath
 * it: current page, zoom mode and factor, and single or facing pages. Each test opens its own
 * preview with a client of a fixed page count, since the page count decides which buttons are
 * enabled. Page turning, zoom and the two-page view affect one another's buttons, so the tests
 * follow whole click sequences and look at the state after each step.
 */
#include "FakePrintClient.h"
#include "PreviewFixture.h"

#include "print_preview/src/CJButton.h"

#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QTest>

using namespace ostrel;

class TestOstrelToolbar : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void barHasSevenCaptionedButtonsInOrder();
    void pageTurning();
    void zoomStates();
    void twoPagesOnlyWhenWholePagesShow();
    void clickOnPageZoomsInTurn();
};

// The fixture has already destroyed its preview by now; this handles deletions that are still
// posted, so no window reaches the next test.
void TestOstrelToolbar::cleanup()
{
    DeletePostedWindows();
}

void TestOstrelToolbar::barHasSevenCaptionedButtonsInOrder()
{
    FakePrintClient client(1);
    OpenedPreview preview(&client);
    // findChildren gives the buttons in child order, which for plain construction is the order
    // they were created in, so the name and caption lists below depend on that order.
    const QList<CCJButton *> buttons = preview.view->findChildren<CCJButton *>();
    QStringList names;
    QStringList captions;
    for (CCJButton *button : buttons) {
        names << button->objectName();
        captions << button->text();
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->size(), QSize(39, 40));
        QCOMPARE(button->iconSize(), QSize(24, 24));
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }
    QCOMPARE(names, (QStringList{"58116", "58115", "58114", "58113", "58117", "58118", "58112"}));
    QCOMPARE(captions, (QStringList{"打印", "上一页", "下一页", "两页", "放大", "缩小", "关闭"}));
    // Child order says nothing about the layout, so the positions are checked separately, each
    // button left of the next.
    for (int i = 1; i < buttons.size(); ++i)
        QVERIFY(buttons[i - 1]->x() < buttons[i]->x());
}

void TestOstrelToolbar::pageTurning()
{
    FakePrintClient client(3);
    OpenedPreview preview(&client);
    QPrintPreviewWidget *pages = preview.view->GetPreviewWidget();
    CCJButton *next = preview.view->GetButton(kIdPreviewNext);
    CCJButton *prev = preview.view->GetButton(kIdPreviewPrev);

    QCOMPARE(pages->currentPage(), 1);
    QVERIFY(prev->isEnabled());
    QVERIFY(next->isEnabled());
    // The back button stays enabled on page 1 and clicking it there changes nothing. The forward
    // button behaves differently: it is disabled on the last page.
    prev->click();
    QCOMPARE(pages->currentPage(), 1);
    next->click();
    // Two steps lead from page 1 to page 3, the last one, which is where the forward button must
    // go grey.
    next->click();
    QCOMPARE(pages->currentPage(), 3);
    QVERIFY(!next->isEnabled());
    QVERIFY(prev->isEnabled());
    prev->click();
    QCOMPARE(pages->currentPage(), 2);
    QVERIFY(next->isEnabled());
    // Turning pages only shows pages drawn once: the client is not asked again.
    QCOMPARE(client.count("print 2"), 1);
}

void TestOstrelToolbar::zoomStates()
{
    FakePrintClient client(2);
    OpenedPreview preview(&client);
    QPrintPreviewWidget *pages = preview.view->GetPreviewWidget();
    CCJButton *zoomIn = preview.view->GetButton(kIdPreviewZoomIn);
    CCJButton *zoomOut = preview.view->GetButton(kIdPreviewZoomOut);

    QCOMPARE(preview.view->GetZoomState(), CMyPreviewView::kZoomOut);
    QCOMPARE(pages->zoomMode(), QPrintPreviewWidget::FitInView);
    // At the lowest zoom the button is still enabled, and a click leaves the state as it is.
    QVERIFY(zoomOut->isEnabled());
    zoomOut->click();
    QCOMPARE(preview.view->GetZoomState(), CMyPreviewView::kZoomOut);

    // The factors depend on the screen and window size, so they are measured here and compared
    // with each other rather than with fixed numbers.
    const qreal whole = pages->zoomFactor();
    zoomIn->click();
    QCOMPARE(preview.view->GetZoomState(), CMyPreviewView::kZoomMiddle);
    QCOMPARE(pages->zoomMode(), QPrintPreviewWidget::FitToWidth);
    const qreal width = pages->zoomFactor();
    QVERIFY(width > whole);
    QVERIFY(zoomIn->isEnabled());
    zoomIn->click();
    QCOMPARE(preview.view->GetZoomState(), CMyPreviewView::kZoomIn);
    // The highest state is twice the fit-to-width factor, not a fixed percentage.
    QCOMPARE(pages->zoomFactor(), width * 2);
    QVERIFY(!zoomIn->isEnabled());
    QVERIFY(zoomOut->isEnabled());
    // Two clicks go down through the middle state to the whole page, and the factor must come back
    // to the one measured first.
    zoomOut->click();
    zoomOut->click();
    QCOMPARE(preview.view->GetZoomState(), CMyPreviewView::kZoomOut);
    QCOMPARE(pages->zoomFactor(), whole);
    QVERIFY(zoomIn->isEnabled());
}

void TestOstrelToolbar::twoPagesOnlyWhenWholePagesShow()
{
    FakePrintClient single(1);
    OpenedPreview one(&single);
    // With one page there is nothing to put beside it, so the two-page button is off from the
    // start.
    QVERIFY(!one.view->GetButton(kIdPreviewNumPage)->isEnabled());

    FakePrintClient client(3);
    OpenedPreview preview(&client);
    QPrintPreviewWidget *pages = preview.view->GetPreviewWidget();
    CCJButton *numPage = preview.view->GetButton(kIdPreviewNumPage);
    QVERIFY(numPage->isEnabled());
    numPage->click();
    QCOMPARE(preview.view->GetPageCountShown(), 2);
    QCOMPARE(pages->viewMode(), QPrintPreviewWidget::FacingPagesView);

    // Zooming in forces a single page and locks the button, but the choice of two pages is kept:
    // zooming out again below restores facing pages without another click.
    preview.view->GetButton(kIdPreviewZoomIn)->click();
    QVERIFY(!numPage->isEnabled());
    QCOMPARE(pages->viewMode(), QPrintPreviewWidget::SinglePageView);
    preview.view->GetButton(kIdPreviewZoomOut)->click();
    QVERIFY(numPage->isEnabled());
    QCOMPARE(pages->viewMode(), QPrintPreviewWidget::FacingPagesView);
    numPage->click();
    QCOMPARE(preview.view->GetPageCountShown(), 1);
    QCOMPARE(pages->viewMode(), QPrintPreviewWidget::SinglePageView);
}

void TestOstrelToolbar::clickOnPageZoomsInTurn()
{
    FakePrintClient client(1);
    OpenedPreview preview(&client);
    auto *view = preview.view->GetPreviewWidget()->findChild<QGraphicsView *>();
    QVERIFY(view);
    // The graphics view receives mouse input through its viewport, so the clicks go there, at the
    // centre, where the single page lies.
    const QPoint centre = view->viewport()->rect().center();

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(preview.view->GetZoomState(), CMyPreviewView::kZoomMiddle);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(preview.view->GetZoomState(), CMyPreviewView::kZoomIn);
    // The third click wraps round from the highest zoom to the whole page.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(preview.view->GetZoomState(), CMyPreviewView::kZoomOut);
}

QTEST_MAIN(TestOstrelToolbar)
#include "tst_ostrel_toolbar.moc"
