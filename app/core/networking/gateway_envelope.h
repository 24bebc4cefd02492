#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrin::net {

// What the sync gateway's operation stands for: a read goes to its pull route, a write to its push route.
enum class GatewayMethod { get, post };

// The body the gateway takes: {"method", "query", "data"}. The method is in lower case, the query
// is the backend path the operation stands for, and "data" is present only when a write sends it
// (an empty object is still sent). Built outside coroutines: g++ 12 mishandles brace-list
// temporaries inside them.
[[nodiscard]] QJsonObject gatewayEnvelope(GatewayMethod method, const QString& query,
                                          const std::optional<QJsonObject>& data = std::nullopt);

} // namespace tavrin::net
