#pragma once

#include "core_module/web/HtmlViewInterFace.h"

#include <functional>

namespace core {

// The start guide's handler: each code of the guide page runs one command of the module.
//   111 to 119  the new-assessment wizard (kNewAssessmentCommand)
//   121 to 129  the analysis of the current record (kAnalyseRecordCommand)
//   131 to 139  the record query (kQueryRecordsCommand)
// Any other code does nothing. Every code is answered with true.
class CGuideMessageHandle : public IHtmlViewInterFace
{
public:
    using CommandRunner = std::function<void(unsigned int command)>;

    // The function that runs a command of the module.
    void SetCommandRunner(CommandRunner runner) { m_runCommand = std::move(runner); }
    bool OnHtmlMessage(int *code) override;

    // The command a code stands for, 0 for none.
    static unsigned int CommandForCode(int code);

private:
    CommandRunner m_runCommand;
};

} // namespace core
