#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace tavrin::ui {
class ClockAnimation;
}

namespace tavrin {

// One frame of the page transition for the route's animation value (0 = off screen, 1 = in
// place), eased with easeOutCubic in both directions: the page slides from 4 % of its width
// (to the left in right-to-left text) while it fades in; the slide sits inside the fade.
struct TransitionFrame {
    qreal offsetFraction; // of the page width; negative is to the left
    qreal opacity;
};
[[nodiscard]] TransitionFrame transitionFrame(qreal animationValue, bool rightToLeft);

inline constexpr int kPageEnterMs = 220;
inline constexpr int kPageLeaveMs = 180;

// Paints a running transition over the navigator: the page underneath stays still, the moving
// page slides and fades. It runs on the clock of its kit environment and removes itself when done.
class PageTransitionOverlay : public QWidget {
    Q_OBJECT
public:
    enum class Kind { enter, leave };
    PageTransitionOverlay(QWidget* parent, QPixmap under, QPixmap moving, Kind kind, bool rightToLeft);

    void start();
    // Jumps to the end (a new navigation during a running one).
    void finish();
    [[nodiscard]] qreal animationValue() const { return m_value; }
    [[nodiscard]] Kind kind() const { return m_kind; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_under;
    QPixmap m_moving;
    Kind m_kind;
    bool m_rtl;
    qreal m_value;
    ui::ClockAnimation* m_animation = nullptr;
};

} // namespace tavrin
