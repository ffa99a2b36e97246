/*
 * Keeps the searched columns of a patient list in contiguous form and filters on them. Rebuilding
 * runs Clear, then Append for each patient, then Seal, and a search relies on all three having
 * run. Position i means the same patient in every vector, and the start offsets turn a match in
 * the joined text back into that position. Names, numbers, sexes and years are copies, so a
 * changed patient is found by its new values only after a rebuild.
 */
#include "core_module/widgets/PatientSearchIndex.h"

#include "assessment_db/include/MorvelRecords.h"

#include <algorithm>

namespace core {

namespace {

std::u16string_view View(const QString &text)
{
    // The view owns nothing: it is valid only while text lives unchanged.
    return std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
}

void AppendText(std::u16string &column, std::vector<size_t> &starts, const QString &text)
{
    // The start is taken before the text is added. For "AB" and "CD" the column becomes AB, zero,
    // CD, zero, with starts 0 and 3.
    starts.push_back(column.size());
    column.append(View(text));
    column.push_back(u'\0');
}

} // namespace

void CPatientSearchIndex::Clear()
{
    m_patients.clear();
    m_names.clear();
    m_nameStarts.clear();
    m_numbers.clear();
    m_numberStarts.clear();
    m_sexes.clear();
    m_birthYears.clear();
}

void CPatientSearchIndex::Append(const Ctable_patient *patient)
{
    // Only the pointer is kept, and Search hands it out, so the patient has to outlive the index's
    // use of it.
    m_patients.push_back(patient);
    AppendText(m_names, m_nameStarts, patient->PatientName);
    AppendText(m_numbers, m_numberStarts, patient->PatientNumber);
    m_sexes.push_back(patient->sex);
    m_birthYears.push_back(DateTimeFromFileTime(patient->BirthDay).date().year());
}

void CPatientSearchIndex::Seal()
{
    // Adds the end of the column as a last start, 6 in the example of "AB" and "CD". MarkMatches
    // reads starts[patient + 1], which would not exist for the last patient without it.
    m_nameStarts.push_back(m_names.size());
    m_numberStarts.push_back(m_numbers.size());
}

void CPatientSearchIndex::MarkMatches(const std::u16string &column, const std::vector<size_t> &starts,
                                      std::u16string_view keyword, std::vector<char> &marks) const
{
    // The keyword must not be empty: an empty one would also match at the very end of the column,
    // which belongs to no patient.
    for (size_t at = column.find(keyword); at != std::u16string::npos;) {
        // The patient whose text holds the match; the search goes on with the next patient.
        const size_t patient = size_t(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
        // With starts 0, 3 and 6, a match at 4 has its upper bound at index 2, so it belongs to
        // patient 1. The next search starts at 6, so further matches in the same text are skipped.
        marks[patient] = 1;
        at = column.find(keyword, starts[patient + 1]);
    }
}

QList<const Ctable_patient *> CPatientSearchIndex::Search(const PatientFilter &filter, int currentYear) const
{
    const size_t count = m_patients.size();
    // 1 for a patient whose name or number holds the keyword (all of them without a keyword).
    std::vector<char> marks(count, filter.keyword.isEmpty() ? 1 : 0);
    // The texts are separated by zero characters, which no keyword holds.
    if (!filter.keyword.isEmpty() && !filter.keyword.contains(QChar(0))) {
        const std::u16string_view keyword = View(filter.keyword);
        if (filter.inName)
            MarkMatches(m_names, m_nameStarts, keyword, marks);
        if (filter.inNumber)
            MarkMatches(m_numbers, m_numberStarts, keyword, marks);
    }

    QList<const Ctable_patient *> found;
    for (size_t i = 0; i < count; ++i) {
        if (!marks[i])
            continue;
        if (filter.byAge) {
            // The age is a difference of years only, so it counts the birthday of the current year
            // as already passed.
            const int age = currentYear - m_birthYears[i];
            if ((filter.ageOperator == 1 && age < filter.age) || (filter.ageOperator == 2 && age > filter.age))
                continue;
        }
        if (filter.bySex && m_sexes[i] != filter.sex)
            continue;
        found.append(m_patients[i]);
    }
    return found;
}

} // namespace core
