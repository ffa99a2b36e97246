/*
 * Runs searches in the patient-search panel against six patients that initTestCase puts into the
 * shared cache, and checks the result list, the chosen patient and the signals to the host.
 * SearchWith turns a Filter into control settings and a button click, Listed reads the numbers
 * back from the result model, and SelectRow stands in for the user's choice. The cache outlives
 * each test: searchSeesChangesOfTheList adds a seventh patient and refreshPatient renames one, so
 * the tests that count six have to run before them, which Qt Test ensures by running the slots in
 * declaration order.
 */
#include "core_module/testsupport/DialogFixture.h"
#include "core_module/widgets/PanelIds.h"
#include "core_module/widgets/PatientListModel.h"
#include "core_module/widgets/SelectPatientDlgImp.h"
#include "tests/widgets/FindControl.h"
#include "tests/widgets/TypeText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace core;

namespace {

// Reads the model, not the view, and keeps the row order, so comparing with an expected list
// checks the order of the patients as well as which ones were found.
QStringList Listed(const CSelectPatientDlgImp &panel)
{
    QStringList numbers;
    const CPatientListModel *rows = panel.GetResults();
    for (int row = 0; row < rows->rowCount(); ++row)
        numbers.append(rows->Patient(row)->PatientNumber);
    return numbers;
}

// One search as the user would set it up. Left at its defaults it filters nothing: empty keyword,
// both fields searched, no sex and no age condition.
struct Filter
{
    // Defaults for all parameters make this the default constructor too, which Qt's meta-type
    // system needs in order to store a Filter in a test table.
    Filter(const char *keyword = "", bool inName = true, bool inNumber = true, int sex = 0, int ageOperator = 0,
           const char *age = "0")
        : keyword(QString::fromUtf8(keyword)), inName(inName), inNumber(inNumber), sex(sex), ageOperator(ageOperator),
          age(QString::fromUtf8(age))
    { }
    // Chosen when the second argument is a QString. It turns on the age filter with the first
    // operator, "at least". The age is assigned in the body because a delegating constructor
    // cannot initialise members as well.
    Filter(const char *keyword, const QString &age) : Filter(keyword, true, true, 0, 1) { this->age = age; }

