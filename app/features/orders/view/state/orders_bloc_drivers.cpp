/*
 * Loads the paged driver list and the option seeds for driver counts and receiving locations. The
 * driver list goes from loading to loaded or error, and later pages are appended to the rows held
 * when the request began. Seeds run through seedOptions, which writes to the state only on success
 * and shows no loading or error of its own.
 */
#include "features/orders/view/state/orders_bloc.h"
#include "features/orders/view/state/orders_bloc_internal.h"

#include <utility>

namespace tavrin::orders {

using bloc_internal::devLog;
using bloc_internal::english;

// ---- drivers and seeds ----

QCoro::Task<> OrdersBloc::onGetDrivers(const E::GetDrivers& e, Emitter emit)
{
    // A copy from before the request: the next page's address comes from it, and the new rows are
    // appended to it.
    const PagedAsync<DriverEntity> list = emit.state().drivers.list;
    // Asking for more is dropped at the end of the list or while a page is on its way; a request
    // that initializes goes through regardless.
    if (!e.initialize && (list.hasReachedMax() || (list.isLoaded() && list.isLoadingMore())))
        co_return;
    // Asking for more when nothing is loaded, as after a failed first page, starts again from the
    // first page with the stored search.
    const bool fresh = e.initialize || !list.isLoaded();
    const QString search = e.initialize ? e.search : emit.state().drivers.query;
    devLog()([&] {
        return QStringLiteral("→ drivers %1%2")
            .arg(fresh ? QStringLiteral("load") : QStringLiteral("more"),
                 search.isEmpty() ? QString() : QStringLiteral(" q=\"%1\"").arg(search));
    });
    auto s = emit.state();
    if (fresh) {
        s.drivers.list = PagedAsync<DriverEntity>::loading();
        s.drivers.query = search;
    } else {
        // The rows stay on screen while the next page loads.
        s.drivers.list = list.withLoadingMore(true);
    }
    emit(s);
    PageRequest request = PageRequest::first({}, kPageSize, search);
    // A later page follows the address the server gave with the last one.
    if (!fresh) {
        request = PageRequest{};
        request.url = list.meta() ? list.meta()->nextPageUrl() : std::nullopt;
        request.perPage = kPageSize;
        request.search = search;
    }
    emit.failsWith([](OrdersState st, const Failure& f) {
        st.drivers.list = st.drivers.list.isLoaded() ? st.drivers.list.withLoadingMore(false)
                                                     : PagedAsync<DriverEntity>::error(f);
        return st;
    });
    auto useCase = m_useCases.fetchDrivers;
    Result<Paginated<DriverEntity>> r = co_await (*useCase)(request);
    if (emit.isDone())
        co_return;
    auto next = emit.state();
    if (r) {
        // A first page replaces the rows, a later one extends them: 15 held and 15 received make
        // 30.
        QList<DriverEntity> items = fresh ? QList<DriverEntity>{} : list.itemsOrEmpty();
        items += r->items;
        next.drivers.list = PagedAsync<DriverEntity>::loaded(std::move(items), r->meta, false);
        next.drivers.query = search;
    } else {
        devLog()([&] { return QStringLiteral("✗ drivers fetch failed: ") + english(r.error()); });
        // A failed first page has no rows to keep and shows the error. A failed later page keeps
        // its rows and clears the flag, so it can be asked for again.
        next.drivers.list = fresh ? PagedAsync<DriverEntity>::error(r.error()) : list.withLoadingMore(false);
    }
    emit(next);
}

QCoro::Task<> OrdersBloc::onReceivingLocations(const E::ReceivingLocationsRequested&, Emitter emit)
{
    // Fetched once: with seeds present there is nothing to do. An empty answer leaves the list
    // empty, so the next request fetches again.
    if (!emit.state().receivingLocationSeeds.isEmpty())
        co_return;
    auto seed = seedOptions(m_optionPrefetch.receivingLocations, QStringLiteral("receiving locations"),
                            &OrdersState::receivingLocationSeeds, emit);
    co_await std::move(seed);
}

QCoro::Task<> OrdersBloc::onDriverCounts(const E::DriverCountsRequested&, Emitter emit)
{
    // No such check here, so each request fetches again; the old counts stay until the new ones
    // arrive.
    auto seed = seedOptions(m_optionPrefetch.driverCounts, QStringLiteral("driver counts"), &OrdersState::driverCountSeeds,
                            emit);
    co_await std::move(seed);
}

// Seeds are a convenience: any error leaves them as they were and the next request tries again.
QCoro::Task<> OrdersBloc::seedOptions(OptionsPrefetch fetch, QString what,
                                      QList<dynamic_form::DynamicFilterOption> OrdersState::*seeds, Emitter emit)
{
    // A prefetch that was not supplied is an empty function, and calling one would throw.
    if (!fetch)
        co_return;
    try {
        Result<dynamic_form::RemoteOptionsPage> page = co_await fetch();
        if (emit.isDone())
            co_return;
        if (!page) {
            devLog()([&] { return QStringLiteral("✗ ") + what + QStringLiteral(" prefetch failed: ") + english(page.error()); });
            co_return;
        }
        devLog()([&] { return QStringLiteral("← %1 seeded: %2").arg(what).arg(page->items.size()); });
        auto s = emit.state();
        // Replaces the whole list, also when the page is empty.
        s.*seeds = page->items;
        emit(s);
    } catch (const std::exception& err) {
        devLog()([&] { return QStringLiteral("✗ ") + what + QStringLiteral(" prefetch failed: ") + QString::fromUtf8(err.what()); });
    }
}
} // namespace tavrin::orders
