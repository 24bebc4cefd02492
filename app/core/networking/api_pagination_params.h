#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrin::net {

// The shared parameter of list use cases whose query string the screen builds.
struct ApiPaginationParams {
    QString query; // a ready query string
    std::optional<QString> url = std::nullopt; // a next-page address of an earlier answer, used instead of the route

    [[nodiscard]] QJsonObject toJson() const { return {{QStringLiteral("query"), query}}; }
    // Appends the query to a route with "?" (or "&" when the route has one). The text is
    // parsed into pairs and each key and value is encoded again, so a value cannot smuggle
    // further parameters or break the URL.
    [[nodiscard]] QString appendTo(const QString& route) const;

    bool operator==(const ApiPaginationParams&) const = default;
};

} // namespace tavrin::net
