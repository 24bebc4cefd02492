#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <variant>

class QTimer;
namespace rlottie {
class Animation;
}

namespace tavrin {

// A stroke colour override of a vector animation for the layers matching a key path.
struct LottieColorOverride {
    QStringList keyPath;
    QColor color;
    bool operator==(const LottieColorOverride&) const = default;
};

// Secondary layers take the secondary colour, primary layers the primary one.
[[nodiscard]] QList<LottieColorOverride> colorLottieDelegates(const QColor& primary, const QColor& secondary);

// Vector path data of the outline icon set, drawn as strokes in a square view box.
struct StrokeIconData {
    QList<QPainterPath> paths;
    qreal viewBox = 24;
};

using IconReference = std::variant<std::monostate, QIcon, StrokeIconData, QString>;

enum class IconKind { iconFont, strokePaths, networkAnimation, assetAnimation, networkSvg, assetSvg, fallback };
// The kind is decided on a text without its query.
[[nodiscard]] IconKind classifyIconReference(const IconReference& reference);

// Where the installed application's asset files are.
[[nodiscard]] QString assetRoot();
// A relative asset path under `root`.
[[nodiscard]] QString assetPath(const QString& relative, const QString& root = assetRoot());

struct IconHelper {
    // Any icon reference as a view of `size` × `size`; asset paths resolve under `root`.
    [[nodiscard]] static QWidget* getIconWidget(const IconReference& reference, int size,
                                                std::optional<QColor> color = std::nullopt,
                                                const QList<LottieColorOverride>& overrides = {}, bool repeat = true,
                                                std::optional<qreal> strokeWidth = std::nullopt,
                                                const QString& root = assetRoot());
};

// Plays a vector animation from its JSON text.
class LottieView : public QWidget {
    Q_OBJECT
public:
    LottieView(int size, bool repeat, QList<LottieColorOverride> overrides, QWidget* parent = nullptr);
    ~LottieView() override;
    // False when the data is not an animation.
    bool load(const QByteArray& json, const QString& cacheKey);
    [[nodiscard]] bool isLoaded() const { return bool(m_anim); }
    [[nodiscard]] size_t frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();

    int m_size;
    bool m_repeat;
    QList<LottieColorOverride> m_overrides;
    std::unique_ptr<rlottie::Animation> m_anim;
    QTimer* m_timer;
    size_t m_frame = 0;
    QImage m_image;
};

// The asset images of the application, and an image view of one of them (scaled to fit inside
// its box, keeping the old frame while a new one loads).
class AssetGenImage {
public:
    explicit AssetGenImage(QString path, QString root = assetRoot()) : m_path(std::move(path)), m_root(std::move(root)) {}
    [[nodiscard]] const QString& path() const { return m_path; }
    [[nodiscard]] QWidget* image(QWidget* parent = nullptr) const;
    [[nodiscard]] static const QStringList& allAssets();

private:
    QString m_path;
    QString m_root;
};

} // namespace tavrin
