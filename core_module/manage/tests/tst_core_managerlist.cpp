/*
 * Runs the career, department and doctor list dialogs through the same checks, driving their
 * controls by object name and comparing the widget, a freshly made dialog and the table's row
 * count. One fixture serves the whole run; it records the message boxes and hands out queued
 * answers. Rows written by one function are not deleted by cleanup, so the order of the functions
 * matters: the first one counts on empty tables, and Qt Test runs them as declared.
 */
#include "core_module/manage/ManagerListDlg.h"
#include "core_module/testsupport/DialogFixture.h"
#include "db_adapter/tests/TestDatabase.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace core;

namespace {

// One of the three lookup-list dialogs with the table and column it keeps.
struct ListKind
{
    // Table whose rows are counted directly, apart from what the dialog shows.
    QString table;
    QString caption;
    // Makes a new dialog on each call, so that an open one can be compared with one filled afresh.
    std::function<std::unique_ptr<CManagerListDlg>()> make;
};

// Any name other than "career" and "department" gives the doctor list, so a misspelt kind would
// test doctors without a failure here.
ListKind Kind(const QString &name)
{
    if (name == QLatin1String("career"))
        return {QStringLiteral("table_career"), QStringLiteral("职业管理"),
                [] { return std::make_unique<CManagerCareerDlg>(); }};
    if (name == QLatin1String("department"))
        return {QStringLiteral("table_department"), QStringLiteral("科室管理"),
                [] { return std::make_unique<CManagerDepartmentDlg>(); }};
    return {QStringLiteral("table_doctor"), QStringLiteral("医生管理"),
            [] { return std::make_unique<CManagerDoctorDlg>(); }};
}

// Keeps the list's order, so comparing two results also compares the order of the entries.
QStringList Texts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

} // namespace

