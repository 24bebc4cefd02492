#pragma once

#include "core/time/clock.h"
#include "features/orders/view/documents/order_documents.h"
#include "features/orders/view/state/orders_bloc.h"

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QLabel;

namespace tavrin::ui {
class AppActionButton;
class KitSpinner;
}

namespace tavrin::orders {

// How long a ticket has waited, by whole minutes: under 15 info, under 30 warning, then error.
enum class KitchenUrgency { info, warning, error };
[[nodiscard]] KitchenUrgency kitchenUrgencyFor(qint64 minutes);
// Whole minutes from the creation (in local time) to now, truncated.
[[nodiscard]] qint64 minutesWaited(const QDateTime& createdAt, const QDateTime& now);
// "Parent Order-1234" / "الطلب الرئيسي-1234".
[[nodiscard]] QString parentOrderLine(qint64 parentId, bool arabic);

// The tab the board always shows, of the all-orders dataset.
inline const char* const kKitchenTab = "processing";
// How near the end a scroll asks for the next page, in pixels.
inline constexpr int kKitchenLoadMoreEdge = 320;

class KitchenTicket;

// The preparation board: the "processing" orders of all orders as tickets in columns at most 350
// pixels wide, kept filled by loading pages while it is near its end or shorter than the screen.
class OrdersKitchenView : public QWidget {
    Q_OBJECT
public:
    struct Params {
        OrdersBloc* bloc = nullptr;
        // The ticket's document print; none: the order's document through `documents`.
        std::function<QCoro::Task<>(OrderPtr order)> printOrder;
        std::shared_ptr<const OrderDocumentsEnv> documents;
        // The ready action; none: the container's ready event for the order's kind.
        std::function<void(OrderPtr order)> markReady;
        // Reports an operation's outcome (a flash).
        std::function<void(const OperationFlow& flow)> onOperation;
    };
    explicit OrdersKitchenView(Params params, QWidget* parent = nullptr);
    ~OrdersKitchenView() override;

    [[nodiscard]] QList<KitchenTicket*> tickets() const;
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    [[nodiscard]] QWidget* placeholder() const { return m_placeholder; }
    [[nodiscard]] bool loadingMoreBadgeShown() const;
    [[nodiscard]] int columnCount() const;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void loadProcessing();
    void loadMoreProcessing();
    void onScroll();
    void onState();
    void rebuild();
    void loadMoreIfViewportUnderfilled();
    void markReady(const OrderPtr& order);
    [[nodiscard]] OrderList processingList() const;

    Params m_p;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_board = nullptr;
    QPointer<QWidget> m_placeholder;
    QWidget* m_badge = nullptr;
    std::unique_ptr<Timer> m_ticker;
    std::optional<std::pair<OrderType, qint64>> m_markingReady;
    bool m_underfillCheckScheduled = false;
    bool m_started = false;
    OrderList m_seenList;
    OperationFlow m_seenFlow = OperationFlow::idle();
    bool m_built = false;
};

// One ticket: reference, waiting time in its urgency colours, note, items and the ready button.
class KitchenTicket : public QWidget {
    Q_OBJECT
public:
    KitchenTicket(OrderPtr order, bool busy, const QDateTime& now, std::function<QCoro::Task<>(OrderPtr)> print,
                  std::function<void(OrderPtr)> onMarkReady, QWidget* parent = nullptr);
    [[nodiscard]] const OrderPtr& order() const { return m_order; }
    [[nodiscard]] KitchenUrgency urgency() const { return m_urgency; }
    [[nodiscard]] QColor headerBackground() const { return m_background; }
    [[nodiscard]] QColor headerForeground() const { return m_foreground; }
    [[nodiscard]] ui::AppActionButton* readyButton() const { return m_ready; }
    [[nodiscard]] QAbstractButton* printButton() const { return m_print; }
    [[nodiscard]] QString elapsedText() const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QCoro::Task<> print();
    OrderPtr m_order;
    KitchenUrgency m_urgency = KitchenUrgency::info;
    QColor m_background, m_foreground;
    QWidget* m_header = nullptr;
    QLabel* m_elapsed = nullptr;
    ui::AppActionButton* m_ready = nullptr;
    QAbstractButton* m_print = nullptr;
    ui::KitSpinner* m_printSpinner = nullptr;
    std::function<QCoro::Task<>(OrderPtr)> m_printFn;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_printing = false;

public:
    ~KitchenTicket() override { *m_alive = false; }
};

} // namespace tavrin::orders
