/*
 * Works the analysis dialog and the record query through real clicks and key presses, and writes
 * what they show as findings. Each entry point sets up a handler for the modal dialog first and
 * then clicks the ribbon button that brings it up; the handler does all the work inside that
 * dialog. Scales and record fields are reported before anything is typed into them, so the
 * findings hold the texts the program itself put there. A missing scale, text field or ribbon
 * button becomes an error line, and the run goes on.
 */
#include "tests/endtoend/AnalysisDriver.h"

#include "tests/endtoend/DriverSupport.h"
#include "tests/widgets/ModalWidgets.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace e2e {

namespace {

// The fields of the record page, in the order the clinician fills them.
const QStringList kRecordFields{QStringLiteral("IDC_RECORD_NAME"),  QStringLiteral("IDC_DEPARTMENT"),
                                QStringLiteral("IDC_DOCTOR"),       QStringLiteral("IDC_DIAGNOSIS"),
                                QStringLiteral("IDC_PROBLEM"),      QStringLiteral("IDC_ASSESSMENT_TARGET"),
                                QStringLiteral("IDC_DOCTOR_ADVICE")};

// The texts to enter, by key, from the file E2E_TEXTS.
QMap<QString, QString> TextsToEnter()
{
    // Without the file the map stays empty, and every field is then emptied, because Retype
    // deletes the old text before it types nothing.
    QMap<QString, QString> texts;
    QFile file(qEnvironmentVariable("E2E_TEXTS"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Report(QStringLiteral("error no texts"));
        return texts;
    }
    // The line "scale:PHQ-9 SGFsbG8=" gives the key "scale:PHQ-9" and the text "Hallo". Base64 has
    // no spaces, so the second section is the whole text; a repeated key keeps its last text.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        texts.insert(line.section(u' ', 0, 0), Decode(line.section(u' ', 1, 1)));
    return texts;
}

// The widget that holds a record field's text: a name box's line, or the text box.
QWidget *RecordField(QDialog *dialog, const QString &key)
{
    // The result is null when no child has this name and also when a combo box is not editable,
    // since it then has no line; callers must check.
    auto *field = dialog->findChild<QWidget *>(key);
    if (auto *box = qobject_cast<QComboBox *>(field))
        return box->lineEdit();
    return field;
}

void ReportText(const QString &key, QWidget *field)
{
    if (!field) {
        Report(QStringLiteral("error no field %1").arg(key));
        return;
    }
    QString text;
    // A field also counts as disabled when a widget around it is, so a locked page makes its
    // fields read-only here.
    bool readOnly = !field->isEnabled();
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        text = line->text();
        readOnly = readOnly || line->isReadOnly();
    } else if (auto *box = qobject_cast<QPlainTextEdit *>(field)) {
        text = box->toPlainText();
        readOnly = readOnly || box->isReadOnly();
    }
    // All three values go in with one call, so a percent sign in one is not taken for another's
    // place. An empty text leaves nothing between its two spaces.
    Report(QStringLiteral("text %1 %2 %3")
               .arg(key, Encode(text), readOnly ? QStringLiteral("readonly") : QStringLiteral("editable")));
}

// Shows a page of the dialog with a click on its tab.
void ClickTab(QDialog *dialog, int index)
{
    QTabBar *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("IDC_ANALYSIS_TABS"))->tabBar();
    // The click needs the tab's own centre, as mouseClick would otherwise hit the middle of the
    // whole bar.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    Settle();
}

// Selects each scale in the scales page and reports its rows and its text; then lets enter run
// on the scale's text box while the scale is shown.
void WorkThroughScales(QDialog *dialog, const QStringList &scales,
                       const std::function<void(const QString &, QPlainTextEdit *)> &enter = {})
{
    auto *tree = dialog->findChild<QTreeWidget *>(QStringLiteral("IDC_SCALE_TREE"));
    auto *list = dialog->findChild<QTableWidget *>(QStringLiteral("IDC_TOPIC_LIST"));
    auto *box = dialog->findChild<QPlainTextEdit *>(QStringLiteral("IDC_SCALE_RESULT"));
    if (!tree || !list || !box) {
        Report(QStringLiteral("error the scales page is missing"));
        return;
    }
    for (const QString &scale : scales) {
        // A scale that is not in the tree gives a null item, which ClickItem refuses; the other
        // scales are still worked through.
        if (!ClickItem(tree, ScaleItem(tree, scale))) {
            Report(QStringLiteral("error no scale %1 in the analysis").arg(scale));
            continue;
        }
        for (int row = 0; row < list->rowCount(); ++row) {
            QStringList cells;
            // A cell without an item adds an empty string, so the columns keep their places:
            // "3||topic|option" when the second is missing.
            for (int column = 0; column < list->columnCount(); ++column)
                cells << (list->item(row, column) ? list->item(row, column)->text() : QString());
            // Rows count from 1. The cells go in last, so a "%1" inside a topic's text stays as it
            // is.
            Report(QStringLiteral("row %1 %2 %3").arg(scale).arg(row + 1).arg(cells.join(u'|')));
        }
        ReportText(ScaleKey(scale), box);
        // Runs after the report, so the finding shows the text from before the typing. Without a
        // function the page is only read.
        if (enter)
            enter(scale, box);
    }
}

