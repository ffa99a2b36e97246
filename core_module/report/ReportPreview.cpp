/*
 * Builds a report from the ticked items and hands it to the preview service. The service is bound
 * first, so that a failure there ends the command before any scale is opened. The scales are then
 * opened and, where the patient has a current record, turned into report items under the printer's
 * root. Only a preview that started takes the printer over.
 */
#include "core_module/report/ReportPreview.h"

#include "common/MessageBox.h"
#include "core_module/data/DataContext.h"
#include "core_module/data/PatientExData.h"
#include "core_module/report/PrintService.h"
#include "core_module/report/ReportPrinter.h"
#include "core_module/report/ReportTexts.h"
#include "core_module/texts/CoreTexts.h"
#include "scale_model/include/ScaleNodes.h"

#include <memory>
#include <vector>

namespace core {

void PreviewReport(QWidget *owner, const QList<CNodeData *> &tickedItems, const CPatientExData *patient)
{
    if (tickedItems.isEmpty()) {
        ShowMessageBox(owner, kNothingTickedText, kPromptCaption, QMessageBox::Ok, QMessageBox::Information);
        return;
    }
    auto printer = std::make_unique<CReportPrinter>();
    IOstrel *service = BindPrintService();
    if (!service) {
        ShowMessageBox(owner, kPrintServiceFailedText, kErrorCaption, QMessageBox::Ok, QMessageBox::Critical);
        return;
    }
    printer->SetService(service);

    std::vector<std::unique_ptr<CScaleRootNode>> scales;
    for (CNodeData *item : tickedItems) {
        if (!IsValidNode(item) || item->GetTagName() != QStringLiteral("indexitem"))
            continue;
        // The list owns the opened scales until the function returns.
        if (CScaleRootNode *scale = OpenIndexItemScale(item))
            scales.emplace_back(scale);
    }

    // Without a patient or a record the preview still starts, with no scales in it.
    if (const CMedicalRecord *record = patient ? patient->GetCurrentRecord() : nullptr) {
        for (const auto &scale : scales) {
            CReportItem *report = record->CreateReportItem(scale.get());
            if (!report)
                continue;
            // Only a root item takes the doctor's text, looked up by the scale's id.
            if (report->IsKindOf(&CReportItem_root::classInfo))
                report->SetSummary(record->GetScaleResult(scale->GetId()));
            printer->GetReportRoot().AddChild(report);
        }
    }

    printer->SetPatient(patient);
    // A preview that started owns the printer, which deletes itself when the preview closes; one
    // that failed keeps no pointer to it, and it goes here.
    if (printer->DoPreview()) {
        printer.release();
        return;
    }
    ShowMessageBox(owner, kPreviewFailedText, kErrorCaption, QMessageBox::Ok, QMessageBox::Critical);
}

} // namespace core
