#include "core_module/data/DataReports.h"

namespace core {

namespace {

std::function<void()> &connectFailedReaction()
{
    static std::function<void()> instance;
    return instance;
}

std::function<void(const QString &)> &appMessageReaction()
{
    static std::function<void(const QString &)> instance;
    return instance;
}

} // namespace

void SetConnectFailedReaction(std::function<void()> reaction)
{
    connectFailedReaction() = std::move(reaction);
}

void ReportConnectFailed()
{
    if (connectFailedReaction())
        connectFailedReaction()();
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
