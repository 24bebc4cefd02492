/*
 * Builds, prints and compares the immutable-style state values that the inventory container emits.
 * Each part of the state has a kind plus fields that matter only for some kinds; the factories
 * fill just those fields and leave the others at their defaults. Printing and comparing follow the
 * same split, so a new field has to be added to the factory, toString and operator== of its kind.
 * InventoryState joins the parts into a single text.
 */
#include "features/inventory/view/state/inventory_state.h"

namespace tavrin::inventory {

namespace {

QString flag(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// A missing failure prints as "null", so an error state without a cause can still be printed.
QString failureText(const session::FailureRef& f) { return f ? f->toString() : QStringLiteral("null"); }

// Puts the items in square brackets, separated by commas; an empty list gives "[]".
QString itemsText(const InventoryItemList& items)
{
    QStringList parts;
    for (const auto& i : items)
        parts << i.toString();
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

// Shows only the length of a search text, so "milk" becomes "<4 chars>" and an empty text stays
// empty. The length counts UTF-16 units, so some single symbols count as 2.
QString maskedQuery(const QString& query)
{
    return query.isEmpty() ? QString() : QStringLiteral("<%1 chars>").arg(query.size());
}

// Stands in where no page data from the server applies: nothing counted, on page 1.
PaginationEntity defaultPagination()
{
    PaginationEntity p;
    p.total = 0;
    p.perPage = 0;
    p.currentPageNumber = 1;
    return p;
}

// Carries no items, so a view that should keep its list during a request needs loaded with
// isLoadingMore or a preserving refresh instead.
InventoryScopeState InventoryScopeState::loading()
{
    InventoryScopeState s;
    s.kind = Kind::loading;
    return s;
}

// The only scope factory that fills the list fields. It also serves while more items load: the old
// items are passed again with isLoadingMore set.
InventoryScopeState InventoryScopeState::loaded(InventoryItemList items, QString query, bool hasReachedMax,
                                                bool isLoadingMore, PaginationEntity pagination)
{
    InventoryScopeState s;
    s.kind = Kind::loaded;
    s.items = std::move(items);
    s.query = std::move(query);
    s.hasReachedMax = hasReachedMax;
    s.isLoadingMore = isLoadingMore;
    s.pagination = std::move(pagination);
    return s;
}

// Keeps the failure but neither items nor query, so the earlier list is gone from the state once
// an error is emitted.
InventoryScopeState InventoryScopeState::error(session::FailureRef failure)
{
    InventoryScopeState s;
    s.kind = Kind::error;
    s.failure = std::move(failure);
    return s;
}

QString InventoryScopeState::toString() const
{
    switch (kind) {
    case Kind::initial:
        return QStringLiteral("InventoryScopeState.initial()");
    case Kind::loading:
        return QStringLiteral("InventoryScopeState.loading()");
    case Kind::loaded:
        // Passing all texts to one arg call fills the placeholders in a single pass, so a "%2"
        // inside an item's text is not taken for a placeholder.
        return QStringLiteral("InventoryScopeState.loaded(items: %1, query: %2, hasReachedMax: %3, isLoadingMore: %4, pagination: %5)")
            .arg(itemsText(items), maskedQuery(query), flag(hasReachedMax), flag(isLoadingMore), pagination.toString());
    case Kind::error:
        return QStringLiteral("InventoryScopeState.error(failure: %1)").arg(failureText(failure));
    }
    // Reached only if kind holds a value outside the enum, as each case above returns.
    return {};
}

// Compares the kind first and then only the fields that kind uses, so two loading states are equal
// whatever their other fields hold.
bool InventoryScopeState::operator==(const InventoryScopeState& o) const
{
    if (kind != o.kind)
        return false;
    switch (kind) {
    case Kind::initial:
    case Kind::loading:
        return true;
    case Kind::loaded:
        return items == o.items && query == o.query && hasReachedMax == o.hasReachedMax && isLoadingMore == o.isLoadingMore
            && pagination == o.pagination;
    case Kind::error:
        return failure == o.failure;
    }
    return false;
}

// Keeps the id and quantity so that a listener can tell which addition succeeded; the message is
// optional.
InventoryAddProductState InventoryAddProductState::success(int itemId, int quantity, std::optional<L10nText> message)
{
    InventoryAddProductState s;
    s.kind = Kind::success;
    s.itemId = itemId;
    s.quantity = quantity;
    s.message = std::move(message);
    return s;
}

InventoryAddProductState InventoryAddProductState::failed(int itemId, session::FailureRef failure)
{
    InventoryAddProductState s;
    // The factory is called failed, while the kind and the printed name are failure.
    s.kind = Kind::failure;
    s.itemId = itemId;
    s.failure = std::move(failure);
    return s;
}

QString InventoryAddProductState::toString() const
{
    switch (kind) {
    case Kind::initial:
        return QStringLiteral("InventoryAddProductState.initial()");
    case Kind::success:
        return QStringLiteral("InventoryAddProductState.success(itemId: %1, quantity: %2, message: %3)")
            .arg(itemId)
            .arg(quantity)
            .arg(message ? message->toString() : QStringLiteral("null"));
    case Kind::failure:
        // The failure text is filled in last, so a percent sign followed by a digit inside it is
        // left as it is.
        return QStringLiteral("InventoryAddProductState.failure(itemId: %1, failure: %2)").arg(itemId).arg(failureText(failure));
    }
    return {};
}

bool InventoryAddProductState::operator==(const InventoryAddProductState& o) const
{
    if (kind != o.kind)
        return false;
    switch (kind) {
    case Kind::initial:
        return true;
    case Kind::success:
        // Two additions of the same item, quantity and message are equal here, which is why the
        // container returns to initial between them.
        return itemId == o.itemId && quantity == o.quantity && message == o.message;
    case Kind::failure:
        return itemId == o.itemId && failure == o.failure;
    }
    return false;
}

InventoryFilterListsState InventoryFilterListsState::loading()
{
    InventoryFilterListsState s;
    s.kind = Kind::loading;
    return s;
}

// Only this kind fills the lists; in the other kinds they stay at their default.
InventoryFilterListsState InventoryFilterListsState::loaded(StockFilterListsEntity lists)
{
    InventoryFilterListsState s;
    s.kind = Kind::loaded;
    s.lists = std::move(lists);
    return s;
}

InventoryFilterListsState InventoryFilterListsState::error(session::FailureRef failure)
{
    InventoryFilterListsState s;
    s.kind = Kind::error;
    s.failure = std::move(failure);
    return s;
}

QString InventoryFilterListsState::toString() const
{
    switch (kind) {
    case Kind::initial:
        return QStringLiteral("InventoryFilterListsState.initial()");
    case Kind::loading:
        return QStringLiteral("InventoryFilterListsState.loading()");
    case Kind::loaded:
        return QStringLiteral("InventoryFilterListsState.loaded(lists: %1)").arg(lists.toString());
    case Kind::error:
        return QStringLiteral("InventoryFilterListsState.error(failure: %1)").arg(failureText(failure));
    }
    return {};
}

bool InventoryFilterListsState::operator==(const InventoryFilterListsState& o) const
{
    if (kind != o.kind)
        return false;
    // Lists and failure count only in their own kinds; initial and loading have nothing more to
    // compare.
    if (kind == Kind::loaded)
        return lists == o.lists;
    if (kind == Kind::error)
        return failure == o.failure;
    return true;
}

QString InventoryState::toString() const
{
    QStringList ids;
    for (int id : addingItems)
        ids << QString::number(id);
    // Sorting keeps the text the same whatever order the ids are iterated in. The ids are sorted
    // as text, so 10 comes before 9.
    ids.sort();
    return QStringLiteral("InventoryState(stock: %1, sourceCatalog: %2, currentFilter: %3, addingItems: {%4}, addProductAction: %5, "
                          "filterLists: %6)")
        .arg(stock.toString(), sourceCatalog.toString(), currentFilter.toString(), ids.join(QStringLiteral(", ")),
             addProductAction.toString(), filterLists.toString());
}

} // namespace tavrin::inventory
