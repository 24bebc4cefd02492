/*
 * Declares a thin progress bar widget and, apart from it, the function that computes its two
 * rectangles without needing a widget.
 */
#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

namespace tavrin::ui {

struct ProgressBarGeometry {
    QRectF filled, track;
    // Set at 100 and 0 percent respectively, when that part spans the whole bar and rounds both
    // ends.
    bool filledAllCorners, trackAllCorners;
};
[[nodiscard]] ProgressBarGeometry gradientProgressGeometry(int percent, double width, bool rtl);

class GradientProgressBar : public QWidget {
    Q_OBJECT
public:
    GradientProgressBar(int percent, QVector<QColor> gradient, QColor track, QWidget* parent = nullptr);
    void setPercent(int p) { m_percent = std::clamp(p, 0, 100); update(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_percent;
    QVector<QColor> m_gradient;
    QColor m_track;
};

} // namespace tavrin::ui
