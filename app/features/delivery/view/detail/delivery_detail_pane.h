#pragma once

#include "features/delivery/view/state/orders_delivery_bloc.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace tavrin {
class Clock;
class TimerFactory;
class UrlLauncher;
} // namespace tavrin

namespace tavrin::ui {
class AppActionButton;
}

namespace tavrin::delivery {

// "5 Jan 2026 • 14:05"; Arabic month names with Western digits; "—" for none.
[[nodiscard]] QString detailDateTime(const std::optional<QDateTime>& t, bool arabic);
// "Mon 5 Jan 2026"; "—" for none.
[[nodiscard]] QString longDate(const std::optional<QDateTime>& t, bool arabic);
// A created-at text as the date-time form; none when it does not read as a date and time.
[[nodiscard]] std::optional<QString> createdAtText(const QString& wire, bool arabic);
// Complete, held, returned and canceled get no actions.
[[nodiscard]] bool isFinishedStatus(OrderStatus s);
// Not yet complete first, then complete, each by id.
[[nodiscard]] QList<SubOrder> actionableFirst(QList<SubOrder> subs);

// What the pane shows for a state: the on-site main order of the selection when a list holds
// it (the with-action list first), else the selected order or sub-order.
struct ShownDetail {
    std::optional<Order> order;
    std::optional<SubOrder> subOrder;
    [[nodiscard]] bool isEmpty() const { return !order && !subOrder; }
    [[nodiscard]] bool isOnSiteMain() const { return order && order->isOnSite(); }
    bool operator==(const ShownDetail&) const = default;
};
[[nodiscard]] ShownDetail shownDetailFor(const OrdersDeliveryState& s);

// What the contact card needs besides the customer: the launcher and the messaging text for the
// order's shipping (on site or not).
struct ContactServices {
    std::shared_ptr<UrlLauncher> launcher;
    std::function<QString(bool onSite)> customerMessage;
};

// The overlays the pane opens for the shown entity.
struct DetailPaneOverlays {
    std::function<void(QWidget*, const Order&)> completeOrder;
    std::function<void(QWidget*, const SubOrder&)> completeSubOrder;
    std::function<void(QWidget*, const Order&)> reportIssue;
    std::function<void(QWidget*, const Order&)> collectPayment;
};

// The detail side of the wide delivery screen: the selected order or sub-order, the driver's
// next actions for it, and the sections below them.
class DeliveryOrderDetailPane : public QWidget {
    Q_OBJECT
public:
    DeliveryOrderDetailPane(std::shared_ptr<OrdersDeliveryBloc> bloc, const Clock& clock, TimerFactory& timers,
                            DetailPaneOverlays overlays, ContactServices contact = {}, QWidget* parent = nullptr);

    [[nodiscard]] const ShownDetail& shown() const { return m_shown; }
    [[nodiscard]] QString title() const { return m_title; }
    // The header's buttons, in order.
    [[nodiscard]] QList<ui::AppActionButton*> actions() const { return m_actions; }
    // The body's section names (English), in order.
    [[nodiscard]] QStringList sections() const { return m_sectionNames; }
    [[nodiscard]] bool notified() const { return m_notified; }
    [[nodiscard]] bool showsEmpty() const { return m_shown.isEmpty(); }

private:
    void onState();
    void rebuild();
    void react();
    void promptCollection();
    QWidget* header(bool finished);
    void addActions(QLayout* row, bool finished);
    void addSection(const QString& englishName, QWidget* section);
    void buildActive();
    void buildFinished();
    QWidget* fieldGrid(const QList<std::pair<QString, QWidget*>>& fields, QWidget* parent);
    QWidget* routeCard();
    QWidget* orderInfoCard();
    QWidget* subOrdersCard();
    QWidget* itemsCard(bool always);
    QWidget* paymentSection();
    QWidget* clientCard();
    QWidget* alert(bool warning, const QString& message, const QString& action, std::function<void()> onAction);
    void scanSub(const SubOrder& sub);
    void completeSub(const SubOrder& sub);
    void notice(const QString& message);

    std::shared_ptr<OrdersDeliveryBloc> m_bloc;
    const Clock& m_clock;
    TimerFactory& m_timers;
    DetailPaneOverlays m_overlays;
    ContactServices m_contact;
    ShownDetail m_shown;
    std::optional<OrdersDeliveryState> m_built;
    std::optional<qint64> m_lastShownId;
    std::optional<qint64> m_busySubId;
    std::optional<QString> m_promptedReference;
    bool m_notified = false;
    QString m_title;
    QList<ui::AppActionButton*> m_actions;
    QStringList m_sectionNames;
    QPointer<QWidget> m_content;
    QPointer<QScrollArea> m_scroll;
    QVBoxLayout* m_body = nullptr;
};

} // namespace tavrin::delivery
