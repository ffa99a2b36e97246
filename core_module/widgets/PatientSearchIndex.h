#pragma once

#include <QList>
#include <QString>

#include <string>
#include <vector>

class Ctable_patient; // assessment_db/

namespace core {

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

// A compact copy of what the patient search reads of the cached patients: all names in one
// text and all numbers in another, each followed by a zero character, with the sexes and years
// of birth beside them. One scan of a contiguous text finds a keyword in 100,000 names within a
// frame, where a test of each patient's own strings does not.
class CPatientSearchIndex
{
public:
    // Copies the patients' searched columns, in list order.
    template <class Patients>
    void Rebuild(const Patients &patients)
    {
        Clear();
        for (const Ctable_patient *patient : patients)
            Append(patient);
        Seal();
    }

    // The patients that pass every test of the filter, in list order: the age (current year
    // minus year of birth) against the age value, the sex, and the keyword as a case-sensitive
    // part of the name or, failing that, of the number.
    QList<const Ctable_patient *> Search(const PatientFilter &filter, int currentYear) const;

private:
    void Clear();
    void Append(const Ctable_patient *patient);
    void Seal();
    // Marks each patient whose text in column holds keyword.
    void MarkMatches(const std::u16string &column, const std::vector<size_t> &starts, std::u16string_view keyword,
                     std::vector<char> &marks) const;

    std::vector<const Ctable_patient *> m_patients;
    std::u16string m_names;
    std::vector<size_t> m_nameStarts; // one more than patients: the end of the last
    std::u16string m_numbers;
    std::vector<size_t> m_numberStarts;
    std::vector<int> m_sexes;
    std::vector<int> m_birthYears;
};

} // namespace core
