#pragma once

#include "support/fake_backend/fake_backend.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrlQuery>

#include <optional>

namespace tavrin::testing {

// One location's stock and the catalogue of its source location. Adding to stock moves units
// from the source to the location: the source must hold them, a repeated addition adds again.
struct InventoryBackendState {
    struct Item {
        qint64 id = 0;
        QString en;
        QString ar;
        double price = 0;
        std::optional<double> taxPercent;
        QString sku;
        QString barcode;
        QString type;              // an item type's value
        std::optional<qint64> categoryId;
        int quantity = 0;          // units held here (stock) or at the source (catalogue)
        std::optional<int> minimumQuantity;
        bool active = true;
        QString image;
    };
    struct ItemType {
        qint64 id = 0;
        QString value;
        QString en;
        QString ar;
    };
    struct Category {
        qint64 id = 0;
        QString en;
        QString ar;
    };
    struct Call {
        QByteArray method;
        QString route;             // the route key
        QUrlQuery query;
        QJsonObject body;
        QString bearer;
    };

    QList<Item> stock;
    QList<Item> catalogue;
    QList<ItemType> types;
    QList<Category> categories;
    QList<Call> calls;
    // While set, every inventory request is answered with it.
    std::optional<FakeResponse> failure;

    [[nodiscard]] QList<Call> callsTo(const QString& route) const;
    [[nodiscard]] const Item* stockItem(qint64 id) const;
    [[nodiscard]] const Item* catalogueItem(qint64 id) const;
};

// Serves list_stock, list_items, stock_filter_lists and add_stock on the paths the route table
// holds (a key without a path throws std::logic_error). Pages answer search_query, per_page,
// page and the filters[...][] segments, with next-page URLs on the backend's own host.
void installInventoryRoutes(FakeBackend& backend, InventoryBackendState& state);

// A small stock and catalogue for tests: milk, bread, eggs and their source items.
[[nodiscard]] InventoryBackendState demoInventoryBackend();

} // namespace tavrin::testing
