#pragma once

#include "features/delivery/view/state/orders_delivery_bloc.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace tavrin {
class Timer;
class TimerFactory;
} // namespace tavrin

namespace tavrin::scanning {
class CameraController;
struct BarcodeDetection;
} // namespace tavrin::scanning

namespace tavrin::ui {
class KitIconButton;
}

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

// A camera reader's captures as the delivery pages take them: the first code's text, reported
// again only after another code was reported in between.
class ScanRepeatFilter {
public:
    // The text to take, none for a capture without text or a repeat.
    [[nodiscard]] std::optional<QString> accept(const std::vector<scanning::BarcodeDetection>& barcodes);

private:
    std::optional<QString> m_last;
};

// The camera pages' pieces: white centred text over the picture, and the round close button.
[[nodiscard]] QLabel* cameraPageText(const QString& text, int px, int weight, QWidget* parent);
[[nodiscard]] ui::KitIconButton* cameraCloseButton(QWidget* parent);

// The full-screen camera page that scans an order or a sub-order. One code per arming: the page
// takes the next one a second after the outcome of the one it sent, or closes then when asked to.
class ScanOrderPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRearmMs = 1000;

    ScanOrderPage(std::shared_ptr<OrdersDeliveryBloc> bloc, std::shared_ptr<scanning::CameraController> camera,
                  TimerFactory& timers, bool closeAfterScan, QWidget* parent = nullptr);
    ~ScanOrderPage() override;

    [[nodiscard]] bool armed() const { return m_armed; }
    [[nodiscard]] bool closesAfterScan() const { return m_closeAfterScan; }
    [[nodiscard]] bool showsNoCamera() const;
    [[nodiscard]] ui::KitIconButton* closeButton() const { return m_close; }
    [[nodiscard]] QLabel* title() const { return m_title; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void onCapture(const std::vector<scanning::BarcodeDetection>& barcodes);
    void onState();
    void rearm();
    void place();

    std::shared_ptr<OrdersDeliveryBloc> m_bloc;
    std::shared_ptr<scanning::CameraController> m_camera;
    bool m_closeAfterScan;
    bool m_armed = true;
    ScanRepeatFilter m_repeat;
    std::optional<StartedAction> m_waiting;
    OperationFlow m_lastAction;
    std::unique_ptr<Timer> m_rearm;
    QWidget* m_preview = nullptr;
    QWidget* m_overlay = nullptr;
    QLabel* m_noCamera = nullptr;
    ui::KitIconButton* m_close = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_hint = nullptr;
};

} // namespace tavrin::delivery
