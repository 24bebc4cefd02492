#pragma once

#include "core/constant/order_status.h"
#include "features/orders/domain/entities/order_entities.h"
#include "features/orders/support/order_formatting.h"

#include <QColor>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tavrin {
class Clock;
class Timer;
class TimerFactory;
} // namespace tavrin

namespace tavrin::orders {

struct ChipColors {
    QColor foreground;
    QColor background;
    bool operator==(const ChipColors&) const = default;
};

// The status flag of an order card or kitchen card.
struct OrderFlag {
    QString text;
    ChipColors colors;
    QString statusLabel;
    QString elapsed;
    ChipColors toneColors;
    bool emphasized = false;
    [[nodiscard]] QString statusAndElapsed() const { return statusLabel + QStringLiteral(" · ") + elapsed; }
    bool operator==(const OrderFlag&) const = default;
};

[[nodiscard]] ChipColors toneColors(OrderChipTone tone);
// The tone pairs by the colour the screens call them.
[[nodiscard]] inline ChipColors amberChip() { return toneColors(OrderChipTone::pending); }
[[nodiscard]] inline ChipColors blueChip() { return toneColors(OrderChipTone::ready); }
[[nodiscard]] inline ChipColors greenChip() { return toneColors(OrderChipTone::complete); }
[[nodiscard]] inline ChipColors redChip() { return toneColors(OrderChipTone::canceled); }
[[nodiscard]] inline ChipColors slateChip() { return toneColors(OrderChipTone::neutral); }

[[nodiscard]] OrderFlag flagForOrder(const OrderEntity& order, const FormatContext& ctx);
[[nodiscard]] ChipColors kindColors(const OrderEntity& order);
[[nodiscard]] QString orderKindLabel(const OrderEntity& order, const FormatContext& ctx);
[[nodiscard]] ChipColors deliveryColors(const std::optional<QString>& shippingMethod);
[[nodiscard]] ChipColors paymentColors(const QString& paymentMethod);
[[nodiscard]] ChipColors itemTypeColors(const QString& itemType);
// An item's type as the screens name it: the catalogue's kinds in the language, any other as sent.
[[nodiscard]] QString itemTypeLabel(const QString& itemType, bool arabic);

// One minute tick shared by every card that shows an elapsed time: a single timer runs while at
// least one listener is registered and is dropped with the last one.
class OrderFlagTicker {
public:
    using Listener = std::function<void()>;
    static constexpr int kIntervalMs = 60'000;

    OrderFlagTicker(TimerFactory& timers, const Clock& clock);
    ~OrderFlagTicker();
    OrderFlagTicker(const OrderFlagTicker&) = delete;
    OrderFlagTicker& operator=(const OrderFlagTicker&) = delete;

    // The id to remove the listener with.
    int addListener(Listener listener);
    void removeListener(int id);
    [[nodiscard]] bool isTicking() const { return m_timer != nullptr; }
    [[nodiscard]] int listenerCount() const { return int(m_listeners.size()); }
    // The wall clock the listeners redraw against.
    [[nodiscard]] QDateTime now() const;

private:
    void tick();

    TimerFactory& m_timers;
    const Clock& m_clock;
    std::unique_ptr<Timer> m_timer;
    std::map<int, Listener> m_listeners;
    int m_nextId = 1;
    bool m_ticking = false;
};

} // namespace tavrin::orders
