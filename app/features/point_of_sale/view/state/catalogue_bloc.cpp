/*
 * Runs the catalogue pane as a loop: a selection or search event updates the state and opens a
 * live query, whose lists come back as further events. Browsing and both kinds of search share one
 * query slot, so opening one ends the other, while root categories and sub-categories have slots
 * of their own. Started has to be added first, since no other handler opens the root category
 * query. A search leaves behind the selection to return to, which SearchCleared uses up and
 * RestoredFromTab replaces.
 */
#include "features/point_of_sale/view/state/catalogue_bloc.h"

#include "core/logging/logger.h"
#include "features/point_of_sale/application/watch_catalog_use_case.h"

namespace tavrin::pos {

namespace ev = catalog_event;

namespace {

using Emit = PosCatalogBloc::Emitter;

// A failed live query is an uncaught error of the application; the lists on screen stay.
void reportStreamError(const Failure& failure)
{
    // Only the log hears of it: no event is added, so the state's `failure` is not set from here.
    logger().logZoneError(QStringLiteral("PosCatalogBloc: catalogue query failed: ") + failure.exception.cause());
}

// Builds the callback of a live query: a failed result is logged, a good one becomes the event
// that `make` returns. The bloc is captured as a bare pointer, so it must outlive every call of
// the callback.
template <class List, class Make>
std::function<void(const Result<List>&)> feed(PosCatalogBloc* bloc, Make make)
{
    return [bloc, make = std::move(make)](const Result<List>& list) {
        if (!list) {
            reportStreamError(list.error());
            return;
        }
        bloc->add(make(*list));
    };
}

} // namespace

PosCatalogBloc::PosCatalogBloc(std::shared_ptr<WatchCatalogUseCase> useCase, QObject* parent)
    : Bloc(PosCatalogState{}, QStringLiteral("PosCatalogBloc"), parent), m_useCase(std::move(useCase))
{
    // Every handler below is registered with this policy. They change a copy of the current state
    // and share the pre-search fields, so they count on events being taken in order.
    constexpr auto seq = EventPolicy::Sequential;

    on<ev::Started>(
        [this](const ev::Started&, Emit) {
            // No category stands for the whole catalogue, so the grid fills before anything is
            // chosen.
            subscribeToItems(std::nullopt);
            subscribeToCategories();
        },
        seq);

    on<ev::CategoriesUpdated>(
        [](const ev::CategoriesUpdated& e, Emit emit) {
            PosCatalogState next = emit.state();
            next.categories = e.categories;
            emit(std::move(next));
        },
        seq);

    on<ev::SubcategoriesUpdated>(
        [](const ev::SubcategoriesUpdated& e, Emit emit) {
            PosCatalogState next = emit.state();
            // The list goes inside its parent's entry: with root categories 3 and 7 and categoryID
            // 7, only the entry of 7 is rebuilt.
            auto it = std::ranges::find_if(next.categories, [&](const auto& c) { return c.id == e.categoryID; });
            if (it == next.categories.end())
                return; // a parent no longer among the root categories
            *it = it->copyWith(e.subcategories);
            emit(std::move(next));
        },
        seq);

    on<ev::ItemsUpdated>(
        [](const ev::ItemsUpdated& e, Emit emit) {
            // Built field by field: the old list is not touched, and the new one (up to the whole
            // catalogue) is shared, not copied. A list that arrives ends a failure.
            const PosCatalogState& now = emit.state();
            // The braces fill the members by position, in the order PosCatalogState declares them,
            // so a member added there needs its place here. The last {} is the empty failure.
            PosCatalogState next{now.categories, e.items, now.selectedCategoryId, now.selectedSubcategoryId, now.searchQuery, {}};
            emit(std::move(next));
        },
        seq);

    // Category and search text combine: no category with "tea" searches everywhere, category 5
    // with "tea" searches inside 5, and category 5 without text lists 5 and opens its
    // sub-categories.
    on<ev::CategorySelected>(
        [this](const ev::CategorySelected& e, Emit emit) {
            PosCatalogState next = emit.state();
            next.failure.reset(); // a new list is opened
            next.selectedCategoryId = e.categoryId;
            // A sub-category belongs to the category being left, so it cannot outlive the change.
            next.selectedSubcategoryId.reset();
            // Copied out first, because the emit below moves `next` away.
            const QString query = next.searchQuery;
            // Emitted ahead of the new query: the choice shows at once, and the old items stay
            // until a list arrives.
            emit(std::move(next));
            if (!e.categoryId) {
                if (!query.isEmpty())
                    subscribeToSearch(query);
                else
                    subscribeToItems(std::nullopt);
            } else if (!query.isEmpty()) {
                subscribeToSearchIn(query, *e.categoryId);
            } else {
                subscribeToItems(e.categoryId);
                subscribeToSubcategories(*e.categoryId);
            }
        },
        seq);

    on<ev::SubcategorySelected>(
        [this](const ev::SubcategorySelected& e, Emit emit) {
            PosCatalogState next = emit.state();
            next.failure.reset();
            // The chosen category stays in the state beside it. With category 5 and no search
            // text, picking 12 lists 12, and picking none lists 5 again.
            next.selectedSubcategoryId = e.categoryId;
            const QString query = next.searchQuery;
            const std::optional<int> category = next.selectedCategoryId;
            emit(std::move(next));
            if (!e.categoryId)
                subscribeToItems(category);
            else if (!query.isEmpty())
                subscribeToSearchIn(query, *e.categoryId);
            else
                subscribeToItems(e.categoryId);
        },
        seq);

    on<ev::Searched>(
        [this](const ev::Searched& e, Emit emit) {
            PosCatalogState next = emit.state();
            next.failure.reset();
            // Only the first keystroke of a search remembers what to go back to.
            if (next.searchQuery.isEmpty()) {
                // Typing "t" and then "te" from category 5: the first event stores 5 and clears
                // the selection, the second finds "t" in the state and leaves the stored 5 alone.
                // Storing again would replace it with none.
                m_preSearchCategoryId = next.selectedCategoryId;
                m_preSearchSubcategoryId = next.selectedSubcategoryId;
            }
            next.searchQuery = e.query.toLower();
            next.selectedCategoryId.reset();
            next.selectedSubcategoryId.reset();
            emit(std::move(next));
            subscribeToSearch(e.query);
        },
        seq);

    on<ev::SearchCleared>(
        [this](const ev::SearchCleared&, Emit emit) {
            PosCatalogState next = emit.state();
            next.failure.reset();
            const std::optional<int> category = m_preSearchCategoryId ? m_preSearchCategoryId : next.selectedCategoryId;
            const std::optional<int> sub =
                m_preSearchSubcategoryId ? m_preSearchSubcategoryId : next.selectedSubcategoryId;
            // Forgotten once read, so a second clear falls back on the selection in the state.
            m_preSearchCategoryId.reset();
            m_preSearchSubcategoryId.reset();
            next.selectedCategoryId = category;
            next.selectedSubcategoryId = sub;
            next.searchQuery.clear();
            // The narrowest choice is the one listed: category 5 with sub-category 12 gives 12,
            // category 5 alone gives 5, and neither gives the whole catalogue.
            const std::optional<int> scope = sub ? sub : category;
            // The list browsed before the search, if it is the one coming back; the query opened
            // below replaces it with what the worker reads now, should a write have changed it.
            if (m_lastBrowsed && m_lastBrowsed->scope == scope)
                next.items = m_lastBrowsed->items;
            emit(std::move(next));
            subscribeToItems(scope);
        },
        seq);

    on<ev::RestoredFromTab>(
        [this](const ev::RestoredFromTab& e, Emit emit) {
            // Taken from the event, so clearing the restored search returns to this tab's category
            // and not to one remembered under another tab.
            m_preSearchCategoryId = e.preSearchCategoryId;
            m_preSearchSubcategoryId.reset();
            PosCatalogState next = emit.state();
            next.failure.reset();
            next.selectedCategoryId = e.selectedCategoryId;
            next.selectedSubcategoryId.reset();
            next.searchQuery = e.searchQuery;
            emit(std::move(next));
            const QString& q = e.searchQuery;
            if (!q.isEmpty() && e.selectedCategoryId)
                subscribeToSearchIn(q, *e.selectedCategoryId);
            else if (!q.isEmpty())
                subscribeToSearch(q);
            else
                subscribeToItems(e.selectedCategoryId);
        },
        seq);
}

PosCatalogBloc::~PosCatalogBloc() = default;

// The order matters: the query callbacks add events to this container, so the handles go before
// the base class closes.
void PosCatalogBloc::close()
{
    m_categoriesSub.reset();
    m_subcategoriesSub.reset();
    m_itemsSub.reset();
    Bloc::close();
}

QString PosCatalogBloc::displayName(const QString& storedName, const QString& languageCode)
{
    // The pos:: prefix is needed: inside the class the plain name finds this member, and the call
    // would recurse without end.
    return pos::displayName(storedName, languageCode);
}

// Each subscription replaces the one in its slot: the old handle is dropped first, so lists it
// delivers from now on are not heard (those already queued as events still apply).
void PosCatalogBloc::subscribeToCategories()
{
    m_categoriesSub.reset();
    m_categoriesSub = m_useCase->watchRootCategories(
        this, feed<std::vector<PosCategoryEntity>>(this, [](const auto& l) { return ev::CategoriesUpdated{l}; }));
}

void PosCatalogBloc::subscribeToSubcategories(int parentId)
{
    // The callback below carries parentId into its event, so a list still queued when another
    // category is chosen lands in its own parent's entry.
    m_subcategoriesSub.reset();
    m_subcategoriesSub = m_useCase->watchSubcategories(
        parentId, this,
        feed<std::vector<PosCategoryEntity>>(this, [parentId](const auto& l) { return ev::SubcategoriesUpdated{l, parentId}; }));
}

// Does not use feed(), because each list is also recorded with the scope it was opened for, which
// SearchCleared compares before showing it again. The searches do use feed(), so their results
// never count as browsed.
void PosCatalogBloc::subscribeToItems(std::optional<int> categoryId)
{
    m_itemsSub.reset();
    m_itemsSub = m_useCase->watchItemsByCategory(categoryId, this, [this, categoryId](const Result<PosItemList>& list) {
        if (!list) {
            reportStreamError(list.error());
            return;
        }
        m_lastBrowsed = BrowsedList{categoryId, *list};
        add(ev::ItemsUpdated{*list});
    });
}

void PosCatalogBloc::subscribeToSearch(const QString& query)
{
    // This also ends the browsing query, which sits in the same slot; m_lastBrowsed keeps its last
    // list for the way back.
    m_itemsSub.reset();
    m_itemsSub = m_useCase->searchItems(
        query, this, feed<PosItemList>(this, [](const auto& l) { return ev::ItemsUpdated{l}; }));
}

void PosCatalogBloc::subscribeToSearchIn(const QString& query, int categoryId)
{
    m_itemsSub.reset();
    m_itemsSub = m_useCase->searchItemsInCategory(
        query, categoryId, this, feed<PosItemList>(this, [](const auto& l) { return ev::ItemsUpdated{l}; }));
}

} // namespace tavrin::pos