    QString keyword;
    bool inName;
    bool inNumber;
    int sex; // 0 no sex filter, else the sex
    int ageOperator; // 0 no age filter, else the operator's index + 1
    QString age;
};

// Sets the controls as the user would and presses "搜索".
void SearchWith(CSelectPatientDlgImp &panel, const Filter &filter)
{
    FindControl<QLineEdit>(&panel, "IDC_KEYWORD")->setText(filter.keyword);
    FindControl<QCheckBox>(&panel, "IDC_SEARCH_NAME")->setChecked(filter.inName);
    FindControl<QCheckBox>(&panel, "IDC_SEARCH_NUMBER")->setChecked(filter.inNumber);
    // Set either way, so a filter left on by an earlier search on the same panel is switched off
    // again.
    FindControl<QCheckBox>(&panel, "IDC_SEX_FILTER")->setChecked(filter.sex != 0);
    if (filter.sex != 0)
        FindControl<QComboBox>(&panel, "IDC_SEX")->setCurrentIndex(filter.sex - 1);
    FindControl<QCheckBox>(&panel, "IDC_AGE_FILTER")->setChecked(filter.ageOperator != 0);
    // 0 is taken by "no filter", so the list index is one lower: 1 selects entry 0, "at least",
    // and 2 selects entry 1, "at most".
    if (filter.ageOperator != 0)
        FindControl<QComboBox>(&panel, "IDC_AGE_OPERATOR")->setCurrentIndex(filter.ageOperator - 1);
    FindControl<QLineEdit>(&panel, "IDC_AGE")->setText(filter.age);
    // click() does nothing on a disabled button, so automatic search, which disables it, must be
    // off when this helper is used.
    FindControl<QPushButton>(&panel, "IDC_SEARCH")->click();
}

// Works on the selection model, so the panel need not be visible. The row counts within the
// current results, so search first; a row past the end selects nothing and just clears the
// selection.
void SelectRow(CSelectPatientDlgImp &panel, int row)
{
    auto *list = FindControl<QTableView>(&panel, "IDC_RESULT_LIST");
    list->selectionModel()->select(list->model()->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a Filter. It has to stand at global scope and before the
// first use of the type as a column.
Q_DECLARE_METATYPE(Filter)

// The patient-search panel finds the cached patients by keyword, sex and age, and keeps the
// patient the user chose.
class TestSearchPanel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DialogFixture> m_fixture;

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<DialogFixture>(false);
        QVERIFY(m_fixture->isValid());
        const int year = QDate::currentDate().year();
        // The data is picked to tell the filters apart: two names share a beginning, "李张" has "张"
        // at the end, one name is in Latin letters, and two patients are exactly 30 for the age
        // limits.
        const struct
        {
            const char *number;
            const char *name;
            int sex;
            int age;
        } patients[] = {
            {"2024010100001", "张三", 1, 30}, {"2024010100002", "张三丰", 1, 45},
            {"2024010100003", "李四", 2, 30}, {"2024010100012", "王五", 2, 60},
            {"X-100", "Abc", 1, 20},          {"2024010100020", "李张", 2, 18},
        };
        for (const auto &p : patients) {
            Ctable_patient row;
            row.PatientNumber = QString::fromUtf8(p.number);
            row.PatientName = QString::fromUtf8(p.name);
            row.sex = p.sex;
            // The panel's age is the difference of the calendar years. Somebody born on 31
            // December 1994 counts as 30 throughout 2024, so the expected ages hold on whatever
            // day the tests run.
            row.BirthDay = filetime::FromCalendar(year - p.age, 12, 31);
            QVERIFY(m_fixture->context().AddPatient(row));
        }
    }

    void cleanup() { m_fixture->messages().Clear(); }

    void listsEveryPatientAtFirst()
    {
        CSelectPatientDlgImp panel;
        // A new panel lists everybody without a search having been started.
        QCOMPARE(Listed(panel).size(), 6);
        const CPatientListModel *rows = panel.GetResults();
        QCOMPARE(rows->headerData(0, Qt::Horizontal).toString(), QStringLiteral("编号"));
        // Row 2 is the third patient added; columns 1 to 3 hold the name, the sex as text and the
        // age.
        QCOMPARE(rows->data(rows->index(2, 1)).toString(), QStringLiteral("李四"));
        QCOMPARE(rows->data(rows->index(2, 2)).toString(), QStringLiteral("女"));
        QCOMPARE(rows->data(rows->index(2, 3)).toString(), QStringLiteral("30"));
        // Listing patients chooses none of them.
        QVERIFY(!panel.IsChosen());
    }

    void filters_data()
    {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<QStringList>("found");
        const QString p1 = "2024010100001", p2 = "2024010100002", p3 = "2024010100003", p4 = "2024010100012",
                      p5 = "X-100", p6 = "2024010100020";
        QTest::newRow("no keyword") << Filter{} << QStringList{p1, p2, p3, p4, p5, p6};
        QTest::newRow("whole name") << Filter{"张三"} << QStringList{p1, p2};
        QTest::newRow("part of a name") << Filter{"张"} << QStringList{p1, p2, p6};
        // Blanks around the keyword are dropped; kept, they would match no name here.
        QTest::newRow("blanks trimmed") << Filter{"  张三 "} << QStringList{p1, p2};
        QTest::newRow("part of a number") << Filter{"0100001"} << QStringList{p1};
        QTest::newRow("case-sensitive") << Filter{"abc"} << QStringList{};
        QTest::newRow("exact case") << Filter{"Abc"} << QStringList{p5};
        QTest::newRow("number only") << Filter{"张", false, true} << QStringList{};
        QTest::newRow("number only finds") << Filter{"X-", false, true} << QStringList{p5};
        // The keyword is part of a number, but numbers are not searched, so the result is empty.
        QTest::newRow("name only") << Filter{"0100001", true, false} << QStringList{};
        // With both fields off a keyword has nowhere to match, whereas an empty keyword, in the
        // next row, still lets everybody through.
        QTest::newRow("neither") << Filter{"张", false, false} << QStringList{};
        QTest::newRow("neither, no keyword") << Filter{"", false, false} << QStringList{p1, p2, p3, p4, p5, p6};
        QTest::newRow("female") << Filter{"", true, true, 2} << QStringList{p3, p4, p6};
        QTest::newRow("male named 张") << Filter{"张", true, true, 1} << QStringList{p1, p2};
        // The limit itself counts: ages 30, 45, 30 and 60 pass and 20 and 18 do not. "At most 30"
        // likewise includes both patients of 30.
        QTest::newRow("at least 30") << Filter{"", true, true, 0, 1, "30"} << QStringList{p1, p2, p3, p4};
        QTest::newRow("at most 30") << Filter{"", true, true, 0, 2, "30"} << QStringList{p1, p3, p5, p6};
        QTest::newRow("female at most 30") << Filter{"", true, true, 2, 2, "30"} << QStringList{p3, p6};
        // 255 is the highest age accepted: it finds nobody, but filters() also checks that no
        // message appears.
        QTest::newRow("at least 255") << Filter{"", true, true, 0, 1, "255"} << QStringList{};
    }
    void filters()
    {
        QFETCH(Filter, filter);
        QFETCH(QStringList, found);
        CSelectPatientDlgImp panel;
        SearchWith(panel, filter);
        QCOMPARE(Listed(panel), found);
        QVERIFY(m_fixture->messages().requests.isEmpty());
    }

    // An age the age filter cannot take is refused with a message, and the list stays.
    void ageOutOfRange_data()
    {
        QTest::addColumn<QString>("age");
        QTest::newRow("256") << QStringLiteral("256");
        QTest::newRow("empty") << QStringLiteral("");
        QTest::newRow("huge") << QStringLiteral("99999999999");
    }
    void ageOutOfRange()
    {
        QFETCH(QString, age);
        CSelectPatientDlgImp panel;
        // Leaves three patients listed: 张三, 张三丰 and 李张. The refused search has an empty keyword,
        // so had it run without its age condition, six would be listed.
        SearchWith(panel, Filter{"张"});
        SearchWith(panel, Filter("", age));
        // Comparing the whole list also ensures that the message appears once, not twice.
        QCOMPARE(m_fixture->messages().Texts(), QStringList{QStringLiteral("请输入一个介于 0 和 255 之间的整数。")});
        QCOMPARE(Listed(panel).size(), 3);
        // Without the age filter the age text is not read.
        m_fixture->messages().Clear();
        // Done by hand instead of through SearchWith, which would overwrite the bad age text. The
        // keyword is empty since the refused search, so all six come back.
        FindControl<QCheckBox>(&panel, "IDC_AGE_FILTER")->setChecked(false);
        FindControl<QPushButton>(&panel, "IDC_SEARCH")->click();
        QVERIFY(m_fixture->messages().requests.isEmpty());
        QCOMPARE(Listed(panel).size(), 6);
    }

    void autoSearch()
    {
        CSelectPatientDlgImp panel;
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto *keyword = FindControl<QLineEdit>(&panel, "IDC_KEYWORD");
        TypeText(keyword, QStringLiteral("李"));
        // Without automatic search, typing alone leaves the list as it was.
        QCOMPARE(Listed(panel).size(), 6);
        QTest::mouseClick(FindControl<QCheckBox>(&panel, "IDC_AUTO_SEARCH"), Qt::LeftButton);
        QVERIFY(!FindControl<QPushButton>(&panel, "IDC_SEARCH")->isEnabled());
        // Switching automatic search on searches at once with the text already there: 李四 and 李张.
        // The button is disabled meanwhile, as it has nothing left to do.
        QCOMPARE(Listed(panel).size(), 2);
        TypeText(keyword, QStringLiteral("四"));
        QCOMPARE(Listed(panel), QStringList{QStringLiteral("2024010100003")});
        auto *sexFilter = FindControl<QCheckBox>(&panel, "IDC_SEX_FILTER");
        QVERIFY(!FindControl<QComboBox>(&panel, "IDC_SEX")->isEnabled());
        QTest::mouseClick(sexFilter, Qt::LeftButton);
        QVERIFY(FindControl<QComboBox>(&panel, "IDC_SEX")->isEnabled());
        // No sex was picked, so the filter uses the entry the list starts with; 李四 is female and
        // drops out. Ticking the filter triggers the search by itself.
        QCOMPARE(Listed(panel), QStringList{});
        QTest::mouseClick(FindControl<QCheckBox>(&panel, "IDC_AUTO_SEARCH"), Qt::LeftButton);
        QVERIFY(FindControl<QPushButton>(&panel, "IDC_SEARCH")->isEnabled());
    }

    void choosingAPatient()
    {
        CSelectPatientDlgImp panel;
        QSignalSpy chosen(&panel, &CSelectPatientDlgImp::patientSelected);
        SearchWith(panel, Filter{"李"});
        // The search leaves 李四 and 李张 in the order they were added, so row 0 is 李四.
        SelectRow(panel, 0);
        QVERIFY(panel.IsChosen());
        QCOMPARE(panel.GetChosenPatient().PatientName, QStringLiteral("李四"));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("2024010100003"));
        QCOMPARE(FindControl<QLabel>(&panel, "IDC_SEARCH_STATUS")->text(),
                 QStringLiteral("已选定  姓名:李四,编号:2024010100003,性别:女,年龄:30"));

        // Clearing the selection keeps the choice and tells the host again.
        FindControl<QTableView>(&panel, "IDC_RESULT_LIST")->selectionModel()->clearSelection();
        // The choice is kept apart from the selection in the view, so it survives when nothing is
        // selected any more. The second signal carries the same number as the first.
        QVERIFY(panel.IsChosen());
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(chosen.at(1).at(0).toString(), QStringLiteral("2024010100003"));

        // A new search keeps the choice as well.
        SearchWith(panel, Filter{"王"});
        QCOMPARE(panel.GetChosenPatient().PatientNumber, QStringLiteral("2024010100003"));
        // No further signal: the selection was already empty when the search replaced the rows.
        QCOMPARE(chosen.count(), 2);
    }

