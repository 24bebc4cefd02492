#include "core/components/database/src/daos/catalog_dao.h"

#include "core/components/database/src/daos/item_search_index.h"

#include <algorithm>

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

// The items' columns named in the table's order, so that a row is read by position and not by
// a name lookup per column.
const QString& itemColumns()
{
    static const QString columns = [] {
        QStringList names;
        for (const auto& c : ItemsTable::info().columns())
            names << QStringLiteral("items.\"%1\"").arg(c.sqlName);
        return names.join(QStringLiteral(", "));
    }();
    return columns;
}

// Reads the columns of `itemColumns()` one after the other.
class InOrder {
public:
    explicit InOrder(const ResultRow& row) : m_row(row) {}
    template <class T>
    T required(T (*read)(const SqlValue&))
    {
        return read(nextRequired());
    }
    template <class T>
    std::optional<T> optional(T (*read)(const SqlValue&))
    {
        const SqlValue& v = next();
        if (std::holds_alternative<std::monostate>(v))
            return std::nullopt;
        return read(v);
    }
    // A stored value that is no boolean reads as `fallback`, the column's default.
    bool boolean(bool fallback) { return readBoolean(nextRequired()).value_or(fallback); }

private:
    const SqlValue& next() { return m_row.at(m_at++); }
    const SqlValue& nextRequired()
    {
        const SqlValue& v = next();
        if (std::holds_alternative<std::monostate>(v))
            throw DbException(DbError::Kind::NullValue, QStringLiteral("NULL in the required column %1").arg(name()));
        return v;
    }
    [[nodiscard]] const QString& name() const { return ItemsTable::info().columns()[m_at - 1].sqlName; }

    const ResultRow& m_row;
    size_t m_at = 0;
};

Item itemInOrder(const ResultRow& row, const QString*)
{
    InOrder r(row);
    Item out;
    out.id = r.required(&readInteger);
    out.name = r.required(&readText);
    out.sku = r.optional(&readText);
    out.barcode = r.optional(&readText);
    out.brand = r.optional(&readText);
    out.division = r.optional(&readText);
    out.price = r.optional(&readReal);
    out.costPrice = r.optional(&readReal);
    out.image = r.optional(&readText);
    out.taxPercent = r.optional(&readReal);
    out.standardCode = r.optional(&readText);
    out.standardCodeType = r.optional(&readText);
    out.gtin = r.optional(&readText);
    out.type = r.required(&readText);
    out.wasfatyCode = r.optional(&readText);
    out.wasfatyGenericCode = r.optional(&readText);
    out.genericName = r.optional(&readText);
    out.description = r.optional(&readText);
    out.slug = r.optional(&readText);
    out.discontinueDate = r.optional(&readDateTime);
    out.isActive = r.boolean(true);
    out.isAvailableForEcommerce = r.boolean(false);
    out.manufacturerId = r.optional(&readInteger);
    out.quantity = r.required(&readInteger);
    out.minimumQuantity = r.required(&readInteger);
    out.createdAt = r.optional(&readDateTime);
    out.updatedAt = r.optional(&readDateTime);
    out.deletedAt = r.optional(&readDateTime);
    return out;
}

// The shown items of `ids` (ascending), in id order: one cached statement, a page of ids at a time.
std::vector<Item> shownItemsWithIds(Executor& ex, const std::vector<qint64>& ids)
{
    constexpr int page = CatalogDao::searchLimit;
    static const QString sql = [] {
        QStringList marks;
        for (int i = 0; i < page; ++i)
            marks << QStringLiteral("?");
        return QStringLiteral("SELECT ") + itemColumns() + QStringLiteral(" FROM items WHERE id IN (") + marks.join(QLatin1Char(','))
            + QStringLiteral(") AND is_active = 1 AND deleted_at IS NULL ORDER BY id");
    }();
    std::vector<Item> out;
    out.reserve(ids.size());
    Args args;
    args.reserve(page);
    for (size_t from = 0; from < ids.size(); from += page) {
        args.clear();
        for (size_t i = from; i < std::min(ids.size(), from + page); ++i)
            args.push_back(ids[i]);
        args.resize(page, SqlValue{});
        ex.forEachRow(sql, args, [&](const ResultRow& r) { out.push_back(itemInOrder(r, nullptr)); });
    }
    return out;
}

