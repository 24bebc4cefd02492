/*
 * Loads pages of remote filter options and turns each JSON answer into labelled options. The
 * fetchers are closures around the coroutine fetchPage, which sends the request, finds the items
 * and the pagination in several body shapes and sets the bilingual labels. The driver variant
 * wraps the plain fetcher and adds its counts afterwards; the order matters, because setting the
 * labels again would wipe the counts.
 */
#include "features/orders/data/options/orders_options_fetcher.h"

#include "core/logging/dev_log.h"
#include "core/utils/scalar_text.h"

#include <QJsonArray>

namespace tavrin::orders {

namespace {

using dynamic_form::DynamicFilterOption;
using dynamic_form::DynamicFilterRemote;
using dynamic_form::RemoteOptionsPage;

bool present(const QJsonValue& v) { return !v.isUndefined() && !v.isNull(); }

QJsonArray itemsOf(const QJsonObject& body, const QString& itemsPath)
{
    // The path is looked up as a single key, so dots in it are not followed. Next come a list
    // under "data" and a list nested as "data" inside "data"; if none is found the page is empty,
    // not an error.
    if (const QJsonValue v = body.value(itemsPath); v.isArray())
        return v.toArray();
    const QJsonValue data = body.value(QLatin1String("data"));
    if (data.isArray())
        return data.toArray();
    if (const QJsonValue inner = data.toObject().value(QLatin1String("data")); inner.isArray())
        return inner.toArray();
    return {};
}

QJsonObject paginationOf(const QJsonObject& body, const std::optional<QString>& paginationPath)
{
    if (paginationPath)
        if (const QJsonValue v = body.value(*paginationPath); v.isObject())
            return v.toObject();
    // With {"data": {"data": [], "next_page_url": null}} the outer "data" is the pagination
    // object. When "data" is a list it is passed over, and the body itself is searched for the
    // page keys.
    for (const char* key : {"pagination", "data"})
        if (const QJsonValue v = body.value(QLatin1String(key)); v.isObject())
            return v.toObject();
    return body;
}

// A next link of either name, a boolean "has_more", else the page numbers when both are numbers.
bool hasMorePages(const QJsonObject& p)
{
    // Checked first, so a present link means more pages even beside a false "has_more".
    if (present(p.value(QLatin1String("next_page_url"))) || present(p.value(QLatin1String("next"))))
        return true;
    if (p.value(QLatin1String("has_more")) == QJsonValue(true))
        return true;
    const QJsonValue current = p.value(QLatin1String("current_page"));
    const QJsonValue last = p.value(QLatin1String("last_page"));
    // Page 2 of 3 has more, page 3 of 3 has not. Numbers sent as text do not count, which ends the
    // list.
    return current.isDouble() && last.isDouble() && current.toDouble() < last.toDouble();
}

// The parameters are taken by value because the coroutine suspends on the request; references to
// the caller's objects could dangle by the time it resumes.
QCoro::Task<Result<RemoteOptionsPage>> fetchPage(std::shared_ptr<net::DioDelegate> api, net::ApiRoute route,
                                                 DynamicFilterRemote remote, QString search, int page)
{
    net::RequestOptions options;
    if (!search.isEmpty())
        options.queryParams.insert(QStringLiteral("search"), search);
    options.queryParams.insert(QStringLiteral("page"), page);
    if (!remote.url.isEmpty())
        options.url = remote.url;
    const Result<QJsonValue> body = co_await api->getRequest<QJsonValue>(route, std::move(options));
    if (!body) {
        DevLog::channel(QStringLiteral("options"))(
            [&] { return QStringLiteral("options page %1 failed").arg(page); }, body.error().exception.message().en);
        co_return fail(body.error());
    }
    if (!body->isObject())
        co_return RemoteOptionsPage{};

    const QJsonObject o = body->toObject();
    QList<DynamicFilterOption> items;
    // Entries that are not objects are skipped, so a page may hold fewer options than the server
    // sent.
    for (const QJsonValue& item : itemsOf(o, remote.itemsPath))
        if (item.isObject())
            items << DynamicFilterOption::fromRaw(item.toObject(), remote.valueKey);
    co_return RemoteOptionsPage{normalizeBilingualNames(std::move(items)), hasMorePages(paginationOf(o, remote.paginationPath))};
}

DynamicFilterOption withBusyCount(DynamicFilterOption option)
{
    const QJsonValue count = option.raw ? option.raw->value(QLatin1String("total_count")) : QJsonValue();
    // Without a numeric count the option is returned unchanged; a count sent as text is ignored.
    if (!count.isDouble())
        return option;
    // A count of 3 turns the label "North" into "North · 3". The Arabic label gets the same suffix
    // when there is one.
    const QString suffix = QStringLiteral(" · ") + scalarText(count);
    option.label += suffix;
    if (option.labelAr)
        *option.labelAr += suffix;
    return option;
}

QCoro::Task<Result<RemoteOptionsPage>> fetchWithCounts(dynamic_form::OptionsFetcher inner, DynamicFilterRemote remote,
                                                       QString search, int page)
{
    // The coroutine owns its copy of inner, which keeps the wrapped fetcher alive across this
    // wait.
    Result<RemoteOptionsPage> answer = co_await inner(std::move(remote), std::move(search), page);
    if (answer)
        for (DynamicFilterOption& option : answer->items)
            option = withBusyCount(std::move(option));
    co_return answer;
}

DynamicFilterRemote firstPageSource()
{
    // The address is not set here, nor is the pagination path, so paginationOf relies on its
    // standard keys.
    DynamicFilterRemote remote;
    remote.itemsPath = QStringLiteral("data");
    remote.valueKey = QStringLiteral("id");
    return remote;
}

} // namespace

dynamic_form::OptionsFetcher ordersOptionsFetcher(std::shared_ptr<net::DioDelegate> api, net::ApiRoute route)
{
    // This lambda is not a coroutine itself: it copies api into fetchPage's frame, so a running
    // request does not depend on the fetcher object staying alive.
    return [api = std::move(api), route](DynamicFilterRemote remote, QString search, int page) {
        return fetchPage(api, route, std::move(remote), std::move(search), page);
    };
}

dynamic_form::OptionsFetcher driverCountsOptionsFetcher(std::shared_ptr<net::DioDelegate> api, net::ApiRoute route)
{
    return [inner = ordersOptionsFetcher(std::move(api), route)](DynamicFilterRemote remote, QString search, int page) {
        return fetchWithCounts(inner, std::move(remote), std::move(search), page);
    };
}

QList<DynamicFilterOption> normalizeBilingualNames(QList<DynamicFilterOption> options)
{
    for (DynamicFilterOption& option : options) {
        const QJsonValue name = option.raw ? option.raw->value(QLatin1String("name")) : QJsonValue();
        if (!name.isObject())
            continue;
        const QJsonValue en = name.toObject().value(QLatin1String("en"));
        const QJsonValue ar = name.toObject().value(QLatin1String("ar"));
        // Each language falls back to the other: with "ar" alone both labels show the Arabic text.
        // With neither, the label stays as it was and the Arabic label is cleared.
        if (present(en))
            option.label = scalarText(en, NonScalarText::json);
        else if (present(ar))
            option.label = scalarText(ar, NonScalarText::json);
        if (present(ar))
            option.labelAr = scalarText(ar, NonScalarText::json);
        else if (present(en))
            option.labelAr = scalarText(en, NonScalarText::json);
        else
            option.labelAr = std::nullopt;
    }
    return options;
}

OrdersOptionPrefetch ordersOptionPrefetch(std::shared_ptr<net::DioDelegate> api)
{
    OrdersOptionPrefetch prefetch;
    // Nothing is requested until the closure is called, and each call starts a new request for
    // page 1 with no search text.
    prefetch.receivingLocations = [fetch = ordersOptionsFetcher(api, net::ApiRoute::order_fullfillment_locations)] {
        return fetch(firstPageSource(), QString(), 1);
    };
    prefetch.driverCounts = [fetch = driverCountsOptionsFetcher(api, net::ApiRoute::location_driver_counts)] {
        return fetch(firstPageSource(), QString(), 1);
    };
    return prefetch;
}

} // namespace tavrin::orders
