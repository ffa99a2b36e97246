/*
 * Maps number codes from an HTML page to module commands and runs them through m_runCommand, if
 * set.
 */
#include "core_module/views/GuideMessageHandle.h"

#include "core_module/views/ModuleCommands.h"

namespace core {

unsigned int CGuideMessageHandle::CommandForCode(int code)
{
    // The ranges leave gaps: 115 starts a new assessment, while 120 yields 0, no command.
    if (code >= 111 && code <= 119)
        return kNewAssessmentCommand;
    if (code >= 121 && code <= 129)
        return kAnalyseRecordCommand;
    if (code >= 131 && code <= 139)
        return kQueryRecordsCommand;
    return 0;
}

bool CGuideMessageHandle::OnHtmlMessage(int *code)
{
    const unsigned int command = code ? CommandForCode(*code) : 0;
    if (command != 0 && m_runCommand)
        m_runCommand(command);
    return true;
}

} // namespace core
