/*
 * Passes catalogue watches, searches and barcode lookups straight to the local data source, adding
 * no caching, filtering or error handling of its own.
 */
#pragma once

#include "features/point_of_sale/data/datasources/pos_local_data_source.h"

#include <memory>

namespace tavrin::pos {

// Results, failures and the life of a watch are therefore decided by the source; a change of query
// behaviour belongs there.
class PosCatalogRepositoryImpl final : public PosCatalogRepository {
public:
    // The source must not be null, as the methods use it without a check. Ownership is shared, so
    // it lives at least as long as this repository.
    explicit PosCatalogRepositoryImpl(std::shared_ptr<POSLocaleDataSource> source) : m_source(std::move(source)) {}

    WatchHandle watchRootCategories(QObject* context, ListSink<PosCategoryEntity> sink) override
    {
        return m_source->watchRootCategories(context, std::move(sink));
    }
    WatchHandle watchSubcategories(int parentId, QObject* context, ListSink<PosCategoryEntity> sink) override
    {
        return m_source->watchSubcategories(parentId, context, std::move(sink));
    }
    WatchHandle watchItemsByCategory(std::optional<int> categoryId, QObject* context, ItemListSink sink) override
    {
        return m_source->watchItemsByCategory(categoryId, context, std::move(sink));
    }
    WatchHandle searchItems(const QString& query, QObject* context, ItemListSink sink) override
    {
        return m_source->searchItems(query, context, std::move(sink));
    }
    WatchHandle searchItemsInCategory(const QString& query, int categoryId, QObject* context,
                                          ItemListSink sink) override
    {
        return m_source->searchItemsInCategory(query, categoryId, context, std::move(sink));
    }
    // Not a coroutine itself: it returns the source's task, and the barcode is moved into that
    // call rather than kept here.
    QCoro::Task<Result<std::optional<PosItemEntity>>> findByBarcode(QString barcode) override
    {
        return m_source->findByBarcode(std::move(barcode));
    }

private:
    std::shared_ptr<POSLocaleDataSource> m_source;
};

} // namespace tavrin::pos
