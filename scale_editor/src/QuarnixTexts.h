#pragma once

#include <QString>

namespace quarnix {

// Captions and texts that several places of the scale editor show.

// The program's name, the caption of its messages.
inline constexpr char kProgramName[] = "Quarnix";

inline const QString kConfirmCaption = QStringLiteral("确认");

// The option and range lists of the pages, and the page box around an option's details.
inline const QString kNumberColumnText = QStringLiteral("标号");
inline const QString kContentColumnText = QStringLiteral("内容");
inline const QString kOptionDetailsText = QStringLiteral("选项详情");

} // namespace quarnix
