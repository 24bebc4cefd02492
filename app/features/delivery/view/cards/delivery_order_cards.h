#pragma once

#include "core/utils/widgets/common/app_icons.h"
#include "features/delivery/domain/entities/delivery_entities.h"

#include <QFrame>
#include <QLabel>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {
class Clock;
class Timer;
class TimerFactory;
} // namespace tavrin

namespace tavrin::delivery {

// A label of server text: shown as its characters, never as markup or a link.
[[nodiscard]] QLabel* plainText(const QString& text, QWidget* parent);

// One of the kit's glyphs in a colour, at a size: bare, on a faint circle of its colour, or in
// white on a tile of its colour.
class DeliveryGlyph : public QLabel {
    Q_OBJECT
public:
    enum class Backing { none, circle, tile };
    DeliveryGlyph(ui::AppIcon icon, QColor color, int size, QWidget* parent = nullptr, Backing backing = Backing::none);
    [[nodiscard]] ui::AppIcon icon() const { return m_icon; }
    [[nodiscard]] QColor color() const { return m_color; }

private:
    ui::AppIcon m_icon;
    QColor m_color;
};

// A framed card of the list, drawn with a primary border while selected and a strip in its
// status colour along its start edge. A change of selection fades the border over 150 ms.
class DeliveryCardFrame : public QFrame {
    Q_OBJECT
public:
    static constexpr int kSelectionChangeMs = 150;
    // `outlined`: an unselected card keeps a faint border (a sub-order's row has none).
    explicit DeliveryCardFrame(QColor strip, bool selected, QWidget* parent = nullptr, bool outlined = true);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // How far the border has turned to the selected look, 0 to 1.
    [[nodiscard]] double selection() const { return m_selection; }
    std::function<void()> onTap;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QColor m_strip;
    bool m_selected;
    bool m_outlined;
    double m_selection;
};

// The time-left text of a period now (none for a finished or held status).
[[nodiscard]] std::optional<QString> timeLeftFor(const Order& order, const Clock& clock, bool arabic);

// The time left until a period's end, refreshed once a second on the given timers.
class DeliveryTimeLeftPill : public QWidget {
    Q_OBJECT
public:
    DeliveryTimeLeftPill(DeliveryPeriod period, const Clock& clock, TimerFactory& timers, QWidget* parent = nullptr);
    ~DeliveryTimeLeftPill() override;
    [[nodiscard]] QString text() const { return m_text; }

private:
    void refresh();
    DeliveryPeriod m_period;
    const Clock& m_clock;
    std::unique_ptr<Timer> m_tick;
    QWidget* m_chip = nullptr;
    QString m_text;
};

// A whole order's card: reference and status, customer, route, the sub-orders' progress and the
// driver's own ones, shipping method and total.
class DeliveryOrderCard : public DeliveryCardFrame {
    Q_OBJECT
public:
    DeliveryOrderCard(const Order& order, bool selected, const Clock& clock, TimerFactory& timers, QWidget* parent = nullptr);
    [[nodiscard]] const Order& order() const { return m_order; }
    [[nodiscard]] QString progressText() const { return m_progress; }
    // The pill's text now, none without a pill.
    [[nodiscard]] std::optional<QString> timeLeft() const;

private:
    Order m_order;
    QString m_progress;
    DeliveryTimeLeftPill* m_pill = nullptr;
};

// A group of sub-orders under its parent's reference, one row per sub-order.
class DeliveryGroupCard : public QFrame {
    Q_OBJECT
public:
    DeliveryGroupCard(const SubGroup& group, std::optional<qint64> selectedSubOrderId, std::function<void()> headerAction,
                      std::function<void(const SubOrder&)> onSubOrder, QWidget* parent = nullptr);
    [[nodiscard]] QList<DeliveryCardFrame*> rows() const { return m_rows; }
    [[nodiscard]] QString countText() const { return m_count; }
    // Marks the row of that sub-order (none for no row).
    void setSelectedSubOrder(std::optional<qint64> id);

private:
    QList<DeliveryCardFrame*> m_rows;
    QList<qint64> m_rowIds;
    QString m_count;
};

} // namespace tavrin::delivery
