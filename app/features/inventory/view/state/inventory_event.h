/*
 * Defines the messages that drive the inventory container, as small value types gathered in one
 * std::variant. The container's methods build them and its constructor binds a handler to each
 * type, so a new event needs a struct, a place in Variant and a handler. Events carry their data
 * by value and compare field by field. Their text form passes search queries through maskedQuery,
 * so what the user typed is not printed.
 */
#pragma once

#include "features/inventory/domain/entities/inventory_entities.h"
#include "features/inventory/view/state/inventory_state.h"

#include <QString>

#include <variant>

namespace tavrin::inventory {

// Every event of the inventory container; each prints as "InventoryEvent.<name>(<fields>)", a
// typed search text only as its length.
struct InventoryEvent {
// Builds an event without fields. The text argument must be a string literal, since it is joined
// with its neighbours at compile time: "started" gives "InventoryEvent.started()". Two events of
// one such type are always equal.
#define TAVRIN_INVENTORY_PLAIN_EVENT(Name, text)                                                   \
    struct Name {                                                                                \
        [[nodiscard]] QString toString() const { return QStringLiteral("InventoryEvent." text "()"); } \
        bool operator==(const Name&) const = default;                                            \
    };
    TAVRIN_INVENTORY_PLAIN_EVENT(Started, "started")
    TAVRIN_INVENTORY_PLAIN_EVENT(ClearSearch, "clearSearch")
    TAVRIN_INVENTORY_PLAIN_EVENT(LoadMore, "loadMore")
    TAVRIN_INVENTORY_PLAIN_EVENT(ClearStockFilter, "clearStockFilter")
    TAVRIN_INVENTORY_PLAIN_EVENT(ResetSourceCatalog, "resetSourceCatalog")
    TAVRIN_INVENTORY_PLAIN_EVENT(LoadMoreSourceCatalog, "loadMoreSourceCatalog")
    TAVRIN_INVENTORY_PLAIN_EVENT(LoadFilterLists, "loadFilterLists")
#undef TAVRIN_INVENTORY_PLAIN_EVENT

    struct SearchChanged {
        // Holds the text as typed; the stock fetch trims it before use.
        QString query;
        [[nodiscard]] QString toString() const
        {
            return QStringLiteral("InventoryEvent.searchChanged(query: %1)").arg(maskedQuery(query));
        }
        bool operator==(const SearchChanged&) const = default;
    };
    struct GoToStockPage {
        // Pages count from 1; the container's goToPage raises smaller numbers to 1 before building
        // the event.
        int page = 1;
        [[nodiscard]] QString toString() const { return QStringLiteral("InventoryEvent.goToStockPage(page: %1)").arg(page); }
        bool operator==(const GoToStockPage&) const = default;
    };
    struct SetStockPageSize {
        // Must be above 0 to take effect: the container's setPageSize filters out other values,
        // and a stored 0 falls back to the default size.
        int pageSize = 0;
        [[nodiscard]] QString toString() const
        {
            return QStringLiteral("InventoryEvent.setStockPageSize(pageSize: %1)").arg(pageSize);
        }
        bool operator==(const SetStockPageSize&) const = default;
    };
    struct ApplyStockFilter {
        // Replaces the current filter as a whole, so it must also carry the conditions that should
        // stay.
        InventoryFilter filter;
        [[nodiscard]] QString toString() const
        {
            return QStringLiteral("InventoryEvent.applyStockFilter(filter: %1)").arg(filter.toString());
        }
        bool operator==(const ApplyStockFilter&) const = default;
    };
    struct SourceCatalogSearchChanged {
        // A blank text empties the catalogue instead of searching.
        QString query;
        [[nodiscard]] QString toString() const
        {
            return QStringLiteral("InventoryEvent.sourceCatalogSearchChanged(query: %1)").arg(maskedQuery(query));
        }
        bool operator==(const SourceCatalogSearchChanged&) const = default;
    };
    struct AddProduct {
        // A full copy of the item, though only its id and the quantity are sent to the server.
        InventoryItemEntity item;
        int quantity = 0;
        [[nodiscard]] QString toString() const
        {
            return QStringLiteral("InventoryEvent.addProduct(item: %1, quantity: %2)").arg(item.toString()).arg(quantity);
        }
        bool operator==(const AddProduct&) const = default;
    };
    struct RefreshStock {
        QString query;
        // When true, a loaded list stays on screen during the refresh; when false, the loading
        // state replaces it.
        bool preserveItems = true;
        [[nodiscard]] QString toString() const
        {
            return QStringLiteral("InventoryEvent.refreshStock(query: %1, preserveItems: %2)")
                .arg(maskedQuery(query), preserveItems ? QStringLiteral("true") : QStringLiteral("false"));
        }
        bool operator==(const RefreshStock&) const = default;
    };
    struct SessionReset {
        // Tells whether a session is active after the reset; if not, the inventory is emptied and
        // nothing is loaded.
        bool hasActiveSession = false;
        [[nodiscard]] QString toString() const
        {
            return QStringLiteral("InventoryEvent.sessionReset(hasActiveSession: %1)")
                .arg(hasActiveSession ? QStringLiteral("true") : QStringLiteral("false"));
        }
        bool operator==(const SessionReset&) const = default;
    };

    using Variant = std::variant<Started, SearchChanged, ClearSearch, LoadMore, GoToStockPage, SetStockPageSize, ApplyStockFilter,
                                 ClearStockFilter, ResetSourceCatalog, SourceCatalogSearchChanged, LoadMoreSourceCatalog,
                                 AddProduct, RefreshStock, LoadFilterLists, SessionReset>;
};

} // namespace tavrin::inventory
