#pragma once

#include <QString>

namespace core {

// The ids and names of the shipped sample scales (resources/scales/) that a program folder with
// sample scales holds.
inline const QString kPhq9 = QStringLiteral("{5662525E-C808-566D-A12C-791B80E38138}");
inline const QString kGad7 = QStringLiteral("{4FDEB31B-955C-5B80-897C-59B0F08A4BC7}");
inline const QString kDass21 = QStringLiteral("{D01BFC84-6271-588F-A91C-07ABC179D30E}");
inline const QString kPhq9Name = QStringLiteral("PHQ-9 患者健康问卷抑郁量表");
inline const QString kGad7Name = QStringLiteral("GAD-7 广泛性焦虑障碍量表");

} // namespace core
