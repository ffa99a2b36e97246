/*
 * Checks how the topic index divides one link per topic into pages, from the width between its two
 * page links to the labels on show. A test sets that width, which fixes the slots and so the links
 * per page, then has Rebuild make the links of the current scale and turns pages or resizes. The
 * current scale lives in the shared data context, so StartScale must run before Rebuild. Dialogs
 * are built afresh in each test that needs one, while the fixture and its scales are kept between
 * tests.
 */
#include "core_module/data/DataContext.h"
#include "core_module/data/tests/IndexItems.h"
#include "core_module/views/LinkButtonCtrl.h"
#include "core_module/views/TopicIndexDlg.h"
#include "core_module/views/tests/ViewsFixture.h"
#include "scale_model/include/NodeData.h"
#include "scale_model/include/ScaleIndexNodes.h"
#include "scale_model/include/ScaleNodes.h"

#include <QLabel>
#include <QMap>
#include <QSignalSpy>
#include <QTest>

using namespace core;

namespace {

// Puts the two page links `apart` pixels from each other and lays the slots out between them.
void PlacePageLinks(CTopicIndexDlg &index, int apart)
{
    index.GetPrevPageLink()->setGeometry(0, 5, 26, 12);
    index.GetNextPageLink()->setGeometry(26 + apart, 5, 26, 12);
    // Moving the links by hand does not place the topic links again: a test that has already built
    // them must call LayoutPage or turn a page afterwards.
    index.ComputeSlots();
}

// The labels of the links a page shows, in order.
QString ShownLinks(const CTopicIndexDlg &index)
{
    QStringList labels;
    for (const CLinkButtonCtrl *link : index.GetLinks()) {
        // isHidden() tells links hidden on purpose from the others even while the dialog was never
        // shown; isVisible() would be false for every link then.
        if (!link->isHidden())
            labels << link->text();
    }
    return labels.join(u' ');
}

} // namespace

class TestTopicIndex : public QObject
{
    Q_OBJECT

private:
    ViewsFixture m_fixture;
    // Scale id by topic count, so tests asking for the same count share one scale.
    QMap<int, QString> m_scales;

