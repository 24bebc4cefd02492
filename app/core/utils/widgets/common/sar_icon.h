#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

#include <optional>

class QPainter;

namespace tavrin::ui {

// The riyal symbol at a size: SarIcon always tinted (onSurface by default), RiyalIcon only when
// a colour is given.
class SarIcon : public QWidget {
    Q_OBJECT
public:
    SarIcon(double size, std::optional<QColor> color = {}, bool alwaysTint = true, QWidget* parent = nullptr);
    [[nodiscard]] double size() const { return m_size; }
    // The symbol as the icon draws it.
    [[nodiscard]] static QString symbol() { return QStringLiteral("ر.س"); }
    // The blank between either side of the box and the symbol's ink, which sits centred.
    [[nodiscard]] double inkInset() const;
    // Paints the symbol into the icon's box from the painter's origin; the painter is not clipped
    // to the box, so a picture can tell whether any ink falls outside it.
    void drawSymbol(QPainter& p) const;
    // The blank kept beyond the measured ink on each side: the antialiased edge spills a pixel.
    static constexpr int kEdgePx = 1;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] QFont symbolFont() const;
    double m_size;
    std::optional<QColor> m_color;
    bool m_alwaysTint;
};

} // namespace tavrin::ui
