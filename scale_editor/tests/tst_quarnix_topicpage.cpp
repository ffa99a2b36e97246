/*
 * Drives the topic page by itself, without frame or store: each test gives the page a topic
 * through SetNode and then works its controls as a user would. The checks look at the widgets and
 * at the nodes, because typing stays in the edits until the option is left, an option is added or
 * Commit runs. The nodes belong to the loaded root or to a local topic, and they have to outlive
 * their use by the page.
 */
#include "scale_editor/tests/EditorFixtures.h"
#include "scale_editor/tests/PageFixture.h"
#include "scale_model/tests/ScaleFixtures.h"

#include <QApplication>

using namespace quarnix;

using namespace editorfixtures;

class TestTopicPage : public QObject
{
    Q_OBJECT

private slots:
    void openingShowsTextAndFirstOption();
    void optionEditsGoIntoTheRowBeingLeft();
    void addedOptionIsNamedSelectedAndFocused();
    void optionsAreAddedUpToTwentyFive_data();
    void optionsAreAddedUpToTwentyFive();
    void deletingShowsTheStoredTopicText();
    void arrowAppendsOptionTextToReport();
    void restingCursorSelectsARow();
};

// Expects SetNode to fill the list columns with name, value, text and description, and to select
// row 0 so that the edits show the first option.
void TestTopicPage::openingShowsTextAndFirstOption()
{
    auto root = fixtures::Load(kScaleXml);
    CTopicDlg page;
    QVERIFY(page.SetNode(FindById(root.get(), QStringLiteral("{T1}"))));
    auto *list = CONTROL(&page, CReportList, IDC_OPTION_LIST);
    QCOMPARE(CONTROL(&page, CMultiLineEdit, IDC_TOPIC_TEXT)->toPlainText(), QStringLiteral("问题一"));
    QCOMPARE(ColumnTexts(list, 0), QStringList({"A", "B"}));
    QCOMPARE(ColumnTexts(list, 1), QStringList({"0", "1"}));
    QCOMPARE(ColumnTexts(list, 2), QStringList({"没有", "有"}));
    QCOMPARE(ColumnTexts(list, 3), QStringList({"无", "有症状"}));
    QCOMPARE(list->SelectedRow(), 0);
    QCOMPARE(CONTROL(&page, QLineEdit, IDC_OPTION_VALUE)->text(), QStringLiteral("0"));
    QCOMPARE(CONTROL(&page, CMultiLineEdit, IDC_OPTION_TEXT)->toPlainText(), QStringLiteral("没有"));
    QCOMPARE(CONTROL(&page, CMultiLineEdit, IDC_OPTION_REPORT)->toPlainText(), QStringLiteral("无"));

    // Declared after the page, this node is destroyed before it; by then the last SetNode call has
    // replaced it.
    CTopicNode empty;
    empty.SetText(QStringLiteral("空"));
    QVERIFY(page.SetNode(&empty));
    QCOMPARE(list->rowCount(), 0);
    QCOMPARE(CONTROL(&page, CMultiLineEdit, IDC_TOPIC_TEXT)->toPlainText(), QStringLiteral("空"));

    // A group is no topic: the page holds nothing and shows no text.
    QVERIFY(!page.SetNode(FindById(root.get(), QStringLiteral("{G}"))));
    QCOMPARE(CONTROL(&page, CMultiLineEdit, IDC_TOPIC_TEXT)->toPlainText(), QString());
}

