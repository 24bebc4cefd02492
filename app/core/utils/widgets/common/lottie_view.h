#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace rlottie {
class Animation;
}

namespace tavrin::ui {

// One fill-and-stroke colour override for the layers a key path names.
struct LottieColorOverride {
    std::string keyPath;
    QColor color;
};

// The six overrides that tint an animation: layers named "primary" in the primary colour, the
// "secondary" and "tertiary" ones in the secondary colour (fill then stroke of each).
struct ColorLottieDelegates {
    [[nodiscard]] static std::vector<LottieColorOverride> of(const QColor& primary, const QColor& secondary);
};

// Plays a vector animation of the bundle with rlottie.
class LottieView : public QWidget {
    Q_OBJECT
public:
    // `asset` is the system's name ("assets/icons/successfully.json"), read from the resources.
    LottieView(const QString& asset, double height, bool loop, QWidget* parent = nullptr);
    ~LottieView() override;
    void setColorOverrides(const std::vector<LottieColorOverride>& overrides);
    [[nodiscard]] bool isLoaded() const { return static_cast<bool>(m_anim); }
    [[nodiscard]] bool loops() const { return m_loop; }
    [[nodiscard]] QImage renderFrame(int frame, QSize size) const;
    [[nodiscard]] size_t totalFrames() const;
    [[nodiscard]] QSize sizeHint() const override { return {int(m_height), int(m_height)}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    std::unique_ptr<rlottie::Animation> m_anim;
    double m_height;
    bool m_loop;
    QVariantAnimation m_player;
    int m_frame = 0;
};

} // namespace tavrin::ui
