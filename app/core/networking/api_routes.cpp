#include "core/networking/api_routes.h"

#include "core/networking/network_log.h"

namespace tavrin::net {

namespace {
QHash<QString, QString>& table()
{
    static QHash<QString, QString> routes;
    return routes;
}
} // namespace

void ApiRoutes::install(const QHash<QString, QString>& values) { table() = values; }

QString ApiRoutes::value(const QString& key)
{
    const auto it = table().constFind(key);
    if (it == table().constEnd()) {
        qCWarning(lcNetwork) << "ApiRoutes: no route configured for" << key;
        return {};
    }
    return *it;
}

QStringList ApiRoutes::keys()
{
    QStringList k;
#define TAVRIN_API_ROUTE_NAME(name) k << QStringLiteral(#name);
    TAVRIN_API_ROUTE_KEYS(TAVRIN_API_ROUTE_NAME)
#undef TAVRIN_API_ROUTE_NAME
    return k;
}

} // namespace tavrin::net
