#pragma once

#include <QString>

namespace brevlon {

// Captions and messages that several places of the shell show.

inline const QString kErrorCaption = QStringLiteral("错误");
inline const QString kAlreadyRunningText = QStringLiteral("程序已经在运行");

} // namespace brevlon