    // Patients added or changed after the panel opened are searched as they are now.
    void searchSeesChangesOfTheList()
    {
        CSelectPatientDlgImp panel;
        SearchWith(panel, Filter("赵"));
        QCOMPARE(Listed(panel), QStringList{});
        Ctable_patient added;
        added.PatientNumber = QStringLiteral("Z-1");
        added.PatientName = QStringLiteral("赵一");
        added.sex = 2;
        // This patient stays in the shared cache for the tests that follow, which must not count
        // on six patients.
        QVERIFY(m_fixture->context().AddPatient(added));
        SearchWith(panel, Filter("赵"));
        QCOMPARE(Listed(panel), QStringList{QStringLiteral("Z-1")});
        added.PatientName = QStringLiteral("钱一");
        // The first argument names the patient to change, the second brings the new values. The
        // old name must then stop matching and the new one must be found, with no new panel in
        // between.
        QVERIFY(m_fixture->context().UpdatePatient(added.PatientNumber, added));
        SearchWith(panel, Filter("赵"));
        QCOMPARE(Listed(panel), QStringList{});
        SearchWith(panel, Filter("钱一", true, true, 2));
        QCOMPARE(Listed(panel), QStringList{QStringLiteral("Z-1")});
    }

    void refreshPatient()
    {
        CSelectPatientDlgImp panel;
        QSignalSpy chosen(&panel, &CSelectPatientDlgImp::patientSelected);
        SearchWith(panel, Filter{"王"});
        // A number that is not listed is ignored and sends no signal.
        panel.RefreshPatient(QStringLiteral("nobody"));
        QCOMPARE(chosen.count(), 0);

        SelectRow(panel, 0);
        QCOMPARE(chosen.count(), 1);
        // A copy: editing it changes neither the panel's chosen patient nor the cache until
        // UpdatePatient is called.
        Ctable_patient changed = panel.GetChosenPatient();
        changed.PatientName = QStringLiteral("王五改");
        QVERIFY(m_fixture->context().UpdatePatient(changed.PatientNumber, changed));
        panel.RefreshPatient(changed.PatientNumber);
        const CPatientListModel *rows = panel.GetResults();
        QCOMPARE(rows->data(rows->index(0, 1)).toString(), QStringLiteral("王五改"));
        QVERIFY(!FindControl<QTableView>(&panel, "IDC_RESULT_LIST")->selectionModel()->hasSelection());
        // The refresh dropped the selection, and that tells the host again, just as clearing it by
        // hand does.
        QCOMPARE(chosen.count(), 2);
        // The chosen patient is the state at the moment of choosing. The list already shows "王五改",
        // but the choice keeps "王五" until a row is selected again.
        QCOMPARE(panel.GetChosenPatient().PatientName, QStringLiteral("王五"));
    }
};

QTEST_MAIN(TestSearchPanel)
#include "tst_core_searchpanel.moc"
