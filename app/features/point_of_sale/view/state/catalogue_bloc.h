#pragma once

#include "features/point_of_sale/domain/repositories/watch_handle.h"
#include "core/state/bloc.h"
#include "features/point_of_sale/view/state/catalogue_event.h"
#include "features/point_of_sale/view/state/catalogue_state.h"

#include <memory>
#include <optional>

namespace tavrin::pos {

class WatchCatalogUseCase;

// The catalogue pane's container: turns the local catalogue's live queries into one state and
// switches them as the cashier picks a category, a sub-category or types a search. The queries
// run on the database worker; every handler here returns at once.
class PosCatalogBloc : public Bloc<PosCatalogEvent, PosCatalogState> {
public:
    explicit PosCatalogBloc(std::shared_ptr<WatchCatalogUseCase> useCase, QObject* parent = nullptr);
    ~PosCatalogBloc() override;

    // The category the current search will hand back when it is cleared; the selling screen
    // copies it into the active tab.
    [[nodiscard]] std::optional<int> preSearchCategoryId() const { return m_preSearchCategoryId; }
    [[nodiscard]] std::optional<int> preSearchSubcategoryId() const { return m_preSearchSubcategoryId; }

    // Ends the three live queries, then the container.
    void close();

    [[nodiscard]] static QString displayName(const QString& storedName, const QString& languageCode);

private:
    void subscribeToCategories();
    void subscribeToSubcategories(int parentId);
    void subscribeToItems(std::optional<int> categoryId);
    void subscribeToSearch(const QString& query);
    void subscribeToSearchIn(const QString& query, int categoryId);

    std::shared_ptr<WatchCatalogUseCase> m_useCase;
    WatchHandle m_categoriesSub;
    WatchHandle m_subcategoriesSub;
    WatchHandle m_itemsSub; // browsing and both kinds of search
    // The last list browsed (a category, or the whole catalogue with no scope): clearing a search
    // shows it at once while its query is opened again, instead of the search's results until the
    // worker has read it anew (the whole catalogue takes a few hundred milliseconds).
    struct BrowsedList {
        std::optional<int> scope;
        PosItemList items;
    };
    std::optional<BrowsedList> m_lastBrowsed;
    std::optional<int> m_preSearchCategoryId;
    std::optional<int> m_preSearchSubcategoryId;
};

} // namespace tavrin::pos
