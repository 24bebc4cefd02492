/*
 * Draws a tappable tile whose fill and border show whether it is selected. setSelected switches
 * the logical state at once, while m_selection, the share of the selected look being drawn,
 * follows at once or through a timed motion. paintEvent blends colours by m_selection, but the
 * border width comes straight from the logical state.
 */
#include "core/utils/widgets/cards/app_selectable_card.h"

#include "core/utils/layout/app_motion.h"
#include "core/utils/layout/app_tween.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace tavrin::ui {

// ---- AppSelectableCard ----

AppSelectableCard::AppSelectableCard(QWidget* child, bool selected, std::function<void()> onTap, QMarginsF padding,
                                     double radius, QColor accent, QWidget* parent)
    : QWidget(parent), m_selected(selected), m_onTap(std::move(onTap)), m_padding(padding), m_radius(radius), m_accent(accent)
{
    auto* l = new QVBoxLayout(this);
    if (child)
        l->addWidget(child);
    setCursor(Qt::PointingHandCursor);
    // m_selected already holds this value, so no motion starts; the call sets m_selection and the
    // first margins.
    setSelected(selected);
}

QMarginsF AppSelectableCard::contentPadding() const
{
    // Makes up for the thinner border: 16 + 0.5 + 1.0 unselected and 16 + 0 + 1.5 selected both
    // give 17.5.
    const double extra = 1.5 - borderWidth();
    return m_padding + QMarginsF(extra, extra, extra, extra);
}

void AppSelectableCard::setSelected(bool s)
{
    const bool changed = s != m_selected;
    m_selected = s;
    // Starts from the value now drawn, so a change in mid-fade goes on from there instead of
    // jumping.
    const double from = m_selection, to = s ? 1 : 0;
    if (m_changeMs > 0 && changed)
        runMotion(this, QStringLiteral("selection"), m_changeMs, QEasingCurve::InOutQuad, [this, from, to](double t) {
            m_selection = from + (to - from) * t;
            update();
        });
    else
        m_selection = to;
    const double bw = borderWidth();
    // Border plus padding stays constant, so the content does not move.
    const QMarginsF m = contentPadding() + QMarginsF(bw, bw, bw, bw);
    layout()->setContentsMargins(m.toMargins());
    update();
}

QColor AppSelectableCard::fill() const { return m_selected ? withOpacity(m_accent, 0.06) : themeOf(this).scheme.surface; }
QColor AppSelectableCard::border() const { return m_selected ? m_accent : themeOf(this).scheme.outlineVariant; }

void AppSelectableCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double bw = borderWidth();
    const QColor restFill = themeOf(this).scheme.surface, restBorder = themeOf(this).scheme.outlineVariant;
    p.setBrush(mixColor(restFill, withOpacity(m_accent, 0.06), m_selection));
    p.setPen(QPen(mixColor(restBorder, m_accent, m_selection), bw));
    // The pen straddles its path, so an inset of half its width keeps the whole border inside the
    // widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2), m_radius, m_radius);
}

void AppSelectableCard::mouseReleaseEvent(QMouseEvent* e)
{
    // Dragging off the card before letting go cancels the tap.
    if (m_onTap && rect().contains(e->position().toPoint()))
        m_onTap();
}

} // namespace tavrin::ui
