#pragma once

#include <QList>

class CNodeData;
class QWidget;

namespace core {

class CPatientExData;

// The print preview of an assessment report: the scales of the ticked scale-index items, scored
// on the patient's current record with the doctor's text of each, shown in the print-preview
// service. Tells the user, in message boxes owned by owner, when nothing is ticked, when the
// service cannot be had, and when the preview does not start.
void PreviewReport(QWidget *owner, const QList<CNodeData *> &tickedItems, const CPatientExData *patient);

} // namespace core
