/*
 * Holds the value rules of the inventory entities: how categories and filters compare, how tax is
 * added and how a filter changes. Filter edits work on a copy and return it, so a filter already
 * handed out stays as it was. A finished filter becomes query segments through toQuerySegments,
 * while isEmpty and count report how much it narrows. Types and categories act as sets kept in
 * lists, so edits must not bring in duplicates.
 */
#include "features/inventory/domain/entities/inventory_entities.h"

#include <algorithm>

namespace tavrin::inventory {

bool InventoryCategoryEntity::operator==(const InventoryCategoryEntity& o) const
{
    if (id != o.id || name != o.name || parentId != o.parentId || isActive != o.isActive)
        return false;
    // With either parent missing, the pointers are equal only if both are null. Two present
    // parents compare by value, up the whole chain, so categories decoded separately can still be
    // equal.
    if (!parent || !o.parent)
        return parent == o.parent;
    return *parent == *o.parent;
}

// taxPercent is a fraction: price 200 with 0.15 gives 200 + 30 = 230. No rate means no tax. The
// result is not rounded.
double InventoryItemEntity::withTax(double price, std::optional<double> taxPercent)
{
    return price + price * taxPercent.value_or(0);
}

InventoryItemEntity InventoryItemEntity::copyWith(std::optional<int> newQuantity) const
{
    InventoryItemEntity copy = *this;
    // An absent argument clears the quantity instead of keeping the old one, unlike
    // InventoryFilter::copyWith, where absent means unchanged.
    copy.quantity = newQuantity;
    return copy;
}

QString toString(InventoryActiveFilter v)
{
    switch (v) {
    case InventoryActiveFilter::all:
        return QStringLiteral("InventoryActiveFilter.all");
    case InventoryActiveFilter::active:
        return QStringLiteral("InventoryActiveFilter.active");
    case InventoryActiveFilter::inactive:
        return QStringLiteral("InventoryActiveFilter.inactive");
    }
    // Reached only by a value outside the enum, which gives an empty text.
    return {};
}

QString toString(InventoryFilterSlot v)
{
    switch (v) {
    case InventoryFilterSlot::active:
        return QStringLiteral("InventoryFilterSlot.active");
    case InventoryFilterSlot::types:
        return QStringLiteral("InventoryFilterSlot.types");
    case InventoryFilterSlot::categories:
        return QStringLiteral("InventoryFilterSlot.categories");
    }
    return {};
}

QString toString(ScanFeedbackTone v)
{
    return v == ScanFeedbackTone::success ? QStringLiteral("ScanFeedbackTone.success") : QStringLiteral("ScanFeedbackTone.error");
}

namespace {

// Equal sizes and a one-way search are enough only while neither list repeats a member; copyWith
// and toggled keep to that for the members they add. Each member is searched for in turn, which
// suits short lists.
template <class T>
bool sameSet(const QList<T>& a, const QList<T>& b)
{
    if (a.size() != b.size())
        return false;
    return std::ranges::all_of(a, [&](const T& x) { return b.contains(x); });
}

template <class T>
QList<T> without(QList<T> list, const T& member)
{
    list.removeAll(member);
    return list;
}

// Takes the list by value, so the caller's own is untouched. A member that is added goes to the
// end.
template <class T>
QList<T> toggled(QList<T> list, const T& member)
{
    if (list.contains(member))
        list.removeAll(member);
    else
        list.append(member);
    return list;
}

} // namespace

// One shared instance, built on first use, so the reference stays good after the call.
const InventoryFilter& InventoryFilter::empty()
{
    static const InventoryFilter kEmpty;
    return kEmpty;
}

bool InventoryFilter::isEmpty() const
{
    return active == InventoryActiveFilter::all && types.isEmpty() && categories.isEmpty();
}

int InventoryFilter::count() const
{
    // The active slot adds at most one: active only, two types and one category count as 4. The
    // count is 0 exactly when isEmpty holds.
    return static_cast<int>(types.size() + categories.size()) + (active == InventoryActiveFilter::all ? 0 : 1);
}

InventoryFilter InventoryFilter::copyWith(std::optional<InventoryActiveFilter> newActive,
                                          std::optional<QList<ItemTypeEntity>> newTypes,
                                          std::optional<QList<InventoryCategoryEntity>> newCategories) const
{
    InventoryFilter f = *this;
    if (newActive)
        f.active = *newActive;
    // An empty list clears the slot, while no list leaves it alone. Repeats are dropped and the
    // first of each is kept in its place, as sameSet needs.
    if (newTypes) {
        f.types.clear();
        for (const auto& t : *newTypes)
            if (!f.types.contains(t))
                f.types.append(t);
    }
    if (newCategories) {
        f.categories.clear();
        for (const auto& c : *newCategories)
            if (!f.categories.contains(c))
                f.categories.append(c);
    }
    return f;
}

InventoryFilter InventoryFilter::cleared(InventoryFilterSlot slot) const
{
    InventoryFilter f = *this;
    switch (slot) {
    case InventoryFilterSlot::active:
        f.active = InventoryActiveFilter::all;
        break;
    case InventoryFilterSlot::types:
        f.types.clear();
        break;
    case InventoryFilterSlot::categories:
        f.categories.clear();
        break;
    }
    return f;
}

InventoryFilter InventoryFilter::withoutType(const ItemTypeEntity& type) const
{
    InventoryFilter f = *this;
    f.types = without(types, type);
    return f;
}

InventoryFilter InventoryFilter::withoutCategory(const InventoryCategoryEntity& category) const
{
    InventoryFilter f = *this;
    // Matches by the category's full value, parents included: one with the same id but another
    // name or parent stays. toggledCategory matches the same way.
    f.categories = without(categories, category);
    return f;
}

InventoryFilter InventoryFilter::toggledType(const ItemTypeEntity& type) const
{
    InventoryFilter f = *this;
    f.types = toggled(types, type);
    return f;
}

InventoryFilter InventoryFilter::toggledCategory(const InventoryCategoryEntity& category) const
{
    InventoryFilter f = *this;
    f.categories = toggled(categories, category);
    return f;
}

// The slot for all adds no segment. Active only with types 3 and 5 gives "filters[is_active][]=1",
// "filters[type][]=3" and "filters[type][]=5"; the repeated key carries the list. Joining them is
// left to the caller.
QStringList InventoryFilter::toQuerySegments() const
{
    QStringList segments;
    if (active == InventoryActiveFilter::active)
        segments << QStringLiteral("filters[is_active][]=1");
    else if (active == InventoryActiveFilter::inactive)
        segments << QStringLiteral("filters[is_active][]=0");
    for (const auto& t : types)
        segments << QStringLiteral("filters[type][]=") + QString::number(t.id);
    for (const auto& c : categories)
        segments << QStringLiteral("filters[category_id][]=") + QString::number(c.id);
    return segments;
}

// The order of picking does not matter: types 3, 5 equal types 5, 3, although their query segments
// come out in different orders.
bool InventoryFilter::operator==(const InventoryFilter& o) const
{
    return active == o.active && sameSet(types, o.types) && sameSet(categories, o.categories);
}

} // namespace tavrin::inventory
