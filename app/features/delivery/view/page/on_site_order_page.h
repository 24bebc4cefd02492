#pragma once

#include "features/delivery/view/cards/delivery_detail_cards.h"
#include "features/delivery/view/detail/finished_order_summary.h"
#include "features/delivery/view/page/orders_delivery_page.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace tavrin::delivery {

// One on-site order as several drivers hand it over: its customer, facts and payment, then its
// sub-orders split into the driver's own and other drivers', with how many are complete. Once
// every sub-order is complete and the order is unpaid it opens the payment collection itself,
// once per visit. A finished order shows the read-only summary.
class OnSiteOrderPage : public QWidget {
    Q_OBJECT
public:
    // Without an order the page is blank.
    OnSiteOrderPage(std::shared_ptr<OrdersDeliveryBloc> bloc, DeliveryPageServices services, std::optional<Order> order,
                    QWidget* parent = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] bool isBlank() const { return !m_route; }
    // The order as last shown: the lists' current copy, else the route's.
    [[nodiscard]] const std::optional<Order>& shown() const { return m_shown; }
    [[nodiscard]] FinishedOrderSummary* summary() const { return m_summary; }
    [[nodiscard]] OrderPaymentCard* paymentCard() const { return m_payment; }
    // The sub-order cards in the order shown, and the group headers above them.
    [[nodiscard]] QList<SubOrderActionCard*> subOrderCards() const { return m_cards; }
    [[nodiscard]] QList<qint64> cardIds() const { return m_cardIds; }
    [[nodiscard]] QStringList groupHeaders() const { return m_headers; }
    // "c / n", and the segments filled, in order; empty without sub-orders.
    [[nodiscard]] QString progressText() const { return m_progressText; }
    [[nodiscard]] QList<bool> progressSegments() const { return m_segments; }
    [[nodiscard]] bool showsWaiting() const { return m_waiting; }
    [[nodiscard]] std::optional<qint64> completing() const { return m_completing; }
    [[nodiscard]] bool collectionPrompted() const { return m_prompted; }
    // Asks for the lists again, as pulling the page down does.
    void refresh();

private:
    void onState();
    void react();
    void rebuild();
    void buildWorking(QVBoxLayout* col);
    QWidget* moreInfoCard();
    QWidget* progressRow(const QList<SubOrder>& subs);
    void addSubOrders(QVBoxLayout* col, const QList<SubOrder>& subs);
    void scan(const SubOrder& sub);
    void completeSub(const SubOrder& sub);
    void collectPayment();

    std::shared_ptr<OrdersDeliveryBloc> m_bloc;
    DeliveryPageServices m_services;
    std::optional<Order> m_route;
    std::optional<Order> m_shown;
    std::optional<OrdersDeliveryState> m_seen;
    std::optional<qint64> m_completing;
    bool m_prompted = false;
    bool m_waiting = false;
    QString m_title;
    QString m_progressText;
    QList<bool> m_segments;
    QStringList m_headers;
    QList<SubOrderActionCard*> m_cards;
    QList<qint64> m_cardIds;
    QVBoxLayout* m_outer = nullptr;
    QPointer<QWidget> m_content;
    QPointer<FinishedOrderSummary> m_summary;
    QPointer<OrderPaymentCard> m_payment;
};

} // namespace tavrin::delivery
