#pragma once

#include "core_module/manage/SystemConfigSheet.h"

class QLineEdit;

namespace core {

// Controls of the page of default values.
inline constexpr int IDD_SYSTEM_CONFIG_DEFAULT_VALUE = 4011;
inline constexpr int IDC_HOSPITAL_NAME = 4023;
inline constexpr int IDC_DEFAULT_DEPARTMENT = 4032;
inline constexpr int IDC_DEFAULT_DOCTOR = 4033;
inline constexpr int IDC_MANAGE_DEPARTMENTS = 4000;
inline constexpr int IDC_MANAGE_DOCTORS = 4001;

// The settings page "默认值设置": the hospital name that the report prints, and the default
// department and doctor, which it shows without letting the clinician change them. All three
// are keys of section "system" of config.ini.
class CSystemConfigDefaultValueDlg : public CSystemConfigSheet
{
    Q_OBJECT
public:
    explicit CSystemConfigDefaultValueDlg(QWidget *parent = nullptr);

    QString GetTitle() const override { return QStringLiteral("默认值设置"); }
    void Load() override;
    // Writes the three keys, the two fixed ones with the values they were loaded with.
    bool Save() override;

private:
    QString m_hospitalName;
    QString m_defaultDepartment;
    QString m_defaultDoctor;
    QLineEdit *m_hospitalNameEdit = nullptr;
    QLineEdit *m_defaultDepartmentEdit = nullptr;
    QLineEdit *m_defaultDoctorEdit = nullptr;
};

} // namespace core
