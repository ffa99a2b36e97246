#include "common/MessageBox.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/tests/CoreFixture.h"
#include "core_module/manage/ManagerListDlg.h"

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
    QString table;
    QString caption;
    std::function<std::unique_ptr<CManagerListDlg>()> make;
};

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
        QVERIFY(m_folder.isValid());
        SetMessageBoxHook([this](const MessageBoxRequest &request) {
            m_boxes.append(request);
            return m_answer;
        });
        GetDataContext();
    }

    void cleanupTestCase() { SetMessageBoxHook({}); }

    void init()
    {
        m_boxes.clear();
        m_answer = QMessageBox::Ok;
    }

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
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.last().text, QStringLiteral("添加成功:") + quoted);
        QCOMPARE(m_boxes.last().caption, QStringLiteral("操作提示"));
        QCOMPARE(m_boxes.last().icon, QMessageBox::Information);
        QVERIFY(edit->text().isEmpty());
        QCOMPARE(names->currentItem()->text(), quoted);

        edit->setText(quoted);
        add->click();
        QCOMPARE(m_boxes.last().text, quoted + QStringLiteral(" 已经存在于列表中"));
        QCOMPARE(m_folder.countRows(list.table), 1);

        for (const QString &name : {QStringLiteral("王"), QStringLiteral("abc"), QStringLiteral("ABC")}) {
            edit->setText(name);
            add->click();
            QCOMPARE(m_boxes.last().text, QStringLiteral("添加成功:") + name);
        }
        QCOMPARE(names->count(), 4);

        // An empty name does nothing.
        const int boxes = m_boxes.size();
        edit->setText(QStringLiteral("   "));
        add->click();
        QCOMPARE(m_boxes.size(), boxes);
        QCOMPARE(names->count(), 4);

        // Delete: No keeps, Yes removes.
        names->setCurrentItem(names->findItems(quoted, Qt::MatchExactly).first());
        m_answer = QMessageBox::No;
        remove->click();
        QCOMPARE(m_boxes.last().text, QStringLiteral("删除\"%1\"").arg(quoted));
        QCOMPARE(m_boxes.last().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(m_boxes.last().icon, QMessageBox::Question);
        QCOMPARE(names->count(), 4);
        m_answer = QMessageBox::Yes;
        remove->click();
        QCOMPARE(m_boxes.last().text, QStringLiteral("删除 \"%1\" 成功").arg(quoted));
        QCOMPARE(m_boxes.last().icon, QMessageBox::NoIcon);
        QVERIFY(!Texts(names).contains(quoted));
        QCOMPARE(m_folder.countRows(list.table), 3);

        // A new dialog lists what the cache holds: what the database holds.
        auto again = list.make();
        auto *listed = again->findChild<QListWidget *>(QStringLiteral("IDC_MANAGER_LIST"));
        QCOMPARE(Texts(listed), Texts(names));
    }

    // A delete the database refuses keeps the name in the dialog and in the lookup list, as the
    // database still holds it; nothing is said to have been deleted.
    void failedDeleteKeepsTheName()
    {
        auto dialog = std::make_unique<CManagerDepartmentDlg>();
        auto *names = dialog->findChild<QListWidget *>(QStringLiteral("IDC_MANAGER_LIST"));
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("IDC_MANAGER_NAME"));
        edit->setText(QStringLiteral("心理科"));
        dialog->findChild<QPushButton *>(QStringLiteral("IDC_MANAGER_ADD"))->click();
        QVERIFY(m_folder.execute(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON table_department "
                                                "BEGIN SELECT RAISE(ABORT, 'kept'); END")));
        m_answer = QMessageBox::Yes;
        m_boxes.clear();
        dialog->findChild<QPushButton *>(QStringLiteral("IDC_MANAGER_DELETE"))->click();
        QCOMPARE(m_boxes.size(), 1); // only the question
        QVERIFY(Texts(names).contains(QStringLiteral("心理科")));
        QStringList cached;
        GetDataContext().GetListCache().GetDepartmentNames(cached);
        QCOMPARE(cached.count(QStringLiteral("心理科")), 1);
        QCOMPARE(m_folder.countRows(QStringLiteral("table_department"), QStringLiteral("DeptName = '心理科'")), 1);
        QVERIFY(m_folder.execute(QStringLiteral("DROP TRIGGER keep")));
    }

    void enterAndEscapeEndTheDialog()
    {
        CManagerCareerDlg dialog;
        dialog.show();
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("IDC_MANAGER_NAME"));
        edit->setText(QStringLiteral("教师"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QVERIFY(m_boxes.isEmpty()); // nothing was added
        dialog.show();
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

private:
    CoreProgramFolder m_folder;
    QList<MessageBoxRequest> m_boxes;
    QMessageBox::StandardButton m_answer = QMessageBox::Ok;
};

QTEST_MAIN(TestManagerList)
#include "tst_core_managerlist.moc"
