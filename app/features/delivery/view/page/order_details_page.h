#pragma once

#include "features/delivery/view/cards/delivery_detail_cards.h"
#include "features/delivery/view/components/banner_art.h"
#include "features/delivery/view/detail/delivery_detail_pane.h"
#include "features/delivery/view/detail/finished_order_summary.h"
#include "features/delivery/view/page/orders_delivery_page.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavrin::delivery {


// The compact screen of one order or sub-order: for one that still needs the driver the banners
// of the next step, the route, payment, contact and facts with the action bar; for a finished
// one the read-only summary.
class OrderDetailsPage : public QWidget {
    Q_OBJECT
public:
    OrderDetailsPage(std::shared_ptr<OrdersDeliveryBloc> bloc, DeliveryPageServices services,
                     std::optional<OrderDetailsPageArgs> args, QWidget* parent = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] const ShownDetail& shown() const { return m_shown; }
    [[nodiscard]] bool finished() const { return m_finished; }
    [[nodiscard]] bool notifyPending() const { return !m_notified; }
    [[nodiscard]] OrderDeliveryActionBar* actionBar() const { return m_bar; }
    [[nodiscard]] FinishedOrderSummary* summary() const { return m_summary; }
    // The banners shown, by their message (English or Arabic as shown).
    [[nodiscard]] QStringList banners() const { return m_banners; }
    [[nodiscard]] bool showsSpinner() const { return m_spinner; }
    [[nodiscard]] QWidget* retryButton() const { return m_retry; }
    // The facts card's labels, in order.
    [[nodiscard]] QStringList factLabels() const { return m_facts; }
    [[nodiscard]] bool showsItems() const { return m_items; }
    // When the banners' 2-second beat started (kit clock): kept while the entry and its update
    // time stay, started again for another.
    [[nodiscard]] qint64 bannerBeatEpoch() const { return m_beatEpoch; }
    // Built again in place of `replaced` (another language or look): a customer already
    // notified from there stays notified.
    void takeOver(const OrderDetailsPage& replaced);

private:
    void onState();
    void rebuild();
    void buildWorking(QVBoxLayout* col);
    QWidget* banner(BannerArt::Kind art, const QString& message, const QString& action, std::function<void()> onAction);
    QWidget* routeCard();
    QWidget* factsCard();
    QWidget* itemsBlock(const QList<Item>& items);

    std::shared_ptr<OrdersDeliveryBloc> m_bloc;
    DeliveryPageServices m_services;
    std::optional<OrderDetailsPageArgs> m_args;
    std::optional<OrdersDeliveryState> m_built;
    ShownDetail m_shown;
    bool m_notified = false;
    bool m_finished = false;
    bool m_spinner = false;
    bool m_items = false;
    QString m_title;
    QString m_beatKey;
    qint64 m_beatEpoch = 0;
    QStringList m_banners;
    QStringList m_facts;
    QVBoxLayout* m_outer = nullptr;
    QPointer<QWidget> m_content;
    QPointer<OrderDeliveryActionBar> m_bar;
    QPointer<FinishedOrderSummary> m_summary;
    QPointer<QWidget> m_retry;
};

} // namespace tavrin::delivery
