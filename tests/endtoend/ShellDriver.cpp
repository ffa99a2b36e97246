// Drives the real Brevlon with the real assessment module the way a clinician would, from inside
// the Brevlon process: the end-to-end test preloads this library into Brevlon (LD_PRELOAD).
// It waits for the main window, works through what E2E_PHASE names, writes what it saw to the
// file E2E_OUT, one line per finding, and closes the main window, so that Brevlon ends as it
// does for a user. Every message box of the process reaches it through the shared hook and is
// written as "box <caption>|<text>" and answered with Yes when it offers Yes, otherwise with OK.
//
// E2E_PATIENT and E2E_RECORD name the record to show (made current as the new-assessment
// wizard's finish does). E2E_ANSWERS lists, per scale (by the start of its name), the option to
// choose for each topic in order: "PHQ-9=0,1,2;GAD-7=0k,1k,3"; a "k" answers from the keyboard
// (the focus on the first option, as many down arrows as the option's position, then space).
//
// Phases: "answer" answers the topics; "check" reports the option checked for every topic;
// "pose" answers the first two topics of the first scale and stays open (for a screenshot);
// "print" runs the record query from the ribbon, shows the record of E2E_PATIENT read-only, ticks
// every scale, previews the report and prints it into the PDF file E2E_PDF; "analyse" answers the
// topics, then analyses the record and submits it with the texts of the file E2E_TEXTS; "view"
// shows no record and views the record's results through the record query (AnalysisDriver.h);
// "quit" ends Brevlon from its event loop's first turn. After the application's teardown the
// driver writes whether the module's library is still loaded ("core loaded", "core unloaded").

#include "common/MessageBox.h"
#include "core_module/widgets/CheckTreeCtrl.h"
#include "tests/endtoend/AnalysisDriver.h"
#include "tests/endtoend/DriverSupport.h"
#include "tests/widgets/ModalWidgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <link.h>

namespace {

using e2e::Click;
using e2e::Report;
using e2e::Settle;

QMainWindow *MainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<QMainWindow *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// The finish state a scale tree's item shows (an item never given one has the unchecked box).
int CheckState(const QTreeWidgetItem *item)
{
    const QVariant state = item->data(0, core::kCheckStateRole);
    return state.isValid() ? state.toInt() : int(core::kUnchecked);
}

class Driver
{
public:
    explicit Driver(QMainWindow *window)
        : m_window(window), m_tree(window->findChild<QTreeWidget *>(QStringLiteral("IDC_SCALE_TREE"))),
          m_topic(window->findChild<QWidget *>(QStringLiteral("IDD_TOPIC"))),
          m_index(window->findChild<QWidget *>(QStringLiteral("IDD_TOPIC_INDEX")))
    { }

    bool IsComplete() const { return m_tree && m_topic && m_index; }

    bool ShowRecord()
    {
        bool shown = false;
        QWidget *left = m_window->findChild<QWidget *>(QStringLiteral("IDD_LEFTVIEW"));
        QMetaObject::invokeMethod(left, "ShowRecord", Q_RETURN_ARG(bool, shown),
                                  Q_ARG(QString, qEnvironmentVariable("E2E_PATIENT")),
                                  Q_ARG(QString, qEnvironmentVariable("E2E_RECORD")));
        Settle();
        return shown;
    }

    // "tree <name> <state>" for every item, in pre-order.
    void ReportTree(const QString &when)
    {
        for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
            Report(QStringLiteral("tree %1 %2 %3").arg(when, (*it)->text(0)).arg(CheckState(*it)));
    }

    // Selects a scale with a click on its name.
    bool SelectScale(const QString &prefix) { return e2e::ClickItem(m_tree, e2e::ScaleItem(m_tree, prefix)); }

    QList<QAbstractButton *> Options() const
    {
        QList<QAbstractButton *> buttons;
        for (QAbstractButton *button : m_topic->findChildren<QAbstractButton *>()) {
            if (button->isVisible())
                buttons.append(button);
        }
        std::sort(buttons.begin(), buttons.end(), [](const QAbstractButton *a, const QAbstractButton *b) {
            return a->objectName().toInt() < b->objectName().toInt();
        });
        return buttons;
    }

    QString TopicText() const
    {
        const auto *text = m_topic->findChild<QLabel *>(QStringLiteral("IDC_TOPIC_TEXT"));
        return text ? text->text() : QString();
    }

