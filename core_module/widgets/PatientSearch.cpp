/*
 * Filters the store's patients in two passes. The first marks those whose name or number contains
 * the keyword, the second walks the marks in list order and drops patients that fail the age or
 * sex test. The result holds places in the store, not patients.
 */
#include "core_module/widgets/PatientSearch.h"

#include "core_module/data/PatientStore.h"

#include <vector>

namespace core {

QList<int> SearchPatients(const CPatientStore &patients, const PatientFilter &filter, int currentYear)
{
    const qsizetype count = patients.GetCount();
    // 1 for a patient whose name or number holds the keyword (all of them without a keyword).
    std::vector<char> marks(size_t(count), filter.keyword.isEmpty() ? 1 : 0);
    if (!filter.keyword.isEmpty()) {
        const QByteArray keyword = filter.keyword.toUtf8();
        const auto mark = [&](qsizetype patient) { marks[size_t(patient)] = 1; };
        // Both scans set the same marks, so a hit in either column is enough. With a keyword but
        // neither column chosen, nobody is marked and the result is empty.
        if (filter.inName)
            patients.Texts(CPatientStore::PatientName).ForEachContaining(keyword, mark);
        if (filter.inNumber)
            patients.Texts(CPatientStore::PatientNumber).ForEachContaining(keyword, mark);
    }

    QList<int> found;
    for (qsizetype i = 0; i < count; ++i) {
        if (!marks[size_t(i)])
            continue;
        if (filter.byAge) {
            const int age = currentYear - patients.BirthYear(i);
            // The limit itself passes: with operator 1 and age 60 in 2024, birth year 1964 gives
            // 60 and stays, while 1965 gives 59 and is skipped.
            if ((filter.ageOperator == 1 && age < filter.age) || (filter.ageOperator == 2 && age > filter.age))
                continue;
        }
        if (filter.bySex && patients.Sex(i) != filter.sex)
            continue;
        found.append(int(i));
    }
    return found;
}

} // namespace core
