#include "core/networking/network_log.h"

#include "core/logging/dev_log.h"

Q_LOGGING_CATEGORY(lcNetwork, "tavrin.network")
Q_LOGGING_CATEGORY(lcRealtime, "tavrin.realtime")

namespace tavrin::net {

void networkDev(const std::function<QString()>& line)
{
    static const DevChannelLog channel = DevLog::channel(QStringLiteral("network"));
    channel(line);
}

void realtimeDev(const std::function<QString()>& line)
{
    static const DevChannelLog channel = DevLog::channel(QStringLiteral("realtime"));
    channel(line);
}

} // namespace tavrin::net
