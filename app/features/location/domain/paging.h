/*
 * Models paged loading as plain values: a request, the server's paging data, and a list state that
 * a slice joins with its search text. loadSlice drives them. It asks resolveNext for a request,
 * emits a loading state, awaits the caller's fetch and emits the outcome. Nothing here stores the
 * current slice, so the caller must keep the emitted one and pass it in for the next page.
 */
#pragma once

#include "core/app_session/support/json_reader.h"
#include "core/app_session/support/value_text.h"
#include "core/failures/failure.h"

#include <QJsonObject>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Page requests and paged list state for the binding wizard's two lists.
namespace tavrin::session {

struct PageRequest {
    std::optional<qint64> page;
    std::optional<QString> url; // the server's next-page address
    int perPage = 15;
    QString search;
    QJsonObject filters;

    static PageRequest first(QString search = {}, int perPage = 15) { return {1, std::nullopt, perPage, std::move(search), {}}; }
    [[nodiscard]] PageRequest withFilters(QJsonObject f) const
    {
        auto c = *this;
        c.filters = std::move(f);
        return c;
    }
    // "per_page", "search" when not empty, each filter that has a value, then "page".
    [[nodiscard]] QJsonObject commonQuery() const
    {
        // Filters go in after these keys, and insert() replaces an existing key, so a filter named
        // "search" wins over the search text.
        QJsonObject q{{"per_page", perPage}};
        if (!search.isEmpty())
            q.insert(QLatin1String("search"), search);
        for (auto it = filters.begin(); it != filters.end(); ++it) {
            const QJsonValue v = it.value();
            // Only null, undefined, empty strings and empty arrays count as no value; false and 0
            // are still sent.
            if (v.isNull() || v.isUndefined() || (v.isString() && v.toString().isEmpty()) || (v.isArray() && v.toArray().isEmpty()))
                continue;
            q.insert(it.key(), v);
        }
        return q;
    }
    [[nodiscard]] QJsonObject toQuery() const
    {
        QJsonObject q = commonQuery();
        // Inserted last, so the request's own page wins over a filter with that name. The url is
        // not part of the query.
        if (page)
            q.insert(QLatin1String("page"), *page);
        return q;
    }
    bool operator==(const PageRequest&) const = default;
};

struct PaginationModel {
    qint64 total = 0;
    qint64 perPage = 0;
    qint64 currentPage = 0;
    std::optional<QString> nextPageUrl;
    std::optional<QString> prevPageUrl;
    std::optional<qint64> from;
    std::optional<qint64> to;

    // The next-page address alone decides this; total and currentPage are not compared.
    [[nodiscard]] bool hasMore() const { return nextPageUrl.has_value(); }

    static std::optional<PaginationModel> fromJson(const QJsonValue& v, QString* error = nullptr)
    {
        JsonReader r(v, QStringLiteral("PaginationModel"));
        PaginationModel p;
        p.total = r.integer("total");
        p.perPage = r.integer("per_page");
        p.currentPage = r.integer("current_page");
        p.nextPageUrl = r.optText("next_page_url");
        p.prevPageUrl = r.optText("prev_page_url");
        p.from = r.optInteger("from");
        p.to = r.optInteger("to");
        // Asked once after all the keys are read, so a single check covers the whole object and a
        // half-read model is never returned.
        if (!r.report(error))
            return std::nullopt;
        return p;
    }
    [[nodiscard]] QJsonObject toJson() const
    {
        QJsonObject o{{"total", total}, {"per_page", perPage}, {"current_page", currentPage}};
        putOpt(o, "next_page_url", nextPageUrl);
        putOpt(o, "prev_page_url", prevPageUrl);
        putOpt(o, "from", from);
        putOpt(o, "to", to);
        return o;
    }
    [[nodiscard]] QString toString() const
    {
        return text::Form(QStringLiteral("PaginationModel"))
            .f("total", total)
            .f("perPage", perPage)
            .f("currentPage", currentPage)
            .f("nextPageUrl", nextPageUrl)
            .f("prevPageUrl", prevPageUrl)
            .f("from", from)
            .f("to", to)
            .str();
    }
    bool operator==(const PaginationModel&) const = default;
};

template <class T>
struct Paginated {
    std::vector<T> items;
    PaginationModel meta;
};

// idle, loading, loaded (items, meta, loading more) or error (failure, by identity).
template <class T>
class PagedAsync {
public:
    enum class Kind { idle, loading, loaded, error };
    // The constructor is private, so states come from these factories, which keep the fields in
    // step with the kind: only loaded() sets the paging data and only error() sets the failure.
    static PagedAsync idle() { return PagedAsync(Kind::idle); }
    static PagedAsync loading() { return PagedAsync(Kind::loading); }
    static PagedAsync loaded(std::vector<T> items, PaginationModel meta, bool loadingMore = false)
    {
        PagedAsync p(Kind::loaded);
        p.m_items = std::move(items);
        p.m_meta = std::move(meta);
        p.m_loadingMore = loadingMore;
        return p;
    }
    static PagedAsync error(std::shared_ptr<const Failure> f)
    {
        PagedAsync p(Kind::error);
        p.m_failure = std::move(f);
        return p;
    }

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] bool isLoaded() const { return m_kind == Kind::loaded; }
    // Returns a copy, empty in the other states, so callers need no check of the kind first.
    [[nodiscard]] std::vector<T> itemsOrEmpty() const { return isLoaded() ? m_items : std::vector<T>{}; }
    [[nodiscard]] const std::optional<PaginationModel>& meta() const { return m_meta; }
    [[nodiscard]] bool isLoadingMore() const { return isLoaded() && m_loadingMore; }
    // The kind is tested first because m_meta is filled only in a loaded state; reading it in
    // another state would dereference an empty optional.
    [[nodiscard]] bool canLoadMore() const { return isLoaded() && m_meta->hasMore() && !m_loadingMore; }
    [[nodiscard]] const std::shared_ptr<const Failure>& failure() const { return m_failure; }

