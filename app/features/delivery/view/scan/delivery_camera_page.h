#pragma once

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QLabel;

namespace tavrin::scanning {
class CameraController;
struct BarcodeDetection;
} // namespace tavrin::scanning

namespace tavrin::ui {
class KitIconButton;
}

namespace tavrin::delivery {

// A camera reader's captures as the delivery pages take them: the first code's text, reported
// again only after another code was reported in between.
class ScanRepeatFilter {
public:
    // The text to take, none for a capture without text or a repeat.
    [[nodiscard]] std::optional<QString> accept(const std::vector<scanning::BarcodeDetection>& barcodes);

private:
    std::optional<QString> m_last;
};

// The delivery pages that read codes with the camera: the live picture under the scan frame on
// black, the title at the top, the close button at the top right in both languages, the hint
// near the bottom, and the no-camera note inside the frame on a computer without one. The camera
// runs while the page stands.
class DeliveryCameraPage : public QWidget {
    Q_OBJECT
public:
    DeliveryCameraPage(std::shared_ptr<scanning::CameraController> camera, const QString& title, const QString& hint,
                       QWidget* parent = nullptr);
    ~DeliveryCameraPage() override;

    [[nodiscard]] bool showsNoCamera() const;
    [[nodiscard]] ui::KitIconButton* closeButton() const { return m_close; }
    [[nodiscard]] QLabel* title() const { return m_title; }

protected:
    // Each code the reader reports, repeats left out.
    virtual void onCode(const QString& text) = 0;
    // What the page places under the hint, in the strip of `height` at the bottom it is given.
    virtual int bottomStrip() const { return 0; }
    virtual void placeBottom(const QRect&) {}
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void place();

    std::shared_ptr<scanning::CameraController> m_camera;

private:
    ScanRepeatFilter m_repeat;
    QWidget* m_preview = nullptr;
    QWidget* m_overlay = nullptr;
    QLabel* m_noCamera = nullptr;
    ui::KitIconButton* m_close = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_hint = nullptr;
};

} // namespace tavrin::delivery
