#include "core_module/data/DataContext.h"
#include "core_module/data/MedicalRecord.h"
#include "core_module/data/PatientExData.h"
#include "core_module/data/tests/IndexItems.h"
#include "core_module/testsupport/TreeItems.h"
#include "core_module/texts/CoreTexts.h"
#include "core_module/views/HelpHtmlDlg.h"
#include "core_module/views/HtmlViewControl.h"
#include "core_module/views/LeftViewDlg.h"
#include "core_module/views/LinkButtonCtrl.h"
#include "core_module/views/MainDlg.h"
#include "core_module/views/MainGuideHtmlDlg.h"
#include "core_module/views/OptionButton.h"
#include "core_module/views/ScaleTree.h"
#include "core_module/views/TaskPanel.h"
#include "core_module/views/TopicDlg.h"
#include "core_module/views/TopicIndexDlg.h"
#include "core_module/views/tests/ViewsFixture.h"
#include "core_module/web/WebPages.h"
#include "scale_model/include/NodeData.h"
#include "scale_model/include/NodeTreeItem.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScaleNodes.h"
#include "tests/support/TempProgramFolder.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace core;

namespace {

// The two views as the module links them, side by side in one window.
struct Views
{
    QWidget window;
    CLeftViewDlg *left = nullptr;
    CMainDlg *main = nullptr;

    Views()
    {
        PlaceViews(&window, left, main);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // Narrows the work view so that the topic index has more than one page for a dozen topics.
    void Narrow() const { main->resize(450, main->height()); }

    QTreeWidgetItem *ItemOf(const QString &scaleId) const { return TreeItemOf(left->GetScaleTree(), scaleId); }

    CheckState StateOf(const QString &scaleId) const { return GetItemCheckState(ItemOf(scaleId)); }

    void Select(const QString &scaleId) const { left->GetScaleTree()->setCurrentItem(ItemOf(scaleId)); }

    QList<COptionButton *> Options() const { return main->GetTopicDlg()->GetOptionButtons(); }

    // Clicks the option at that position of the topic shown.
    void Answer(int position) const
    {
        COptionButton *button = Options().at(position);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString TopicText() const { return main->GetTopicDlg()->GetTopicText()->text(); }
};

QString CurrentTopicId()
{
    const CNodeData *topic = GetDataContext().GetCurrentTopic();
    return topic ? topic->GetId() : QString();
}

QString Answer(const QString &key)
{
    return GetDataContext().GetCurrentPatient()->GetAnswer(key);
}

} // namespace

class TestViews : public QObject
{
    Q_OBJECT

private:
    ViewsFixture m_fixture;
    QString m_phq9;
    QString m_gad7;
    int m_patients = 0;

    // A new patient with a record of the scales, current.
    void NewRecord(const QStringList &scales)
    {
        const QString number = QStringLiteral("2026121700%1").arg(++m_patients, 3, 10, QLatin1Char('0'));
        QVERIFY(ViewsFixture::MakeRecord(number, QStringLiteral("评测一"), scales));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.isValid());
        m_phq9 = IndexItemNamed(QStringLiteral("PHQ-9"))->GetId();
        m_gad7 = IndexItemNamed(QStringLiteral("GAD-7"))->GetId();
    }

