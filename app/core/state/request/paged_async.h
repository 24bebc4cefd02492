/*
 * Models a server list that grows page by page and drives its loading. A PagedAsync is a value
 * that is replaced, not changed: loadPage asks it for the next request, emits a waiting state,
 * awaits the fetch and emits either an error or a new loaded state. The meta of the last page
 * decides whether and how the next one is asked for, and a missing meta counts as the end of the
 * list. PagedSlice adds the search and filters to a list, and loadSlice puts them back on each
 * state that loadPage emits.
 */
#pragma once

#include "core/failures/failure.h"
#include "core/networking/paging/page_request.h"
#include "core/state/hidden_text.h"
#include "core/state/text_form.h"

#include <QHashFunctions>
#include <QJsonDocument>
#include <QList>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <variant>

namespace tavrin {

using net::PageMeta;
using net::PageMetaPtr;
using net::PageMode;
using net::PageRequest;

// The name a paged value prints for its item type: T::typeName() when it has one.
template <class T>
QString pagedItemTypeName()
{
    if constexpr (requires { T::typeName(); }) {
        return T::typeName();
    } else {
        // Keeps what follows the last "::". For "tavrin::Order" the colon is at 6, so mid(8) gives
        // "Order"; a name without a scope is used whole.
        QString n = typeName(typeid(T));
        const qsizetype colon = n.lastIndexOf(QLatin1String("::"));
        return colon < 0 ? n : n.mid(colon + 2);
    }
}

template <class T>
QString describeItems(const QList<T>& items)
{
    QStringList parts;
    for (const T& item : items)
        parts << describe(item);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// What a paged fetch returns.
template <class T>
struct Paginated {
    QList<T> items;
    // May be null; the list then has no further page.
    PageMetaPtr meta;
};

// The progress of a server list shown page by page.
template <class T>
class PagedAsync {
public:
    struct Idle {};
    struct Loading {};
    struct Loaded {
        QList<T> items;
        PageMetaPtr meta;
        // True while a following page is being fetched, so the items already there stay on show
        // instead of giving way to the loading state.
        bool isLoadingMore = false;
    };
    struct Error {
        std::shared_ptr<const Failure> failure;
    };

    static PagedAsync idle() { return PagedAsync(Idle{}); }
    static PagedAsync loading() { return PagedAsync(Loading{}); }
    static PagedAsync loaded(QList<T> items, PageMetaPtr meta, bool isLoadingMore = false)
    {
        return PagedAsync(Loaded{std::move(items), std::move(meta), isLoadingMore});
    }
    // The failure is shared by copies of this state, and == compares that pointer. Two errors made
    // from equal failures by separate calls are therefore different.
    static PagedAsync error(Failure failure) { return PagedAsync(Error{std::make_shared<const Failure>(std::move(failure))}); }

    PagedAsync() : m_value(Idle{}) {}

    // R cannot be deduced from lambdas, so a caller passing them names it, as in
    // when<QString>(...). An empty function throws std::bad_function_call if its state is the
    // active one.
    template <class R>
    R when(const std::function<R()>& onIdle, const std::function<R()>& onLoading,
           const std::function<R(const QList<T>&, const PageMetaPtr&, bool)>& onLoaded,
           const std::function<R(const Failure&)>& onError) const
    {
        if (std::holds_alternative<Idle>(m_value))
            return onIdle();
        if (std::holds_alternative<Loading>(m_value))
            return onLoading();
        if (const auto* l = std::get_if<Loaded>(&m_value))
            return onLoaded(l->items, l->meta, l->isLoadingMore);
        return onError(*std::get<Error>(m_value).failure);
    }

    [[nodiscard]] bool isIdle() const { return std::holds_alternative<Idle>(m_value); }
    [[nodiscard]] bool isLoading() const { return std::holds_alternative<Loading>(m_value); }
    [[nodiscard]] bool isLoaded() const { return std::holds_alternative<Loaded>(m_value); }
    [[nodiscard]] bool isError() const { return std::holds_alternative<Error>(m_value); }
    // Null unless loaded. The pointer leads into this object and must not outlive it.
    [[nodiscard]] const Loaded* loadedValue() const { return std::get_if<Loaded>(&m_value); }
    [[nodiscard]] const Failure* failure() const
    {
        const auto* e = std::get_if<Error>(&m_value);
        return e ? e->failure.get() : nullptr;
    }

    [[nodiscard]] QList<T> itemsOrEmpty() const { return isLoaded() ? loadedValue()->items : QList<T>(); }
    [[nodiscard]] PageMetaPtr meta() const { return isLoaded() ? loadedValue()->meta : nullptr; }
    [[nodiscard]] bool isLoadingMore() const { return isLoaded() && loadedValue()->isLoadingMore; }
    // False in the idle, loading and error states, where nothing is known about the end yet.
    [[nodiscard]] bool hasReachedMax() const { return isLoaded() && !(meta() && meta()->hasMore()); }
    // Not the plain opposite of hasReachedMax: while a further page is on its way both are false,
    // which keeps a scrolling view from asking for the same page twice.
    [[nodiscard]] bool canLoadMore() const { return isLoaded() && meta() && meta()->hasMore() && !isLoadingMore(); }

    // States other than loaded carry no flag and come back unchanged.
    [[nodiscard]] PagedAsync withLoadingMore(bool flag) const
    {
        if (const auto* l = loadedValue())
            return loaded(l->items, l->meta, flag);
        return *this;
    }

    // The next request for a mode, or none when there is nothing to load.
    [[nodiscard]] std::optional<PageRequest> resolveNext(PageMode mode, int perPage, QJsonObject filters = {},
                                                         QString search = {}) const
    {
        PageRequest r;
        r.perPage = perPage;
        r.search = std::move(search);
        r.filters = std::move(filters);
        // A refresh does not look at the current state, so it yields a request even when idle,
        // after an error or while more is loading.
        if (mode == PageMode::refresh) {
            r.page = 1;
            return r;
        }
        // Other modes continue a loaded list and need the same conditions as canLoadMore. Without
        // a value here loadPage ends without emitting anything.
        const Loaded* l = loadedValue();
        if (!l || l->isLoadingMore || !l->meta || !l->meta->hasMore())
            return std::nullopt;
        // The ways to continue are tried in a fixed order: the server's own next address, then a
        // cursor, then counting pages. The first one present wins.
        if (const auto url = l->meta->nextPageUrl()) {
            // The page number goes along with the address: after page 3 the request carries 4.
            r.page = l->meta->currentPage().value_or(0) + 1;
            r.url = url;
        } else if (const auto cursor = l->meta->nextCursor()) {
            // The page field keeps its default here, since the cursor alone marks the place.
            r.cursor = cursor;
        } else if (const auto current = l->meta->currentPage()) {
            r.page = *current + 1;
        } else {
            // The meta promises more but gives no way to reach it, so there is nothing to ask for.
            return std::nullopt;
        }
        return r;
    }

    [[nodiscard]] QString toString() const
    {
        const QString head = QStringLiteral("PagedAsync<") + pagedItemTypeName<T>() + QStringLiteral(">.");
        if (isIdle())
            return head + QStringLiteral("idle()");
        if (isLoading())
            return head + QStringLiteral("loading()");
        // The three texts go into a single arg call, which fills the places in one pass. Chained
        // calls would also replace a "%2" that happens to stand in an item's text.
        if (const auto* l = loadedValue())
            return head + QStringLiteral("loaded(items: %1, meta: %2, isLoadingMore: %3)")
                              .arg(describeItems(l->items), l->meta ? l->meta->toString() : QStringLiteral("null"),
                                   l->isLoadingMore ? QStringLiteral("true") : QStringLiteral("false"));
        // Only the error state is left here, so failure() is not null.
        return head + QStringLiteral("error(failure: %1)").arg(failure()->toString());
    }

    bool operator==(const PagedAsync& o) const
    {
        // Equal indexes let the code below read the other side as the same state without a check.
        if (m_value.index() != o.m_value.index())
            return false;
        if (const auto* l = loadedValue()) {
            const auto* r = o.loadedValue();
            return l->items == r->items && net::sameMeta(l->meta, r->meta) && l->isLoadingMore == r->isLoadingMore;
        }
        if (isError())
            return std::get<Error>(m_value).failure == std::get<Error>(o.m_value).failure;
        return true;
    }

    // Agrees with ==: the state, then a list's items, meta and flag, or the failure shared.
    [[nodiscard]] size_t hash(size_t seed = 0) const
    {
        seed = qHashMulti(seed, m_value.index());
        if (const auto* l = loadedValue()) {
            // Each item is mixed in turn, so the same items in another order normally hash
            // differently, just as == tells them apart.
            seed = qHashRange(l->items.begin(), l->items.end(), seed);
            return qHashMulti(net::metaHash(l->meta, seed), l->isLoadingMore);
        }
        if (const auto* e = std::get_if<Error>(&m_value))
            return qHashMulti(seed, reinterpret_cast<quintptr>(e->failure.get()));
        return seed;
    }

private:
    using Value = std::variant<Idle, Loading, Loaded, Error>;
    explicit PagedAsync(Value v) : m_value(std::move(v)) {}
    Value m_value;
};

// Found by argument-dependent lookup, which lets a PagedAsync be a key in QHash or QSet.
template <class T>
[[nodiscard]] size_t qHash(const PagedAsync<T>& paged, size_t seed = 0)
{
    return paged.hash(seed);
}

// A paged list with its search text (the binding wizard's lists).
template <class T>
struct PagedSlice {
    PagedAsync<T> list;
    QString search;
    QJsonObject filters;
    std::optional<QString> sort;

    [[nodiscard]] QString toString() const
    {
        // The search appears by length only: "milk" prints as <4ch>.
        return QStringLiteral("PagedSlice<%1>(list: %2, search: %3, filters: %4, sort: %5)")
            .arg(pagedItemTypeName<T>(), list.toString(), hiddenText(search),
                 QString::fromUtf8(QJsonDocument(filters).toJson(QJsonDocument::Compact)), sort.value_or(QStringLiteral("null")));
    }
    bool operator==(const PagedSlice& o) const { return list == o.list && search == o.search && filters == o.filters; }
};

// The request is taken by value, so a fetch coroutine owns its copy across its own waits.
template <class T>
using PagedFetch = std::function<QCoro::Task<Result<Paginated<T>>>(PageRequest)>;

namespace PagedFlow {

// Computes the next request, shows loading, fetches, and replaces or extends the list.
template <class T>
QCoro::Task<> loadPage(PagedAsync<T> current, PagedFetch<T> fetch, QJsonObject filters, PageMode mode,
                       std::function<void(PagedAsync<T>)> emit, int perPage, QString search = {})
{
    // The parameters are values because the coroutine outlives the call that started it; current
    // is a snapshot of the list at that moment.
    const auto next = current.resolveNext(mode, perPage, filters, search);
    if (!next)
        co_return;
    const bool following = !next->isFirstPage();
    // A first page clears the view to loading, while a following page keeps the old items and only
    // raises the flag.
    emit(following ? current.withLoadingMore(true) : PagedAsync<T>::loading());
    const QList<T> kept = current.itemsOrEmpty();
    Result<Paginated<T>> page = co_await fetch(*next);
    // The error state holds no items, so after a failed following page the earlier ones are no
    // longer in the emitted state.
    if (!page) {
        emit(PagedAsync<T>::error(page.error()));
        co_return;
    }
    // With 15 items kept and 15 fetched the new list has 30, in that order. The meta is the new
    // page's alone, since it tells where to go on from here.
    QList<T> items = following ? kept + page->items : page->items;
    emit(PagedAsync<T>::loaded(std::move(items), page->meta, false));
}

template <class T>
QCoro::Task<> loadSlice(PagedSlice<T> current, PagedFetch<T> fetch, PageMode mode,
                        std::function<void(PagedSlice<T>)> emit)
{
    // These go both into the request and into every emitted slice, so the list stays tied to the
    // search that produced it.
    const QString search = current.search;
    const QJsonObject filters = current.filters;
    // A named callback: g++ 12 destroys a lambda temporary of a co_await expression twice.
    std::function<void(PagedAsync<T>)> put = [emit, search, filters](PagedAsync<T> list) {
        emit(PagedSlice<T>{std::move(list), search, filters, std::nullopt});
    };
    // Asks for 15 items a page.
    co_await loadPage<T>(current.list, std::move(fetch), filters, mode, std::move(put), 15, search);
}

} // namespace PagedFlow

} // namespace tavrin
