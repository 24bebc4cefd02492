/*
 * Hands catalogue watches, searches and the barcode lookup to one shared repository. It holds no
 * catalogue state: the watch handle goes straight to the caller, and sinks are moved on, not kept.
 */
#pragma once

#include "features/point_of_sale/domain/repositories/pos_catalog_repository.h"

#include <memory>

namespace tavrin::pos {

// The selling side's catalogue reads, each passed on to the repository unchanged.
class WatchCatalogUseCase {
public:
    // The repository must not be null, since the methods dereference it without a test.
    explicit WatchCatalogUseCase(std::shared_ptr<PosCatalogRepository> repository) : m_repo(std::move(repository)) {}

    WatchHandle watchRootCategories(QObject* context, ListSink<PosCategoryEntity> sink)
    {
        return m_repo->watchRootCategories(context, std::move(sink));
    }
    WatchHandle watchSubcategories(int parentId, QObject* context, ListSink<PosCategoryEntity> sink)
    {
        return m_repo->watchSubcategories(parentId, context, std::move(sink));
    }
    // An absent categoryId is passed on as absent, not replaced by a default, so the repository
    // decides which items that means.
    WatchHandle watchItemsByCategory(std::optional<int> categoryId, QObject* context, ItemListSink sink)
    {
        return m_repo->watchItemsByCategory(categoryId, context, std::move(sink));
    }
    WatchHandle searchItems(const QString& query, QObject* context, ItemListSink sink)
    {
        return m_repo->searchItems(query, context, std::move(sink));
    }
    WatchHandle searchItemsInCategory(const QString& query, int categoryId, QObject* context,
                                          ItemListSink sink)
    {
        return m_repo->searchItemsInCategory(query, categoryId, context, std::move(sink));
    }
    // Not a coroutine itself: it returns the repository's task, and the barcode is moved into that
    // call, so nothing here has to outlive it.
    QCoro::Task<Result<std::optional<PosItemEntity>>> findByBarcode(QString barcode)
    {
        return m_repo->findByBarcode(std::move(barcode));
    }

private:
    std::shared_ptr<PosCatalogRepository> m_repo;
};

} // namespace tavrin::pos
