#include "core_module/views/GuideMessageHandle.h"

namespace core {

namespace {

// The module's commands that the guide's links run.
constexpr unsigned int kNewAssessmentCommand = 1244;
constexpr unsigned int kAnalyseRecordCommand = 1248;
constexpr unsigned int kQueryRecordsCommand = 1250;

} // namespace

unsigned int CGuideMessageHandle::CommandForCode(int code)
{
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
