#pragma once

#include <QImage>
#include <QWidget>

namespace tavrin::scanning {

class CameraController;

// The camera's live picture, filling the widget and cropped to cover it. It paints the frames of
// the controller's preview; a controller without one leaves it empty.
class CameraPreview final : public QWidget {
    Q_OBJECT
public:
    explicit CameraPreview(const CameraController& camera, QWidget* parent = nullptr);

    [[nodiscard]] bool hasFrame() const { return !m_frame.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_frame;
};

} // namespace tavrin::scanning
