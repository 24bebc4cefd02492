#pragma once

#include "core/common/shared_list.h"

#include "core/l10n/localized_text_model.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <optional>

namespace tavrin::inventory {

// Numbered pages with the ready address of the next one; absent on the last page.
struct PaginationEntity {
    int total = 0;
    int perPage = 0;
    int currentPageNumber = 1;
    std::optional<QString> nextPage;
    std::optional<QString> prevPage;

    [[nodiscard]] QString toString() const
    {
        return QStringLiteral("PaginationEntity(total: %1, perPage: %2, currentPage: %3)").arg(total).arg(perPage).arg(currentPageNumber);
    }
    bool operator==(const PaginationEntity&) const = default;
};

// A page to ask for: a ready query text beginning with "?", and the next-page address of an
// earlier answer instead of the route.
struct InventoryPageParams {
    QString query;
    std::optional<QString> url;
    bool operator==(const InventoryPageParams&) const = default;
};

struct InventoryCategoryEntity {
    int id = 0;
    LocalizedTextModel name;
    std::optional<int> parentId;
    // Shared and immutable, so a category nests by value without a recursive member.
    std::shared_ptr<const InventoryCategoryEntity> parent;
    bool isActive = true;

    [[nodiscard]] QString toString() const { return QStringLiteral("InventoryCategoryEntity"); }
    bool operator==(const InventoryCategoryEntity& o) const;
};

struct InventoryItemEntity {
    int itemId = 0;
    std::optional<int> quantity;
    LocalizedTextModel name;
    std::optional<QString> sku;
    double price = 0;
    std::optional<QString> type;
    std::optional<QString> brand;
    std::optional<InventoryCategoryEntity> category;
    std::optional<double> taxPercent;
    std::optional<QString> barcode;
    std::optional<QString> image;
    std::optional<LocalizedTextModel> description;
    bool isActive = true;
    std::optional<int> minimumQuantity;
    double priceInclTax = 0;

    // The price with the tax fraction as it arrives (0.15 is 15 %).
    [[nodiscard]] static double withTax(double price, std::optional<double> taxPercent);
    [[nodiscard]] InventoryItemEntity copyWith(std::optional<int> newQuantity) const;
    [[nodiscard]] QString toString() const { return QStringLiteral("InventoryItemEntity"); }
    bool operator==(const InventoryItemEntity&) const = default;
};

// Stock items held once each and shared by every copy of the list: the answer, the state the
// container publishes and the cards on screen. Changing one item swaps its handle; the others
// stay shared, so a change costs handles, and lists compare their items by address first.
using InventoryItemList = SharedList<InventoryItemEntity>;

struct InventoryListEntity {
    InventoryItemList items;
    PaginationEntity pagination;

    [[nodiscard]] QString toString() const { return QStringLiteral("InventoryListEntity"); }
    bool operator==(const InventoryListEntity&) const = default;
};

struct InventoryResponseEntity {
    InventoryListEntity list;

    [[nodiscard]] QString toString() const { return QStringLiteral("InventoryResponseEntity"); }
    bool operator==(const InventoryResponseEntity&) const = default;
};

struct ItemTypeEntity {
    int id = 0;
    LocalizedTextModel name;
    std::optional<QString> value;

    [[nodiscard]] QString toString() const { return QStringLiteral("ItemTypeEntity"); }
    bool operator==(const ItemTypeEntity&) const = default;
};

struct StockFilterListsEntity {
    QList<ItemTypeEntity> itemTypes;
    QList<InventoryCategoryEntity> itemCategories;
    // The distinct statuses on offer, true (active) first.
    QList<bool> itemStatuses;

    [[nodiscard]] QString toString() const { return QStringLiteral("StockFilterListsEntity"); }
    bool operator==(const StockFilterListsEntity&) const = default;
};

enum class InventoryActiveFilter { all, active, inactive };
enum class InventoryFilterSlot { active, types, categories };
enum class ScanFeedbackTone { success, error };

[[nodiscard]] QString toString(InventoryActiveFilter v);
[[nodiscard]] QString toString(InventoryFilterSlot v);
[[nodiscard]] QString toString(ScanFeedbackTone v);

// The stock filter: a status and two sets kept in insertion order, compared as sets.
struct InventoryFilter {
    InventoryActiveFilter active = InventoryActiveFilter::all;
    QList<ItemTypeEntity> types;
    QList<InventoryCategoryEntity> categories;

    [[nodiscard]] static const InventoryFilter& empty();
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] int count() const;
    [[nodiscard]] InventoryFilter copyWith(std::optional<InventoryActiveFilter> newActive,
                                           std::optional<QList<ItemTypeEntity>> newTypes = std::nullopt,
                                           std::optional<QList<InventoryCategoryEntity>> newCategories = std::nullopt) const;
    [[nodiscard]] InventoryFilter cleared(InventoryFilterSlot slot) const;
    [[nodiscard]] InventoryFilter withoutType(const ItemTypeEntity& type) const;
    [[nodiscard]] InventoryFilter withoutCategory(const InventoryCategoryEntity& category) const;
    // The type (or category) added when missing, removed when present.
    [[nodiscard]] InventoryFilter toggledType(const ItemTypeEntity& type) const;
    [[nodiscard]] InventoryFilter toggledCategory(const InventoryCategoryEntity& category) const;
    [[nodiscard]] QStringList toQuerySegments() const;

    [[nodiscard]] QString toString() const { return QStringLiteral("InventoryFilter"); }
    bool operator==(const InventoryFilter& o) const;
};

// What adding to stock sends: whole numbers written in decimal, travelling as JSON strings.
struct AddInventoryProductParams {
    QString itemId;
    QString quantity;

    [[nodiscard]] QJsonObject toJson() const
    {
        return {{QStringLiteral("item_id"), itemId}, {QStringLiteral("quantity"), quantity}};
    }
    [[nodiscard]] QString toString() const { return QStringLiteral("AddInventoryProductParams"); }
    bool operator==(const AddInventoryProductParams&) const = default;
};

} // namespace tavrin::inventory
