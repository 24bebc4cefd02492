#pragma once

#include "features/point_of_sale/domain/entities/cart_entities.h"

#include <QWidget>

#include <optional>

namespace tavrin::pos::payment {

// One line of the collection's list of steps: the tender's kind, its amount and whether it is
// done, being collected or still to come.
class CollectionTenderStep : public QWidget {
    Q_OBJECT
public:
    CollectionTenderStep(const TenderEntity& tender, bool active, bool done, std::optional<QString> subtitle,
                         QWidget* parent = nullptr);
    enum class Look { done, active, upcoming };
    [[nodiscard]] Look look() const { return m_done ? Look::done : m_active ? Look::active : Look::upcoming; }
    [[nodiscard]] double contentOpacity() const { return look() == Look::upcoming ? 0.5 : 1.0; }
    [[nodiscard]] QColor iconColor() const;
    [[nodiscard]] QSize sizeHint() const override { return {320, 62}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TenderEntity m_tender;
    bool m_active;
    bool m_done;
    std::optional<QString> m_subtitle;
};

// The short bar between two steps, green once the collection has reached the step below it.
class StepConnector : public QWidget {
    Q_OBJECT
public:
    explicit StepConnector(bool lit, QWidget* parent = nullptr);
    [[nodiscard]] bool lit() const { return m_lit; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_lit;
};

} // namespace tavrin::pos::payment
