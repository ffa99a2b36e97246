#pragma once

#include <QString>

class CReportItem;

// The report-item tree of one scored scale as indented text: a line per group with its results,
// a line per topic with the chosen answer, then the scale's summary.
QString PrintReport(const CReportItem &root);
