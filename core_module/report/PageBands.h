#pragma once

#include "core_module/report/PageRect.h"
#include "core_module/report/PaintElem.h"

#include <QColor>
#include <QString>

namespace core {

struct CReportPatient;

// The colour of the page's own texts.
inline const QColor kPageGrey(80, 80, 80);

// The texts of a page's header and footer bands, laid out, in the page font (cellHeight) and in
// the inner two thirds of the top and bottom margins: hospital and patient above in black, maker
// and print time below in the page's grey, and the page number in black.
CPaintElemList MakePageBands(const PageRect &page, const PageRect &printable, const CReportPatient *patient,
                             const QString &hospitalName, const QString &printTime, int pageNumber, int pageCount,
                             int cellHeight);

} // namespace core