// Chooses the patient's row in the record query's patient list with a click.
bool ClickPatientRow(QDialog *query, const QString &number)
{
    auto *list = query->findChild<QTableView *>(QStringLiteral("IDC_RESULT_LIST"));
    if (!list)
        return false;
    // Searches the first column from the top for one whole match: "12" does not find "123".
    const QModelIndexList found =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, number, 1, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    // Scrolling comes first because visualRect gives the place in the viewport as it is scrolled
    // now, and the click goes to that viewport.
    list->scrollTo(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found.first()).center());
    Settle();
    return true;
}

// Reports whether the analysis ended; one that did not is closed, so that the shell can end.
void ReportEnd(QDialog *analysis)
{
    // The state is written before the forced close, so "open" means the dialog did not end by
    // itself. The dialog object must still exist at this point.
    Report(
        QStringLiteral("analysis %1").arg(analysis->isVisible() ? QStringLiteral("open") : QStringLiteral("closed")));
    if (analysis->isVisible())
        analysis->reject();
}

} // namespace

void AnalyseCurrentRecord(QMainWindow *window, const QStringList &scales)
{
    // The scales are copied into the handler, which therefore doesn't depend on the caller's list.
    // The inner function may refer to the texts, as it is used only while WorkThroughScales runs.
    WhenModalShown<QDialog>([scales](QDialog *dialog) {
        Report(QStringLiteral("dialog %1").arg(dialog->windowTitle()));
        const QMap<QString, QString> texts = TextsToEnter();
        WorkThroughScales(dialog, scales, [&texts](const QString &scale, QPlainTextEdit *box) {
            box->setFocus(Qt::MouseFocusReason);
            Retype(box, texts.value(ScaleKey(scale)));
        });
        // The record page must be in front before its fields are focused, since a hidden widget
        // can't take the focus.
        ClickTab(dialog, 1);
        for (const QString &key : kRecordFields) {
            QWidget *field = RecordField(dialog, key);
            ReportText(key, field);
            // A missing field has already been reported by ReportText.
            if (field) {
                field->setFocus(Qt::MouseFocusReason);
                Retype(field, texts.value(key));
            }
        }
        Click(dialog->findChild<QPushButton *>(QStringLiteral("IDC_SUBMIT")));
        ReportEnd(dialog);
    });
    if (!ClickRibbon(window, QStringLiteral("分析当前评测")))
        Report(QStringLiteral("error no ribbon button for the analysis"));
}

void ViewRecordFromQuery(QMainWindow *window, const std::function<void(QDialog *)> &work)
{
    WhenModalShown<QDialog>([work](QDialog *query) {
        Report(QStringLiteral("dialog %1").arg(query->windowTitle()));
        // A missing row is only reported; the view button is clicked all the same.
        if (!ClickPatientRow(query, qEnvironmentVariable("E2E_PATIENT")))
            Report(QStringLiteral("error no patient row"));
        // Set up inside the query's handler and before the click on the view button, so that it is
        // ready when the second dialog opens on top of the first.
        WhenModalShown<QDialog>([work](QDialog *analysis) {
            Report(QStringLiteral("dialog %1").arg(analysis->windowTitle()));
            work(analysis);
            // QDialog rejects itself on Escape; ReportEnd then shows whether this one did, and
            // closes it if not.
            QTest::keyClick(analysis, Qt::Key_Escape);
            ReportEnd(analysis);
        });
        Click(query->findChild<QPushButton *>(QStringLiteral("IDC_QUERY_VIEW")));
        query->reject();
    });
    if (!ClickRibbon(window, QStringLiteral("病历查询")))
        Report(QStringLiteral("error no ribbon button for the record query"));
}

void ReportResults(QDialog *analysis, const QStringList &scales)
{
    // Read before a tab is turned, because isVisible also depends on the widgets around the
    // button.
    const bool submitShown = analysis->findChild<QPushButton *>(QStringLiteral("IDC_SUBMIT"))->isVisible();
    Report(QStringLiteral("submit %1").arg(submitShown ? QStringLiteral("shown") : QStringLiteral("hidden")));
    // No function is passed, so the scales are read and nothing is typed.
    WorkThroughScales(analysis, scales);
    ClickTab(analysis, 1);
    for (const QString &key : kRecordFields)
        ReportText(key, RecordField(analysis, key));
}

} // namespace e2e
