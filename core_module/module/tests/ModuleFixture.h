#pragma once

#include "core_module/module/Module.h"
#include "core_module/testsupport/DialogFixture.h"

#include <memory>

namespace core {

// The surroundings of a test of the module's commands: those of the dialog tests (program
// folder, data context, message-box answers) and the module object on them, whose views
// makeViews() makes as the shell does. The module goes before the data context it works on.
//
// Like DialogFixture, a test program makes one in initTestCase and keeps it.
class ModuleFixture : public DialogFixture
{
public:
    explicit ModuleFixture(bool withSampleScales = true);
    ~ModuleFixture();

    // Makes the navigation view and the work view, without parents, as the shell asks for them;
    // false when one is missing. What the views read as they are made (the start guide) is put
    // in folder() before.
    bool makeViews();

    CModule &module() { return *m_module; }

private:
    std::unique_ptr<CModule> m_module;
};

} // namespace core
