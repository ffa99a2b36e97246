/*
 * Holds one replaceable reaction per kind of report; a report runs it directly on the calling
 * thread and returns only after it has.
 */
#include "core_module/data/DataReports.h"

namespace core {

namespace {

std::function<void(ConnectFailure)> &connectFailedReaction()
{
    static std::function<void(ConnectFailure)> instance;
    return instance;
}

std::function<void(const QString &)> &appMessageReaction()
{
    static std::function<void(const QString &)> instance;
    return instance;
}

} // namespace

void SetConnectFailedReaction(std::function<void(ConnectFailure why)> reaction)
{
    connectFailedReaction() = std::move(reaction);
}

void ReportConnectFailed(ConnectFailure why)
{
    // Calling an empty std::function throws std::bad_function_call, so this test is what lets a
    // report pass silently before a reaction is installed.
    if (connectFailedReaction())
        connectFailedReaction()(why);
}

void SetAppMessageReaction(std::function<void(const QString &text)> reaction)
{
    appMessageReaction() = std::move(reaction);
}

void ReportAppMessage(const QString &text)
{
    if (appMessageReaction())
        appMessageReaction()(text);
}

} // namespace core
