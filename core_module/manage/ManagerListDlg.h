#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;
class QListWidget;

namespace core {

// Controls of the three lookup-list dialogs.
inline constexpr int IDD_MANAGER_CAREER = 4025;
inline constexpr int IDD_MANAGER_DEPARTMENT = 4026;
inline constexpr int IDD_MANAGER_DOCTOR = 4027;
inline constexpr int IDC_MANAGER_LIST = 4044;
inline constexpr int IDC_MANAGER_NAME = 4023;
inline constexpr int IDC_MANAGER_ADD = 4046;
inline constexpr int IDC_MANAGER_DELETE = 4047;

// What a lookup-list dialog does with its list: read the names, add one, delete one. Add and
// delete go through the data context's list cache, database first.
struct LookupListOperations
{
    std::function<void(QStringList &)> getNames;
    std::function<bool(const QString &)> add;
    std::function<bool(const QString &)> remove;
};

// The family of dialogs that keep one lookup list (careers, departments, doctors): a sorted list
// of the names, an edit for a new name, and the buttons "添加" and "删除". There is no OK or
// Cancel button: Enter and Escape end the dialog.
class CManagerListDlg : public QDialog
{
    Q_OBJECT

protected:
    CManagerListDlg(const QString &caption, LookupListOperations operations, QWidget *parent);

    void keyPressEvent(QKeyEvent *event) override;

private:
    void OnAdd();
    void OnDelete();
    // An add or delete that the database did not take: the list stays as stored.
    void SayFailed();

    LookupListOperations m_operations;
    QListWidget *m_list = nullptr;
    QLineEdit *m_name = nullptr;
};

class CManagerCareerDlg : public CManagerListDlg
{
    Q_OBJECT

public:
    explicit CManagerCareerDlg(QWidget *parent = nullptr);
};

class CManagerDepartmentDlg : public CManagerListDlg
{
    Q_OBJECT

public:
    explicit CManagerDepartmentDlg(QWidget *parent = nullptr);
};

class CManagerDoctorDlg : public CManagerListDlg
{
    Q_OBJECT

public:
    explicit CManagerDoctorDlg(QWidget *parent = nullptr);
};

} // namespace core
