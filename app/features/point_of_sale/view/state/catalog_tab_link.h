#pragma once

#include "features/point_of_sale/view/state/pos_orders_state.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace tavrin::pos {

class PosOrdersBloc;
class PosCatalogBloc;

// Whether another tab (or the first one) came to the front between the two states.
[[nodiscard]] bool frontTabChanged(const PosOrdersState& before, const PosOrdersState& now);

// Keeps the catalogue and the order tab in front in step while it lives: a tab coming to the
// front restores the catalogue selection it was left with, and a new catalogue selection is
// kept on the tab in front. Neither container holds the other; the composition makes the link.
class CatalogTabLink final : public QObject {
public:
    CatalogTabLink(std::shared_ptr<PosOrdersBloc> orders, std::shared_ptr<PosCatalogBloc> catalog, QObject* parent);

private:
    void onOrders();
    void onCatalog();

    std::shared_ptr<PosOrdersBloc> m_orders;
    std::shared_ptr<PosCatalogBloc> m_catalog;
    PosOrdersState m_lastOrders;
    std::optional<std::optional<int>> m_lastCategory;
    QString m_lastSearch;
};

} // namespace tavrin::pos
