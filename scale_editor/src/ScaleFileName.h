#pragma once

#include <QString>

namespace quarnix {

// The file name proposed for a scale: its name, with every character that a file name may not
// hold on Linux or on Windows (" / \ : * ? < > | and the control characters) made a "_".
QString ProposedFileName(const QString &scaleName);

} // namespace quarnix
