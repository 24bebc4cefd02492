#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "features/point_of_sale/domain/entities/pos_entities.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace tavrin::pos {

// A stream of complete mapped lists: the sink hears the whole list again after every change of
// the underlying tables, until the handle is dropped.
template <class T>
using ListSink = std::function<void(const db::DbResult<std::vector<T>>&)>;
// The same for catalogue items: the list arrives built and shared (it may be the whole catalogue).
using ItemListSink = std::function<void(const db::DbResult<PosItemList>&)>;

class PosCatalogRepository {
public:
    virtual ~PosCatalogRepository() = default;
    virtual db::WatchHandle watchRootCategories(QObject* context, ListSink<PosCategoryEntity> sink) = 0;
    virtual db::WatchHandle watchSubcategories(int parentId, QObject* context, ListSink<PosCategoryEntity> sink) = 0;
    // No category: the whole catalogue.
    virtual db::WatchHandle watchItemsByCategory(std::optional<int> categoryId, QObject* context,
                                                 ItemListSink sink) = 0;
    virtual db::WatchHandle searchItems(const QString& query, QObject* context, ItemListSink sink) = 0;
    virtual db::WatchHandle searchItemsInCategory(const QString& query, int categoryId, QObject* context,
                                                  ItemListSink sink) = 0;
    // No match is not an error.
    virtual QCoro::Task<db::DbResult<std::optional<PosItemEntity>>> findByBarcode(QString barcode) = 0;
};

} // namespace tavrin::pos
