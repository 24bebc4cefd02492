#pragma once

#include "core/app_session/data/session_rows.h"
#include "features/authenticate/domain/entities/user_entity.h"

namespace tavrin::session {

// Conversions between the session rows and the entities. Reading a tenant row never fails:
// each JSON column that does not decode falls back to its default.
[[nodiscard]] UserInfo userRowToEntity(const UserRow& row);
[[nodiscard]] UserRow userEntityToRow(const UserInfo& user);
[[nodiscard]] LocationEntity locationRowToEntity(const LocationRow& row);
// `email` replaces the entity's when given; `locationUserId` is taken as given.
[[nodiscard]] LocationRow locationEntityToRow(const LocationEntity& location, const std::optional<QString>& email,
                                              std::optional<qint64> locationUserId);
[[nodiscard]] TenantEntity tenantRowToEntity(const TenantRow& row);
[[nodiscard]] TenantRow tenantEntityToRow(const TenantEntity& tenant);

// The tenant row's "locationJson" form of a location (no account fields).
[[nodiscard]] QJsonObject locationToRowJson(const LocationEntity& location);
[[nodiscard]] std::optional<LocationEntity> locationFromRowJson(const QString& text);

} // namespace tavrin::session
