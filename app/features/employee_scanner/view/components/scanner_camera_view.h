#pragma once

#include "core/scanning/view/camera_preview.h"
#include "features/employee_scanner/view/state/employee_scanner_state.h"

#include <QFrame>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;

namespace tavrin::employee_scanner {

class ScannerCameraOverlay;
class ScannerCaptureFlash;

// The live camera: its picture under the dimmed scan window, the paused screen in its place while
// paused, the status chip at its foot and the capture's flash.
class ScannerCameraView final : public QWidget {
    Q_OBJECT
public:
    ScannerCameraView(scanning::CameraController& camera, std::function<void()> resume, QWidget* parent = nullptr);
    // `fraction`: where the scan window's centre stands, as a share of the height.
    void render(const EmployeeScannerState& s, double fraction);
    [[nodiscard]] ScannerCameraOverlay* overlay() const { return m_overlay; }
    [[nodiscard]] ScannerCaptureFlash* captureFlash() const { return m_flash; }

private:
    ScannerCameraOverlay* m_overlay = nullptr;
    QWidget* m_preview = nullptr;
    QWidget* m_pausedScreen = nullptr;
    QLabel* m_chip = nullptr;
    ScannerCaptureFlash* m_flash = nullptr;
    bool m_wasResolving = false;
};

// Where the camera would be when it cannot run: a dark striped area with why, and its recovery
// actions (a retry always, the scanner once one is known), which stand inside the area around
// the scan window it would have on a compact window and under it in the wide pane.
class ScannerCameraUnavailable final : public QFrame {
    Q_OBJECT
public:
    static constexpr int kInsideActionHeight = 40;
    struct Hooks {
        std::function<void()> retry;
        std::function<void()> useScanner;
    };
    ScannerCameraUnavailable(bool actionsInside, Hooks hooks, QWidget* parent = nullptr);
    void render(const EmployeeScannerState& s, double fraction);
    // The recovery actions' row; inside this area or placed by the wide pane.
    [[nodiscard]] QWidget* actions() const { return m_actionsBox; }
    [[nodiscard]] bool actionsInside() const { return m_inside; }
    void setFraction(double fraction);
    void place();
    [[nodiscard]] QSize sizeHint() const override { return {400, 300}; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void renderActions(bool hardwareDetected);
    bool m_inside;
    Hooks m_hooks;
    QWidget* m_message = nullptr;
    QWidget* m_actionsBox = nullptr;
    QHBoxLayout* m_actionsRow = nullptr;
    double m_fraction = 0.43;
    std::optional<bool> m_actionsFor;
};

} // namespace tavrin::employee_scanner
