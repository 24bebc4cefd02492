#pragma once

#include "core/app_session/data/session_rows.h"
#include "core/app_session/domain/sign_in_entities.h"

namespace tavrin::session {

// The location as it is stored for a bound device: `email` replaces the entity's when given;
// `locationUserId` is taken as given.
[[nodiscard]] LocationEntity withBinding(LocationEntity location, const std::optional<QString>& email,
                                         std::optional<qint64> locationUserId);
// Conversions between the tenant row and the entity. Reading a tenant row never fails: each
// JSON column that does not decode falls back to its default.
[[nodiscard]] TenantEntity tenantRowToEntity(const TenantRow& row);
[[nodiscard]] TenantRow tenantEntityToRow(const TenantEntity& tenant);

// The tenant row's "locationJson" form of a location (no account fields).
[[nodiscard]] QJsonObject locationToRowJson(const LocationEntity& location);
[[nodiscard]] std::optional<LocationEntity> locationFromRowJson(const QString& text);

} // namespace tavrin::session
