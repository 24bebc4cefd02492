#pragma once

#include "core/utils/widgets/common/app_icons.h"

#include <QColor>
#include <QWidget>

namespace tavrin::ui {
class Loop;
class Tween;
}

namespace tavrin::employee_scanner {

// The hardware panel's orb: a muted circle while the scanner rests, filled with the accent while
// it listens (rippling) or while a code or a failure lights it up. In the hero style (the compact
// window's full panel) it also floats up and down inside a dashed ring while it listens.
class ScannerOrb final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRingMs = 1800;
    static constexpr int kFloatMs = 3600;
    static constexpr int kDashes = 44;
    // How far the hero orb floats above and below its rest.
    static constexpr double kFloatPx = 6;
    // Lit, the circle stands this much larger, easing there and back over kGrowMs.
    static constexpr double kLitScale = 1.08;
    static constexpr int kGrowMs = 200;
    explicit ScannerOrb(int size, QWidget* parent = nullptr, bool heroStyle = false);
    ~ScannerOrb() override;

    [[nodiscard]] int size() const { return m_size; }
    [[nodiscard]] bool heroStyle() const { return m_hero; }
    // The ripple's cycle runs only while the orb is active; stopped, it is back at 0.
    [[nodiscard]] bool ringRunning() const { return m_ring != nullptr; }
    [[nodiscard]] double ringPhase() const;
    // The float's vertical offset in pixels, -kFloatPx..kFloatPx; it stays where it was when the
    // orb stops being active.
    [[nodiscard]] double floatOffset() const;
    [[nodiscard]] bool floating() const { return m_float != nullptr; }
    // The dashed ring of the hero style: the accent while on, else the outline-variant colour.
    [[nodiscard]] QColor dashedRingColor() const;

    void set(bool active, bool lit, ui::AppIcon icon, QColor accent);
    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] bool lit() const { return m_lit; }
    [[nodiscard]] bool on() const { return m_active || m_lit; }
    [[nodiscard]] bool ripples() const { return m_active && !m_lit; }
    [[nodiscard]] ui::AppIcon icon() const { return m_icon; }
    [[nodiscard]] QColor accent() const { return m_accent; }
    // The circle's current scale: 1 at rest, kLitScale lit, on its way while the change runs.
    [[nodiscard]] double scale() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void sync();

    int m_size;
    bool m_hero;
    bool m_active = false;
    bool m_lit = false;
    ui::AppIcon m_icon = ui::AppIcon::none;
    QColor m_accent;
    ui::Loop* m_ring = nullptr;
    ui::Loop* m_float = nullptr;
    // Where the float stood when it stopped, as a phase of its back-and-forth cycle.
    double m_floatHeld = 0.5;
    ui::Tween* m_grow = nullptr;
    double m_scaleFrom = 1;
    double m_scaleTo = 1;
};

} // namespace tavrin::employee_scanner
