#pragma once

#include <QWidget>

namespace tavrin::ui {
class Tween;
}

namespace tavrin::employee_scanner {

// Dims the camera's picture outside the scan window and marks the window's corners; the window
// stands higher in continuous mode, leaving room for the dock below it.
class ScannerCameraOverlay final : public QWidget {
    Q_OBJECT
public:
    explicit ScannerCameraOverlay(QWidget* parent = nullptr);
    void setCentreFraction(double fraction);
    [[nodiscard]] QRectF scanWindow() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_fraction = 0.43;
};

// A short wash of the success colour with a check growing in the scan window, once per capture.
class ScannerCaptureFlash final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMs = 500;
    explicit ScannerCaptureFlash(QWidget* parent = nullptr);
    ~ScannerCaptureFlash() override;
    void setCentreFraction(double fraction) { m_fraction = fraction; }
    void play();
    [[nodiscard]] int plays() const { return m_plays; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ui::Tween* m_tween = nullptr;
    double m_fraction = 0.43;
    int m_plays = 0;
};

} // namespace tavrin::employee_scanner
