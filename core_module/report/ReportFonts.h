#pragma once

#include <QFont>

namespace core {

// The face that the report asks for; WenQuanYi Micro Hei stands in for it.
inline const QString kReportFontFace = QStringLiteral("宋体");
inline const QString kReportFontSubstitute = QStringLiteral("WenQuanYi Micro Hei");

// A report font of the face above whose character cell (ascent plus descent) is cellHeight
// pixels high, at the given weight (400 regular, 600 semi-bold), horizontal.
QFont MakeReportFont(int cellHeight, int weight);

} // namespace core