    // Makes the scale of that many topics current, at its first topic.
    void StartScale(int topicCount)
    {
        if (!m_scales.contains(topicCount))
            m_scales.insert(topicCount, m_fixture.AddScale(QStringLiteral("题数%1").arg(topicCount), topicCount, 2));
        CNodeData *item = IndexItemOf(m_scales.value(topicCount));
        QVERIFY(item);
        QVERIFY(GetDataContext().SetCurrentScale(item));
        // Choosing the scale is not enough: this step moves to the first topic, which the link
        // state and SelectTopic checks rely on.
        GetDataContext().NextTopic();
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.isValid()); }

    void slotsShareTheSpaceBetweenThePageLinks()
    {
        CTopicIndexDlg index;
        PlacePageLinks(index, 300);
        QCOMPARE(index.GetLinksPerPage(), 5);
        const QList<QRect> places = index.GetSlots();
        QCOMPARE(places.size(), 5);
        // Slots start every 56 pixels and are 50 wide, since both corners of a QRect built from
        // points belong to it: slot 0 covers x 36 to 85, slot 1 starts at 92.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(places[i], QRect(QPoint(36 + i * 56, 8), QPoint(36 + i * 56 + 49, 24)));

        // Narrower: fewer links per page; too narrow for one: none, and the arithmetic holds.
        PlacePageLinks(index, 190);
        QCOMPARE(index.GetLinksPerPage(), 3);
        PlacePageLinks(index, 60);
        QCOMPARE(index.GetLinksPerPage(), 0);
        QVERIFY(index.GetSlots().isEmpty());
        StartScale(12);
        // With no slots, building, paging and selecting must still work, without dividing by the
        // zero links per page, and show no link.
        index.Rebuild();
        index.OnNextPage();
        index.SelectTopic(GetDataContext().GetCurrentTopic()->GetId());
        QCOMPARE(ShownLinks(index), QString());
    }

    void paging_data()
    {
        QTest::addColumn<int>("topics");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("pageText");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no topics") << 0 << 0 << "第0页-共0页"
                                   << "";
        QTest::newRow("one page") << 3 << 0 << "第1页-共1页"
                                  << "第1项 第2项 第3项";
        QTest::newRow("full last page") << 10 << 1 << "第2页-共2页"
                                        << "第6项 第7项 第8项 第9项 第10项";
        // Five links fit a page, so 10 topics fill two pages exactly and the eleventh opens a
        // third. The page column counts from 0, the text from 1.
        QTest::newRow("one link past the boundary") << 11 << 2 << "第3页-共3页"
                                                    << "第11项";
        QTest::newRow("third of three pages") << 12 << 2 << "第3页-共3页"
                                              << "第11项 第12项";
        // Page numbers out of range are clamped: 7 becomes the last page, 2, and -3 becomes 0.
        QTest::newRow("past the last page") << 12 << 7 << "第3页-共3页"
                                            << "第11项 第12项";
        QTest::newRow("before the first page") << 12 << -3 << "第1页-共3页"
                                               << "第1项 第2项 第3项 第4项 第5项";
    }

    void paging()
    {
        QFETCH(int, topics);
        QFETCH(int, page);
        QFETCH(QString, pageText);
        QFETCH(QString, shown);
        StartScale(topics);
        CTopicIndexDlg index;
        PlacePageLinks(index, 300);
        index.Rebuild();
        QCOMPARE(index.GetLinks().size(), topics);
        index.GoToPage(page);
        QCOMPARE(index.GetPageText(), pageText);
        QCOMPARE(index.GetPageTextLabel()->text(), pageText);
        QCOMPARE(ShownLinks(index), shown);
    }

    void pageLinksStopAtTheEnds()
    {
        StartScale(12);
        CTopicIndexDlg index;
        PlacePageLinks(index, 300);
        index.Rebuild();
        index.OnPrevPage();
        QCOMPARE(index.GetCurrentPage(), 0);
        index.OnNextPage();
        index.OnNextPage();
        QCOMPARE(index.GetPageText(), QStringLiteral("第3页-共3页"));
        // Already on the last of three pages, so this call must change nothing.
        index.OnNextPage();
        QCOMPARE(index.GetCurrentPage(), 2);
        index.OnPrevPage();
        QCOMPARE(index.GetPageText(), QStringLiteral("第2页-共3页"));
        // An unknown topic turns to the first page.
        index.EnsureVisible(-1);
        QCOMPARE(index.GetCurrentPage(), 0);
    }

    void linksCarryTheTopicsAndTheirPlaces()
    {
        StartScale(12);
        CTopicIndexDlg index;
        PlacePageLinks(index, 300);
        index.Rebuild();
        QList<CNodeData *> nodes;
        GetDataContext().GetCurrentScale()->CollectByTag(nodes, QString());
        const CLinkButtonCtrl *second = index.GetLinks().at(1);
        // The object name is 1000 plus the topic's position in the collected node list, whereas
        // FindLink answers with the index among the links, here 1.
        const int position = second->objectName().toInt() - 1000;
        QCOMPARE(nodes.at(position)->GetId(), second->GetMessageText());
        QCOMPARE(nodes.at(position)->GetTagName(), QStringLiteral("topic"));
        QCOMPARE(index.FindLink(second->GetMessageText()), 1);
        QCOMPARE(index.FindLink(QStringLiteral("{none}")), -1);

        // The current topic's link is current; a click asks for its topic.
        QCOMPARE(index.GetLinks().at(0)->GetLinkState(), int(CLinkButtonCtrl::kCurrentLink));
        QCOMPARE(second->GetLinkState(), int(CLinkButtonCtrl::kPlainLink));
        QSignalSpy clicked(&index, &CTopicIndexDlg::linkClicked);
        index.show();
        QTest::mouseClick(const_cast<CLinkButtonCtrl *>(second), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toString(), second->GetMessageText());
    }

    void narrowerIndexKeepsTheFirstLinkOfThePage()
    {
        StartScale(12);
        CTopicIndexDlg index;
        PlacePageLinks(index, 300);
        index.Rebuild();
        index.GoToPage(1);
        QCOMPARE(index.GetFirstLink(), 5);
        PlacePageLinks(index, 190);
        index.LayoutPage();
        QCOMPARE(index.GetFirstLink(), 5);
        QCOMPARE(ShownLinks(index), QStringLiteral("第6项 第7项 第8项"));
        // Link 5 does not start a page of three; it lies on page 1, links 3 to 5. The next page is
        // therefore page 2, starting at link 6 and not at 8.
        index.OnNextPage();
        QCOMPARE(index.GetFirstLink(), 6);
    }

    void resizingFollowsTheRightEdge()
    {
        CTopicIndexDlg index;
        index.show();
        QVERIFY(QTest::qWaitForWindowExposed(&index));
        const int before = index.GetLinksPerPage();
        const int gap = index.width() - index.GetNextPageLink()->x();
        const int left = index.GetPrevPageLink()->x();
        index.resize(index.width() + 200, index.height());
        QCOMPARE(index.width() - index.GetNextPageLink()->x(), gap);
        QCOMPARE(index.GetPrevPageLink()->x(), left);
        // At 56 pixels a slot, 200 more pixels hold three; the fourth also uses at least 24 pixels
        // left over at the starting width, so changing that width can change this count.
        QCOMPARE(index.GetLinksPerPage(), before + 4);
    }
};

QTEST_MAIN(TestTopicIndex)

#include "tst_core_topicindex.moc"
