#pragma once

#include <QStringList>

#include <functional>

class QDialog;
class QMainWindow;

// The analysis of a record in the running shell, as the clinician works with it. Scales are named
// by the start of their names ("PHQ-9"). Findings:
//   "dialog <caption>"                                    a dialog that opened
//   "row <scale> <n> <number>|<score>|<topic>|<option>"   a row of the scale's topic list
//   "text <key> <base64> <editable|readonly>"             a text as shown: "scale:<scale>" for the
//                                                         scale's doctor's text, otherwise the
//                                                         object name of a field of the record page
//   "submit <shown|hidden>", "analysis <open|closed>"
namespace e2e {

// Opens the analysis of the current record through the ribbon; for each scale reports its rows
// and the text shown, then enters its text from E2E_TEXTS; on the record page reports each field
// and enters its text; submits.
void AnalyseCurrentRecord(QMainWindow *window, const QStringList &scales);

// Opens the record query through the ribbon, chooses the patient E2E_PATIENT from its list and
// opens its shown record with "查看"; runs work on the read-only analysis, then ends it with
// Escape and closes the query.
void ViewRecordFromQuery(QMainWindow *window, const std::function<void(QDialog *)> &work);

// Reports everything the analysis shows: whether it can submit, each scale's rows and text, each
// field of the record page.
void ReportResults(QDialog *analysis, const QStringList &scales);

} // namespace e2e
