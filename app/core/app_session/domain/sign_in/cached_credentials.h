#pragma once

#include "core/constant/enums/identifier_type.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace tavrin::authenticate {

[[nodiscard]] QString identifierTypeName(IdentifierType t);
// Exact names only ("email", "phone").
[[nodiscard]] std::optional<IdentifierType> identifierTypeFromName(const QString& name);

// What the device keeps for re-login; lives only in the secure store. The password never
// appears in the text form.
struct CachedCredentials {
    QString identifier;
    IdentifierType type = IdentifierType::email;
    QString password;

    static std::optional<CachedCredentials> fromJson(const QJsonValue& v, QString* error = nullptr);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const CachedCredentials&) const = default;
};

} // namespace tavrin::authenticate
