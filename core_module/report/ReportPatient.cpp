/*
 * Copies a patient's row and, if there is a current record, its row and diagnosis texts; without
 * one, hasRecord stays false.
 */
#include "core_module/report/ReportPatient.h"

#include "core_module/data/PatientExData.h"

namespace core {

CReportPatient CReportPatient::CopyOf(const CPatientExData &patient)
{
    CReportPatient copy;
    copy.patient = patient;
    if (const CMedicalRecord *record = patient.GetCurrentRecord()) {
        copy.hasRecord = true;
        copy.record = *record;
        record->CopyDiagnosisTo(copy.diagnosis);
    }
    return copy;
}

} // namespace core
