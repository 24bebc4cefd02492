/*
 * Holds one child inside a painted, rounded surface. The outer margin is applied twice, in the
 * layout and in the painting, and the two must agree.
 */
#include "core/utils/widgets/cards/app_surface_card.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QVBoxLayout>

namespace tavrin::ui {

// ---- AppSurfaceCard ----

AppSurfaceCard::AppSurfaceCard(QWidget* child, QMargins margin, bool clip, QWidget* parent)
    : QWidget(parent), m_margin(margin), m_clip(clip)
{
    auto* l = new QVBoxLayout(this);
    // With a margin of 10 the child starts 45 from the widget's edge, 35 inside the surface.
    l->setContentsMargins(m_margin + QMargins(35, 35, 35, 35));
    if (child)
        l->addWidget(child);
}

void AppSurfaceCard::paintEvent(QPaintEvent*)
{
    const ColorScheme& s = themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(s.surface);
    p.setPen(QPen(withOpacity(s.outlineVariant, 0.15), 1));
    p.drawRoundedRect(QRectF(rect().marginsRemoved(m_margin)).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace tavrin::ui
