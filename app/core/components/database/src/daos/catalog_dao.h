#pragma once

#include "core/components/database/src/daos/dao_support.h"

namespace tavrin::db {

// One item to upsert with the categories it belongs to.
struct ItemWithCategories {
    ItemsCompanion item;
    std::vector<qint64> categoryIds;
};

// A live search inside a category. Run again after a write, it re-reads only the category's
// links when they were written and only the rows of the items written since, and it tells
// whether its result changed. On the database worker only.
class LiveCategorySearch {
public:
    LiveCategorySearch(const QString& text, qint64 categoryId);
    using Shared = AppDatabase::SharedResult<std::vector<Item>>;
    // Every match now, in id order (the whole category for an empty text, in its own order);
    // null when it is the last result and the caller still `held` it. The result is kept and
    // changed in place by a later call only when the caller no longer holds it.
    Shared next(Executor& ex, bool held);

private:
    std::vector<Item> matches(Executor& ex);
    [[nodiscard]] bool membersHeld(Executor& ex) const;
    const std::vector<qint64>& members(Executor& ex);

    QString m_needle;
    qint64 m_categoryId;
    bool m_valid = false;            // m_result is the last result
    quint64 m_generation = 0;        // the index's generation when m_result was read
    std::vector<qint64> m_ids; // the matches the index named, m_result those of them shown
    Shared m_result;           // holds a value whenever m_valid
    std::optional<quint64> m_linkCommits; // the links' commits when m_members was read
    quint64 m_membersAt = 0;
    std::vector<qint64> m_members;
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
