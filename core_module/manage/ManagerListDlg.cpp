/*
 * Runs the dialogs that maintain one list of names each. The shared base class owns the widgets
 * and the flow, while the derived classes only supply a caption, a control id and three functions
 * on the data context's list cache. The names are loaded once, in the constructor; after that
 * OnAdd and OnDelete call the cache first and change the visible list only when it reports
 * success, which keeps the two in step.
 */
#include "core_module/manage/ManagerListDlg.h"

#include "common/ControlId.h"
#include "common/MessageBox.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/DbTransaction.h"
#include "core_module/texts/CoreTexts.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace core {

namespace {

// Compares the whole text with regard to case, so "Lee" does not find "lee". Gives null when no
// row matches.
QListWidgetItem *FindExactly(QListWidget *list, const QString &name)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() == name)
            return list->item(row);
    }
    return nullptr;
}

} // namespace

void CManagerListDlg::SayFailed()
{
    ShowMessageBox(this, FailureText(kOperationFailedText), kHintCaption, QMessageBox::Ok, QMessageBox::Critical);
}

CManagerListDlg::CManagerListDlg(const QString &caption, LookupListOperations operations, QWidget *parent)
    : QDialog(parent), m_operations(std::move(operations))
{
    setWindowTitle(caption);

    m_list = new QListWidget(this);
    SET_CONTROL_ID(m_list, IDC_MANAGER_LIST);
    // The list places each added item by its text, so a row number says nothing about the order of
    // adding. The code below holds on to item pointers instead.
    m_list->setSortingEnabled(true);
    m_name = new QLineEdit(this);
    SET_CONTROL_ID(m_name, IDC_MANAGER_NAME);
    auto *add = new QPushButton(QStringLiteral("添加"), this);
    SET_CONTROL_ID(add, IDC_MANAGER_ADD);
    auto *remove = new QPushButton(QStringLiteral("删除"), this);
    SET_CONTROL_ID(remove, IDC_MANAGER_DELETE);
    // Neither button is pressed by Enter: Enter ends the dialog, as Escape does.
    add->setAutoDefault(false);
    remove->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &CManagerListDlg::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CManagerListDlg::OnDelete);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_list, 0, 0, 1, 2);
    layout->addWidget(m_name, 1, 0, 1, 2);
    layout->addWidget(add, 2, 0);
    layout->addWidget(remove, 2, 1);

    QStringList names;
    // Must use the member: the parameter has been moved from and no longer holds the functions.
    m_operations.getNames(names);
    m_list->addItems(names);
}

// An Enter typed in the name edit is passed on to the dialog and arrives here too, so it closes
// the dialog without adding the name. Escape is left to QDialog, which rejects.
void CManagerListDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CManagerListDlg::OnAdd()
{
    // Blanks around the name are dropped before it is stored or compared; a name of blanks alone
    // does nothing.
    const QString name = m_name->text().trimmed();
    if (name.isEmpty())
        return;
    if (!m_operations.add(name)) {
        SayFailed();
        return;
    }
    // Looked up only after add succeeded. A name already shown gets no second row: its row is
    // selected, and the edit keeps its text.
    if (QListWidgetItem *listed = FindExactly(m_list, name)) {
        ShowMessageBox(this, QStringLiteral("%1 已经存在于列表中").arg(name), kPromptCaption, QMessageBox::Ok,
                       QMessageBox::Information);
        m_list->setCurrentItem(listed);
        return;
    }
    auto *entry = new QListWidgetItem(name);
    m_list->addItem(entry);
    ShowMessageBox(this, QStringLiteral("添加成功:%1").arg(name), kPromptCaption, QMessageBox::Ok,
                   QMessageBox::Information);
    m_name->clear();
    m_list->setCurrentItem(entry);
}

void CManagerListDlg::OnDelete()
{
    QListWidgetItem *entry = m_list->currentItem();
    // In a list widget an item can stay current after its selection was taken away; without this
    // check a row that is not highlighted could be deleted.
    if (!entry || !entry->isSelected())
        return;
    const QString name = entry->text();
    if (ShowMessageBox(this, QStringLiteral("删除\"%1\"").arg(name), kPromptCaption, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::Question)
        != QMessageBox::Yes)
        return;
    if (!m_operations.remove(name)) {
        SayFailed();
        return;
    }
    // Deleting the item also takes it out of the list widget. The message below uses the copied
    // name, as the item is gone by then.
    delete entry;
    ShowMessageBox(this, QStringLiteral("删除 \"%1\" 成功").arg(name), kPromptCaption, QMessageBox::Ok,
                   QMessageBox::NoIcon);
}

// The functions fetch the data context anew at each call and capture nothing, so the dialog keeps
// no reference to the cache.
CManagerCareerDlg::CManagerCareerDlg(QWidget *parent)
    : CManagerListDlg(QStringLiteral("职业管理"),
                      {[](QStringList &names) { GetDataContext().GetListCache().GetCareerNames(names); },
                       [](const QString &name) { return GetDataContext().GetListCache().AddCareer(name); },
                       [](const QString &name) { return GetDataContext().GetListCache().DeleteCareer(name); }},
                      parent)
{
    SET_CONTROL_ID(this, IDD_MANAGER_CAREER);
}

CManagerDepartmentDlg::CManagerDepartmentDlg(QWidget *parent)
    : CManagerListDlg(QStringLiteral("科室管理"),
                      {[](QStringList &names) { GetDataContext().GetListCache().GetDepartmentNames(names); },
                       [](const QString &name) { return GetDataContext().GetListCache().AddDepartment(name); },
                       [](const QString &name) { return GetDataContext().GetListCache().DeleteDepartment(name); }},
                      parent)
{
    SET_CONTROL_ID(this, IDD_MANAGER_DEPARTMENT);
}

// The base constructor already calls the first function, so the doctor names are read before the
// body below sets the dialog's id.
CManagerDoctorDlg::CManagerDoctorDlg(QWidget *parent)
    : CManagerListDlg(QStringLiteral("医生管理"),
                      {[](QStringList &names) { GetDataContext().GetListCache().GetDoctorNames(names); },
                       [](const QString &name) { return GetDataContext().GetListCache().AddDoctor(name); },
                       [](const QString &name) { return GetDataContext().GetListCache().DeleteDoctor(name); }},
                      parent)
{
    SET_CONTROL_ID(this, IDD_MANAGER_DOCTOR);
}

} // namespace core
