#pragma once

#include "core/failures/failure.h"
#include "features/point_of_sale/domain/entities/pos_entities.h"
#include "features/point_of_sale/domain/repositories/watch_handle.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace tavrin::pos {

// A stream of complete mapped lists: the sink hears the whole list again after every change of
// the underlying tables, until the handle is dropped. A failed read arrives as a local failure.
template <class T>
using ListSink = std::function<void(const Result<std::vector<T>>&)>;
// The same for catalogue items: the list arrives built and shared (it may be the whole catalogue).
using ItemListSink = std::function<void(const Result<PosItemList>&)>;

class PosCatalogRepository {
public:
    virtual ~PosCatalogRepository() = default;
    virtual WatchHandle watchRootCategories(QObject* context, ListSink<PosCategoryEntity> sink) = 0;
    virtual WatchHandle watchSubcategories(int parentId, QObject* context, ListSink<PosCategoryEntity> sink) = 0;
    // No category: the whole catalogue.
    virtual WatchHandle watchItemsByCategory(std::optional<int> categoryId, QObject* context,
                                                 ItemListSink sink) = 0;
    virtual WatchHandle searchItems(const QString& query, QObject* context, ItemListSink sink) = 0;
    virtual WatchHandle searchItemsInCategory(const QString& query, int categoryId, QObject* context,
                                                  ItemListSink sink) = 0;
    // No match is not an error.
    virtual QCoro::Task<Result<std::optional<PosItemEntity>>> findByBarcode(QString barcode) = 0;
};

} // namespace tavrin::pos