class TestManagerList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<DialogFixture>(false);
        QVERIFY(m_fixture->isValid());
        m_fixture->context();
    }

    void cleanupTestCase() { m_fixture.reset(); }

    // Runs after each data row too, which is why a row can expect exactly one box after its first
    // add.
    void cleanup() { m_fixture->messages().Clear(); }

    void addsDeletesAndRefuses_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("careers") << QStringLiteral("career");
        QTest::newRow("departments") << QStringLiteral("department");
        QTest::newRow("doctors") << QStringLiteral("doctor");
    }

    // Add trims the name, says it was added and selects it; a listed name is said to be there and
    // written once; a name that a listed one begins with, or that differs in letter case, is new.
    // Delete asks, removes the entry and every row of that name, and says so.
    void addsDeletesAndRefuses()
    {
        QFETCH(QString, kind);
        const ListKind list = Kind(kind);
        // A quote, an SQL comment mark and a backslash: a name that would break a statement if it
        // were pasted in unescaped.
        const QString quoted = QStringLiteral("王's -- 医\\生");
        auto dialog = list.make();
        QCOMPARE(dialog->windowTitle(), list.caption);
        auto *names = dialog->findChild<QListWidget *>(QStringLiteral("IDC_MANAGER_LIST"));
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("IDC_MANAGER_NAME"));
        auto *add = dialog->findChild<QPushButton *>(QStringLiteral("IDC_MANAGER_ADD"));
        auto *remove = dialog->findChild<QPushButton *>(QStringLiteral("IDC_MANAGER_DELETE"));
        QVERIFY(names && edit && add && remove);

        edit->setText(QStringLiteral("  ") + quoted + QStringLiteral(" "));
        add->click();
        QCOMPARE(Boxes().size(), 1);
        QCOMPARE(Boxes().last().text, QStringLiteral("添加成功:") + quoted);
        QCOMPARE(Boxes().last().caption, QStringLiteral("操作提示"));
        QCOMPARE(Boxes().last().icon, QMessageBox::Information);
        QVERIFY(edit->text().isEmpty());
        QCOMPARE(names->currentItem()->text(), quoted);

        edit->setText(quoted);
        add->click();
        QCOMPARE(Boxes().last().text, quoted + QStringLiteral(" 已经存在于列表中"));
        // Exactly one row shows both that the second add wrote nothing and that the table was
        // empty at the start.
        QCOMPARE(m_fixture->folder().countRows(list.table), 1);

        for (const QString &name : {QStringLiteral("王"), QStringLiteral("abc"), QStringLiteral("ABC")}) {
            edit->setText(name);
            add->click();
            QCOMPARE(Boxes().last().text, QStringLiteral("添加成功:") + name);
        }
        // The quoted name and the three just added.
        QCOMPARE(names->count(), 4);

        // An empty name does nothing.
        const int boxes = Boxes().size();
        edit->setText(QStringLiteral("   "));
        add->click();
        QCOMPARE(Boxes().size(), boxes);
        QCOMPARE(names->count(), 4);

        // Delete: No keeps, Yes removes.
        names->setCurrentItem(names->findItems(quoted, Qt::MatchExactly).first());
        // Queued before the click, because the question is asked and answered while click() runs.
        m_fixture->messages().queued = {QMessageBox::No};
        remove->click();
        // The question is still the last box, so nothing was reported after the No.
        QCOMPARE(Boxes().last().text, QStringLiteral("删除\"%1\"").arg(quoted));
        QCOMPARE(Boxes().last().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(Boxes().last().icon, QMessageBox::Question);
        QCOMPARE(names->count(), 4);
        m_fixture->messages().queued = {QMessageBox::Yes};
        remove->click();
        // After a Yes the question is followed by a second box, and that one is checked here.
        QCOMPARE(Boxes().last().text, QStringLiteral("删除 \"%1\" 成功").arg(quoted));
        QCOMPARE(Boxes().last().icon, QMessageBox::NoIcon);
        QVERIFY(!Texts(names).contains(quoted));
        QCOMPARE(m_fixture->folder().countRows(list.table), 3);

        // A new dialog lists what the cache holds: what the database holds.
        auto again = list.make();
        auto *listed = again->findChild<QListWidget *>(QStringLiteral("IDC_MANAGER_LIST"));
        QCOMPARE(Texts(listed), Texts(names));
    }

    // An add or delete that the database does not take (it refuses the change, or another
    // workstation holds it locked) is said to have failed, with the reason when the database was
    // busy; the dialog, the lookup list and the table keep what they held.
    void failedChangeIsSaid_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<bool>("busy");
        // Two rows for each of the three lists, an add and a delete, with the two busy rows below
        // make eight.
        for (const char *kind : {"career", "department", "doctor"}) {
            QTest::addRow("%s add refused", kind) << QString::fromLatin1(kind) << true << false;
            QTest::addRow("%s delete refused", kind) << QString::fromLatin1(kind) << false << false;
        }
        QTest::newRow("career add busy") << QStringLiteral("career") << true << true;
        QTest::newRow("doctor delete busy") << QStringLiteral("doctor") << false << true;
    }
    void failedChangeIsSaid()
    {
        QFETCH(QString, kind);
        QFETCH(bool, adding);
        QFETCH(bool, busy);
        const ListKind list = Kind(kind);
        auto dialog = list.make();
        auto *names = dialog->findChild<QListWidget *>(QStringLiteral("IDC_MANAGER_LIST"));
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("IDC_MANAGER_NAME"));
        const QString stored = QStringLiteral("留存");
        // Gives the delete rows something to delete, and has to come before the trigger or lock
        // that would refuse it. In a later row of the same kind the name is already listed; the
        // dialog then only says so, and the list stays as it was.
        edit->setText(stored);
        dialog->findChild<QPushButton *>(QStringLiteral("IDC_MANAGER_ADD"))->click();
        const QStringList listed = Texts(names);
        const int rows = m_fixture->folder().countRows(list.table);
        // Asks a new dialog, so that a failed change that had reached the lookup list but not the
        // open widget would show.
        const auto cached = [&] {
            auto again = list.make();
            return Texts(again->findChild<QListWidget *>(QStringLiteral("IDC_MANAGER_LIST")));
        };

        // An SQLite trigger that aborts the statement before it touches a row. For a career add it
        // reads BEFORE INSERT ON table_career. It is part of the database, so it has to be dropped
        // again.
        const QString trigger =
            QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'x'); END")
                .arg(adding ? QStringLiteral("INSERT") : QStringLiteral("DELETE"), list.table);
        testdb::OtherConnection other(m_fixture->folder().databasePath());
        // One cause of failure per row: either the second connection holds the lock, or the
        // trigger is created.
        QVERIFY(busy ? other.Lock() : m_fixture->folder().execute(trigger));
        // Drops the box of the preparing add, so the count below covers the failing action alone.
        Boxes().clear();
        // Meant for the question that a delete asks; without a Yes it would never reach the
        // database.
        m_fixture->messages().queued = {QMessageBox::Yes};
        if (adding) {
            edit->setText(QStringLiteral("新的"));
            dialog->findChild<QPushButton *>(QStringLiteral("IDC_MANAGER_ADD"))->click();
        } else {
            names->setCurrentItem(names->findItems(stored, Qt::MatchExactly).first());
            dialog->findChild<QPushButton *>(QStringLiteral("IDC_MANAGER_DELETE"))->click();
        }
        // Undone before the checks, since a failing QCOMPARE leaves the function at once and the
        // trigger would then refuse changes in the rows that follow.
        if (busy)
            other.Unlock();
        else
            QVERIFY(m_fixture->folder().execute(QStringLiteral("DROP TRIGGER refuse")));

        // An add shows only its failure; a delete shows its question first and then the failure.
        QCOMPARE(Boxes().size(), adding ? 1 : 2);
        QCOMPARE(Boxes().last().text,
                 busy ? QStringLiteral("操作失败!\n数据库正被其他工作站使用,请稍后重试。")
                      : QStringLiteral("操作失败!"));
        QCOMPARE(Boxes().last().caption, QStringLiteral("提示"));
        QCOMPARE(Boxes().last().icon, QMessageBox::Critical);
        QCOMPARE(Texts(names), listed);
        QCOMPARE(cached(), listed);
        QCOMPARE(m_fixture->folder().countRows(list.table), rows);
    }

    // Return in the name edit closes the dialog as accepted without adding the typed name, and
    // Escape closes it as rejected. The same dialog is shown a second time for Escape, because the
    // first key has hidden it.
    void enterAndEscapeEndTheDialog()
    {
        CManagerCareerDlg dialog;
        dialog.show();
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("IDC_MANAGER_NAME"));
        edit->setText(QStringLiteral("教师"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QVERIFY(Boxes().isEmpty()); // nothing was added
        dialog.show();
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

private:
    // The message boxes shown since the test function began.
    QList<MessageBoxRequest> &Boxes() { return m_fixture->messages().requests; }

    // Made in initTestCase and released in cleanupTestCase; the functions between use it without a
    // check.
    std::unique_ptr<DialogFixture> m_fixture;
};

QTEST_MAIN(TestManagerList)
#include "tst_core_managerlist.moc"
