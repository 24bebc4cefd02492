/*
 * Stacks one child under a coloured strip and paints the panel behind it. Painting fills the same
 * round-topped shape twice, first with a gradient and then with the surface colour 5 pixels lower,
 * so the strip is what remains uncovered.
 */
#include "core/utils/widgets/common/decoration_container.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrin::ui {

// ---- decorative containers ----

DecorationContainer::DecorationContainer(QWidget* child, QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    // The top margin equals the strip's height, which keeps the child off it; change it together
    // with the offset in paintEvent.
    l->setContentsMargins(0, 5, 0, 0);
    if (child)
        l->addWidget(child);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DecorationContainer::paintEvent(QPaintEvent*)
{
    const ColorScheme& s = themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    auto top = [](const QRectF& r) {
        QPainterPath path;
        path.moveTo(r.left(), r.bottom());
        path.lineTo(r.left(), r.top() + 28);
        path.quadTo(r.left(), r.top(), r.left() + 28, r.top());
        path.lineTo(r.right() - 28, r.top());
        path.quadTo(r.right(), r.top(), r.right(), r.top() + 28);
        path.lineTo(r.right(), r.bottom());
        path.closeSubpath();
        return path;
    };
    // Runs from the right edge to the left, so primary is at the right in either layout direction.
    QLinearGradient g(width(), 0, 0, 0);
    g.setColorAt(0, withOpacity(s.primary, 0.99));
    g.setColorAt(1, withOpacity(s.onPrimaryFixedVariant.isValid() ? s.onPrimaryFixedVariant : s.onPrimary, 0.9));
    p.fillPath(top(QRectF(rect())), g);
    p.fillPath(top(QRectF(rect()).adjusted(0, 5, 0, 0)), s.surface);
}

} // namespace tavrin::ui
