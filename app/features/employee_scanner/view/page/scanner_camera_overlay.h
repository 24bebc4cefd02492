#pragma once

#include <QWidget>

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

} // namespace tavrin::employee_scanner
