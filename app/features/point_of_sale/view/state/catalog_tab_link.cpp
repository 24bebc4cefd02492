/*
 * Keeps the catalogue's selection and the front order tab in step, in both directions. A new front
 * tab restores its saved category and search into the catalogue; a changed selection is written
 * back to the orders. Each side compares with the last state it saw, which stops the two from
 * answering each other endlessly.
 */
#include "features/point_of_sale/view/state/catalog_tab_link.h"

#include "features/point_of_sale/view/state/catalogue_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"

namespace tavrin::pos {

bool frontTabChanged(const PosOrdersState& before, const PosOrdersState& now)
{
    // The index alone is not enough: when the tab at index 0 is closed, another order can take
    // index 0.
    return now.activeTabIndex != before.activeTabIndex
           || (now.hasTabs() && before.hasTabs() && now.activeTab().order.id != before.activeTab().order.id)
           || (now.hasTabs() && !before.hasTabs());
}

CatalogTabLink::CatalogTabLink(std::shared_ptr<PosOrdersBloc> orders, std::shared_ptr<PosCatalogBloc> catalog,
                               QObject* parent)
    : QObject(parent), m_orders(std::move(orders)), m_catalog(std::move(catalog)), m_lastOrders(m_orders->state()),
      m_lastCategory(m_catalog->state().selectedCategoryId), m_lastSearch(m_catalog->state().searchQuery)
{
    connect(m_orders.get(), &BlocBase::stateChanged, this, &CatalogTabLink::onOrders);
    connect(m_catalog.get(), &BlocBase::stateChanged, this, &CatalogTabLink::onCatalog);
}

void CatalogTabLink::onOrders()
{
    const PosOrdersState& st = m_orders->state();
    const bool changed = frontTabChanged(m_lastOrders, st);
    // Stored before the early return, so the next comparison starts from this state.
    m_lastOrders = st;
    if (!changed || !st.hasTabs())
        return;
    const CatalogViewState c = st.activeTab().catalog; // the add below may change the orders' state
    m_catalog->add(catalog_event::RestoredFromTab{c.selectedCategoryId, std::nullopt, c.searchQuery, c.preSearchCategoryId,
                                                  std::nullopt});
}

void CatalogTabLink::onCatalog()
{
    const PosCatalogState& s = m_catalog->state();
    // Other catalogue changes, such as newly loaded items, are not written to the tab.
    if (m_lastCategory && *m_lastCategory == s.selectedCategoryId && m_lastSearch == s.searchQuery)
        return;
    m_lastCategory = s.selectedCategoryId;
    m_lastSearch = s.searchQuery;
    m_orders->add(orders_event::UpdateCatalogSelection{s.selectedCategoryId, s.searchQuery, m_catalog->preSearchCategoryId()});
}

} // namespace tavrin::pos
