/*
 * Turns inventory events into server requests and folds the answers into one InventoryState. The
 * constructor binds each event to a handler; stock events mostly end in fetchStock, catalogue
 * searches in fetchCatalog, and both replace only their own part of the state. Members such as the
 * search text, filter and next-page links outlive a single event and feed the next request. Before
 * waiting, a handler notes a generation counter, and after the wait it drops the answer if that
 * counter has moved. A session reset moves the counters and clears the rest, so new session-bound
 * members need clearing there too.
 */
#include "features/inventory/view/state/inventory_bloc.h"

#include "core/app_session/view/state/app_session_bloc.h"

#include <QUrl>

namespace tavrin::inventory {

namespace {

using session::share;

// Takes the state by value and swaps only the stock part, so the catalogue, filter, filter lists
// and pending additions carry over unchanged.
InventoryState withStock(InventoryState s, InventoryScopeState stock)
{
    s.stock = std::move(stock);
    return s;
}

InventoryState withCatalog(InventoryState s, InventoryScopeState catalog)
{
    s.sourceCatalog = std::move(catalog);
    return s;
}

// Percent-encodes the UTF-8 form, so a typed & or = cannot split the query: "a&b" becomes "a%26b".
QString encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

} // namespace

InventoryBloc::InventoryBloc(InventoryUseCases useCases, std::shared_ptr<session::AppSessionBloc> session, QObject* parent)
    : Bloc(InventoryState{}, QStringLiteral("InventoryBloc"), parent), m_useCases(std::move(useCases)), m_session(std::move(session))
{
    // An error escaping a handler fails the list (or the part) that handler was loading.
    const FailSlot failStock = [](InventoryState s, const Failure& f) {
        return withStock(std::move(s), InventoryScopeState::error(share(f)));
    };
    const FailSlot failCatalog = [](InventoryState s, const Failure& f) {
        return withCatalog(std::move(s), InventoryScopeState::error(share(f)));
    };

    // Starting again keeps the current search text and filter, because both are read from members
    // rather than from the event.
    on<E::Started>([this](const E::Started&, Emitter em) { return fetchStock(m_stockSearch, true, std::nullopt, false, em); },
                   EventPolicy::Sequential, failStock);
    // Restartable because only the last typed text matters; the generation check in fetchStock
    // also covers overlap with the other stock events.
    on<E::SearchChanged>([this](const E::SearchChanged& e, Emitter em) { return fetchStock(e.query, true, std::nullopt, false, em); },
                         EventPolicy::Restartable, failStock);
    on<E::ClearSearch>([this](const E::ClearSearch&, Emitter em) { return onClearSearch(em); }, EventPolicy::Sequential, failStock);
    on<E::LoadMore>(
        [this](const E::LoadMore&, Emitter em) -> QCoro::Task<> {
            // The guard reads the state when the handler runs, not when the event was added, so a
            // request that comes after the last page ends here without a call.
            const auto& stock = em.state().stock;
            if (!stock.isLoaded() || stock.isLoadingMore || stock.hasReachedMax || !m_stockNextUrl)
                co_return;
            co_await fetchStock(stock.query, false, std::nullopt, false, em);
        },
        EventPolicy::Sequential, failStock);
    on<E::GoToStockPage>([this](const E::GoToStockPage& e, Emitter em) { return fetchStock(m_stockSearch, true, e.page, false, em); },
                         EventPolicy::Sequential, failStock);
    on<E::SetStockPageSize>(
        [this](const E::SetStockPageSize& e, Emitter em) {
            // The size is stored before the fetch because stockQuery reads it. The list goes back
            // to page 1, since page numbers depend on the size: page 3 starts at row 21 with 10
            // per page, but at row 101 with 50.
            m_stockPageSize = e.pageSize;
            return fetchStock(m_stockSearch, true, 1, false, em);
        },
        EventPolicy::Sequential, failStock);
    on<E::ApplyStockFilter>(
        [this](const E::ApplyStockFilter& e, Emitter em) {
            // The member goes into the request and the copy in the state is what the view sees, so
            // both change together, before the fetch builds its query.
            m_filter = e.filter;
            InventoryState s = em.state();
            s.currentFilter = m_filter;
            em(std::move(s));
            return fetchStock(m_stockSearch, true, 1, false, em);
        },
        EventPolicy::Sequential, failStock);
    on<E::ClearStockFilter>([this](const E::ClearStockFilter&, Emitter em) { return onClearStockFilter(em); },
                            EventPolicy::Sequential, failStock);
    on<E::ResetSourceCatalog>([this](const E::ResetSourceCatalog&, Emitter em) { resetCatalog(em); });
    on<E::SourceCatalogSearchChanged>(
        [this](const E::SourceCatalogSearchChanged& e, Emitter em) { return fetchCatalog(e.query, true, em); },
        EventPolicy::Restartable, failCatalog);
    on<E::LoadMoreSourceCatalog>(
        [this](const E::LoadMoreSourceCatalog&, Emitter em) -> QCoro::Task<> {
            // Unlike the stock, the catalogue has no list without a search, so an empty query also
            // stops the load.
            const auto& catalog = em.state().sourceCatalog;
            if (!catalog.isLoaded() || catalog.isLoadingMore || catalog.hasReachedMax || catalog.query.isEmpty() || !m_catalogNextUrl)
                co_return;
            co_await fetchCatalog(catalog.query, false, em);
        },
        EventPolicy::Sequential, failCatalog);
    // No fail slot here: the failure has to name the item, so onAddProduct sets its own once it
    // knows the id.
    on<E::AddProduct>([this](const E::AddProduct& e, Emitter em) { return onAddProduct(e, em); });
    on<E::RefreshStock>(
        [this](const E::RefreshStock& e, Emitter em) { return fetchStock(e.query, true, std::nullopt, e.preserveItems, em); },
        EventPolicy::Sequential, failStock);
    on<E::LoadFilterLists>([this](const E::LoadFilterLists&, Emitter em) { return onLoadFilterLists(em); }, EventPolicy::Sequential,
                           [](InventoryState s, const Failure& f) {
                               s.filterLists = InventoryFilterListsState::error(share(f));
                               return s;
                           });
    on<E::SessionReset>([this](const E::SessionReset& e, Emitter em) { return onSessionResetEvent(e, em); }, EventPolicy::Sequential,
                        failStock);

    // Registration comes after the handlers are bound, because the session may reset this object
    // at once, and that adds an event which needs its handler.
    if (m_session)
        m_session->registerResettable(this);
}

// The session is given a plain pointer to this object, so it has to be withdrawn before the object
// goes away.
InventoryBloc::~InventoryBloc()
{
    if (m_session)
        m_session->unregisterResettable(this);
}

void InventoryBloc::close()
{
    if (m_session)
        m_session->unregisterResettable(this);
    Bloc::close();
}

// Zero and negative sizes are ignored and leave the present size in force.
void InventoryBloc::setPageSize(int size)
{
    if (size > 0)
        add(E::SetStockPageSize{size});
}

// The search text is kept when a catalogue request fails, so the same search can run again;
// without a text there is nothing to retry.
void InventoryBloc::retrySourceCatalog()
{
    if (!m_catalogSearch.isEmpty())
        add(E::SourceCatalogSearchChanged{m_catalogSearch});
}

void InventoryBloc::addProduct(const InventoryItemEntity& item, int quantity)
{
    if (!isClosed())
        add(E::AddProduct{item, quantity});
}

// The reset is queued as an event instead of changing members here, so the state is changed by a
// handler with an emitter, as for the other events.
void InventoryBloc::onSessionReset(bool hasActiveSession)
{
    if (!isClosed())
        add(E::SessionReset{hasActiveSession});
}

// Joins the segments in a fixed order. Size 15, search "red tea" and page 2 give
// "?search_query=red%20tea&per_page=15&page=2"; an empty search and no page give "?per_page=15".
// Extras are added as they are, so they must already be encoded.
QString InventoryBloc::buildPaginatedQuery(int pageSize, const QString& search, std::optional<int> page, const QStringList& extra)
{
    QStringList segments;
    if (!search.isEmpty())
        segments << QStringLiteral("search_query=") + encoded(search);
    segments << QStringLiteral("per_page=") + QString::number(pageSize);
    if (page)
        segments << QStringLiteral("page=") + QString::number(*page);
    segments << extra;
    return QLatin1Char('?') + segments.join(QLatin1Char('&'));
}

// A stored size of 0 means none was chosen, and kDefaultPageSize applies.
QString InventoryBloc::stockQuery(const QString& text, std::optional<int> page) const
{
    return buildPaginatedQuery(m_stockPageSize > 0 ? m_stockPageSize : kDefaultPageSize, text, page, m_filter.toQuerySegments());
}

// Loads stock in one of three ways: restart without a page asks for the start of the list, restart
// with a page jumps there, and no restart appends what the stored next link returns. The text is
// taken by value because the coroutine still needs it after the wait.
QCoro::Task<> InventoryBloc::fetchStock(QString text, bool restart, std::optional<int> page, bool preserveItems, Emitter emit)
{
    text = text.trimmed();
    m_stockSearch = text;
    // Each fetch claims a new number, so an older one still waiting finds a mismatch and leaves
    // the state alone.
    const int generation = ++m_stockGeneration;
    const InventoryScopeState& shown = emit.state().stock;
    if (restart) {
        m_stockNextUrl.reset();
        // Keeping the items avoids a loading state during a refresh, but works only if a list is
        // already loaded; otherwise the loading state is shown.
        if (preserveItems && shown.isLoaded())
            emit(withStock(emit.state(), InventoryScopeState::loaded(shown.items, text, false, false, shown.pagination)));
        else
            emit(withStock(emit.state(), InventoryScopeState::loading()));
    } else if (shown.isLoaded()) {
        // The items stay visible while the next part loads; the raised isLoadingMore flag also
        // stops a further LoadMore.
        emit(withStock(emit.state(), InventoryScopeState::loaded(shown.items, text, shown.hasReachedMax, true, shown.pagination)));
    }
    net::ApiPaginationParams params;
    params.query = stockQuery(text, page);
    // Only a continuation follows the link from the last answer; a restart cleared it above.
    if (!page && !restart)
        params.url = m_stockNextUrl;
    auto call = m_useCases.fetchInventory->call(std::move(params));
    const Result<InventoryResponseEntity> answer = co_await std::move(call);
    // After the wait the container may be closed or gone: the emitter knows.
    if (emit.isDone() || m_stockGeneration != generation)
        co_return;
    // A failure replaces the whole list, including items already loaded when the failed request
    // was a continuation.
    if (!answer) {
        emit(withStock(emit.state(), InventoryScopeState::error(share(answer.error()))));
        co_return;
    }
    const InventoryListEntity& list = answer->list;
    m_stockNextUrl = list.pagination.nextPage;
    InventoryItemList items;
    // The state is read again, since it may have changed during the wait; new items are appended
    // only if a list is still loaded.
    const InventoryScopeState& now = emit.state().stock;
    if (!restart && !page && now.isLoaded())
        items = now.items + list.items;
    else
        items = list.items;
    const bool reachedMax = !list.pagination.nextPage.has_value();
    // Remembers the list without search, filter or explicit page, including items appended to it,
    // so that clearing a search or filter can show it without a request.
    if (text.isEmpty() && !page && m_filter.isEmpty()) {
        m_baseItems = items;
        m_baseNextUrl = list.pagination.nextPage;
        m_baseReachedMax = reachedMax;
        m_basePagination = list.pagination;
    }
    emit(withStock(emit.state(), InventoryScopeState::loaded(items, text, reachedMax, false, list.pagination)));
}

// Shows the remembered list again. Callers must have checked m_baseItems, which is dereferenced
// here.
void InventoryBloc::restoreBase(Emitter emit, const PaginationEntity& pagination)
{
    // Moving the counter drops any fetch still waiting, which would otherwise overwrite the
    // restored list.
    ++m_stockGeneration;
    m_stockNextUrl = m_baseNextUrl;
    emit(withStock(emit.state(), InventoryScopeState::loaded(*m_baseItems, QString(), m_baseReachedMax, false, pagination)));
}

QCoro::Task<> InventoryBloc::onClearSearch(Emitter emit)
{
    m_stockSearch.clear();
    // The remembered list was loaded without a filter, so it fits only when none is set.
    if (m_baseItems && m_filter.isEmpty()) {
        restoreBase(emit, m_basePagination.value_or(defaultPagination()));
        co_return;
    }
    co_await fetchStock(QString(), true, std::nullopt, false, emit);
}

QCoro::Task<> InventoryBloc::onClearStockFilter(Emitter emit)
{
    if (m_filter.isEmpty())
        co_return;
    m_filter = InventoryFilter::empty();
    InventoryState s = emit.state();
    s.currentFilter = m_filter;
    emit(std::move(s));
    // With a search still active the remembered list would show the wrong items, so the search
    // runs again without the filter.
    if (!m_baseItems || !m_stockSearch.isEmpty()) {
        co_await fetchStock(m_stockSearch, true, 1, false, emit);
        co_return;
    }
    restoreBase(emit, defaultPagination());
}

void InventoryBloc::resetCatalog(Emitter emit)
{
    m_catalogNextUrl.reset();
    // Without this step, an answer still on its way would fill the catalogue again after it was
    // emptied.
    ++m_catalogGeneration;
    emit(withCatalog(emit.state(), InventoryScopeState::initial()));
}

// Works like fetchStock for the source catalogue, but without page jumps, filter or remembered
// list, and with the default page size whatever size the stock uses.
QCoro::Task<> InventoryBloc::fetchCatalog(QString text, bool restart, Emitter emit)
{
    text = text.trimmed();
    // A blank text, such as spaces only, empties the catalogue instead of asking for everything.
    if (text.isEmpty()) {
        m_catalogSearch.clear();
        resetCatalog(emit);
        co_return;
    }
    m_catalogSearch = text;
    const int generation = ++m_catalogGeneration;
    const InventoryScopeState& shown = emit.state().sourceCatalog;
    if (restart) {
        m_catalogNextUrl.reset();
        emit(withCatalog(emit.state(), InventoryScopeState::loading()));
    } else if (shown.isLoaded()) {
        emit(withCatalog(emit.state(), InventoryScopeState::loaded(shown.items, text, shown.hasReachedMax, true, shown.pagination)));
    }
    net::ApiPaginationParams params;
    params.query = buildPaginatedQuery(kDefaultPageSize, text, std::nullopt);
    if (!restart)
        params.url = m_catalogNextUrl;
    auto call = m_useCases.sourceLocationItems->call(std::move(params));
    const Result<InventoryResponseEntity> answer = co_await std::move(call);
    if (emit.isDone() || m_catalogGeneration != generation)
        co_return;
    if (!answer) {
        emit(withCatalog(emit.state(), InventoryScopeState::error(share(answer.error()))));
        co_return;
    }
    m_catalogNextUrl = answer->list.pagination.nextPage;
    const InventoryScopeState& now = emit.state().sourceCatalog;
    InventoryItemList items = (!restart && now.isLoaded()) ? now.items + answer->list.items : answer->list.items;
    emit(withCatalog(emit.state(), InventoryScopeState::loaded(std::move(items), text, !m_catalogNextUrl.has_value(), false,
                                                               defaultPagination())));
}

QCoro::Task<> InventoryBloc::onAddProduct(E::AddProduct e, Emitter emit)
{
    // The item id marks an addition under way, so a second request for the same item is ignored
    // until the first ends, while other items can be added meanwhile.
    const int id = e.item.itemId;
    if (emit.state().addingItems.contains(id) || isClosed())
        co_return;
    const int generation = m_sessionGeneration;
    {
        InventoryState s = emit.state();
        s.addingItems.insert(id);
        // Going back to initial makes the next outcome a visible change; otherwise adding the same
        // quantity of the same item twice could give two equal success states.
        s.addProductAction = InventoryAddProductState::initial();
        emit(std::move(s));
    }
    // An error escaping the call clears the mark and reports the failure, like a refusal.
    emit.failsWith([id](InventoryState s, const Failure& f) {
        s.addingItems.remove(id);
        s.addProductAction = InventoryAddProductState::failed(id, share(f));
        return s;
    });
    auto call = m_useCases.addProduct->call(AddInventoryProductParams{QString::number(id), QString::number(e.quantity)});
    const Result<ApiResponse> answer = co_await std::move(call);
    if (emit.isDone() || m_sessionGeneration != generation)
        co_return;
    InventoryState s = emit.state();
    s.addingItems.remove(id);
    if (!answer) {
        s.addProductAction = InventoryAddProductState::failed(id, share(answer.error()));
        emit(std::move(s));
        co_return;
    }
    // Lowers the shown source quantity without reloading the catalogue: 10 less 3 shows 7, while 2
    // less 3 stops at 0. An unknown quantity counts as 0.
    if (s.sourceCatalog.isLoaded()) {
        auto& items = s.sourceCatalog.items;
        for (qsizetype i = 0; i < items.size(); ++i)
            if (items.at(i).itemId == id)
                items.replace(i, items.at(i).copyWith(std::max(0, items.at(i).quantity.value_or(0) - e.quantity)));
    }
    s.addProductAction = InventoryAddProductState::success(id, e.quantity, answer->message);
    emit(std::move(s));
    // Fetches the stock again under the current search and filter, keeping the old items visible
    // until the answer arrives.
    add(E::RefreshStock{m_stockSearch, true});
}

QCoro::Task<> InventoryBloc::onLoadFilterLists(Emitter emit)
{
    // Lists that are loading or loaded are not requested again; after an error, the same event
    // tries once more.
    const auto kind = emit.state().filterLists.kind;
    if (kind == InventoryFilterListsState::Kind::loading || kind == InventoryFilterListsState::Kind::loaded)
        co_return;
    const int generation = m_sessionGeneration;
    {
        InventoryState s = emit.state();
        s.filterLists = InventoryFilterListsState::loading();
        emit(std::move(s));
    }
    auto call = m_useCases.getFilterLists->call();
    const Result<StockFilterListsEntity> answer = co_await std::move(call);
    // The lists belong to the tenant that asked: an answer after a session reset is dropped.
    if (emit.isDone() || m_sessionGeneration != generation)
        co_return;
    InventoryState s = emit.state();
    s.filterLists = answer ? InventoryFilterListsState::loaded(*answer) : InventoryFilterListsState::error(share(answer.error()));
    emit(std::move(s));
}

// Forgets everything tied to the previous session, then loads stock only if a new one is active.
QCoro::Task<> InventoryBloc::onSessionResetEvent(E::SessionReset e, Emitter emit)
{
    m_stockNextUrl.reset();
    m_catalogNextUrl.reset();
    m_stockSearch.clear();
    m_catalogSearch.clear();
    // All three counters move before the state is emitted, so stock, catalogue, addition and
    // filter-list answers still on their way are all dropped.
    ++m_stockGeneration;
    ++m_catalogGeneration;
    ++m_sessionGeneration;
    m_stockPageSize = 0;
    m_filter = InventoryFilter::empty();
    m_baseItems.reset();
    m_baseNextUrl.reset();
    m_basePagination.reset();
    m_baseReachedMax = false;
    // The empty state also clears addingItems, which matters because a dropped addition never
    // removes its own mark.
    emit(InventoryState{});
    if (e.hasActiveSession)
        co_await fetchStock(QString(), true, 1, false, emit);
}

QCoro::Task<std::optional<InventoryItemEntity>> InventoryBloc::findItemByBarcode(QString code)
{
    code = code.trimmed();
    if (code.isEmpty())
        co_return std::nullopt;
    net::ApiPaginationParams params;
    params.query = QStringLiteral("?search_query=") + encoded(code) + QStringLiteral("&per_page=5");
    auto call = m_useCases.sourceLocationItems->call(std::move(params));
    const Result<InventoryResponseEntity> answer = co_await std::move(call);
    if (!answer)
        co_return std::nullopt;
    // The search may return items that merely resemble the code, so only an exact match counts.
    // Answer order decides: an earlier item matching by sku wins over a later one matching by
    // barcode.
    for (const auto& item : answer->list.items)
        if (item.barcode == code || item.sku == code)
            co_return item;
    co_return std::nullopt;
}

} // namespace tavrin::inventory
