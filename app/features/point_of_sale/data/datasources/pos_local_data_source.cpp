#include "features/point_of_sale/data/datasources/pos_local_data_source.h"

#include "features/point_of_sale/data/mappers/pos_mappers.h"

namespace tavrin::pos {

namespace {

template <class Mapper, class Row, class Entity>
std::function<void(const db::DbResult<std::vector<Row>>&)> mapped(ListSink<Entity> sink)
{
    return [sink = std::move(sink)](const db::DbResult<std::vector<Row>>& rows) {
        if (!rows) {
            sink(std::unexpected(rows.error()));
            return;
        }
        std::vector<Entity> out;
        out.reserve(rows->size());
        for (const Row& r : *rows)
            out.push_back(Mapper::toEntity(r));
        sink(out);
    };
}

auto categories(ListSink<PosCategoryEntity> sink)
{
    return mapped<CategoryToEntity, db::Category, PosCategoryEntity>(std::move(sink));
}
auto items(ListSink<PosItemEntity> sink) { return mapped<ItemToEntity, db::Item, PosItemEntity>(std::move(sink)); }

} // namespace

db::WatchHandle POSLocaleDataSource::watchRootCategories(QObject* context, ListSink<PosCategoryEntity> sink)
{
    return m_dao.watchRootCategories(context, categories(std::move(sink)));
}

db::WatchHandle POSLocaleDataSource::watchSubcategories(int parentId, QObject* context, ListSink<PosCategoryEntity> sink)
{
    return m_dao.watchSubCategories(parentId, context, categories(std::move(sink)));
}

db::WatchHandle POSLocaleDataSource::watchItemsByCategory(std::optional<int> categoryId, QObject* context,
                                                          ListSink<PosItemEntity> sink)
{
    std::optional<qint64> id;
    if (categoryId)
        id = *categoryId;
    return m_dao.watchItemsByCategory(id, context, items(std::move(sink)));
}

db::WatchHandle POSLocaleDataSource::searchItems(const QString& query, QObject* context, ListSink<PosItemEntity> sink)
{
    return m_dao.searchItems(query, context, items(std::move(sink)));
}

db::WatchHandle POSLocaleDataSource::searchItemsInCategory(const QString& query, int categoryId, QObject* context,
                                                           ListSink<PosItemEntity> sink)
{
    return m_dao.searchItemsInCategory(query, categoryId, context, items(std::move(sink)));
}

QCoro::Task<db::DbResult<std::optional<PosItemEntity>>> POSLocaleDataSource::findByBarcode(QString barcode)
{
    auto task = m_dao.findItemByBarcode(std::move(barcode));
    db::DbResult<std::optional<db::Item>> row = co_await std::move(task);
    if (!row)
        co_return std::unexpected(row.error());
    std::optional<PosItemEntity> item;
    if (*row)
        item = ItemToEntity::toEntity(**row);
    co_return item;
}

} // namespace tavrin::pos
