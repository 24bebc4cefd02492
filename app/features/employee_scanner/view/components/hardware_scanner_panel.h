#pragma once

#include "core/time/clock.h"
#include "features/employee_scanner/view/state/employee_scanner_state.h"

#include <QDateTime>
#include <QFrame>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavrin::ui {
class AppActionButton;
}

namespace tavrin::employee_scanner {

class ScannerGlassCard;
class ScannerOrb;
class ScannerStatusText;

enum class HardwareScannerVariant { hero, strip, fullscreen };

// What the hardware scanner is doing, where there is no camera picture: the orb, the status line,
// a hint, the device and the last value. The compact window's full panel, or the wide pane's
// card with its own pause button below it. A new failure shows in it for 1.8 s.
class HardwareScannerPanel final : public QFrame {
    Q_OBJECT
public:
    static constexpr int kErrorFlashMs = 1800;

    HardwareScannerPanel(HardwareScannerVariant variant, std::function<void()> pauseResume,
                         std::shared_ptr<TimerFactory> timers, QWidget* parent = nullptr);
    ~HardwareScannerPanel() override;
    void render(const EmployeeScannerState& s);

    [[nodiscard]] HardwareScannerVariant variant() const { return m_variant; }
    [[nodiscard]] bool errorMode() const { return m_errorMode; }
    [[nodiscard]] ScannerStatusText* statusText() const { return m_status; }
    [[nodiscard]] ScannerOrb* orb() const { return m_orb; }
    [[nodiscard]] ScannerGlassCard* heroCard() const { return m_heroCard; }
    [[nodiscard]] ui::AppActionButton* button() const { return m_button; }

private:
    void applyColors();
    [[nodiscard]] QString tr2(const char* en, const char* ar) const;
    HardwareScannerVariant m_variant;
    std::function<void()> m_pauseResume;
    std::shared_ptr<TimerFactory> m_timers;
    QVBoxLayout* m_column = nullptr;
    ScannerStatusText* m_status = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_device = nullptr;
    QLabel* m_lastValue = nullptr;
    ScannerOrb* m_orb = nullptr;
    ScannerGlassCard* m_heroCard = nullptr;
    ui::AppActionButton* m_button = nullptr;
    bool m_rendered = false;
    bool m_flashing = false;
    bool m_errorMode = false;
    std::optional<QDateTime> m_lastErrorTime;
    std::unique_ptr<Timer> m_flashTimer;
    std::optional<EmployeeScannerState> m_state;
};

} // namespace tavrin::employee_scanner
