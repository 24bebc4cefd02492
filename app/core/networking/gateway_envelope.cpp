/*
 * Packs one gateway operation into a JSON object; a method other than get is written as post, and
 * the query goes in unchanged.
 */
#include "core/networking/gateway_envelope.h"

namespace tavrin::net {

QJsonObject gatewayEnvelope(GatewayMethod method, const QString& query, const std::optional<QJsonObject>& data)
{
    QJsonObject o;
    o.insert(QStringLiteral("method"), method == GatewayMethod::get ? QStringLiteral("get") : QStringLiteral("post"));
    o.insert(QStringLiteral("query"), query);
    if (data)
        o.insert(QStringLiteral("data"), *data);
    return o;
}

} // namespace tavrin::net
