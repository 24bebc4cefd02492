#pragma once

#include "core/dynamic_form/dynamic_filter_field.h"
#include "features/orders/domain/entities/order_config_entity.h"
#include "features/orders/view/state/orders_bloc.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin::ui {
class AppActionButton;
class ModalRoute;
}

namespace tavrin::dynamic_form {
class DynamicFilterSheet;
}

namespace tavrin::orders {

// The leading field of the all-orders filter: which kind of order to list.
[[nodiscard]] dynamic_form::DynamicFilterField orderTypeFilterField(bool arabic);
// The fields the filter shows for a dataset and, for all orders, the chosen kind ("order",
// "sub_order"; "all" or none: both lists, each key once).
[[nodiscard]] FilterFields orderFilterFieldsFor(const OrderConfigEntity* config, OrderDataset dataset,
                                                const std::optional<QString>& orderType);
[[nodiscard]] QString ordersFilterTitle(OrderDataset dataset, bool arabic);

// Opens the filter of the active dataset over `context`; Apply sends one `SetFilters`. The sheet
// reads the container once and does not follow it.
ui::ModalRoute* openOrdersFilter(QWidget* context, OrdersBloc& bloc, dynamic_form::OptionsFetcher fetcher,
                                 bool compact = false);
// The sheet `openOrdersFilter` shows, for tests and pictures (`close` closes its modal).
// `context` gives the sheet its language and theme.
[[nodiscard]] dynamic_form::DynamicFilterSheet* buildOrdersFilterSheet(QWidget* context, OrdersBloc& bloc,
                                                                      dynamic_form::OptionsFetcher fetcher,
                                                                      bool compact, std::function<void()> close);

// "Filter" with the number of active filters as a badge.
class OrdersFilterButton : public QWidget {
    Q_OBJECT
public:
    OrdersFilterButton(OrdersBloc& bloc, std::function<void()> onPressed, QWidget* parent = nullptr);
    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] ui::AppActionButton* button() const { return m_button; }
    [[nodiscard]] QSize sizeHint() const override;
    // Where the count is drawn: over the button's top end corner.
    [[nodiscard]] QRect badgeRect() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void refresh(bool force);
    OrdersBloc& m_bloc;
    ui::AppActionButton* m_button;
    int m_count = -1;
};

} // namespace tavrin::orders
