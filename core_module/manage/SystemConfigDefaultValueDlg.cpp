/*
 * Lays out the page at fixed positions and moves three settings between the configuration and the
 * edits, with the member strings in between. Loading fills only the members; the constructor then
 * copies them into the edits, so a later Load alone would not change what is shown. Saving runs
 * the other way, from the edits through the members to the configuration.
 */
#include "core_module/manage/SystemConfigDefaultValueDlg.h"

#include "common/ControlId.h"
#include "common/DialogUnits.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/Settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace core {

CSystemConfigDefaultValueDlg::CSystemConfigDefaultValueDlg(QWidget *parent) : CSystemConfigSheet(parent)
{
    SET_CONTROL_ID(this, IDD_SYSTEM_CONFIG_DEFAULT_VALUE);
    setMinimumSize(DialogUnits(this, 367, 245));
    // Takes a position in dialog units, relative to the page. No layout manager is used, so the
    // controls do not move when the page is resized.
    const auto place = [this](QWidget *control, int x, int y, int width, int height) {
        control->setGeometry(DialogUnitsRect(this, x, y, width, height));
    };

    m_hospitalNameEdit = new QLineEdit(this);
    SET_CONTROL_ID(m_hospitalNameEdit, IDC_HOSPITAL_NAME);
    place(m_hospitalNameEdit, 67, 22, 258, 14);
    place(new QLabel(QStringLiteral("医院名称:"), this), 23, 25, 40, 8);
    place(new QLabel(QStringLiteral("默认科室:"), this), 23, 42, 40, 8);
    place(new QLabel(QStringLiteral("默认医生:"), this), 23, 57, 40, 8);
    m_defaultDepartmentEdit = new QLineEdit(this);
    SET_CONTROL_ID(m_defaultDepartmentEdit, IDC_DEFAULT_DEPARTMENT);
    place(m_defaultDepartmentEdit, 67, 38, 70, 14);
    // Disabled only against typing: the edit still takes the loaded text, and Save reads it back
    // from here.
    m_defaultDepartmentEdit->setEnabled(false);
    m_defaultDoctorEdit = new QLineEdit(this);
    SET_CONTROL_ID(m_defaultDoctorEdit, IDC_DEFAULT_DOCTOR);
    place(m_defaultDoctorEdit, 67, 54, 71, 14);
    m_defaultDoctorEdit->setEnabled(false);
    // Shown disabled: departments and doctors are managed through the commands "科室" and "医生".
    auto *departments = new QPushButton(QStringLiteral("科室管理"), this);
    SET_CONTROL_ID(departments, IDC_MANAGE_DEPARTMENTS);
    place(departments, 143, 37, 50, 14);
    departments->setEnabled(false);
    auto *doctors = new QPushButton(QStringLiteral("医生管理"), this);
    SET_CONTROL_ID(doctors, IDC_MANAGE_DOCTORS);
    place(doctors, 143, 53, 50, 14);
    doctors->setEnabled(false);

    // Load is virtual, but a call from this constructor runs this class's version. It has to come
    // before the three setText calls, which would otherwise show empty members.
    Load();
    m_hospitalNameEdit->setText(m_hospitalName);
    m_defaultDepartmentEdit->setText(m_defaultDepartment);
    m_defaultDoctorEdit->setText(m_defaultDoctor);
}

void CSystemConfigDefaultValueDlg::Load()
{
    // A key that is not there gives an empty string, the default passed along.
    const CIni &config = GetDataContext().GetConfig();
    m_hospitalName = config.GetString(kSystemSection, kHospitalNameKey, QString());
    m_defaultDoctor = config.GetString(kSystemSection, kDefaultDoctorKey, QString());
    m_defaultDepartment = config.GetString(kSystemSection, kDefaultDepartmentKey, QString());
}

bool CSystemConfigDefaultValueDlg::Save()
{
    m_hospitalName = m_hospitalNameEdit->text();
    m_defaultDepartment = m_defaultDepartmentEdit->text();
    m_defaultDoctor = m_defaultDoctorEdit->text();
    CIni &config = GetDataContext().GetConfig();
    // Each result gets its own variable so that all three writes are tried. Chained with &&, a
    // failed hospital name would skip the other two; here they are still written and the result is
    // false.
    const bool hospital = config.WriteString(kSystemSection, kHospitalNameKey, m_hospitalName);
    const bool doctor = config.WriteString(kSystemSection, kDefaultDoctorKey, m_defaultDoctor);
    const bool department = config.WriteString(kSystemSection, kDefaultDepartmentKey, m_defaultDepartment);
    return hospital && doctor && department;
}

} // namespace core
