#pragma once

#include "core_module/data/Ini.h"

#include <QString>

namespace core {

// The module's settings file in the program folder and its keys, all in one section.
inline const QString kConfigFileName = QStringLiteral("config.ini");
inline const QString kSystemSection = QStringLiteral("system");
inline const QString kSystemNameKey = QStringLiteral("SystemName");
inline const QString kHospitalNameKey = QStringLiteral("HospitalName");
inline const QString kDefaultDoctorKey = QStringLiteral("defaultDoctor");
inline const QString kDefaultDepartmentKey = QStringLiteral("defaultDepartment");
inline const QString kPatientNumberKey = QStringLiteral("PatientNumber");

inline const QString kDefaultSystemName = QStringLiteral("澄衡");

// The settings file of the program folder (GetAppDir).
QString ConfigFilePath();

} // namespace core
