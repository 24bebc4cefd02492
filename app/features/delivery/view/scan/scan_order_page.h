#pragma once

#include "features/delivery/view/scan/delivery_camera_page.h"
#include "features/delivery/view/state/orders_delivery_bloc.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace tavrin {
class Timer;
class TimerFactory;
} // namespace tavrin

namespace tavrin::delivery {

// The event a scanned text sends, decided from the driver's lists: the driver's own sub-order
// that is ready picks it up, any other sub-order asks to take it over (on-site unless its parent
// order is listed with another shipping method), and anything else scans an order.
[[nodiscard]] OrdersDeliveryEvent::Variant scanEventFor(const OrdersDeliveryState& s, const QString& scanned);

// The action and target an event starts, so a screen reads the outcome of its own action only.
struct StartedAction {
    DeliveryAction action = DeliveryAction::none;
    QString target;
    [[nodiscard]] bool owns(const OperationFlow& flow) const { return flow.action == action && flow.target == target; }
};
[[nodiscard]] StartedAction startedBy(const OrdersDeliveryEvent::Variant& event);

// The full-screen page that scans an order or a sub-order, with the camera, a keyboard scanner or a
// typed code. One code per arming: the page takes the next one a second after the outcome of the
// one it sent, or closes then when asked to.
class ScanOrderPage : public DeliveryCameraPage {
    Q_OBJECT
public:
    static constexpr int kRearmMs = 1000;

    ScanOrderPage(std::shared_ptr<OrdersDeliveryBloc> bloc, std::shared_ptr<scanning::CameraController> camera,
                  TimerFactory& timers, bool closeAfterScan, CameraPageServices services = {}, QWidget* parent = nullptr);
    ~ScanOrderPage() override;

    [[nodiscard]] bool armed() const { return m_armed; }
    [[nodiscard]] bool closesAfterScan() const { return m_closeAfterScan; }

protected:
    void onCode(const QString& text) override;

private:
    void onState();
    void rearm();

    std::shared_ptr<OrdersDeliveryBloc> m_bloc;
    bool m_closeAfterScan;
    bool m_armed = true;
    std::optional<StartedAction> m_waiting;
    OperationFlow m_lastAction;
    std::unique_ptr<Timer> m_rearm;
};

} // namespace tavrin::delivery