void TestTopicPage::optionEditsGoIntoTheRowBeingLeft()
{
    auto root = fixtures::Load(kScaleXml);
    CNodeData *topic = FindById(root.get(), QStringLiteral("{T1}"));
    CNodeData *first = FindById(root.get(), QStringLiteral("{O1}"));
    // Qt text edits give their text back with \n alone, so writing back an unedited option would
    // turn \r\n into \n and show up in the XML comparison.
    first->SetAttribute(QStringLiteral("text"), QStringLiteral("没有\r\n症状")); // Windows line breaks
    CTopicDlg page;
    page.resize(800, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.SetNode(topic);
    auto *list = CONTROL(&page, CReportList, IDC_OPTION_LIST);
    auto *value = CONTROL(&page, QLineEdit, IDC_OPTION_VALUE);
    // Taken after the page was filled, so the comparison covers just the leaving of the row.
    const QString before = first->ToXml();

    // Leaving an option that was not edited writes nothing, line breaks included.
    ClickRow(list, 1);
    QCOMPARE(first->ToXml(), before);
    QCOMPARE(value->text(), QStringLiteral("1"));

    // Row 1 is selected while 3 is typed, so the click on row 0 has to store it in {O2} and not in
    // {O1}, which is shown next. The list cell must follow, and the untouched text stays as it
    // was.
    value->setText(QStringLiteral("3"));
    ClickRow(list, 0);
    CNodeData *second = FindById(root.get(), QStringLiteral("{O2}"));
    QCOMPARE(second->GetAttribute(QStringLiteral("value")), QStringLiteral("3"));
    QCOMPARE(second->GetText(), QStringLiteral("有"));
    QCOMPARE(list->item(1, 1)->text(), QStringLiteral("3"));

    // Commit writes the topic text and the selected option.
    CONTROL(&page, CMultiLineEdit, IDC_TOPIC_TEXT)->setPlainText(QStringLiteral("新问题"));
    CONTROL(&page, CMultiLineEdit, IDC_OPTION_REPORT)->setPlainText(QStringLiteral("无症状"));
    page.Commit();
    QCOMPARE(topic->GetText(), QStringLiteral("新问题"));
    QCOMPARE(first->GetDescription(), QStringLiteral("无症状"));
    // The report of this option was just written, yet its text keeps \r\n: an edit that was not
    // changed is not written along with a changed one.
    QCOMPARE(first->GetText(), QStringLiteral("没有\r\n症状"));
}

void TestTopicPage::addedOptionIsNamedSelectedAndFocused()
{
    auto root = fixtures::Load(kScaleXml);
    CTopicDlg page;
    page.resize(800, 300);
    page.show();
    // Waits for an active window and not merely an exposed one, because hasFocus is true only in
    // the active window.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.SetNode(FindById(root.get(), QStringLiteral("{T1}")));
    auto *list = CONTROL(&page, CReportList, IDC_OPTION_LIST);
    auto *value = CONTROL(&page, QLineEdit, IDC_OPTION_VALUE);
    CONTROL(&page, CMultiLineEdit, IDC_TOPIC_TEXT)->setPlainText(QStringLiteral("改过的问题"));
    value->setText(QStringLiteral("5")); // edits of option A, committed before the add

    auto *topic = static_cast<CTopicNode *>(page.GetNode());
    // The topic starts with two options, so eight clicks make ten, named A to J by position.
    for (int i = 0; i < 8; ++i)
        CONTROL(&page, QPushButton, IDC_ADD_OPTION)->click();
    QCOMPARE(topic->GetOptionCount(), 10);
    QCOMPARE(topic->GetOption(0)->GetAttribute(QStringLiteral("value")), QStringLiteral("5"));
    QCOMPARE(topic->GetText(), QStringLiteral("改过的问题"));
    QCOMPARE(ColumnTexts(list, 0), QStringList({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}));
    QCOMPARE(list->SelectedRow(), 9);
    // The 5 went to option A, while the edit now shows the tenth option, which has no value yet.
    QCOMPARE(value->text(), QString());
    QVERIFY(value->hasFocus());
    // In a window this low the last row can lie below the view, so the list has to scroll to the
    // row it has added.
    QVERIFY(list->visualRect(list->model()->index(9, 0)).bottom() <= list->viewport()->height());

    // A new option carries only what creation gives it, until it is edited.
    CNodeData *added = topic->GetOption(9);
    // There is no value, text or description among the keys: showing the new option's empty edits
    // must not write empty attributes into it.
    QCOMPARE(added->GetAttributes().keys(), QStringList({"id", "name", "report_type", "tagname"}));
}

void TestTopicPage::optionsAreAddedUpToTwentyFive_data()
{
    QTest::addColumn<int>("existing");
    QTest::addColumn<int>("after");
    QTest::newRow("none") << 0 << 1;
    // These two rows stand on either side of the limit: 24 options take one more, and at 25 the
    // click changes nothing.
    QTest::newRow("24") << 24 << 25;
    QTest::newRow("25") << 25 << 25;
}

void TestTopicPage::optionsAreAddedUpToTwentyFive()
{
    QFETCH(int, existing);
    QFETCH(int, after);
    CTopicNode topic;
    for (int i = 0; i < existing; ++i)
        topic.AddOption(CNodeData::CreateNode(QStringLiteral("option")));
    CTopicDlg page;
    page.SetNode(&topic);
    CONTROL(&page, QPushButton, IDC_ADD_OPTION)->click();
    QCOMPARE(topic.GetOptionCount(), after);
    QCOMPARE(CONTROL(&page, CReportList, IDC_OPTION_LIST)->rowCount(), after);
    // With 24 options the new one is named PositionName(24). With 25 the last option is still the
    // nameless one made above, so a refused click renames nothing either.
    QCOMPARE(topic.GetOption(after - 1)->GetName(), after > existing ? PositionName(after - 1) : QString());
}

void TestTopicPage::deletingShowsTheStoredTopicText()
{
    auto root = fixtures::Load(kScaleXml);
    CTopicDlg page;
    page.SetNode(FindById(root.get(), QStringLiteral("{T1}")));
    auto *list = CONTROL(&page, CReportList, IDC_OPTION_LIST);
    auto *text = CONTROL(&page, CMultiLineEdit, IDC_TOPIC_TEXT);
    CNodeData *first = FindById(root.get(), QStringLiteral("{O1}"));
    // This typing is never committed; deleting an option fills the page again from the topic,
    // which still holds the old text.
    text->setPlainText(QStringLiteral("未保存的输入"));

    list->SelectRow(0);
    CONTROL(&page, QPushButton, IDC_DELETE_OPTION)->click();
    // The pointer dangles after the click, so it may be handed to IsValidNode but must not be
    // dereferenced.
    QVERIFY(!IsValidNode(first));
    QCOMPARE(text->toPlainText(), QStringLiteral("问题一"));
    QCOMPARE(ColumnTexts(list, 0), QStringList({"B"})); // names stay until the next add
    CONTROL(&page, QPushButton, IDC_ADD_OPTION)->click();
    // Adding names all options by position: the remaining B becomes A and the new one is B.
    QCOMPARE(ColumnTexts(list, 0), QStringList({"A", "B"}));
}

void TestTopicPage::arrowAppendsOptionTextToReport()
{
    auto root = fixtures::Load(kScaleXml);
    CTopicDlg page;
    // SetNode selects row 0, so the texts set below are edits of {O1}.
    page.SetNode(FindById(root.get(), QStringLiteral("{T1}")));
    CONTROL(&page, CMultiLineEdit, IDC_OPTION_TEXT)->setPlainText(QStringLiteral("X"));
    CONTROL(&page, CMultiLineEdit, IDC_OPTION_REPORT)->setPlainText(QStringLiteral("Y"));
    CONTROL(&page, QPushButton, IDC_APPEND_OPTION_TEXT)->click();
    QCOMPARE(CONTROL(&page, CMultiLineEdit, IDC_OPTION_REPORT)->toPlainText(), QStringLiteral("YX"));
    // Only the edits change; the option follows when the page is committed.
    CNodeData *first = FindById(root.get(), QStringLiteral("{O1}"));
    QCOMPARE(first->GetDescription(), QStringLiteral("无"));
    page.Commit();
    QCOMPARE(first->GetDescription(), QStringLiteral("YX"));
    QCOMPARE(first->GetText(), QStringLiteral("X"));
}

void TestTopicPage::restingCursorSelectsARow()
{
    auto root = fixtures::Load(kScaleXml);
    CTopicDlg page;
    page.resize(800, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.SetNode(FindById(root.get(), QStringLiteral("{T1}")));
    auto *list = CONTROL(&page, CReportList, IDC_OPTION_LIST);
    // The short time keeps the test quick and has to be set before the mouse moves.
    list->SetHoverTime(50);
    // visualRect gives viewport coordinates, so the move is sent to the viewport and not to the
    // list.
    QTest::mouseMove(list->viewport(), list->visualRect(list->model()->index(1, 0)).center());
    // The selection comes only after the hover time has run out, so this polls instead of
    // comparing at once.
    QTRY_COMPARE(list->SelectedRow(), 1);
    QCOMPARE(CONTROL(&page, QLineEdit, IDC_OPTION_VALUE)->text(), QStringLiteral("1"));
}

QTEST_MAIN(TestTopicPage)

#include "tst_quarnix_topicpage.moc"
