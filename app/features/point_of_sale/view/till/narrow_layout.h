#pragma once

#include "features/point_of_sale/view/till/till_environment.h"

#include <QWidget>

#include <memory>

class QAbstractButton;
class QGraphicsOpacityEffect;
class QLabel;
class QVariantAnimation;

namespace tavrin::pos::till {

class OrderPane;

// The cart as a drawer at the bottom of the narrow till: a 65-high bar with the order's line
// count and total, rising to 87 % of the window to show the cart and its customer.
class PosOrderDrawer : public QWidget {
    Q_OBJECT
public:
    explicit PosOrderDrawer(std::shared_ptr<TillEnvironment> env, QWidget* parent = nullptr);

    static constexpr int kHandleHeight = 65;
    static constexpr double kOpenShare = 0.87;
    static constexpr int kDurationMs = 400;
    static constexpr double kFlingSpeed = 300; // pixels per second

    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] double value() const { return m_value; } // raw, 0 closed to 1 open
    [[nodiscard]] double curvedValue() const;
    [[nodiscard]] int fullHeight() const;
    [[nodiscard]] int currentHeight() const;
    [[nodiscard]] OrderPane* cart() const { return m_cart; }
    [[nodiscard]] QAbstractButton* customerChip() const { return m_chip; }
    [[nodiscard]] QString countText() const; // the closed handle's line count
    [[nodiscard]] QString totalText() const; // the closed handle's total
    [[nodiscard]] QString chipText() const;

    void toggle();
    // A vertical drag of `dy` pixels (downwards positive), and its end with the release speed.
    void dragBy(double dy);
    void endDrag(double velocity);
    // Jumps the running animation to its end (pictures and tests).
    void finishAnimation();
    // Places the drawer at the bottom of its parent again.
    void relayout() { layoutContent(); }

Q_SIGNALS:
    void heightChanged();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void animateTo(double target);
    void setValue(double v);
    void renderHandle();
    void layoutContent();

    std::shared_ptr<TillEnvironment> m_env;
    bool m_open = false;
    double m_value = 0;
    bool m_rising = true;
    QVariantAnimation* m_anim;
    QWidget* m_handle;
    QLabel* m_title;
    QWidget* m_closedInfo;
    QLabel* m_count;
    QLabel* m_itemsLabel;
    QWidget* m_total = nullptr;
    QAbstractButton* m_chip;
    QWidget* m_cartClip;
    OrderPane* m_cart;
    QGraphicsOpacityEffect* m_cartOpacity;
    // Drag tracking.
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPos;
    QPointF m_lastPos;
    qint64 m_lastMoveMs = 0; // the kit clock's, at the last move
    double m_speed = 0;
};

// The narrow till body: the catalogue or scanner view above the order drawer.
class PosNarrowDrawerLayout : public QWidget {
    Q_OBJECT
public:
    PosNarrowDrawerLayout(std::shared_ptr<TillEnvironment> env, QWidget* view, QWidget* parent = nullptr);
    static constexpr int kReservedBottom = 60;
    [[nodiscard]] QWidget* view() const { return m_view; }
    [[nodiscard]] PosOrderDrawer* drawer() const { return m_drawer; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void place();
    QWidget* m_view;
    PosOrderDrawer* m_drawer;
};

} // namespace tavrin::pos::till
