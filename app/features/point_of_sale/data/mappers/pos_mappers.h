#pragma once

#include "core/components/database/src/tables/all_tables.h"
#include "features/point_of_sale/domain/entities/pos_entities.h"
#include "features/point_of_sale/domain/entities/pos_session_entities.h"

namespace tavrin::pos {

// Catalogue and customer rows as the till's entities.
struct ItemToEntity {
    [[nodiscard]] static PosItemEntity toEntity(const db::Item& row);
};
struct CategoryToEntity {
    [[nodiscard]] static PosCategoryEntity toEntity(const db::Category& row);
};
struct CustomerToPosEntity {
    [[nodiscard]] static PosCustomerEntity toEntity(const db::Customer& row);
};
// A configuration that does not parse fails the mapping.
struct PosSessionToEntity {
    [[nodiscard]] static Result<PosSessionEntity> toEntity(const db::PosSession& row);
};

} // namespace tavrin::pos
