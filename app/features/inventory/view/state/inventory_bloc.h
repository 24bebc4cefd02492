#pragma once

#include "core/app_session/domain/session_resettable.h"
#include "core/state/bloc.h"
#include "features/inventory/application/inventory_use_cases.h"
#include "features/inventory/view/state/inventory_event.h"
#include "features/inventory/view/state/inventory_state.h"

#include <memory>
#include <optional>

namespace tavrin::session {
class AppSessionBloc;
}

namespace tavrin::inventory {

struct InventoryUseCases {
    std::shared_ptr<FetchInventoryUseCase> fetchInventory;
    std::shared_ptr<SourceLocationItemsUseCase> sourceLocationItems;
    std::shared_ptr<GetStockFilterListsUseCase> getFilterLists;
    std::shared_ptr<AddInventoryProductUseCase> addProduct;
};

// The one inventory container of the app: the stock and the source catalogue as paged lists,
// the stock filter and its lists, the additions under way. Every answer is checked against the
// generation of its list (or of the session) before it may change the state, so only the
// latest request of a list is shown and nothing of a previous tenant survives a reset.
class InventoryBloc : public Bloc<InventoryEvent::Variant, InventoryState>, public session::SessionResettable {
public:
    static constexpr int kDefaultPageSize = 15;

    // Registers with the session (when given), which resets it at once when a tenant is active.
    InventoryBloc(InventoryUseCases useCases, std::shared_ptr<session::AppSessionBloc> session, QObject* parent = nullptr);
    ~InventoryBloc() override;

    void started() { add(InventoryEvent::Started{}); }
    void searchChanged(const QString& query) { add(InventoryEvent::SearchChanged{query}); }
    void clearSearch() { add(InventoryEvent::ClearSearch{}); }
    void loadMore() { add(InventoryEvent::LoadMore{}); }
    void goToPage(int page) { add(InventoryEvent::GoToStockPage{page < 1 ? 1 : page}); }
    void setPageSize(int size);
    void applyFilter(const InventoryFilter& filter) { add(InventoryEvent::ApplyStockFilter{filter}); }
    void clearFilter() { add(InventoryEvent::ClearStockFilter{}); }
    void resetSourceCatalog() { add(InventoryEvent::ResetSourceCatalog{}); }
    void sourceCatalogSearchChanged(const QString& query) { add(InventoryEvent::SourceCatalogSearchChanged{query}); }
    void loadMoreSourceCatalog() { add(InventoryEvent::LoadMoreSourceCatalog{}); }
    void retrySourceCatalog();
    void addProduct(const InventoryItemEntity& item, int quantity);
    void loadFilterLists() { add(InventoryEvent::LoadFilterLists{}); }
    void onSessionReset(bool hasActiveSession) override;

    // The catalogue item whose barcode, or else sku, equals the trimmed code, among the first
    // five search results; none when nothing matches or the request fails. The state is untouched.
    QCoro::Task<std::optional<InventoryItemEntity>> findItemByBarcode(QString code);

    // Leaves the session's resettable list first, then closes.
    void close();

    // "?" and the segments: search_query (encoded, when not empty), per_page, page, extras.
    [[nodiscard]] static QString buildPaginatedQuery(int pageSize, const QString& search, std::optional<int> page,
                                                     const QStringList& extra = {});

private:
    using E = InventoryEvent;
    QCoro::Task<> fetchStock(QString text, bool restart, std::optional<int> page, bool preserveItems, Emitter emit);
    QCoro::Task<> fetchCatalog(QString text, bool restart, Emitter emit);
    void resetCatalog(Emitter emit);
    void restoreBase(Emitter emit, const PaginationEntity& pagination);
    QCoro::Task<> onAddProduct(E::AddProduct e, Emitter emit);
    QCoro::Task<> onLoadFilterLists(Emitter emit);
    QCoro::Task<> onSessionResetEvent(E::SessionReset e, Emitter emit);
    QCoro::Task<> onClearSearch(Emitter emit);
    QCoro::Task<> onClearStockFilter(Emitter emit);
    [[nodiscard]] QString stockQuery(const QString& text, std::optional<int> page) const;

    InventoryUseCases m_useCases;
    std::shared_ptr<session::AppSessionBloc> m_session;

    std::optional<QString> m_stockNextUrl;
    std::optional<QString> m_catalogNextUrl;
    int m_stockGeneration = 0;
    int m_catalogGeneration = 0;
    QString m_stockSearch;
    QString m_catalogSearch;
    int m_stockPageSize = 0;
    InventoryFilter m_filter;
    std::optional<InventoryItemList> m_baseItems;
    std::optional<QString> m_baseNextUrl;
    bool m_baseReachedMax = false;
    std::optional<PaginationEntity> m_basePagination;
    int m_sessionGeneration = 0;
    // Set by the filter-lists request so an answer of a previous session is dropped.
    int m_filterListsSession = -1;
};

} // namespace tavrin::inventory
