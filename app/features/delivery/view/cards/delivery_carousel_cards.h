#pragma once

#include "features/delivery/view/state/orders_delivery_bloc.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace tavrin::ui {
class AppActionButton;
class AppCircleAction;
class HeroCardCarousel;
} // namespace tavrin::ui

namespace tavrin::delivery {

// The statistics card's four figures: every order, those completed and held among the finished
// ones, and those still to deliver.
struct OrdersOverview {
    qint64 orders = 0;
    qint64 completed = 0;
    qint64 holded = 0;
    qint64 toDeliver = 0;
    bool operator==(const OrdersOverview&) const = default;
};
[[nodiscard]] OrdersOverview ordersOverview(const Statistics& s);

// The wallet card of the compact orders screen with the driver's quick actions: the collected
// cash of the total, "Transfer", "Details" and "Scan Order".
class OrderActionSlider : public QWidget {
    Q_OBJECT
public:
    explicit OrderActionSlider(const OrdersDeliveryState& state, QWidget* parent = nullptr);
    // The amounts as shown; none while the first reply has not come.
    [[nodiscard]] std::optional<QString> collectedText() const;
    [[nodiscard]] std::optional<QString> ofTotalText() const;
    [[nodiscard]] int barPercent() const { return m_percent; }
    [[nodiscard]] QWidget* detailsLink() const { return m_details; }
    [[nodiscard]] ui::AppActionButton* transferButton() const { return m_transfer; }
    [[nodiscard]] ui::AppCircleAction* scanAction() const { return m_scan; }
    [[nodiscard]] ui::AppCircleAction* createAction() const { return m_create; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* m_collected = nullptr;
    QLabel* m_ofTotal = nullptr;
    int m_percent = 0;
    QWidget* m_details = nullptr;
    ui::AppActionButton* m_transfer = nullptr;
    ui::AppCircleAction* m_scan = nullptr;
    ui::AppCircleAction* m_create = nullptr;
};

// The per-status overview of the driver's orders as four tiles.
class OrdersStatisticsSlider : public QWidget {
    Q_OBJECT
public:
    explicit OrdersStatisticsSlider(const OrdersDeliveryState& state, QWidget* parent = nullptr);
    // Each tile's label and value, in order.
    [[nodiscard]] QStringList tiles() const { return m_tiles; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList m_tiles;
};

// The compact orders screen's carousel of the two cards, built again as the figures they show
// change, on the card the driver turned to.
class DeliveryCarousel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 268;
    explicit DeliveryCarousel(std::shared_ptr<OrdersDeliveryBloc> bloc, QWidget* parent = nullptr);
    [[nodiscard]] ui::HeroCardCarousel* carousel() const { return m_carousel; }
    [[nodiscard]] OrderActionSlider* walletCard() const;
    [[nodiscard]] OrdersStatisticsSlider* statisticsCard() const;

private:
    void sync();
    std::shared_ptr<OrdersDeliveryBloc> m_bloc;
    ui::HeroCardCarousel* m_carousel = nullptr;
    std::optional<OrdersDeliveryState> m_shown;
};

} // namespace tavrin::delivery
