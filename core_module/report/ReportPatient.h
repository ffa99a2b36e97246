#pragma once

#include "assessment_db/include/MorvelRecords.h"

#include <QMap>
#include <QString>

namespace core {

class CPatientExData;

// What a report shows of its patient: the patient's row and, when the patient has a current
// record, that record's row and diagnosis texts. A copy, so that a report outlives the window
// and the patient object it was made from.
struct CReportPatient
{
    Ctable_patient patient;
    bool hasRecord = false;
    Ctable_medicalrecord record;
    QMap<QString, QString> diagnosis;

    static CReportPatient CopyOf(const CPatientExData &patient);
};

} // namespace core
