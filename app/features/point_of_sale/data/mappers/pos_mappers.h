#pragma once

#include "core/components/database/src/tables/all_tables.h"
#include "features/point_of_sale/domain/entities/pos_entities.h"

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

} // namespace tavrin::pos
