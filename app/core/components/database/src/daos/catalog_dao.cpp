#include "core/components/database/src/daos/catalog_dao.h"

#include "core/components/database/src/daos/item_search_index.h"

namespace tavrin::db {

namespace {
// LIKE already folds A to Z, which is all SQLite's lower() would fold, so the pattern (lowered
// in full by the application) is matched against the columns as stored: the same rows without
// three string copies per scanned item.
// tavrin_contains (the connection's own function) is a fast literal test that every LIKE match
// also passes; it lets a scan skip the three LIKE terms for most rows.
const QString kLikeTerms = QStringLiteral("tavrin_contains(?3, items.name, items.sku, items.barcode) AND "
                                          "(items.name LIKE ?1 ESCAPE '\\' OR items.sku LIKE ?1 ESCAPE '\\' "
                                          "OR items.barcode LIKE ?1 ESCAPE '\\')");
} // namespace

QString CatalogDao::searchPattern(const QString& text)
{
    QString escaped;
    const QString lower = text.toLower();
    escaped.reserve(lower.size() + 2);
    for (QChar c : lower) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

void CatalogDao::upsertCategories(Executor& ex, const std::vector<CategoriesCompanion>& categories)
{
    ex.transaction([&] {
        for (const auto& c : categories)
            ex.upsert(CategoriesTable::info(), c);
    });
}

void CatalogDao::upsertItemsWithCategories(Executor& ex, const std::vector<ItemWithCategories>& items)
{
    ex.transaction([&] {
        for (const auto& entry : items) {
            if (!entry.item.id.present || !entry.item.id.value)
                throw DbException(DbError::Kind::InvalidData, QStringLiteral("An item to upsert needs its id"));
            ex.upsert(ItemsTable::info(), entry.item);
            const qint64 id = *entry.item.id.value;
            ex.execute(QStringLiteral("DELETE FROM category_items WHERE item_id = ?"), {id});
            for (qint64 categoryId : entry.categoryIds)
                ex.execute(QStringLiteral("INSERT INTO category_items (category_id, item_id) VALUES (?, ?) "
                                          "ON CONFLICT (category_id, item_id) DO NOTHING"),
                           {categoryId, id});
        }
    });
}

void CatalogDao::clearCatalog(Executor& ex)
{
    ex.transaction([&] {
        ex.execute(QStringLiteral("DELETE FROM category_items"));
        ex.execute(QStringLiteral("DELETE FROM items"));
        ex.execute(QStringLiteral("DELETE FROM categories"));
    });
}

int CatalogDao::applyRemoteStockUpdate(Executor& ex, qint64 itemId, qint64 quantity)
{
    return ex.execute(QStringLiteral("UPDATE items SET quantity = ?, updated_at = ? WHERE id = ?"),
                      {quantity, toSql(ex.now()), itemId});
}

// Deleted items are never sold: browsing, search and the barcode lookup skip rows with
// deleted_at set.
std::optional<Item> CatalogDao::findItemByBarcode(Executor& ex, const QString& code)
{
    auto rows = ex.selectRows(QStringLiteral("SELECT * FROM items WHERE barcode = ? AND deleted_at IS NULL LIMIT 1"), {code}, &ItemsTable::map);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::vector<Category> CatalogDao::rootCategories(Executor& ex)
{
    return ex.selectRows(QStringLiteral("SELECT * FROM categories WHERE parent_id IS NULL AND is_active = 1 ORDER BY name ASC"),
                         {}, &CategoriesTable::map);
}

std::vector<Category> CatalogDao::subCategories(Executor& ex, qint64 parentId)
{
    return ex.selectRows(QStringLiteral("SELECT * FROM categories WHERE parent_id = ? AND is_active = 1 ORDER BY name ASC"),
                         {parentId}, &CategoriesTable::map);
}

std::vector<Item> CatalogDao::itemsByCategory(Executor& ex, std::optional<qint64> categoryId)
{
    if (!categoryId)
        return ex.selectRows(QStringLiteral("SELECT * FROM items WHERE is_active = 1 AND deleted_at IS NULL"), {}, &ItemsTable::map);
    return ex.selectRows(QStringLiteral("SELECT items.* FROM items INNER JOIN category_items ON category_items.item_id = items.id "
                                        "WHERE items.is_active = 1 AND items.deleted_at IS NULL AND category_items.category_id = ?"),
                         {*categoryId}, &ItemsTable::map);
}

std::vector<Item> CatalogDao::searchItems(Executor& ex, const QString& text)
{
    const QString needle = ItemSearchIndex::fold(text.toLower());
    if (!needle.isEmpty()) {
        // The index checks every item's text in memory and names the first page's items in id
        // order; only their rows are read, with one cached statement.
        static const QString sql = [] {
            QStringList marks;
            for (int i = 0; i < searchLimit; ++i)
                marks << QStringLiteral("?");
            return QStringLiteral("SELECT * FROM items WHERE id IN (") + marks.join(QLatin1Char(','))
                + QStringLiteral(") AND is_active = 1 AND deleted_at IS NULL ORDER BY id");
        }();
        Args args;
        args.reserve(searchLimit);
        ex.itemSearchIndex().forEachCandidate(ex, needle, [&](qint64 id) {
            args.push_back(id);
            return args.size() < size_t(searchLimit);
        });
        if (args.empty())
            return {};
        args.resize(searchLimit, SqlValue{});
        return ex.selectRows(sql, args, &ItemsTable::map);
    }
    return ex.selectRows(QStringLiteral("SELECT * FROM items WHERE ") + kLikeTerms
                             + QStringLiteral(" AND items.is_active = 1 AND items.deleted_at IS NULL LIMIT %1").arg(searchLimit),
                         {searchPattern(text), SqlValue{}, text.toLower()}, &ItemsTable::map);
}

std::vector<Item> CatalogDao::searchItemsInCategory(Executor& ex, const QString& text, qint64 categoryId)
{
    return ex.selectRows(QStringLiteral("SELECT items.* FROM items INNER JOIN category_items ON category_items.item_id = items.id "
                                        "WHERE category_items.category_id = ?2 AND items.is_active = 1 AND items.deleted_at IS NULL AND ")
                             + kLikeTerms,
                         {searchPattern(text), categoryId, text.toLower()}, &ItemsTable::map);
}

QCoro::Task<DbResult<void>> CatalogDao::upsertCategories(std::vector<CategoriesCompanion> categories)
{
    return m_db.run<void>([c = std::move(categories)](Executor& ex) { upsertCategories(ex, c); });
}
QCoro::Task<DbResult<void>> CatalogDao::upsertItemsWithCategories(std::vector<ItemWithCategories> items)
{
    return m_db.run<void>([i = std::move(items)](Executor& ex) { upsertItemsWithCategories(ex, i); });
}
QCoro::Task<DbResult<void>> CatalogDao::clearCatalog()
{
    return m_db.run<void>([](Executor& ex) { clearCatalog(ex); });
}
QCoro::Task<DbResult<int>> CatalogDao::applyRemoteStockUpdate(qint64 itemId, qint64 quantity)
{
    return m_db.run<int>([=](Executor& ex) { return applyRemoteStockUpdate(ex, itemId, quantity); });
}
QCoro::Task<DbResult<std::optional<Item>>> CatalogDao::findItemByBarcode(QString code)
{
    return m_db.run<std::optional<Item>>([code = std::move(code)](Executor& ex) { return findItemByBarcode(ex, code); });
}

WatchHandle CatalogDao::watchRootCategories(QObject* context, Categories onResult)
{
    return m_db.watch<std::vector<Category>>({QStringLiteral("categories")}, [](Executor& ex) { return rootCategories(ex); },
                                             context, std::move(onResult));
}
WatchHandle CatalogDao::watchSubCategories(qint64 parentId, QObject* context, Categories onResult)
{
    return m_db.watch<std::vector<Category>>({QStringLiteral("categories")},
                                             [parentId](Executor& ex) { return subCategories(ex, parentId); }, context,
                                             std::move(onResult));
}
WatchHandle CatalogDao::watchItemsByCategory(std::optional<qint64> categoryId, QObject* context, Items onResult)
{
    QStringList tables{QStringLiteral("items")};
    if (categoryId)
        tables << QStringLiteral("category_items");
    return m_db.watch<std::vector<Item>>(tables, [categoryId](Executor& ex) { return itemsByCategory(ex, categoryId); },
                                         context, std::move(onResult));
}
WatchHandle CatalogDao::searchItems(QString text, QObject* context, Items onResult)
{
    return m_db.watch<std::vector<Item>>({QStringLiteral("items")}, [text](Executor& ex) { return searchItems(ex, text); },
                                         context, std::move(onResult));
}
WatchHandle CatalogDao::searchItemsInCategory(QString text, qint64 categoryId, QObject* context, Items onResult)
{
    return m_db.watch<std::vector<Item>>({QStringLiteral("items"), QStringLiteral("category_items")},
                                         [text, categoryId](Executor& ex) { return searchItemsInCategory(ex, text, categoryId); },
                                         context, std::move(onResult));
}

} // namespace tavrin::db
