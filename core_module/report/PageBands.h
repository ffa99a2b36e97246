#pragma once

#include "core_module/report/PageRect.h"

#include <QString>

namespace core {

class CReportPageDC;
struct CReportPatient;

// The header and footer bands of a page, in the page font, in the inner two thirds of the top
// and bottom margins: hospital and patient above, maker, print time and page number below.
void DrawPageBands(CReportPageDC *dc, const PageRect &page, const PageRect &printable, const CReportPatient *patient,
                   const QString &hospitalName, int pageNumber, int pageCount);

} // namespace core
