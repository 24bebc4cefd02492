#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

namespace tavrin::ui {
class Loop;
}

namespace tavrin::inventory {

// Dims the camera's picture except for a square scan window in the centre, marks its corners and
// sweeps a laser line down and up through it.
class CameraScanOverlay final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWindow = 240;
    static constexpr int kSweepMs = 1800;
    explicit CameraScanOverlay(QWidget* parent = nullptr);
    ~CameraScanOverlay() override;

    // The scan window for an area: kWindow square, centred.
    [[nodiscard]] static QRectF scanWindow(const QSizeF& area);
    // The brackets' colour, which the camera pages' selected mode shares: fixed-dim primary, or
    // primary where the theme has none.
    [[nodiscard]] static QColor accent(const QWidget* w);
    // Where the laser's top stands within the window, 0 to kWindow - 2.
    [[nodiscard]] double laserTop() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ui::Loop* m_laser = nullptr;
};

} // namespace tavrin::inventory
