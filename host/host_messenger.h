#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <expected>
#include <functional>

namespace tavrin::host {

using MethodResult = std::expected<QVariant, QString>;
// (method, arguments) -> answer. Answers are values: the caller owns what it receives.
using MethodCallHandler = std::function<MethodResult(const QString& method, const QVariant& arguments)>;

// The host's method channels by name. A handler stays installed for the life of the messenger.
class HostMessenger {
public:
    void setMethodCallHandler(const QString& channel, MethodCallHandler handler);
    // Unknown channel: HostBridge::kMissingHandler.
    [[nodiscard]] MethodResult invoke(const QString& channel, const QString& method,
                                      const QVariant& arguments = {}) const;
    [[nodiscard]] bool hasHandler(const QString& channel) const { return m_handlers.contains(channel); }

private:
    QHash<QString, MethodCallHandler> m_handlers;
};

} // namespace tavrin::host
