#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace tavrin::ui {

// A product picture under the cache key "item_<id>".
class ImageThumb : public QWidget {
    Q_OBJECT
public:
    ImageThumb(const std::optional<QString>& address, qint64 itemId, double height, double width,
               std::optional<double> radius = {}, QWidget* parent = nullptr);
    [[nodiscard]] double radius() const { return m_radius; }
    [[nodiscard]] double iconSize() const { return std::clamp(m_h / 2, 24.0, 48.0); }
    [[nodiscard]] QString cacheKey() const { return QStringLiteral("item_%1").arg(m_id); }
    [[nodiscard]] static double iconSizeFor(double h) { return std::clamp(h / 2, 24.0, 48.0); }
    // Another item's picture in the same box; a picture still arriving for the one before is dropped.
    void setItem(const std::optional<QString>& address, qint64 itemId);
    [[nodiscard]] bool hasPicture() const { return m_picture.has_value(); }

Q_SIGNALS:
    // The picture arrived: a thumb drawn elsewhere (a grid cell) is drawn again.
    void loaded();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void load();
    std::optional<QString> m_address;
    quint64 m_loads = 0; // which load a picture that arrives belongs to
    qint64 m_id;
    double m_h, m_w, m_radius;
    std::optional<QImage> m_picture;
};

} // namespace tavrin::ui
