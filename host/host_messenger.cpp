/*
 * Keeps one handler per channel name and forwards each call to it, returning the handler's answer
 * unchanged.
 */
#include "host_messenger.h"

#include "core/platform/host_bridge.h"

namespace tavrin::host {

void HostMessenger::setMethodCallHandler(const QString& channel, MethodCallHandler handler)
{
    // A second handler for the same channel replaces the first.
    m_handlers.insert(channel, std::move(handler));
}

MethodResult HostMessenger::invoke(const QString& channel, const QString& method, const QVariant& arguments) const
{
    const auto it = m_handlers.constFind(channel);
    if (it == m_handlers.constEnd())
        return std::unexpected(QString::fromLatin1(HostBridge::kMissingHandler));
    return (*it)(method, arguments);
}

} // namespace tavrin::host
