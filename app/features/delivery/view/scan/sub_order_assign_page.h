#pragma once

#include "features/delivery/view/scan/scan_order_page.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace tavrin::ui {
class AppActionButton;
class AppInput;
class LottieView;
class TextController;
} // namespace tavrin::ui

namespace tavrin::delivery {

// The sub-order id a typed takeover text names: a whole decimal number, blanks around it
// allowed; none for anything else.
[[nodiscard]] std::optional<qint64> typedSubOrderId(const QString& text);

// Takes a sub-order over by its typed number; closes when the backend agrees, and keeps the
// number in the field when it refuses.
class SubOrderAssignPage : public QWidget {
    Q_OBJECT
public:
    explicit SubOrderAssignPage(std::shared_ptr<OrdersDeliveryBloc> bloc, QWidget* parent = nullptr);
    ~SubOrderAssignPage() override;

    [[nodiscard]] ui::TextController* number() const { return m_number; }
    [[nodiscard]] ui::AppActionButton* assignButton() const { return m_assign; }
    [[nodiscard]] ui::AppInput* input() const { return m_input; }
    // The looping drawing above the form.
    [[nodiscard]] ui::LottieView* art() const { return m_art; }
    [[nodiscard]] bool busy() const { return m_busy; }
    void assign();

private:
    void onState();
    void sync();

    std::shared_ptr<OrdersDeliveryBloc> m_bloc;
    ui::TextController* m_number = nullptr;
    ui::AppInput* m_input = nullptr;
    ui::LottieView* m_art = nullptr;
    ui::AppActionButton* m_assign = nullptr;
    bool m_busy = false;
    std::optional<StartedAction> m_waiting;
    OperationFlow m_lastAction;
};

} // namespace tavrin::delivery