    void topicShowsOneButtonPerOption()
    {
        const QString id = m_fixture.AddScale(QStringLiteral("三选项"), 2, 3);
        NewRecord({id});
        CNodeData *item = IndexItemOf(id);
        QVERIFY(item);
        QVERIFY(GetDataContext().SetCurrentScale(item));
        auto *topic = dynamic_cast<CTopicNode *>(GetDataContext().NextTopic());
        QVERIFY(topic);
        GetDataContext().GetCurrentPatient()->SetAnswer(topic->GetId(), topic->GetOption(1)->GetId());

        CTopicDlg dialog;
        dialog.resize(400, 300);
        QSignalSpy resized(&dialog, &CTopicDlg::topicResized);
        dialog.ShowTopic(topic);
        const QList<COptionButton *> buttons = dialog.GetOptionButtons();
        QCOMPARE(buttons.size(), 3);
        const int width = dialog.GetTopicText()->width();
        const QFontMetrics metrics(dialog.font());
        const int textHeight =
            metrics.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, topic->GetText()).height();
        int y = textHeight + 100;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(buttons[i]->objectName(), QString::number(1000 + i));
            QCOMPARE(buttons[i]->geometry().top(), y);
            QCOMPARE(buttons[i]->x(), 10);
            QCOMPARE(buttons[i]->isChecked(), i == 1);
            y += buttons[i]->height() + 20;
        }
        QCOMPARE(dialog.GetContentHeight(), y);
        QCOMPARE(dialog.height(), y);
        QVERIFY(resized.count() >= 1);

