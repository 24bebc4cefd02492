#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"
#include "core/state/request/paged_async.h"
#include "features/orders/domain/entities/order_config_entity.h"
#include "features/orders/domain/entities/order_entities.h"
#include "features/orders/view/state/orders_view_types.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavrin::orders {

using OrderList = PagedAsync<OrderPtr>;
using FilterValues = dynamic_form::FilterValues;
using ConfigPtr = std::shared_ptr<const OrderConfigEntity>;

// A map that keeps its keys in insertion order (the tab lists are searched, and the counts
// merged, in that order).
template <class V>
class KeyedList {
public:
    [[nodiscard]] const V* find(const QString& key) const
    {
        for (const auto& [k, v] : m_entries)
            if (k == key)
                return &v;
        return nullptr;
    }
    [[nodiscard]] std::optional<V> value(const QString& key) const
    {
        if (const V* v = find(key))
            return *v;
        return std::nullopt;
    }
    void set(const QString& key, V value)
    {
        for (auto& [k, v] : m_entries)
            if (k == key) {
                v = std::move(value);
                return;
            }
        m_entries.emplace_back(key, std::move(value));
    }
    [[nodiscard]] bool contains(const QString& key) const { return find(key) != nullptr; }
    [[nodiscard]] bool isEmpty() const { return m_entries.empty(); }
    [[nodiscard]] std::size_t size() const { return m_entries.size(); }
    [[nodiscard]] const std::vector<std::pair<QString, V>>& entries() const { return m_entries; }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    bool operator==(const KeyedList&) const = default;

private:
    std::vector<std::pair<QString, V>> m_entries;
};

using TabLists = KeyedList<OrderList>;
using TabCounts = KeyedList<qint64>;

// The tabs used while no configuration is loaded.
[[nodiscard]] const QList<OrderTabDef>& defaultOrderTabs();

// A filter value map as the system prints it: {key: value, ...}, lists as [a, b].
[[nodiscard]] QString describeFilterValues(const FilterValues& values);
[[nodiscard]] QString describeCounts(const TabCounts& counts);

// The listing state of one dataset.
struct DatasetScope {
    FilterValues filterValues;
    QString search;
    std::optional<QString> sort;
    QString activeTab = QString::fromLatin1(kAllTabKey);
    OrderView view = OrderView::cards;
    std::optional<qint64> selectedOrderId;
    std::optional<OrderType> selectedOrderType;
    TabLists tabLists;
    OrderList queryList;
    TabCounts counts;
    OperationFlow action = OperationFlow::idle();

    [[nodiscard]] bool isQuerying() const { return !search.isEmpty() || !filterValues.isEmpty(); }
    [[nodiscard]] OrderList currentList() const;
    [[nodiscard]] QString queryKey() const;
    [[nodiscard]] OrderPtr selectedOrder() const;
    [[nodiscard]] OrderList tabList(const QString& key) const;

    // Out of line: the state is copied, compared and dropped in every handler, and inlined
    // each of those expands to pages of code.
    DatasetScope();
    DatasetScope(const DatasetScope&);
    DatasetScope(DatasetScope&&) noexcept;
    DatasetScope& operator=(const DatasetScope&);
    DatasetScope& operator=(DatasetScope&&) noexcept;
    ~DatasetScope();

    [[nodiscard]] QString toString() const;
    bool operator==(const DatasetScope&) const;
};

struct DriversSection {
    PagedAsync<DriverEntity> list;
    QString query;
    OperationFlow assign = OperationFlow::idle();

    [[nodiscard]] QString toString() const;
    bool operator==(const DriversSection&) const = default;
};

struct OrderDetailSection {
    OrderPtr order;
    bool loading = false;
    std::optional<QString> error; // an empty text marks a failed load

    [[nodiscard]] QString toString() const;
    bool operator==(const OrderDetailSection&) const = default;
};

struct OrdersState {
    OrderDataset activeDataset = OrderDataset::all;
    DatasetScope orders;
    DatasetScope subOrders;
    DatasetScope all;
    DriversSection drivers;
    OrderDetailSection detail;
    ConfigPtr config; // compared by identity: each load is a new configuration
    SchemaStatus configStatus = SchemaStatus::idle;
    OperationFlow resendFlow = OperationFlow::idle();
    QList<dynamic_form::DynamicFilterOption> receivingLocationSeeds;
    QList<dynamic_form::DynamicFilterOption> driverCountSeeds;

    [[nodiscard]] const DatasetScope& scope() const { return scopeOf(activeDataset); }
    [[nodiscard]] const DatasetScope& scopeOf(OrderDataset d) const;
    [[nodiscard]] OrdersState withScope(OrderDataset d, DatasetScope s) const;
    [[nodiscard]] OrdersState mapScope(const std::function<DatasetScope(const DatasetScope&)>& f) const;
    [[nodiscard]] OrdersState mapScopeOf(OrderDataset d, const std::function<DatasetScope(const DatasetScope&)>& f) const;
    [[nodiscard]] qint64 dataSetCount(OrderDataset d) const;

    // Out of line, as the scope's.
    OrdersState();
    OrdersState(const OrdersState&);
    OrdersState(OrdersState&&) noexcept;
    OrdersState& operator=(const OrdersState&);
    OrdersState& operator=(OrdersState&&) noexcept;
    ~OrdersState();

    [[nodiscard]] QString toString() const;
    bool operator==(const OrdersState&) const;
};

} // namespace tavrin::orders
