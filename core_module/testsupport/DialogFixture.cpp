/*
 * Installs the data layer's reactions for dialog tests and sets up a current patient with a
 * record.
 */
#include "core_module/testsupport/DialogFixture.h"

#include "core_module/data/PatientExData.h"
#include "core_module/reactions/DataReactions.h"

namespace core {

DialogFixture::DialogFixture(bool withSampleScales) : m_folder(withSampleScales)
{
    InstallDataReactions();
}

bool DialogFixture::addCurrentPatient(const QString &number, const QString &name, const QString &recordName)
{
    Ctable_patient row;
    row.PatientNumber = number;
    row.PatientName = name;
    // Each step needs the one before it, and the first failure skips the rest.
    return context().AddPatient(row) && context().SetCurrentPatient(number)
        && context().GetCurrentPatient()->SetCurrentRecord(recordName, true, true);
}

} // namespace core
