#pragma once

#include "core/components/database/src/daos/catalog_dao.h"
#include "features/point_of_sale/domain/repositories/pos_catalog_repository.h"

namespace tavrin::pos {

// The catalogue as the selling side reads it: the local database only, mapped to entities.
class POSLocaleDataSource {
public:
    explicit POSLocaleDataSource(db::CatalogDao& dao) : m_dao(dao) {}

    db::WatchHandle watchRootCategories(QObject* context, ListSink<PosCategoryEntity> sink);
    db::WatchHandle watchSubcategories(int parentId, QObject* context, ListSink<PosCategoryEntity> sink);
    db::WatchHandle watchItemsByCategory(std::optional<int> categoryId, QObject* context, ListSink<PosItemEntity> sink);
    db::WatchHandle searchItems(const QString& query, QObject* context, ListSink<PosItemEntity> sink);
    db::WatchHandle searchItemsInCategory(const QString& query, int categoryId, QObject* context,
                                          ListSink<PosItemEntity> sink);
    QCoro::Task<db::DbResult<std::optional<PosItemEntity>>> findByBarcode(QString barcode);

private:
    db::CatalogDao& m_dao;
};

} // namespace tavrin::pos