        // A long option text wraps: its button is as tall as its lines.
        auto *longOption = dynamic_cast<COptionNode *>(topic->GetOption(2));
        longOption->SetText(QString(200, QChar(0x5B57)));
        dialog.ShowTopic(topic);
        QVERIFY(dialog.GetOptionButtons().at(2)->height() > 3 * metrics.height());
        // No topic: no buttons and no height.
        dialog.ShowTopic(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.GetOptionButtons().isEmpty());
        QCOMPARE(dialog.findChildren<COptionButton *>().size(), 0);
        QCOMPARE(dialog.GetContentHeight(), 0);
    }

    void startShowsTheRecordsScalesAndTheGuide()
    {
        NewRecord({m_phq9, m_gad7});
        Views views;
        CScaleTree *tree = views.left->GetScaleTree();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("病人使用的量表"));
        QCOMPARE(views.StateOf(m_phq9), kUnchecked);
        QCOMPARE(views.StateOf(m_gad7), kUnchecked);
        QVERIFY(views.main->GetGuide()->isVisible());
        QVERIFY(!views.main->GetTaskPanel()->isVisible());
        // The icons are not the user's to change.
        const QRect box = tree->StateIconRect(views.ItemOf(m_phq9));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
        QCOMPARE(views.StateOf(m_phq9), kUnchecked);
    }

    void answeringAScaleByMouse()
    {
        NewRecord({m_phq9, m_gad7});
        Views views;
        views.Select(m_phq9);
        CTaskPanel *panel = views.main->GetTaskPanel();
        QVERIFY(panel->isVisible());
        QVERIFY(!views.main->GetGuide()->isVisible());
        const CNodeData *first = GetDataContext().GetCurrentTopic();
        QCOMPARE(views.TopicText(), first->GetText());
        QCOMPARE(panel->GetGroupCaption(1), first->GetPath(QStringLiteral(" > ")));
        // The index group names the scale's place in the record's scale tree.
        QCOMPARE(panel->GetGroupCaption(0), NodeFromTreeItem(views.ItemOf(m_phq9))->GetPath(QStringLiteral(" > ")));
        QCOMPARE(views.Options().size(), 4);

        // The first answer stores the topic's option and the scale's mark, and moves on.
        const QString firstId = first->GetId();
        const QString chosen = dynamic_cast<const CTopicNode *>(first)->GetOption(2)->GetId();
        views.Answer(2);
        QCOMPARE(Answer(firstId), chosen);
        QCOMPARE(Answer(m_phq9), QStringLiteral("1"));
        QVERIFY(CurrentTopicId() != firstId);
        QCOMPARE(views.StateOf(m_phq9), kPartial);
        QCOMPARE(views.StateOf(m_gad7), kUnchecked);
        QCOMPARE(GetItemCheckState(views.left->GetScaleTree()->topLevelItem(0)), kPartial);

        for (int i = 1; i < 9; ++i)
            views.Answer(i % 4);
        QCOMPARE(views.StateOf(m_phq9), kChecked);
        // The last topic stays shown with its choice checked.
        QVERIFY(GetDataContext().IsLastTopic());
        QVERIFY(views.Options().at(0)->isChecked());

        // The other scale answered too: every scale finished, and the root follows.
        views.Select(m_gad7);
        for (int i = 0; i < 7; ++i)
            views.Answer(0);
        QCOMPARE(views.StateOf(m_gad7), kChecked);
        QCOMPARE(GetItemCheckState(views.left->GetScaleTree()->topLevelItem(0)), kChecked);

        // Back on the first scale its answers show again.
        views.Select(m_phq9);
        QCOMPARE(CurrentTopicId(), firstId);
        QVERIFY(views.Options().at(2)->isChecked());
    }

    void answeringByKeyboard()
    {
        NewRecord({m_phq9});
        Views views;
        views.Select(m_phq9);
        const QString firstId = CurrentTopicId();
        views.Options().at(0)->setFocus();
        // Space answers the option that has the focus.
        QTest::keyClick(views.Options().at(0), Qt::Key_Space);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString secondId = CurrentTopicId();
        QVERIFY(secondId != firstId);
        QVERIFY(!Answer(firstId).isEmpty());
        // The focus stays among the options of the next topic; the arrow keys move it, space
        // chooses.
        QWidget *focus = QApplication::focusWidget();
        QCOMPARE(qobject_cast<COptionButton *>(focus), views.Options().at(0));
        QTest::keyClick(focus, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), views.Options().at(1));
        QVERIFY(Answer(secondId).isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto *second = dynamic_cast<const CTopicNode *>(CollectTopics(GetDataContext().GetCurrentScale()).at(1));
        QCOMPARE(second->GetId(), secondId);
        QCOMPARE(Answer(secondId), second->GetOption(1)->GetId());
        QVERIFY(CurrentTopicId() != secondId);
    }

    void topicLinksAndPages()
    {
        const QString twelve = m_fixture.AddScale(QStringLiteral("十二题"), 12, 2);
        NewRecord({twelve});
        Views views;
        views.Narrow();
        views.Select(twelve);
        CTopicIndexDlg *index = views.main->GetTopicIndexDlg();
        QVERIFY(index->GetLinksPerPage() >= 3);
        QVERIFY(index->GetLinksPerPage() < 12);
        QCOMPARE(index->GetLinks().size(), 12);

        // A click on the second link shows the second topic, its link current.
        CLinkButtonCtrl *second = index->GetLinks().at(1);
        index->GoToPage(0);
        QTest::mouseClick(second, Qt::LeftButton);
        QCOMPARE(CurrentTopicId(), second->GetMessageText());
        QCOMPARE(views.TopicText(), QStringLiteral("第2题"));
        QCOMPARE(second->GetLinkState(), int(CLinkButtonCtrl::kCurrentLink));

        // Answering the last topic of a page turns to the next page, where the next topic's link
        // is current; turning back shows the answered one as answered.
        const int perPage = index->GetLinksPerPage();
        CLinkButtonCtrl *lastOfPage = index->GetLinks().at(perPage - 1);
        QTest::mouseClick(lastOfPage, Qt::LeftButton);
        views.Answer(0);
        QCOMPARE(index->GetCurrentPage(), 1);
        QCOMPARE(index->GetLinks().at(perPage)->GetLinkState(), int(CLinkButtonCtrl::kCurrentLink));
        QVERIFY(!index->GetLinks().at(perPage)->isHidden());
        index->OnPrevPage();
        QCOMPARE(lastOfPage->GetLinkState(), int(CLinkButtonCtrl::kVisitedLink));
        QCOMPARE(second->GetLinkState(), int(CLinkButtonCtrl::kPlainLink));
    }

    // A double click on the selected scale starts it again at its first topic.
    void doubleClickRestartsTheScale()
    {
        NewRecord({m_phq9});
        Views views;
        views.Select(m_phq9);
        const QString first = CurrentTopicId();
        views.Answer(0);
        views.Answer(0);
        QVERIFY(CurrentTopicId() != first);
        CScaleTree *tree = views.left->GetScaleTree();
        const QRect row = tree->visualItemRect(views.ItemOf(m_phq9));
        const QPoint onName(row.left() + 40, row.center().y());
        // A double click: the first click, then the second one that the platform reports as double.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, onName);
        QVERIFY(CurrentTopicId() != first);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, onName);
        QCOMPARE(CurrentTopicId(), first);
        QVERIFY(views.Options().at(0)->isChecked());
    }

    // The record's stored answer sheet is UTF-8, which cannot be read whole: an answer is not
    // written over it but told as failed, and the choice stays. Leaving the patient tries again.
    void answerOntoAnUnreadableSheetIsRefused()
    {
        NewRecord({m_phq9});
        CPatientExData *patient = GetDataContext().GetCurrentPatient();
        const QString number = patient->PatientNumber;
        const QByteArray utf8 = QStringLiteral("<root><a t=\"x\" o=\"y\"/></root>").toUtf8();
        QVERIFY(m_fixture.folder().execute(
            QStringLiteral("UPDATE table_medicalrecord SET AnswerSheet=? WHERE PatientNumber=?"), {utf8, number}));
        QVERIFY(patient->SetCurrentRecord(QStringLiteral("评测一"), false, true));
        m_fixture.messages().Clear();
        Views views;
        views.Select(m_phq9);
        const auto *first = dynamic_cast<const CTopicNode *>(GetDataContext().GetCurrentTopic());
        QVERIFY(first);
        views.Answer(1);
        QCOMPARE(m_fixture.messages().Texts(), QStringList{kStoredRecordUnreadableText});
        QCOMPARE(m_fixture.folder().storedColumn(QStringLiteral("AnswerSheet"), number, QStringLiteral("评测一")),
                 utf8);
        QCOMPARE(Answer(first->GetId()), first->GetOption(1)->GetId());

        m_fixture.messages().Clear();
        QVERIFY(GetDataContext().SetCurrentPatient(QString()));
        QCOMPARE(m_fixture.messages().Texts(), QStringList{kStoredRecordUnreadableText});
        QCOMPARE(m_fixture.folder().storedColumn(QStringLiteral("AnswerSheet"), number, QStringLiteral("评测一")),
                 utf8);
        m_fixture.messages().Clear();
    }

    void scaleStateOfAnotherScaleChangesNothing()
    {
        NewRecord({m_phq9, m_gad7});
        Views views;
        views.Select(m_phq9);
        views.Answer(0);
        QVERIFY(!views.left->UpdateScaleState(m_gad7));
        QCOMPARE(views.StateOf(m_gad7), kUnchecked);
        QVERIFY(views.left->UpdateScaleState(m_phq9));
    }

    // When the web pages library cannot be loaded, the guide's area and the notes pane stay
    // empty, and the scales are answered as ever.
    void withoutWebPagesThePagesStayEmpty_data()
    {
        QTest::addColumn<QString>("standIn");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("missing") << QString() << QByteArray();
        QTest::newRow("without its export") << QStringLiteral("libsuite_msgbox.so") << QByteArray();
        QTest::newRow("not a library") << QString() << QByteArray("not a library");
    }

    void withoutWebPagesThePagesStayEmpty()
    {
        QFETCH(QString, standIn);
        QFETCH(QByteArray, bytes);
        const QString library = m_fixture.folder().folder().filePath(QString::fromLatin1(kWebPagesLibraryName));
        QFile::remove(library);
        if (!standIn.isEmpty())
            QVERIFY(QFile::copy(TempProgramFolder::buildProgramDir() + standIn, library));
        if (!bytes.isEmpty())
            QVERIFY(m_fixture.folder().folder().writeFile(QString::fromLatin1(kWebPagesLibraryName), bytes));

        NewRecord({m_phq9});
        Views views;
        CMainGuideHtmlDlg *guide = views.main->GetGuide();
        QVERIFY(guide->isVisible());
        // The guide's page would be made once the guide has been drawn: it is drawn, and what
        // the drawing left for the event loop has run before a call queued after it.
        guide->repaint();
        bool drawingDone = false;
        QTimer::singleShot(0, guide, [&drawingDone] { drawingDone = true; });
        QTRY_VERIFY(drawingDone);
        QVERIFY(!guide->GetView());
        QVERIFY(guide->findChildren<QWidget *>().isEmpty());

        views.Select(m_phq9);
        CHtmlViewControl *notes = views.main->GetHelp()->GetControl();
        QVERIFY(notes->isVisible());
        QVERIFY(!notes->GetView());
        QVERIFY(notes->findChildren<QWidget *>().isEmpty());
        const QString first = CurrentTopicId();
        views.Answer(1);
        QVERIFY(!Answer(first).isEmpty());
        QVERIFY(CurrentTopicId() != first);
        QCOMPARE(views.StateOf(m_phq9), kPartial);
        QFile::remove(library);
    }

    void groupNodeShowsTheGuide()
    {
        NewRecord({m_phq9});
        Views views;
        views.Select(m_phq9);
        QVERIFY(views.main->GetTaskPanel()->isVisible());
        QTreeWidgetItem *group = views.ItemOf(m_phq9)->parent();
        views.left->GetScaleTree()->setCurrentItem(group);
        QVERIFY(!views.main->GetTaskPanel()->isVisible());
        QVERIFY(views.main->GetGuide()->isVisible());
    }

    // A scale whose file cannot be read shows the task panel with no topic, and nothing can be
    // answered under the scale shown before.
    void unreadableScaleShowsNoTopic()
    {
        const QString broken = m_fixture.AddScale(QStringLiteral("损坏"), 3, 2);
        NewRecord({m_phq9, broken});
        Views views;
        views.Select(broken);
        views.Answer(0);
        views.Select(m_phq9);
        views.Answer(1);
        QVERIFY(QFile::remove(m_fixture.folder().folder().filePath(QStringLiteral("所有量表/测试/损坏.scl"))));
        const CAnswerSheet before = GetDataContext().GetCurrentPatient()->GetCurrentRecord()->GetAnswerSheet();

        views.Select(broken);
        QVERIFY(views.main->GetTaskPanel()->isVisible());
        QVERIFY(views.Options().isEmpty());
        QCOMPARE(views.TopicText(), QString());
        QVERIFY(views.main->GetTopicIndexDlg()->GetLinks().isEmpty());
        QCOMPARE(views.main->GetTopicIndexDlg()->GetPageText(), QStringLiteral("第0页-共0页"));
        QCOMPARE(views.main->GetTaskPanel()->GetGroupCaption(1), QString());
        views.main->GetTopicDlg()->OnOptionClicked(1000);
        QCOMPARE(GetDataContext().GetCurrentPatient()->GetCurrentRecord()->GetAnswerSheet().ToXml(), before.ToXml());

        // Rebuilt, its item shows no icon.
        views.left->RebuildTree();
        QCOMPARE(views.StateOf(broken), kNoCheckBox);
        QCOMPARE(views.StateOf(m_phq9), kPartial);
    }

    void clearedTreeShowsTheGuide()
    {
        NewRecord({m_phq9});
        Views views;
        views.Select(m_phq9);
        views.left->ClearTree();
        QCOMPARE(views.left->GetScaleTree()->topLevelItemCount(), 0);
        QVERIFY(views.main->GetGuide()->isVisible());
        views.main->HideTaskPanel();
        QVERIFY(!views.main->GetTaskPanel()->isVisible());
    }
};

QTEST_MAIN(TestViews)

#include "tst_core_views.moc"
