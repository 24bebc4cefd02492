/*
 * Holds what the inventory screens show as one plain value that can be compared as a whole.
 * InventoryState gathers two paged lists, the filter, the ids being added, the last addition's
 * outcome and the filter lists. Its three sub-state types each pair a Kind with the data for it,
 * start at initial and offer static factories for the other kinds. Nothing stops the data being
 * read under the wrong Kind, so readers check the kind first, as stockQuery() and loadedLists()
 * do.
 */
#pragma once

#include "core/failures/failure_ref.h"
#include "core/l10n/l10n_text.h"
#include "features/inventory/domain/entities/inventory_entities.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace tavrin::inventory {

// The pagination shown where a list has no server pagination: total 0, per page 0, page 1.
[[nodiscard]] PaginationEntity defaultPagination();

// One paged list: the stock or the source catalogue.
struct InventoryScopeState {
    enum class Kind { initial, loading, loaded, error };
    Kind kind = Kind::initial;
    InventoryItemList items;
    QString query;
    bool hasReachedMax = false;
    bool isLoadingMore = false;
    // Set even before a load, so the pagination of an initial list can be read without a separate
    // check.
    PaginationEntity pagination = defaultPagination();
    session::FailureRef failure;

    static InventoryScopeState initial() { return {}; }
    static InventoryScopeState loading();
    static InventoryScopeState loaded(InventoryItemList items, QString query, bool hasReachedMax, bool isLoadingMore,
                                      PaginationEntity pagination);
    static InventoryScopeState error(session::FailureRef failure);

    [[nodiscard]] bool isLoaded() const { return kind == Kind::loaded; }
    [[nodiscard]] QString toString() const;
    bool operator==(const InventoryScopeState& o) const;
};

// The outcome of the last addition to stock.
struct InventoryAddProductState {
    enum class Kind { initial, success, failure };
    Kind kind = Kind::initial;
    int itemId = 0;
    int quantity = 0;
    std::optional<L10nText> message;
    session::FailureRef failure;

    static InventoryAddProductState initial() { return {}; }
    static InventoryAddProductState success(int itemId, int quantity, std::optional<L10nText> message);
    static InventoryAddProductState failed(int itemId, session::FailureRef failure);

    [[nodiscard]] QString toString() const;
    bool operator==(const InventoryAddProductState& o) const;
};

struct InventoryFilterListsState {
    enum class Kind { initial, loading, loaded, error };
    Kind kind = Kind::initial;
    StockFilterListsEntity lists;
    session::FailureRef failure;

    static InventoryFilterListsState initial() { return {}; }
    static InventoryFilterListsState loading();
    static InventoryFilterListsState loaded(StockFilterListsEntity lists);
    static InventoryFilterListsState error(session::FailureRef failure);

    // The pointer leads into this very object: it dangles once the state is destroyed and shows
    // new data if lists is reassigned.
    [[nodiscard]] const StockFilterListsEntity* loadedLists() const { return kind == Kind::loaded ? &lists : nullptr; }
    [[nodiscard]] QString toString() const;
    bool operator==(const InventoryFilterListsState& o) const;
};

struct InventoryState {
    InventoryScopeState stock;
    InventoryScopeState sourceCatalog;
    InventoryFilter currentFilter;
    // Item ids whose addition is under way. Several can be pending at once, while addProductAction
    // holds a single outcome; an id inserted twice is still gone after one removal.
    QSet<int> addingItems;
    InventoryAddProductState addProductAction;
    InventoryFilterListsState filterLists;

    // The query of the loaded stock list, else the empty text.
    [[nodiscard]] QString stockQuery() const { return stock.isLoaded() ? stock.query : QString(); }
    [[nodiscard]] bool isAddingProduct(int itemId) const { return addingItems.contains(itemId); }
    [[nodiscard]] QString toString() const;
    // Defaulted, so a new member takes part in the comparison by itself, provided its type has ==.
    bool operator==(const InventoryState&) const = default;
};

// Search texts are the user's own words: a text form shows only whether one was typed.
[[nodiscard]] QString maskedQuery(const QString& query);

} // namespace tavrin::inventory