    // Chooses an option of the topic shown: "2" clicks the third option, "0k" and "1k" use the
    // keyboard.
    bool Answer(const QString &choice)
    {
        const QList<QAbstractButton *> options = Options();
        const int position = choice.chopped(choice.endsWith(u'k') ? 1 : 0).toInt();
        if (position < 0 || position >= options.size())
            return false;
        if (choice.endsWith(u'k')) {
            if (QApplication::focusWidget() != options.first())
                options.first()->setFocus(Qt::TabFocusReason);
            // A window that is not active has no focus widget and takes no keys: the answer
            // fails, as it does for the user.
            for (int i = 0; i < position && QApplication::focusWidget(); ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            if (QApplication::focusWidget() != options[position])
                return false;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        } else {
            QAbstractButton *button = options[position];
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        }
        Settle();
        return true;
    }

    // The links of the topic index, in topic order.
    QList<QLabel *> Links() const
    {
        QList<QLabel *> links;
        for (QLabel *label : m_index->findChildren<QLabel *>()) {
            bool number = false;
            label->objectName().toInt(&number);
            if (number)
                links.append(label);
        }
        std::sort(links.begin(), links.end(),
                  [](const QLabel *a, const QLabel *b) { return a->objectName().toInt() < b->objectName().toInt(); });
        return links;
    }

    // Shows topic i through its link, turning pages with "下一页" and "上一页" as needed.
    bool GoToTopic(int i)
    {
        for (int turns = 0; turns < 50; ++turns) {
            QLabel *link = Links().value(i);
            if (!link)
                return false;
            if (link->isVisible()) {
                QTest::mouseClick(link, Qt::LeftButton);
                Settle();
                return true;
            }
            const int shownFirst = FirstShownLink();
            auto *turn = m_index->findChild<QLabel *>(shownFirst < i ? QStringLiteral("IDC_NEXT_PAGE")
                                                                     : QStringLiteral("IDC_PREV_PAGE"));
            const int textWidth = turn->fontMetrics().horizontalAdvance(QStringLiteral("下一页"));
            QTest::mouseClick(turn, Qt::LeftButton, {}, QPoint(textWidth / 2, turn->height() / 2));
            Settle();
        }
        return false;
    }

    int FirstShownLink() const
    {
        const QList<QLabel *> links = Links();
        for (int i = 0; i < links.size(); ++i) {
            if (links[i]->isVisible())
                return i;
        }
        return -1;
    }

    void CloseWindow() { m_window->close(); }

private:
    QMainWindow *m_window;
    QTreeWidget *m_tree;
    QWidget *m_topic;
    QWidget *m_index;
};

// In the analysis dialog every scale ticked with the space key and "打印预览"; in the preview the
// print button, and the print dialog confirmed into the PDF file. Reports the preview's page
// count and whether it ended.
void PreviewAndPrint(QDialog *analysis)
{
    auto *tree = analysis->findChild<QTreeWidget *>(QStringLiteral("IDC_SCALE_TREE"));
    if (!tree) {
        Report(QStringLiteral("error no scale tree"));
        return;
    }
    tree->setFocus();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        tree->setCurrentItem(tree->topLevelItem(i));
        QTest::keyClick(tree, Qt::Key_Space);
    }
    Click(analysis->findChild<QPushButton *>(QStringLiteral("IDC_PRINT_PREVIEW")));
    QWidget *frame = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("PrintPreViewFrame") && window->isVisible())
            frame = window;
    }
    if (!frame) {
        Report(QStringLiteral("error no preview"));
        return;
    }
    Report(QStringLiteral("preview pages %1").arg(frame->findChild<QPrintPreviewWidget *>()->pageCount()));
    WhenModalShown<QPrintDialog>([](QPrintDialog *print) {
        print->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(qEnvironmentVariable("E2E_PDF"));
        print->accept();
    });
    const QPointer<QWidget> preview = frame;
    Click(frame->findChild<QToolButton *>(QStringLiteral("58116")));
    Report(QStringLiteral("preview %1")
               .arg(preview && preview->isVisible() ? QStringLiteral("open") : QStringLiteral("closed")));
}

// "PHQ-9=0,1;GAD-7=2" as (scale, choices) in order.
QList<std::pair<QString, QStringList>> Answers()
{
    QList<std::pair<QString, QStringList>> answers;
    for (const QString &scale : qEnvironmentVariable("E2E_ANSWERS").split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = scale.split(u'=');
        answers.append({parts.value(0), parts.value(1).split(u',', Qt::SkipEmptyParts)});
    }
    return answers;
}

