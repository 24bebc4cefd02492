#pragma once

#include "features/delivery/domain/entities/delivery_entities.h"

#include <QFrame>

#include <functional>
#include <optional>

class QLabel;

namespace tavrin {
class Clock;
}

namespace tavrin::delivery {

// A label of server text: shown as its characters, never as markup or a link.
[[nodiscard]] QLabel* plainText(const QString& text, QWidget* parent);

// A framed card of the list, drawn with a primary border while selected and a strip in its
// status colour along its start edge.
class DeliveryCardFrame : public QFrame {
    Q_OBJECT
public:
    explicit DeliveryCardFrame(QColor strip, bool selected, QWidget* parent = nullptr);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    std::function<void()> onTap;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QColor m_strip;
    bool m_selected;
};

// The time-left text of a period now (none for a finished or held status).
[[nodiscard]] std::optional<QString> timeLeftFor(const Order& order, const Clock& clock, bool arabic);

// A whole order's card: reference and status, customer, route, the sub-orders' progress and the
// driver's own ones, shipping method and total.
class DeliveryOrderCard : public DeliveryCardFrame {
    Q_OBJECT
public:
    DeliveryOrderCard(const Order& order, bool selected, const Clock& clock, QWidget* parent = nullptr);
    [[nodiscard]] const Order& order() const { return m_order; }
    [[nodiscard]] QString progressText() const { return m_progress; }
    [[nodiscard]] std::optional<QString> timeLeft() const { return m_timeLeft; }

private:
    Order m_order;
    QString m_progress;
    std::optional<QString> m_timeLeft;
};

// A group of sub-orders under its parent's reference, one row per sub-order.
class DeliveryGroupCard : public QFrame {
    Q_OBJECT
public:
    DeliveryGroupCard(const SubGroup& group, std::optional<qint64> selectedSubOrderId, std::function<void()> headerAction,
                      std::function<void(const SubOrder&)> onSubOrder, QWidget* parent = nullptr);
    [[nodiscard]] QList<DeliveryCardFrame*> rows() const { return m_rows; }
    [[nodiscard]] QString countText() const { return m_count; }

private:
    QList<DeliveryCardFrame*> m_rows;
    QString m_count;
};

} // namespace tavrin::delivery
