#pragma once

#include "../detail/detail_fixture.h"
#include "../page/orders_page_fixture.h"

#include "core/routing/navigator.h"
#include "features/orders/view/cards/order_card.h"
#include "features/orders/view/components/order_view_fixture.h"
#include "features/orders/view/mobile/orders_mobile_detail_page.h"
#include "features/orders/view/page/orders_page_parts.h"
#include "features/orders/view/page/orders_pages.h"

#include <QVBoxLayout>

namespace tavrin::orders::testing {

// Page services on the window's fake time, nothing else wired.
inline OrdersPageServices timedServices(LookWindow& look)
{
    OrdersPageServices services;
    services.clock = &look.time;
    services.timers = &look.time;
    return services;
}

// The app's road to the mobile order page: a navigator with the orders routes, the orders page
// in its compact layout over a scripted backend, and the page pushed from a tapped card.
struct MobileDetailWorld {
    std::shared_ptr<FakeOrdersRepository> repo = std::make_shared<FakeOrdersRepository>();
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    std::shared_ptr<OrdersRealtimeService> realtime = std::make_shared<OrdersRealtimeService>();
    LookWindow look;
    Navigator* nav = nullptr;
    QPointer<OrdersPage> ordersPage;

    explicit MobileDetailWorld(bool dark = false, const char* lang = "en", QSize size = QSize(400, 860))
        : look(dark, lang, QDateTime(QDate(2026, 1, 15), QTime(12, 0)))
    {
        BlocObserver::install(log);
        look.window.setAttribute(Qt::WA_DontShowOnScreen);
        look.window.resize(size);
        auto* l = new QVBoxLayout(&look.window);
        l->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator(nullptr, &look.window);
        l->addWidget(nav);
        const OrdersPageServices services = timedServices(look);
        registerOrdersPages(
            *nav, [this] { return std::make_shared<OrdersBloc>(useCasesOver(repo), realtime, OrdersOptionPrefetch{}); },
            [services] { return ordersPageParts(services); });
        look.window.show();
    }
    ~MobileDetailWorld()
    {
        delete nav;
        BlocObserver::install(nullptr);
    }

    // The orders page showing these orders.
    void open(QList<OrderPtr> orders)
    {
        repo->config.answer(simpleConfig());
        repo->orders.answer(response(std::move(orders)));
        nav->go(AppRoute::orders);
        settle();
        ordersPage = qobject_cast<OrdersPage*>(nav->currentPage());
    }
    void settle()
    {
        for (int i = 0; i < 6; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    [[nodiscard]] OrdersBloc& bloc() const { return *ordersPage->bloc(); }
    // A tap on the compact card of the order.
    bool tap(qint64 id)
    {
        for (OrderCard* card : look.window.findChildren<OrderCard*>()) {
            if (card->order()->id != id)
                continue;
            auto* list = look.window.findChild<OrdersMobileScrollableList*>();
            if (!list)
                return false;
            list->openOrder(card, card->order());
            settle();
            return true;
        }
        return false;
    }
    // The orders page with this one order, and the order opened from its card; none when the
    // page did not come up with it.
    OrdersMobileDetailScaffold* show(const OrderPtr& order)
    {
        open({order});
        if (!tap(order->id) || !detail())
            return nullptr;
        return detail()->scaffold();
    }
    // The same with the detail env given here instead of the app's.
    OrdersMobileDetailScaffold* showWith(const OrderPtr& order, OrderDetailEnv env)
    {
        open({order});
        bloc().add(OrdersEvent::SelectOrder{order});
        settle();
        OrdersMobileDetailArgs args;
        args.bloc = ordersPage->bloc();
        args.env = [env](const std::shared_ptr<OrdersBloc>&, std::shared_ptr<QPointer<QWidget>>) { return env; };
        openOrdersMobileDetail(ordersPage, std::move(args), {});
        settle();
        return detail() ? detail()->scaffold() : nullptr;
    }
    [[nodiscard]] OrdersMobileDetailPage* detail() const
    {
        return qobject_cast<OrdersMobileDetailPage*>(nav->currentPage());
    }
};

} // namespace tavrin::orders::testing