void Run(QMainWindow *window)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        Report(QStringLiteral("error the main window is not active"));
    Driver driver(window);
    const QString phase = qEnvironmentVariable("E2E_PHASE");
    if (!driver.IsComplete()) {
        Report(QStringLiteral("error the module's views are missing"));
        driver.CloseWindow();
        return;
    }
    Report(QStringLiteral("title %1").arg(window->windowTitle()));
    QStringList scales;
    for (const auto &answers : Answers())
        scales << answers.first;
    // A submitted record is done with; it is reached through the record query.
    if (phase == QLatin1String("print") || phase == QLatin1String("view")) {
        if (phase == QLatin1String("print"))
            e2e::ViewRecordFromQuery(window, PreviewAndPrint);
        else
            e2e::ViewRecordFromQuery(window, [&scales](QDialog *analysis) { e2e::ReportResults(analysis, scales); });
        driver.CloseWindow();
        return;
    }
    Report(QStringLiteral("record %1").arg(driver.ShowRecord() ? QStringLiteral("shown") : QStringLiteral("missing")));
    driver.ReportTree(QStringLiteral("before"));

    for (const auto &[scale, choices] : Answers()) {
        if (!driver.SelectScale(scale)) {
            Report(QStringLiteral("error no scale %1").arg(scale));
            continue;
        }
        if (phase == QLatin1String("check")) {
            for (int i = 0; i < choices.size(); ++i) {
                driver.GoToTopic(i);
                const QList<QAbstractButton *> options = driver.Options();
                const auto checked = std::find_if(options.begin(), options.end(),
                                                  [](const QAbstractButton *b) { return b->isChecked(); });
                Report(QStringLiteral("checked %1 %2 %3")
                           .arg(scale)
                           .arg(i + 1)
                           .arg(checked == options.end() ? -1 : int(checked - options.begin())));
            }
            continue;
        }
        const int count = phase == QLatin1String("pose") ? 2 : int(choices.size());
        for (int i = 0; i < count; ++i) {
            const QString topic = driver.TopicText();
            if (!driver.Answer(choices[i]))
                Report(QStringLiteral("error cannot answer %1 topic %2 with %3").arg(scale).arg(i + 1).arg(choices[i]));
            Report(QStringLiteral("answered %1 %2 %3").arg(scale, topic, choices[i]));
        }
        if (phase == QLatin1String("pose")) {
            Report(QStringLiteral("posed"));
            return;
        }
    }
    driver.ReportTree(QStringLiteral("after"));

    // A command of the module through the ribbon: without the editor it says so in a box.
    if (phase == QLatin1String("answer") && !e2e::ClickRibbon(window, QStringLiteral("量表编辑器")))
        Report(QStringLiteral("error no ribbon button"));
    if (phase == QLatin1String("analyse"))
        e2e::AnalyseCurrentRecord(window, scales);
    driver.CloseWindow();
}

// Whether the module's library is still mapped into the process.
bool IsCoreLoaded()
{
    bool loaded = false;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *found) {
            if (info->dlpi_name && QByteArrayView(info->dlpi_name).endsWith("/comment/libCore.so"))
                *static_cast<bool *>(found) = true;
            return 0;
        },
        &loaded);
    return loaded;
}

// Ends Brevlon from its event loop's first turn, before any timer of the module could fire.
void QuitAtFirstTurn()
{
    auto *turn = new QTimer(qApp);
    turn->setInterval(0);
    QObject::connect(turn, &QTimer::timeout, [turn] {
        // A turn of an event loop run before the application's own (while the window is built)
        // does not count.
        if (QThread::currentThread()->loopLevel() == 0)
            return;
        turn->stop();
        Report(QStringLiteral("quit"));
        QCoreApplication::quit();
    });
    turn->start();
}

void Start()
{
    if (qEnvironmentVariable("E2E_OUT").isEmpty())
        return;
    // Once the shell has released its modules, it has unloaded their libraries too.
    qAddPostRoutine([] { Report(IsCoreLoaded() ? QStringLiteral("core loaded") : QStringLiteral("core unloaded")); });
    // The driver belongs to Brevlon alone: the processes it starts (the web engine's helper, a
    // sanitizer's symbolizer) run without it.
    qunsetenv("LD_PRELOAD");
    SetMessageBoxHook([](const MessageBoxRequest &request) {
        Report(QStringLiteral("box %1|%2").arg(request.caption, request.text));
        return request.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
    if (qEnvironmentVariable("E2E_PHASE") == QLatin1String("quit")) {
        QuitAtFirstTurn();
        return;
    }
    // The main window shows before the event loop starts; the work begins once it runs.
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        if (QMainWindow *window = MainWindow()) {
            timer->stop();
            timer->deleteLater();
            Run(window);
        }
    });
    timer->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
