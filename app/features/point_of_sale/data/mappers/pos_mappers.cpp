/*
 * Copies database rows field by field into the selling side's entities. Item, category and
 * customer ids are cast to int, while a session's id is taken as it is. Only the session mapping
 * can report a failure, because it parses stored JSON.
 */
#include "features/point_of_sale/data/mappers/pos_mappers.h"

namespace tavrin::pos {

PosItemEntity ItemToEntity::toEntity(const db::Item& row)
{
    PosItemEntity e;
    e.id = static_cast<int>(row.id);
    e.name = row.name;
    // A row without a price becomes an item at 0, the same fallback POSLocaleDataSource::toEntity
    // uses, so browsing and searching agree on it.
    e.price = row.price.value_or(0);
    e.description = row.description;
    e.sku = row.sku;
    e.barcode = row.barcode;
    e.image = row.image;
    e.taxPercent = row.taxPercent;
    e.costPrice = row.costPrice;
    e.isActive = row.isActive;
    e.stock = static_cast<int>(row.quantity);
    return e;
}

PosCategoryEntity CategoryToEntity::toEntity(const db::Category& row)
{
    PosCategoryEntity e;
    e.id = static_cast<int>(row.id);
    e.name = row.name;
    e.image = row.image;
    if (row.parentId)
        e.parentId = static_cast<int>(*row.parentId);
    e.isActive = row.isActive;
    return e;
}

PosCustomerEntity CustomerToPosEntity::toEntity(const db::Customer& row)
{
    PosCustomerEntity e;
    e.id = static_cast<int>(row.id);
    e.fullName = row.fullName;
    e.phoneNumber = row.phoneNumber;
    e.email = row.email;
    return e;
}

Result<PosSessionEntity> PosSessionToEntity::toEntity(const db::PosSession& row)
{
    PosSessionEntity e;
    e.id = row.id;
    // Absent and empty text both keep the default configuration and succeed; text that fails to
    // parse fails the whole session.
    if (row.posConfiguration && !row.posConfiguration->isEmpty()) {
        auto config = PosConfigurationEntity::fromJsonString(*row.posConfiguration);
        if (!config)
            return fail(config.error());
        e.configuration = *config;
    }
    return e;
}

} // namespace tavrin::pos