    [[nodiscard]] QString toString() const
    {
        switch (m_kind) {
        case Kind::idle:
            return QStringLiteral("PagedAsync.idle()");
        case Kind::loading:
            return QStringLiteral("PagedAsync.loading()");
        case Kind::loaded:
            // The multi-argument arg() fills the places in one pass, so a "%2" inside an item's
            // text is not taken for a placeholder.
            return QStringLiteral("PagedAsync.loaded(items: %1, meta: %2, isLoadingMore: %3)")
                .arg(text::of(m_items), text::of(m_meta), text::of(m_loadingMore));
        case Kind::error:
            return QStringLiteral("PagedAsync.error(failure: %1)").arg(text::of(m_failure));
        }
        return {};
    }
    // The failure is compared as a pointer, so two errors with the same content in separate
    // objects are not equal.
    bool operator==(const PagedAsync&) const = default;

private:
    explicit PagedAsync(Kind k) : m_kind(k) {}
    Kind m_kind;
    std::vector<T> m_items;
    std::optional<PaginationModel> m_meta;
    bool m_loadingMore = false;
    std::shared_ptr<const Failure> m_failure;
};

enum class PageMode { refresh, loadMore };

template <class T>
struct PagedSlice {
    PagedAsync<T> list = PagedAsync<T>::idle();
    QString search;

    [[nodiscard]] QString toString() const
    {
        return QStringLiteral("PagedSlice(list: %1, search: %2, filters: {}, sort: null)").arg(list.toString(), search);
    }
    bool operator==(const PagedSlice&) const = default;
};

// The next request of a list, or none (load more on a list that is not loaded, is already
// loading more or has no further page).
template <class T>
std::optional<PageRequest> resolveNext(const PagedAsync<T>& list, PageMode mode, const QString& search, int perPage = 15)
{
    // A refresh ignores the list's state, so it also works after an error or while a page is
    // loading.
    if (mode == PageMode::refresh)
        return PageRequest::first(search, perPage);
    if (!list.canLoadMore())
        return std::nullopt;
    const auto& meta = *list.meta();
    PageRequest r;
    // With currentPage 2 the request carries page 3 as well as the server's address for it.
    // Filters stay empty.
    r.page = meta.currentPage + 1;
    r.url = meta.nextPageUrl;
    r.perPage = perPage;
    r.search = search;
    return r;
}

// Loads one page into a slice: emits loading (first page) or loading-more, fetches, then emits
// the loaded list (a first page replaces, a later one appends) or the error.
template <class T>
QCoro::Task<> loadSlice(PagedSlice<T> slice, std::function<QCoro::Task<Result<Paginated<T>>>(PageRequest)> fetch,
                        PageMode mode, std::function<void(PagedSlice<T>)> emit)
{
    // The slice is taken by value, so it lives in the coroutine across the await. Each emitted
    // slice is built from it and carries the search text as it was at the call.
    const auto next = resolveNext(slice.list, mode, slice.search);
    if (!next)
        co_return;
    // A refresh asks for page 1 with no address, so it is false there; load more always has an
    // address, because resolveNext requires one.
    const bool following = next->url || (next->page && *next->page != 1);
    const std::vector<T> kept = slice.list.itemsOrEmpty();
    if (following) {
        auto s = slice;
        // Reading the paging data is valid here because a following request comes only from a
        // loaded list. The old items stay visible while the next page loads.
        s.list = PagedAsync<T>::loaded(kept, *slice.list.meta(), true);
        emit(s);
    } else {
        auto s = slice;
        s.list = PagedAsync<T>::loading();
        emit(s);
    }
    Result<Paginated<T>> result = co_await fetch(*next);
    auto s = slice;
    if (!result) {
        // An error on a later page replaces the whole list too, and load more then yields no
        // request until a refresh succeeds.
        s.list = PagedAsync<T>::error(std::make_shared<const Failure>(result.error()));
    } else {
        // With 15 items kept and 15 fetched the list becomes 30, in server order and without
        // removing duplicates. The new paging data replaces the old.
        std::vector<T> items = following ? kept : std::vector<T>{};
        for (auto& i : result->items)
            items.push_back(std::move(i));
        s.list = PagedAsync<T>::loaded(std::move(items), result->meta, false);
    }
    emit(s);
}

} // namespace tavrin::session
