#pragma once

#include "core_module/data/DataContext.h"
#include "core_module/data/tests/CoreFixture.h"
#include "tests/widgets/MessageLog.h"
#include "tests/widgets/ModalWidgets.h"

namespace core {

// The surroundings of a test of the module's dialogs: a program folder made from the shipped
// empty database (and the sample scales with their index, unless asked otherwise), the module's
// reactions to the data layer's reports installed as at start, the data context on that folder,
// and every message box recorded and answered (messages()).
//
// The data context lives once per process, so a test program makes one fixture in initTestCase
// and keeps it; between test functions it calls messages().Clear() and CancelModalAnswers().
class DialogFixture
{
public:
    explicit DialogFixture(bool withSampleScales = true);

    bool isValid() const { return m_folder.isValid(); }
    CoreProgramFolder &folder() { return m_folder; }
    // The data context, started on the folder on first use.
    CDataContext &context() { return GetDataContext(); }
    MessageLog &messages() { return m_messages; }

    // Adds a patient with that number and name to the context's lists and makes it current
    // with a current record of that name; false when any step failed.
    bool addCurrentPatient(const QString &number, const QString &name, const QString &recordName);

private:
    CoreProgramFolder m_folder;
    MessageLog m_messages;
};

} // namespace core
