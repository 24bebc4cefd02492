#pragma once

#include "core/components/database/src/daos/dao_support.h"

namespace tavrin::db {

// One item to upsert with the categories it belongs to.
struct ItemWithCategories {
    ItemsCompanion item;
    std::vector<qint64> categoryIds;
};

// The local catalogue: categories, items and their links.
class CatalogDao {
public:
    static constexpr int searchLimit = 50;
    explicit CatalogDao(AppDatabase& db) : m_db(db) {}

    QCoro::Task<DbResult<void>> upsertCategories(std::vector<CategoriesCompanion> categories);
    QCoro::Task<DbResult<void>> upsertItemsWithCategories(std::vector<ItemWithCategories> items);
    QCoro::Task<DbResult<void>> clearCatalog();
    QCoro::Task<DbResult<int>> applyRemoteStockUpdate(qint64 itemId, qint64 quantity);
    QCoro::Task<DbResult<std::optional<Item>>> findItemByBarcode(QString code);

    using Categories = std::function<void(const DbResult<std::vector<Category>>&)>;
    using Items = std::function<void(const DbResult<std::vector<Item>>&)>;
    WatchHandle watchRootCategories(QObject* context, Categories onResult);
    WatchHandle watchSubCategories(qint64 parentId, QObject* context, Categories onResult);
    WatchHandle watchItemsByCategory(std::optional<qint64> categoryId, QObject* context, Items onResult);
    WatchHandle searchItems(QString text, QObject* context, Items onResult);
    WatchHandle searchItemsInCategory(QString text, qint64 categoryId, QObject* context, Items onResult);

    // The same operations on the worker, inside the caller's transaction when there is one.
    static void upsertCategories(Executor& ex, const std::vector<CategoriesCompanion>& categories);
    static void upsertItemsWithCategories(Executor& ex, const std::vector<ItemWithCategories>& items);
    static void clearCatalog(Executor& ex);
    static int applyRemoteStockUpdate(Executor& ex, qint64 itemId, qint64 quantity);
    static std::optional<Item> findItemByBarcode(Executor& ex, const QString& code);
    static std::vector<Category> rootCategories(Executor& ex);
    static std::vector<Category> subCategories(Executor& ex, qint64 parentId);
    static std::vector<Item> itemsByCategory(Executor& ex, std::optional<qint64> categoryId);
    static std::vector<Item> searchItems(Executor& ex, const QString& text);
    static std::vector<Item> searchItemsInCategory(Executor& ex, const QString& text, qint64 categoryId);

    // "%" + the lower-cased text with %, _ and \ escaped + "%", for LIKE ... ESCAPE '\'.
    static QString searchPattern(const QString& text);

private:
    AppDatabase& m_db;
};

} // namespace tavrin::db
