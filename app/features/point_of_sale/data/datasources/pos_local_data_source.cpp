#include "features/point_of_sale/data/datasources/pos_local_data_source.h"

#include "features/point_of_sale/data/datasources/local_watch.h"
#include "features/point_of_sale/data/mappers/pos_mappers.h"

#include <algorithm>
#include <numeric>

namespace tavrin::pos {

namespace {

template <class Mapper, class Row, class Entity>
std::function<void(const db::DbResult<std::vector<Row>>&)> mapped(ListSink<Entity> sink)
{
    return [sink = std::move(sink)](const db::DbResult<std::vector<Row>>& rows) {
        if (!rows) {
            sink(fail(localFailure(rows.error())));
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
std::vector<PosItemEntity> toEntities(const std::vector<db::Item>& rows)
{
    std::vector<PosItemEntity> out;
    out.reserve(rows.size());
    for (const db::Item& r : rows)
        out.push_back(ItemToEntity::toEntity(r));
    return out;
}

// What a live item query hands over. It compares every field of every item, on the worker, so
// an unchanged list is not delivered again while any change an item carries (price, name,
// stock) is.
struct SharedItems {
    PosItemList list;
    bool operator==(const SharedItems& o) const
    {
        return list.isSameListAs(o.list) || std::ranges::equal(list.vector(), o.list.vector(), sameItemFields);
    }
};

} // namespace

WatchHandle POSLocaleDataSource::watchItems(QStringList tables,
                                                std::function<PosItemList(db::Executor&)> query,
                                                QObject* context, ItemListSink sink)
{
    return fromDatabase(m_db.watch<SharedItems>(
        std::move(tables), [query = std::move(query)](db::Executor& ex) { return SharedItems{query(ex)}; }, context,
        [sink = std::move(sink)](const db::DbResult<SharedItems>& result) {
            if (!result)
                sink(fail(localFailure(result.error())));
            else
                sink(result->list);
        }));
}

WatchHandle POSLocaleDataSource::watchRootCategories(QObject* context, ListSink<PosCategoryEntity> sink)
{
    return fromDatabase(m_dao.watchRootCategories(context, categories(std::move(sink))));
}

WatchHandle POSLocaleDataSource::watchSubcategories(int parentId, QObject* context, ListSink<PosCategoryEntity> sink)
{
    return fromDatabase(m_dao.watchSubCategories(parentId, context, categories(std::move(sink))));
}

WatchHandle POSLocaleDataSource::watchItemsByCategory(std::optional<int> categoryId, QObject* context,
                                                          ItemListSink sink)
{
    QStringList tables{QStringLiteral("items")};
    if (categoryId)
        tables << QStringLiteral("category_items");
    return watchItems(
        std::move(tables), [categoryId](db::Executor& ex) { return itemsByCategory(ex, categoryId); }, context,
        std::move(sink));
}

namespace {

// The whole catalogue as this connection last read it for browsing. A category's items are
// taken from it instead of being read again: they lie all over the items table, and seeking and
// decoding 2,000 rows was most of a category chip's time. It holds while no commit of this
// connection wrote the items table and no other connection committed to the file; reads inside
// an open transaction neither take nor keep it.
struct BrowsedCatalogue {
    PosItemList all;
    // The ids ascending, apart from the entities: a lookup touches a few cache lines instead of
    // a dozen entities. `places` gives each one's place in `all` when that is not in id order.
    std::vector<qint64> ids;
    std::vector<size_t> places;
    quint64 itemCommits = 0;
    qint64 dataVersion = -1;
    bool held = false;

    static const QString& items()
    {
        static const QString name = QStringLiteral("items");
        return name;
    }
    bool holds(db::Executor& ex) const
    {
        return held && ex.transactionDepth() == 0 && ex.commitsTo(items()) == itemCommits && ex.dataVersion() == dataVersion;
    }
    void keep(db::Executor& ex, PosItemList list, quint64 commits, qint64 version)
    {
        held = false;
        const auto& v = list.vector();
        ids.clear();
        places.clear();
        ids.reserve(v.size());
        for (const PosItemEntity& e : v)
            ids.push_back(e.id);
        if (!std::ranges::is_sorted(ids)) {
            places.resize(v.size());
            std::iota(places.begin(), places.end(), size_t(0));
            std::ranges::sort(places, {}, [&](size_t i) { return ids[i]; });
            for (size_t i = 0; i < v.size(); ++i)
                ids[i] = v[places[i]].id;
        }
        all = std::move(list);
        itemCommits = commits;
        dataVersion = version;
        held = ex.transactionDepth() == 0;
    }
    // The item `id`, looked for from `from` on (ids asked for ascending move it along).
    const PosItemEntity* find(qint64 id, size_t& from) const
    {
        const auto it = std::lower_bound(ids.begin() + qsizetype(std::min(from, ids.size())), ids.end(), id);
        from = size_t(it - ids.begin());
        if (it == ids.end() || *it != id)
            return nullptr;
        return &all.vector()[places.empty() ? from : places[from]];
    }
};

} // namespace

PosItemList POSLocaleDataSource::itemsByCategory(db::Executor& ex, std::optional<int> categoryId)
{
    // The same rows as the catalogue's own query, but only the columns an entity holds: the
    // whole catalogue comes back after every cleared search, and the other 17 columns (three
    // of them date-times) cost more to read than these.
    static const QString columns = QStringLiteral(
        "SELECT items.id AS id, items.name AS name, items.price AS price, items.description AS description, "
        "items.sku AS sku, items.barcode AS barcode, items.image AS image, items.tax_percent AS tax_percent, "
        "items.cost_price AS cost_price, items.is_active AS is_active, items.quantity AS quantity FROM items ");
    auto& browsed = ex.kept<BrowsedCatalogue>();
    std::vector<PosItemEntity> out;
    const auto each = [&out](const db::ResultRow& row) { out.push_back(toEntity(row)); };
    if (!categoryId) {
        const quint64 commits = ex.commitsTo(BrowsedCatalogue::items());
        const qint64 version = ex.dataVersion();
        browsed.held = false; // a read that throws leaves nothing kept
        ex.forEachRow(columns + QStringLiteral("WHERE is_active = 1 AND deleted_at IS NULL"), {}, each);
        PosItemList all(std::move(out));
        browsed.keep(ex, all, commits, version);
        return all;
    }
    if (browsed.holds(ex)) {
        // The category's links, in the order the join below gives its rows; an item not in
        // the catalogue read (inactive, deleted, or no row) is not listed, as the join leaves it.
        ex.forEachRow(QStringLiteral("SELECT item_id FROM category_items WHERE category_id = ? ORDER BY item_id"),
                      {qint64(*categoryId)}, [&, from = size_t(0)](const db::ResultRow& row) mutable {
                          if (const PosItemEntity* item = browsed.find(db::readInteger(row.at(0)), from))
                              out.push_back(*item);
                      });
        return out;
    }
    if (ex.transactionDepth() == 0)
        browsed = BrowsedCatalogue{}; // no longer what is stored: not kept in memory either
    ex.forEachRow(columns
                      + QStringLiteral("INNER JOIN category_items ON category_items.item_id = items.id "
                                       "WHERE items.is_active = 1 AND items.deleted_at IS NULL "
                                       "AND category_items.category_id = ? ORDER BY category_items.item_id"),
                  {qint64(*categoryId)}, each);
    return out;
}

PosItemEntity POSLocaleDataSource::toEntity(const db::ResultRow& row)
{
    // By position, in the order the query names the columns: a whole category is 2,000 rows,
    // and a name lookup per column cost more than reading the value.
    enum Column : size_t { Id, Name, Price, Description, Sku, Barcode, Image, Tax, Cost, Active, Quantity };
    static const QString names[] = {QStringLiteral("id"), QStringLiteral("name"), {}, {}, {}, {}, {}, {}, {},
                                    QStringLiteral("is_active"), QStringLiteral("quantity")};
    const auto required = [&](Column c) -> const db::SqlValue& {
        const db::SqlValue& v = row.at(c);
        if (std::holds_alternative<std::monostate>(v))
            throw db::DbException(db::DbError::Kind::NullValue, QStringLiteral("NULL in the required column %1").arg(names[c]));
        return v;
    };
    const auto text = [&](Column c) -> std::optional<QString> {
        const db::SqlValue& v = row.at(c);
        return std::holds_alternative<std::monostate>(v) ? std::nullopt : std::optional<QString>(db::readText(v));
    };
    const auto real = [&](Column c) -> std::optional<double> {
        const db::SqlValue& v = row.at(c);
        return std::holds_alternative<std::monostate>(v) ? std::nullopt : std::optional<double>(db::readReal(v));
    };
    PosItemEntity e;
    e.id = static_cast<int>(db::readInteger(required(Id)));
    e.name = db::readText(required(Name));
    e.price = real(Price).value_or(0);
    e.description = text(Description);
    e.sku = text(Sku);
    e.barcode = text(Barcode);
    e.image = text(Image);
    e.taxPercent = real(Tax);
    e.costPrice = real(Cost);
    e.isActive = db::readBoolean(required(Active)).value_or(true); // the column's default for a value that is no boolean
    e.stock = static_cast<int>(db::readInteger(required(Quantity)));
    return e;
}

WatchHandle POSLocaleDataSource::searchItems(const QString& query, QObject* context, ItemListSink sink)
{
    return watchItems(
        {QStringLiteral("items")}, [query](db::Executor& ex) { return PosItemList(toEntities(db::CatalogDao::searchItems(ex, query))); },
        context, std::move(sink));
}

WatchHandle POSLocaleDataSource::searchItemsInCategory(const QString& query, int categoryId, QObject* context,
                                                           ItemListSink sink)
{
    return watchItems({QStringLiteral("items"), QStringLiteral("category_items")},
                      [query, categoryId](db::Executor& ex) {
                          return PosItemList(toEntities(db::CatalogDao::searchItemsInCategory(ex, query, categoryId)));
                      },
                      context, std::move(sink));
}

QCoro::Task<Result<std::optional<PosItemEntity>>> POSLocaleDataSource::findByBarcode(QString barcode)
{
    auto task = m_dao.findItemByBarcode(std::move(barcode));
    db::DbResult<std::optional<db::Item>> row = co_await std::move(task);
    if (!row)
        co_return fail(localFailure(row.error()));
    std::optional<PosItemEntity> item;
    if (*row)
        item = ItemToEntity::toEntity(**row);
    co_return item;
}

} // namespace tavrin::pos
