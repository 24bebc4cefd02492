#pragma once

#include "features/point_of_sale/view/payment/payment_environment.h"
#include "features/point_of_sale/view/payment/payment_motion.h"
#include "features/point_of_sale/view/sheet/pos_modal_sheet.h"
#include "features/point_of_sale/view/payment/payment_style.h"
#include "features/point_of_sale/view/state/pos_orders_state.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavrin::ui {
class ModalRoute;
}

namespace tavrin::pos::payment {

enum class CancelDialogResult { back, continuePaying, reversed };

// The question asked when a collection with an approved card payment is left: what was collected,
// what cancelling means, and the refund that reverses every approved card payment one by one.
class CancelPaymentDialog : public QWidget {
    Q_OBJECT
public:
    enum class Phase { confirmation, processing, success, error };
    static constexpr int kReversalTimeoutMs = 65000;
    static constexpr int kBadgeSpringMs = 350;
    static constexpr int kButtonChangeMs = 150;
    static inline const QString kReversalTimedOut = QStringLiteral("The terminal did not answer the reversal in time.");

    CancelPaymentDialog(std::shared_ptr<PaymentEnvironment> env, const SectionState& tab,
                        std::function<void(std::optional<CancelDialogResult>)> deliver, QWidget* parent = nullptr);
    ~CancelPaymentDialog() override;

    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] std::optional<QString> errorText() const { return m_error; }
    [[nodiscard]] double collectedAmount() const { return m_collected; }
    [[nodiscard]] double remaining() const { return m_remaining; }
    [[nodiscard]] int collectedPercent() const { return m_percent; }
    [[nodiscard]] const std::vector<TenderEntity>& collectedTenders() const { return m_collectedTenders; }
    [[nodiscard]] const std::vector<TenderEntity>& reversibleTenders() const { return m_reversible; }
    [[nodiscard]] QPushButton* refundButton() const { return m_refund; }
    [[nodiscard]] QPushButton* continueButton() const { return m_continue; }
    [[nodiscard]] QPushButton* backButton() const { return m_back; }
    [[nodiscard]] QPushButton* confirmButton() const { return m_confirm; }
    [[nodiscard]] QPushButton* retryButton() const { return m_retry; }
    [[nodiscard]] QPushButton* closeButton() const { return m_close; }
    // The success phase's badge (none before).
    [[nodiscard]] IconBadge* cancelledBadge() const { return m_badge; }
    // The entry, as a sheet or as a centred dialog.
    [[nodiscard]] ui::Tween* entry() const { return m_entry; }
    // On screen and not on its way out.
    [[nodiscard]] bool isShown() const;
    void setRoute(ui::ModalRoute* route);

    QCoro::Task<void> onCancelAndRefund();
    QCoro::Task<void> onRetry();

private:
    void setPhase(Phase p);
    void rebuild();
    void deliver(std::optional<CancelDialogResult> r);
    QWidget* buildBody();
    QWidget* buildFooter();
    QWidget* buildHeader();
    QCoro::Task<std::optional<QString>> reverse(TenderEntity tender);

    std::shared_ptr<PaymentEnvironment> m_env;
    std::function<void(std::optional<CancelDialogResult>)> m_deliver;
    std::optional<CancelDialogResult> m_chosen; // given to the caller once the dialog is gone
    QPointer<ui::ModalRoute> m_route;
    Phase m_phase = Phase::confirmation;
    std::optional<QString> m_error;
    double m_total = 0;
    int m_itemCount = 0;
    std::vector<TenderEntity> m_collectedTenders;
    double m_collected = 0;
    double m_remaining = 0;
    int m_percent = 0;
    std::vector<TenderEntity> m_reversible;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
    QPushButton* m_refund = nullptr;
    QPushButton* m_continue = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_retry = nullptr;
    QPushButton* m_close = nullptr;
    QPointer<IconBadge> m_badge;
    QPointer<ui::Tween> m_entry;
    friend CancelPaymentDialog* showCancelPaymentDialog(QWidget*, std::shared_ptr<PaymentEnvironment>, const SectionState&,
                                                        std::function<void(std::optional<CancelDialogResult>)>);
    TransitionMemory<bool> m_buttonMemory;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Opens the dialog over `context`; `done` runs once, when the dialog has left the screen, with the
// chosen result, none when the sheet was closed without one.
CancelPaymentDialog* showCancelPaymentDialog(QWidget* context, std::shared_ptr<PaymentEnvironment> env, const SectionState& tab,
                                             std::function<void(std::optional<CancelDialogResult>)> done);

} // namespace tavrin::pos::payment
