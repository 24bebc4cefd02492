#pragma once

#include "core/utils/widgets/common/app_icons.h"

#include <QColor>
#include <QWidget>

namespace tavrin::ui {
class Loop;
}

namespace tavrin::employee_scanner {

// The hardware panel's orb: a muted circle while the scanner rests, filled with the accent while
// it listens (rippling) or while a code or a failure lights it up.
class ScannerOrb final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRingMs = 1800;
    explicit ScannerOrb(int size, QWidget* parent = nullptr);
    ~ScannerOrb() override;

    void set(bool active, bool lit, ui::AppIcon icon, QColor accent);
    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] bool lit() const { return m_lit; }
    [[nodiscard]] bool on() const { return m_active || m_lit; }
    [[nodiscard]] bool ripples() const { return m_active && !m_lit; }
    [[nodiscard]] ui::AppIcon icon() const { return m_icon; }
    [[nodiscard]] QColor accent() const { return m_accent; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_size;
    bool m_active = false;
    bool m_lit = false;
    ui::AppIcon m_icon = ui::AppIcon::none;
    QColor m_accent;
    ui::Loop* m_ring = nullptr;
};

} // namespace tavrin::employee_scanner
