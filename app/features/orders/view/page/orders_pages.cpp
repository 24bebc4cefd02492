#include "features/orders/view/page/orders_pages.h"

#include "core/di/service_locator.h"
#include "core/networking/api_routes.h"
#include "core/networking/dio_delegate.h"
#include "core/networking/document_fetcher.h"
#include "core/routing/global_search_prefill.h"
#include "core/routing/navigator.h"
#include "core/time/clock.h"
#include "features/orders/data/options/orders_options_fetcher.h"
#include "features/orders/orders_registrations.h"
#include "features/orders/view/documents/order_documents.h"
#include "features/orders/view/mobile/orders_mobile_detail_page.h"
#include "features/orders/view/page/orders_page_parts.h"
#include "features/orders/view/state/orders_bloc.h"

#include <QUrl>

namespace tavrin::orders {

namespace {

// The fetcher's answer as the documents take it: the body, or none when it failed (the fetcher
// has logged why).
QCoro::Task<std::optional<QByteArray>> fetchedBytes(std::shared_ptr<net::DocumentFetcher> fetcher, QString link)
{
    QUrl url(link);
    auto fetching = fetcher->fetch(std::move(url));
    Result<net::FetchedDocument> fetched = co_await std::move(fetching);
    if (!fetched)
        co_return std::nullopt;
    co_return std::move(fetched->bytes);
}

} // namespace

std::shared_ptr<const OrderDocumentsEnv> orderDocumentsFrom(ServiceLocator& sl)
{
    auto clock = sl.get<Clock>();
    const auto collaborators = sl.get<OrdersCollaborators>();
    // The env points at the clock; it keeps it alive.
    auto* env = new OrderDocumentsEnv;
    env->printService = sl.get<printing::ThermalPrintServiceContract>();
    env->printerConfig = sl.get<printing::PrinterConfigDatasource>();
    env->platform = sl.get<printing::PlatformPrinting>();
    env->fetchDocument = [fetcher = sl.get<net::DocumentFetcher>()](QString link) {
        return fetchedBytes(fetcher, std::move(link));
    };
    env->pickPrinter = printerPickerDialog(env->printerConfig);
    env->companyName = collaborators->companyName;
    env->boundLocationCode = collaborators->boundLocationCode;
    env->clock = clock.get();
    return std::shared_ptr<const OrderDocumentsEnv>(env, [clock](const OrderDocumentsEnv* e) { delete e; });
}

OrdersPageServices ordersPageServicesFrom(ServiceLocator& sl)
{
    // A filter field's option source names its own server address; the route is only the
    // fall-back for one that does not.
    auto api = sl.get<net::DioDelegate>();
    OrdersPageServices services;
    services.documents = orderDocumentsFrom(sl);
    services.filterOptions = ordersOptionsFetcher(api, net::ApiRoute::order_fullfillment_locations);
    services.locationOptions = ordersOptionsFetcher(api, net::ApiRoute::order_fullfillment_locations);
    services.driverOptions = driverCountsOptionsFetcher(api, net::ApiRoute::location_driver_counts);
    // The locator keeps both for the whole run.
    services.clock = sl.get<Clock>().get();
    services.timers = sl.get<TimerFactory>().get();
    return services;
}

OrdersPageArgs ordersPageArgsOf(const RouterState& r)
{
    if (auto args = r.extraAs<OrdersPageArgs>())
        return *args;
    // The palette's jump: its query, and the first page its check already fetched.
    if (const auto* prefill = std::any_cast<GlobalSearchPrefill>(&r.extra)) {
        OrdersPageArgs args;
        args.searchText = prefill->query;
        if (const auto* page = std::any_cast<OrderResponseEntity>(&prefill->entity))
            args.seedResponse = std::make_shared<const OrderResponseEntity>(*page);
        return args;
    }
    return {};
}

void registerOrdersPages(Navigator& navigator, ServiceLocator& sl)
{
    auto* locator = &sl;
    registerOrdersPages(
        navigator, [locator] { return locator->get<OrdersBloc>(); },
        [locator] { return ordersPageParts(ordersPageServicesFrom(*locator)); });
}

void registerOrdersPages(Navigator& navigator, OrdersPage::BlocFactory makeBloc, std::function<OrdersPageParts()> parts)
{
    navigator.registerPage(AppRoute::orders, [makeBloc = std::move(makeBloc), parts = std::move(parts)](const RouterState& r) -> QWidget* {
        // Built again for another language or look: the page keeps the container it replaces,
        // with its lists, selection and search, and the mobile order page above keeps
        // following the container this page shows.
        if (auto* replaced = qobject_cast<OrdersPage*>(r.replacing.data()); replaced && replaced->bloc())
            return new OrdersPage(*replaced, parts ? parts() : OrdersPageParts{});
        auto bloc = makeBloc();
        if (!bloc)
            return nullptr;
        return new OrdersPage([bloc] { return bloc; }, ordersPageArgsOf(r), parts ? parts() : OrdersPageParts{});
    });
    // The compact layout's order page, pushed over the orders page with its container; a
    // location opened without one has nothing to show.
    navigator.registerPage(AppRoute::ordersMobileDetail, [](const RouterState& r) -> QWidget* {
        const auto args = r.extraAs<OrdersMobileDetailArgs>();
        return args ? OrdersMobileDetailPage::fromArgs(*args) : nullptr;
    });
}

} // namespace tavrin::orders
