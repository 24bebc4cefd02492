/*
 * Wraps a child widget in a rounded surface painted behind it, with two offset grey shapes as
 * shadows when the theme is not dark. Theme colours are read at each paint.
 */
#include "core/utils/widgets/common/neumorphic_container.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QVBoxLayout>

namespace tavrin::ui {

NeumorphicContainer::NeumorphicContainer(QWidget* child, QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // Without a child the container is just the painted surface.
    if (child)
        l->addWidget(child);
}

void NeumorphicContainer::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 4 leaves room for the shadows, which shift by up to 3 pixels and would
    // otherwise be clipped at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
    if (!t.isDark()) {
        // Light from the top left: a light shadow above-left, a dark one below-right.
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(QColor(Qt::gray), 0.3 * 0.4));
        p.drawRoundedRect(r.translated(-2, -2), 35, 35);
        p.setBrush(withOpacity(QColor(Qt::gray), 0.5 * 0.4));
        p.drawRoundedRect(r.translated(3, 3), 35, 35);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(t.isDark() ? t.scheme.surface : t.scheme.onPrimary);
    p.drawRoundedRect(r, 35, 35);
}

} // namespace tavrin::ui