// Every match of the category, however many: the index names the category's items whose text
// holds the needle (`members`, ascending), then only their rows are read.
std::vector<qint64> matchingMembers(Executor& ex, const QString& needle, const std::function<const std::vector<qint64>&()>& members)
{
    ItemSearchIndex& index = ex.itemSearchIndex();
    std::vector<qint64> ids;
    if (index.candidateBound(ex, needle) == 0) // a miss reads nothing
        return ids;
    index.forEachCandidateAmong(ex, needle, members(), [&](qint64 id) {
        ids.push_back(id);
        return true;
    });
    return ids;
}

std::vector<qint64> categoryMembers(Executor& ex, qint64 categoryId)
{
    std::vector<qint64> members;
    ex.forEachRow(QStringLiteral("SELECT item_id FROM category_items WHERE category_id = ? ORDER BY item_id"), {categoryId},
                  [&](const ResultRow& r) { members.push_back(readInteger(r.first())); });
    return members;
}

std::vector<Item> searchInCategory(Executor& ex, const QString& needle, qint64 categoryId)
{
    std::vector<qint64> members;
    return shownItemsWithIds(ex, matchingMembers(ex, needle, [&]() -> const std::vector<qint64>& {
                                 members = categoryMembers(ex, categoryId);
                                 return members;
                             }));
}

const QString kCategoryLinks = QStringLiteral("category_items");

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
    auto rows = ex.selectRows(QStringLiteral("SELECT ") + itemColumns()
                                  + QStringLiteral(" FROM items WHERE barcode = ? AND deleted_at IS NULL LIMIT 1"),
                              {code}, &itemInOrder);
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
        return ex.selectRows(QStringLiteral("SELECT ") + itemColumns() + QStringLiteral(" FROM items WHERE is_active = 1 AND deleted_at IS NULL"),
                             {}, &itemInOrder);
    return ex.selectRows(QStringLiteral("SELECT ") + itemColumns()
                             + QStringLiteral(" FROM items INNER JOIN category_items ON category_items.item_id = items.id "
                                              "WHERE items.is_active = 1 AND items.deleted_at IS NULL AND category_items.category_id = ?"),
                         {*categoryId}, &itemInOrder);
}

std::vector<Item> CatalogDao::searchItems(Executor& ex, const QString& text)
{
    const QString needle = ItemSearchIndex::fold(text.toLower());
    if (!needle.isEmpty()) {
        // The index checks every item's text in memory and names the first page's items in id
        // order; only their rows are read.
        std::vector<qint64> ids;
        ids.reserve(searchLimit);
        ex.itemSearchIndex().forEachCandidate(ex, needle, [&](qint64 id) {
            ids.push_back(id);
            return ids.size() < size_t(searchLimit);
        });
        return shownItemsWithIds(ex, ids);
    }
    return ex.selectRows(QStringLiteral("SELECT ") + itemColumns() + QStringLiteral(" FROM items WHERE ") + kLikeTerms
                             + QStringLiteral(" AND items.is_active = 1 AND items.deleted_at IS NULL LIMIT %1").arg(searchLimit),
                         {searchPattern(text), SqlValue{}, text.toLower()}, &itemInOrder);
}

std::vector<Item> CatalogDao::searchItemsInCategory(Executor& ex, const QString& text, qint64 categoryId)
{
    const QString needle = ItemSearchIndex::fold(text.toLower());
    if (needle.isEmpty())
        return itemsByCategory(ex, categoryId);
    return searchInCategory(ex, needle, categoryId);
}

LiveCategorySearch::LiveCategorySearch(const QString& text, qint64 categoryId)
    : m_needle(ItemSearchIndex::fold(text.toLower())), m_categoryId(categoryId)
{
}

bool LiveCategorySearch::membersHeld(Executor& ex) const
{
    // The links change only by a commit of this connection, or by another connection's, after
    // which the index is built again.
    return m_linkCommits == ex.commitsTo(kCategoryLinks) && !ex.itemSearchIndex().rebuiltSince(m_membersAt);
}

const std::vector<qint64>& LiveCategorySearch::members(Executor& ex)
{
    if (!membersHeld(ex)) {
        const quint64 commits = ex.commitsTo(kCategoryLinks);
        m_linkCommits.reset();
        m_members = categoryMembers(ex, m_categoryId);
        m_linkCommits = commits;
        m_membersAt = ex.itemSearchIndex().generation();
    }
    return m_members;
}

