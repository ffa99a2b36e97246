// Names, topics, options, records and scale texts are outside input: a scale file comes from
// another hospital, a name from whoever registered it. Every window shows them as typed. Each is
// given here as markup that, read as such, would show a heading and a red picture of the program
// folder.

#include "common/MessageBox.h"
#include "core_module/data/DataContext.h"
#include "core_module/manage/ManagerListDlg.h"
#include "core_module/query/QueryRecordDlg.h"
#include "core_module/testsupport/DialogFixture.h"
#include "core_module/testsupport/TreeItems.h"
#include "core_module/views/LeftViewDlg.h"
#include "core_module/views/MainDlg.h"
#include "core_module/views/OptionButton.h"
#include "core_module/views/ScaleTree.h"
#include "core_module/views/TaskPanel.h"
#include "core_module/views/TopicDlg.h"
#include "core_module/views/tests/ViewsFixture.h"
#include "core_module/widgets/SelectPatientDlgImp.h"
#include "scale_model/include/NodeData.h"

#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <vector>

using namespace core;

namespace {

// Whether the widget, drawn, shows any pixel of the red picture.
bool DrawsThePicture(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 0, 0))
                return true;
        }
    }
    return false;
}

} // namespace

class TestPlainText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void shownAsTyped_data();
    void shownAsTyped();
    void topicPathCaptionShowsAmpersands();
    void optionAmpersandIsNoShortcut();

private:
    // Shows the window of the place with the markup in it; the labels that show it.
    QList<QLabel *> Show(const QString &place);
    // Markup with a picture of the program folder; the text before the markup tells them apart.
    QString Markup(const QString &text) const
    {
        return text + QStringLiteral("<h1>标题</h1><img src=\"%1\">").arg(m_picture);
    }
    // Shows the scale with the topic in the work view, its first topic current.
    CMainDlg *ShowTopic(const TopicAttributes &topic);

    std::unique_ptr<DialogFixture> m_fixture;
    QString m_picture;
    std::vector<std::unique_ptr<QWidget>> m_windows;
    int m_scales = 0;
};

