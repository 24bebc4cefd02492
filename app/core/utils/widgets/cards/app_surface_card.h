/*
 * Declares a card that paints its own background around a single child widget.
 */
#pragma once

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

namespace tavrin::ui {

// The plain surface that holds set-up steps.
class AppSurfaceCard : public QWidget {
    Q_OBJECT
public:
    explicit AppSurfaceCard(QWidget* child, QMargins margin = {}, bool clip = false, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // Space left unpainted around the surface; it counts towards the widget's own size.
    QMargins m_margin;
    bool m_clip;
};

} // namespace tavrin::ui
