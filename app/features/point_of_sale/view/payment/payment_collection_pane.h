#pragma once

#include "core/time/clock.h"
#include "features/point_of_sale/view/payment/cancel_payment_dialog.h"
#include "features/point_of_sale/view/payment/collection_tender_step.h"
#include "features/point_of_sale/view/payment/payment_motion.h"
#include "features/point_of_sale/view/payment/payment_environment.h"
#include "features/point_of_sale/view/payment/payment_success_pane.h"

#include <QByteArray>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QPainter;
class QPushButton;

namespace tavrin::pos::payment {


// The numbered dots above the narrow step card: done, current and to come; a change of step
// eases over 300 ms.
class ProgressDots : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChangeMs = 300;
    ProgressDots(int count, int index, QWidget* parent = nullptr);
    [[nodiscard]] int index() const { return m_index; }
    void animateFrom(int previousIndex, std::optional<qint64> since = std::nullopt);
    // The new step's share of the change (1 at rest) and the colour of the bar after dot k.
    [[nodiscard]] double changeProgress() const;
    [[nodiscard]] QColor barColor(int k) const;
    [[nodiscard]] ui::Tween* change() const { return m_change; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void paintDot(QPainter& p, int k, int index, const QRectF& dot, double opacity);

    int m_count;
    int m_index;
    int m_from;
    ui::Tween* m_change;
};


// Collects the active tab's tenders one after the other: cash confirmed by the cashier, card
// charged on the terminal under a 30-second watch, approved tenders passed over. After the last
// one it stores the sale and shows the success view. It never changes the tab itself: every
// change is an event to the cart or the terminal container.
class PaymentCollectionPane : public QWidget {
    Q_OBJECT
public:
    explicit PaymentCollectionPane(std::shared_ptr<PaymentEnvironment> env, QWidget* parent = nullptr);
    ~PaymentCollectionPane() override;

    static constexpr int kNarrowBelow = 920;
    static constexpr int kCardWatchMs = 30000;
    static constexpr int kApprovalPauseMs = 1200;
    static constexpr int kRetryLockMs = 5000;
    static constexpr int kApprovedSpringMs = 500;
    static constexpr int kApprovedSpringCompactMs = 400;
    static constexpr int kCardPulseMs = 1500;
    static constexpr int kCardGrowCycleMs = 2000;
    static constexpr int kLoaderCycleMs = 1200;
    static constexpr int kStepMotionMs = 300;
    static inline const QString kNotResponding = QStringLiteral("Terminal not responding. Please retry.");

    // What the step area shows.
    enum class Content { none, success, progress, cardApproved, cardWaiting, cash, error, receiptRetry };
    [[nodiscard]] Content content() const { return m_content; }
    [[nodiscard]] bool isNarrow() const { return m_narrow; }
    [[nodiscard]] bool isFinalising() const { return m_finalising; }
    [[nodiscard]] bool retryLocked() const { return m_retryLocked; }
    [[nodiscard]] PaymentSuccessPane* successPane() const { return m_success; }
    [[nodiscard]] QPushButton* cashButton() const { return m_cashButton; }
    [[nodiscard]] QPushButton* retryButton() const { return m_retryButton; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancelButton; }
    [[nodiscard]] QPushButton* backLink() const { return m_backLink; }
    [[nodiscard]] QString stepLabel() const;

    void onCashConfirmed();
    void onRetryCard();
    void onCancelCollection();
    QCoro::Task<void> finalizeOrder();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void scheduleRebuild();
    void rebuild();
    void startPass();
    void startCurrentStep();
    void onTerminalState();
    QCoro::Task<void> onCardApproved();
    void onCardFailed(const QString& message);
    void startTimeout();
    void cancelTimeout();
    void onWatchExpired();
    QWidget* buildStepContent(const struct SectionState& tab, bool compact);
    QWidget* buildLeftPane(const SectionState& tab);

    std::shared_ptr<PaymentEnvironment> m_env;
    std::unique_ptr<Timer> m_cardWatch;
    std::unique_ptr<Timer> m_retryUnlock;
    QByteArray m_receiptBytes;
    std::optional<QString> m_reference;
    bool m_finalising = false;
    int m_startedStep = -1;
    bool m_approvalShown = false;
    bool m_skipNextCardStart = false;
    bool m_retryLocked = false;
    bool m_autoPrinted = false;
    std::optional<QString> m_finalizeError;
    bool m_rebuildQueued = false;
    bool m_narrow = false;
    bool m_dialogOpen = false;
    Content m_content = Content::none;
    // When the approved check and the card wait began, so a rebuilt view carries on their motion.
    std::optional<qint64> m_approvedSince;
    std::optional<qint64> m_waitingSince;
    // What each step, connector and the dots showed last, to ease into what they show next.
    TransitionMemory<CollectionTenderStep::Look> m_stepMemory;
    TransitionMemory<bool> m_connectorMemory;
    TransitionMemory<int> m_dotsMemory;
    QWidget* m_body = nullptr;
    QPointer<PaymentSuccessPane> m_success;
    QPointer<QPushButton> m_cashButton;
    QPointer<QPushButton> m_retryButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QPushButton> m_backLink;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tavrin::pos::payment
