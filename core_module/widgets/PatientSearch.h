#pragma once

#include <QList>
#include <QString>

namespace core {

class CPatientStore;

// What the patient search asks of each patient.
struct PatientFilter
{
    QString keyword; // empty: every patient passes this test
    bool inName = true;
    bool inNumber = true;
    bool bySex = false;
    int sex = 1;
    bool byAge = false;
    int ageOperator = 0; // 1 at least, 2 at most, any other value does not filter
    int age = 0;
};

// The places of the cached patients that pass every test of the filter, in list order: the age
// (current year minus year of birth) against the age value, the sex, and the keyword as a
// case-sensitive part of the name or, failing that, of the number. The keyword is looked for in
// one scan of each column's texts, not patient by patient.
QList<int> SearchPatients(const CPatientStore &patients, const PatientFilter &filter, int currentYear);

} // namespace core
