#pragma once

#include "features/point_of_sale/domain/entities/cart_entities.h"

#include <QWidget>

#include <optional>

namespace tavrin::ui {
class Loop;
class Tween;
} // namespace tavrin::ui

namespace tavrin::pos::payment {

// One line of the collection's list of steps: the tender's kind, its amount and whether it is
// done, being collected or still to come. A change of state eases over 300 ms; the active step's
// mark pulses while it is collected.
class CollectionTenderStep : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChangeMs = 300;
    static constexpr int kPulseMs = 1500;

    CollectionTenderStep(const TenderEntity& tender, bool active, bool done, std::optional<QString> subtitle,
                         QWidget* parent = nullptr);
    enum class Look { done, active, upcoming };
    [[nodiscard]] Look look() const { return m_done ? Look::done : m_active ? Look::active : Look::upcoming; }
    // The resting values of the current look.
    [[nodiscard]] double contentOpacity() const { return look() == Look::upcoming ? 0.5 : 1.0; }
    [[nodiscard]] QColor iconColor() const;
    [[nodiscard]] QSize sizeHint() const override { return {320, 62}; }

    // Eases from `from` into the current look; `since` (a time of the kit clock) carries on a
    // change a previous view of this step began.
    void animateFrom(Look from, std::optional<qint64> since = std::nullopt);
    // What is drawn now: the look's share of the change (1 at rest) and the content's opacity.
    [[nodiscard]] double changeProgress() const;
    [[nodiscard]] double shownContentOpacity() const;
    [[nodiscard]] QColor shownBackground() const;
    // The active mark's inner dot: 0.3 → 1 and back while pulsing, full at rest.
    [[nodiscard]] double pulseDotOpacity() const;
    [[nodiscard]] ui::Tween* change() const { return m_change; }
    [[nodiscard]] ui::Loop* pulse() const { return m_pulse; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Style {
        QColor background;
        QColor border;
        double borderWidth;
        double contentOpacity;
        QColor iconColor;
        QColor ground;
    };
    [[nodiscard]] Style styleOf(Look l) const;
    void paintMark(class QPainter& p, Look l, const QRectF& mark, double opacity) const;

    TenderEntity m_tender;
    bool m_active;
    bool m_done;
    std::optional<QString> m_subtitle;
    Look m_from;
    ui::Tween* m_change;
    ui::Loop* m_pulse = nullptr;
};

// The short bar between two steps, green once the collection has reached the step below it.
class StepConnector : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChangeMs = 300;
    explicit StepConnector(bool lit, QWidget* parent = nullptr);
    [[nodiscard]] bool lit() const { return m_lit; }
    void animateFrom(bool wasLit, std::optional<qint64> since = std::nullopt);
    [[nodiscard]] QColor shownColor() const;
    [[nodiscard]] ui::Tween* change() const { return m_change; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] QColor colorOf(bool lit) const;

    bool m_lit;
    bool m_from;
    ui::Tween* m_change;
};

} // namespace tavrin::pos::payment
