#include "features/orders/view/page/orders_page_parts.h"

#include "features/orders/support/order_formatting.h"
#include "features/orders/view/cards/order_card.h"
#include "features/orders/view/components/order_components.h"
#include "features/orders/view/documents/order_documents.h"
#include "features/orders/view/filter/orders_filter.h"
#include "features/orders/view/kitchen/orders_kitchen_view.h"
#include "features/orders/view/list/orders_list_pane.h"
#include "features/orders/view/state/orders_bloc.h"
#include "features/orders/view/table/orders_table_view.h"

namespace tavrin::orders {

OrdersPageParts ordersPageParts(std::shared_ptr<const OrderDocumentsEnv> documents,
                                dynamic_form::OptionsFetcher filterOptions, Clock* clock, TimerFactory* timers)
{
    OrdersPageParts parts;
    parts.clock = clock;
    parts.timers = timers;
    parts.listPane = [filterOptions](const OrdersBodyContext& c, QWidget* parent) -> QWidget* {
        OrdersListPane::Options options;
        std::weak_ptr<OrdersBloc> weak = c.bloc;
        options.filterButton = [weak, filterOptions](QWidget* p) -> QWidget* {
            auto bloc = weak.lock();
            return new OrdersFilterButton(*bloc, [weak, filterOptions, p] {
                if (auto b = weak.lock())
                    openOrdersFilter(p, *b, filterOptions);
            }, p);
        };
        return new OrdersListPane(*c.bloc, *c.pageWindow, std::move(options), parent);
    };
    parts.tableView = [filterOptions](const OrdersBodyContext& c, QWidget* parent) -> QWidget* {
        OrdersTableView::Params params;
        params.bloc = c.bloc.get();
        params.pageWindow = c.pageWindow;
        params.optionsFetcher = filterOptions;
        return new OrdersTableView(std::move(params), parent);
    };
    parts.kitchenView = [documents](const OrdersBodyContext& c, QWidget* parent) -> QWidget* {
        OrdersKitchenView::Params params;
        params.bloc = c.bloc.get();
        params.documents = documents;
        return new OrdersKitchenView(std::move(params), parent);
    };
    parts.compactCard = [](const OrderPtr& order, QWidget* parent) -> QWidget* {
        // The mobile list reports the tap itself.
        return new OrderCard(order, {}, false, true, parent);
    };
    parts.compactCardSkeleton = [](QWidget* parent) { return orderCardSkeleton(true, parent); };
    parts.dayLabel = [clock](const OrderEntity& order, bool arabic) {
        FormatContext ctx{arabic, clock ? clock->now() : QDateTime::currentDateTime()};
        return orderDayLabel(order.createdAt, ctx);
    };
    parts.emptyView = [](bool searching, QWidget* parent) -> QWidget* { return new EmptyList(searching, parent); };
    parts.openCompactFilter = [filterOptions](QWidget* context, std::shared_ptr<OrdersBloc> bloc) {
        if (bloc)
            openOrdersFilter(context, *bloc, filterOptions, true);
    };
    return parts;
}

} // namespace tavrin::orders