void TestPlainText::initTestCase()
{
    m_fixture = std::make_unique<DialogFixture>();
    QVERIFY(m_fixture->isValid());
    QImage red(64, 32, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    const QString file = m_fixture->folder().folder().filePath(QStringLiteral("red.png"));
    QVERIFY(red.save(file));
    m_picture = QUrl::fromLocalFile(file).toString();
}

void TestPlainText::cleanup()
{
    m_windows.clear();
    m_fixture->messages().Clear();
}

CMainDlg *TestPlainText::ShowTopic(const TopicAttributes &topic)
{
    const QString scale = AddTestScale(m_fixture->folder(), QStringLiteral("量表%1").arg(++m_scales), {topic}, 2);
    if (scale.isEmpty()
        || !ViewsFixture::MakeRecord(QStringLiteral("20261217%1").arg(m_scales, 5, 10, QLatin1Char('0')),
                                     QStringLiteral("评测"), {scale}))
        return nullptr;
    m_windows.push_back(std::make_unique<QWidget>());
    CLeftViewDlg *left = nullptr;
    CMainDlg *main = nullptr;
    PlaceViews(m_windows.back().get(), left, main);
    left->GetScaleTree()->setCurrentItem(TreeItemOf(left->GetScaleTree(), scale));
    return main;
}

QList<QLabel *> TestPlainText::Show(const QString &place)
{
    if (place == QLatin1String("topic text")) {
        CMainDlg *main = ShowTopic({{QStringLiteral("text"), Markup(QStringLiteral("题目"))}});
        return main ? QList<QLabel *>{main->GetTopicDlg()->GetTopicText()} : QList<QLabel *>{};
    }
    if (place == QLatin1String("patient and record")) {
        if (!m_fixture->addCurrentPatient(QStringLiteral("2026121799999"), Markup(QStringLiteral("姓名")),
                                          Markup(QStringLiteral("评测"))))
            return {};
        auto *dialog = new CQueryRecordDlg;
        m_windows.emplace_back(dialog);
        auto *list = dialog->GetSearchPanel()->findChild<QTableView *>(QStringLiteral("IDC_RESULT_LIST"));
        const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                           QStringLiteral("2026121799999"), 1, Qt::MatchExactly);
        if (found.isEmpty())
            return {};
        list->selectionModel()->select(found.first(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return {dialog->findChild<QLabel *>(QStringLiteral("IDC_QUERY_HINT")),
                dialog->GetSearchPanel()->findChild<QLabel *>(QStringLiteral("IDC_SEARCH_STATUS"))};
    }
    if (place == QLatin1String("message box")) {
        // "添加成功:" with the doctor's name.
        CManagerDoctorDlg dialog;
        dialog.findChild<QLineEdit *>(QStringLiteral("IDC_MANAGER_NAME"))->setText(Markup(QStringLiteral("医生")));
        dialog.findChild<QPushButton *>(QStringLiteral("IDC_MANAGER_ADD"))->click();
        if (m_fixture->messages().requests.size() != 1)
            return {};
        // The box as it would be shown, without the dialog that owned it.
        MessageBoxRequest request = m_fixture->messages().requests.first();
        request.owner = nullptr;
        std::unique_ptr<QMessageBox> box = NewMessageBox(request);
        QLabel *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        m_windows.push_back(std::move(box));
        return {label};
    }
    return {};
}

void TestPlainText::shownAsTyped_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("topic text") << QStringLiteral("topic text") << QStringList{Markup(QStringLiteral("题目"))};
    QTest::newRow("query hint and chosen patient")
        << QStringLiteral("patient and record")
        << QStringList{Markup(QStringLiteral("姓名")), Markup(QStringLiteral("评测")), Markup(QStringLiteral("姓名"))};
    QTest::newRow("message box") << QStringLiteral("message box")
                                 << QStringList{QStringLiteral("添加成功:") + Markup(QStringLiteral("医生"))};
}

void TestPlainText::shownAsTyped()
{
    QFETCH(QString, place);
    QFETCH(QStringList, texts);
    const QList<QLabel *> labels = Show(place);
    QVERIFY(!labels.isEmpty());
    for (const QString &text : texts) {
        const auto shows = std::find_if(labels.cbegin(), labels.cend(),
                                        [&](const QLabel *label) { return label && label->text().contains(text); });
        QVERIFY2(shows != labels.cend(), qPrintable(text));
    }
    for (QLabel *label : labels) {
        QCOMPARE(label->textFormat(), Qt::PlainText);
        label->adjustSize();
        QVERIFY2(!DrawsThePicture(label), qPrintable(label->text()));
    }
}

// A caption shows the topic's names as typed: an '&' in them is no shortcut mark.
void TestPlainText::topicPathCaptionShowsAmpersands()
{
    const QString name = QStringLiteral("焦虑&抑郁 <b>&x</b>");
    CMainDlg *main = ShowTopic({{QStringLiteral("name"), name}});
    QVERIFY(main);
    const QString path = GetDataContext().GetCurrentTopic()->GetPath(QStringLiteral(" > "));
    QVERIFY(path.endsWith(name));
    QCOMPARE(main->GetTaskPanel()->GetGroupCaption(1), path);
    const QList<QToolButton *> captions =
        main->GetTaskPanel()->findChildren<QToolButton *>(QStringLiteral("taskGroupCaption"));
    QCOMPARE(captions.size(), 3);
    QVERIFY(QKeySequence::mnemonic(captions.at(1)->text()).isEmpty());
}

// An option shows its text as typed, and an '&' in it makes no Alt key choose the option behind
// the clinician's back.
void TestPlainText::optionAmpersandIsNoShortcut()
{
    m_windows.push_back(std::make_unique<QWidget>());
    QWidget *window = m_windows.back().get();
    auto *option = new COptionButton(QStringLiteral("偶尔&B"), window);
    auto *other = new COptionButton(QStringLiteral("从不"), window);
    other->move(0, 40);
    other->setChecked(true);
    window->resize(300, 100);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(option->text(), QStringLiteral("偶尔&B"));
    // A button chosen by its shortcut is pressed as the key is handled, and clicked a moment later.
    QSignalSpy pressed(option, &QAbstractButton::pressed);
    QTest::keyClick(window, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(pressed.count(), 0);
    QVERIFY(!option->isDown());
    QVERIFY(other->isChecked());
    QVERIFY(!option->isChecked());
}

QTEST_MAIN(TestPlainText)

#include "tst_core_plaintext.moc"
