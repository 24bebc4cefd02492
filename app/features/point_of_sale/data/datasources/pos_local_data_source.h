#pragma once

#include "core/components/database/src/daos/catalog_dao.h"
#include "features/point_of_sale/domain/repositories/pos_catalog_repository.h"

namespace tavrin::pos {

// The catalogue as the selling side reads it: the local database only, mapped to entities.
// Item lists are mapped on the database worker and arrive as one shared list, so a whole
// catalogue costs the subscriber's thread no more than a pointer.
class POSLocaleDataSource {
public:
    explicit POSLocaleDataSource(db::AppDatabase& database) : m_db(database), m_dao(database.catalogDao()) {}

    WatchHandle watchRootCategories(QObject* context, ListSink<PosCategoryEntity> sink);
    WatchHandle watchSubcategories(int parentId, QObject* context, ListSink<PosCategoryEntity> sink);
    WatchHandle watchItemsByCategory(std::optional<int> categoryId, QObject* context, ItemListSink sink);
    WatchHandle searchItems(const QString& query, QObject* context, ItemListSink sink);
    WatchHandle searchItemsInCategory(const QString& query, int categoryId, QObject* context, ItemListSink sink);
    QCoro::Task<Result<std::optional<PosItemEntity>>> findByBarcode(QString barcode);

    // On the worker: the active items of a category (none: the whole catalogue), mapped as they
    // are read (a category's from the whole catalogue this connection last read, while that
    // holds). One row as that query selects it.
    static PosItemList itemsByCategory(db::Executor& ex, std::optional<int> categoryId);
    static PosItemEntity toEntity(const db::ResultRow& row);

private:
    WatchHandle watchItems(QStringList tables, std::function<PosItemList(db::Executor&)> query,
                               QObject* context, ItemListSink sink);

    db::AppDatabase& m_db;
    db::CatalogDao& m_dao;
};

} // namespace tavrin::pos
