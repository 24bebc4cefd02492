#pragma once

#include "features/delivery/view/state/orders_delivery_bloc.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::delivery {

// The four counters of a driver's landing, read from the delivery container's statistics.
struct DriverStatsValues {
    bool isLoading = false;
    qint64 total = 0;
    qint64 needAction = 0;
    qint64 completed = 0;
    qint64 held = 0;
    bool operator==(const DriverStatsValues&) const = default;
};
[[nodiscard]] DriverStatsValues driverStatsValues(const OrdersDeliveryState& s);

// "Order Statistics" over four cards (four a row wide, two compact), or four skeletons of the
// cards' size while loading.
class OrderStatsSection : public QWidget {
    Q_OBJECT
public:
    explicit OrderStatsSection(bool wideLayout, QWidget* parent = nullptr);
    void setValues(const DriverStatsValues& v);
    // The counter cards shown (none while loading), and the skeletons (none once loaded).
    [[nodiscard]] QList<QWidget*> cards() const;
    [[nodiscard]] QList<QWidget*> skeletons() const;
    [[nodiscard]] static int cardHeight(bool wideLayout) { return wideLayout ? 85 : 70; }

private:
    void rebuild();

    bool m_wide;
    DriverStatsValues m_values;
    bool m_built = false;
    QWidget* m_grid = nullptr;
};

// The counters over the app's one delivery container: the first showing with empty statistics
// asks the container to load; it redraws when the statistics or the list's kind of state change.
class DriverOrderStats : public QWidget {
    Q_OBJECT
public:
    DriverOrderStats(std::shared_ptr<OrdersDeliveryBloc> bloc, bool wideLayout, QWidget* parent = nullptr);
    [[nodiscard]] OrderStatsSection* section() const { return m_section; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void follow();

    std::shared_ptr<OrdersDeliveryBloc> m_bloc;
    OrderStatsSection* m_section;
    bool m_asked = false;
    Statistics m_shownStatistics;
    OrdersListState::Kind m_shownKind;
};

// The landing's part: the counters over the locator's delivery container; none while the
// delivery area is not registered.
[[nodiscard]] std::function<QWidget*(bool compact, QWidget* parent)> driverStatsPart(ServiceLocator& sl);

} // namespace tavrin::delivery