LiveCategorySearch::Shared LiveCategorySearch::next(Executor& ex, bool held)
{
    const bool wasValid = std::exchange(m_valid, false); // a read that throws leaves nothing kept
    if (m_needle.isEmpty()) {
        auto rows = std::make_shared<DbResult<std::vector<Item>>>(CatalogDao::itemsByCategory(ex, m_categoryId));
        const bool same = wasValid && *rows == *m_result;
        m_result = std::move(rows);
        m_valid = true;
        return same && held ? nullptr : m_result;
    }
    if (!m_result)
        m_result = std::make_shared<DbResult<std::vector<Item>>>();
    std::vector<Item>& last = **m_result; // changed only while no one else holds it
    ItemSearchIndex& index = ex.itemSearchIndex();
    index.prepare(ex);
    const bool rowsHold = wasValid && !index.rebuiltSince(m_generation);
    const auto kept = [&](qint64 id) -> Item* {
        const auto it = std::ranges::lower_bound(last, id, {}, &Item::id);
        return it != last.end() && it->id == id ? &*it : nullptr;
    };
    // The matches, and the rows to read again: new matches and the items written since the last read.
    std::vector<qint64> ids;
    std::vector<qint64> stale;
    std::vector<qint64> written;
    if (rowsHold && membersHeld(ex) && index.changedSince(m_generation, written)) {
        // Only the items written since can have come in or gone out.
        ids = m_ids;
        for (qint64 id : written) {
            if (!std::binary_search(m_members.begin(), m_members.end(), id))
                continue;
            const auto at = std::lower_bound(ids.begin(), ids.end(), id);
            const bool was = at != ids.end() && *at == id;
            if (!index.matches(id, m_needle)) {
                if (was)
                    ids.erase(at);
                continue;
            }
            if (!was)
                ids.insert(at, id);
            stale.push_back(id);
        }
    } else {
        ids = matchingMembers(ex, m_needle, [&]() -> const std::vector<qint64>& { return members(ex); });
        for (qint64 id : ids)
            if (!rowsHold || !kept(id) || index.changedSince(id, m_generation))
                stale.push_back(id);
    }
    std::vector<Item> fresh = shownItemsWithIds(ex, stale);
    const quint64 generation = index.generation();

    // The new rows: the fresh ones, and the kept ones of the matches not read again. All three
    // lists ascend, so one walk pairs them.
    std::vector<Item*> next; // into `fresh` or `last`
    next.reserve(ids.size());
    bool changed = !rowsHold;
    {
        size_t f = 0, s = 0, k = 0;
        for (qint64 id : ids) {
            while (k < last.size() && last[k].id < id)
                ++k;
            Item* old = k < last.size() && last[k].id == id ? &last[k] : nullptr;
            while (s < stale.size() && stale[s] < id)
                ++s;
            if (s < stale.size() && stale[s] == id) {
                if (f == fresh.size() || fresh[f].id != id)
                    continue; // read as not shown after all
                changed = changed || !old || !(*old == fresh[f]);
                next.push_back(&fresh[f++]);
            } else if (old) {
                next.push_back(old);
            } // else not shown at the last read, and not written since
        }
    }
    changed = changed || next.size() != last.size();
    if (changed && !AppDatabase::soleHolder(m_result)) {
        // The subscriber still holds the last result: the new one is a copy.
        auto copy = std::make_shared<DbResult<std::vector<Item>>>(std::vector<Item>());
        (*copy)->reserve(next.size());
        for (Item* row : next)
            (*copy)->push_back(*row);
        m_result = std::move(copy);
    } else if (changed && next.size() == last.size()
               && std::ranges::equal(next, last, {}, [](const Item* r) { return r->id; }, &Item::id)) {
        // Moving a row costs about what copying one does; only the rows read again move.
        for (size_t i = 0; i < next.size(); ++i)
            if (next[i] != &last[i])
                last[i] = std::move(*next[i]);
    } else if (changed) {
        std::vector<Item> rows;
        rows.reserve(next.size());
        for (Item* row : next)
            rows.push_back(std::move(*row));
        last = std::move(rows);
    }
    m_ids = std::move(ids);
    m_generation = generation;
    m_valid = true;
    return !changed && held ? nullptr : m_result;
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
    auto search = std::make_shared<LiveCategorySearch>(text, categoryId);
    return m_db.watchChanges<std::vector<Item>>({QStringLiteral("items"), kCategoryLinks},
                                                [search](Executor& ex, bool held) { return search->next(ex, held); }, context,
                                                std::move(onResult));
}

} // namespace tavrin::db
