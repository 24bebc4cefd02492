/*
 * Draws the board's tabs and passes taps and key presses to their callbacks. A tab does not light
 * itself when tapped: its owner reacts to the callback and calls TaskTabBar::select, which tells
 * each button whether it is the chosen one. The button then runs its clock between 0 and 1, and
 * every frame repaints it with border, tint and ink blended by that value. The bar itself only
 * arranges the buttons, in a scrolling row or a wrapping box.
 */
#include "features/tasks/view/page/task_tab_bar.h"

#include "core/utils/layout/theme.h"
#include "core/utils/layout/wrap_layout.h"
#include "core/utils/widgets/common/clock_animation.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

namespace tavrin::tasks {

namespace {
constexpr int kTabMs = 180;
constexpr int kIcon = 16;
} // namespace

TaskTabButton::TaskTabButton(TaskTabItem item, QWidget* parent) : QWidget(parent), m_item(std::move(item))
{
    setObjectName(QStringLiteral("taskTab"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(m_item.label);
    // Makes Qt repaint the tab when the pointer enters or leaves; the hover tint in paintEvent
    // depends on it.
    setAttribute(Qt::WA_Hover);
    m_lit = std::make_unique<ui::ClockAnimation>(this, kTabMs);
    // Jumps rather than animates, so a tab created as selected appears lit from its first paint.
    m_lit->jumpTo(m_item.selected ? 1 : 0);
    m_lit->onFrame = [this](double) { update(); };
}

TaskTabButton::~TaskTabButton() = default;

// The flag flips at once while the colours follow over the animation, so the label's weight
// changes on the next paint. An unchanged value returns early and leaves a running animation
// alone.
void TaskTabButton::setSelected(bool selected)
{
    if (selected == m_item.selected)
        return;
    m_item.selected = selected;
    m_lit->animateTo(selected ? 1 : 0);
}

QSize TaskTabButton::sizeHint() const
{
    // Measured in the selected weight: a tab keeps its width as it is lit.
    const QFontMetricsF fm(ui::themeOf(this).style(ui::TextRole::labelLarge).withWeight(600).font());
    // The width is the label rounded up, the icon, a gap of 8, 14 at each end and 2 spare: a label
    // of 60.2 gives 61 + 16 + 8 + 28 + 2 = 115. The height is at least 36; a font 24 high gives
    // 40.
    return {int(std::ceil(fm.horizontalAdvance(m_item.label))) + kIcon + 8 + 28 + 2, std::max(36, int(fm.height()) + 16)};
}

void TaskTabButton::paintEvent(QPaintEvent*)
{
    const ui::Theme& theme = ui::themeOf(this);
    const ui::ColorScheme& s = theme.scheme;
    // The easing moves quickly at first: halfway through the time, t is already 0.875.
    const double t = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(m_lit->value());
    const QColor ink = ui::lerpColor(s.onSurfaceVariant, s.primary, t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(t > 0 ? QPen(ui::withOpacity(s.primary, t), 1) : Qt::NoPen);
    QColor fill = ui::withOpacity(s.primary, (s.isDark() ? 0.16 : 0.08) * t);
    // The hover tint is laid over the partial fill and is left out once the tab is fully lit.
    if (underMouse() && t < 1)
        fill = ui::alphaBlend(fill, ui::withOpacity(s.onSurface, 0.04));
    p.setBrush(fill);
    p.drawRoundedRect(r, 10, 10);
    // The ring sits 2 inside the tab, so its radius is 8 against the outer 10 and the corners stay
    // parallel.
    if (hasFocus()) {
        p.setPen(QPen(s.primary, 1.5, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 8, 8);
    }
    // The icon leads: left, or right in Arabic.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // In a tab 120 wide the icon starts at 14 and the text runs from 38 to 106. Mirrored, the icon
    // starts at 90 and the text runs from 14 to 82, which keeps the same gap of 8.
    const double iconX = rtl ? width() - 14 - kIcon : 14;
    p.drawPixmap(QPointF(iconX, (height() - kIcon) / 2.0), taskGlyph(m_item.icon, kIcon, ink, devicePixelRatioF()));
    const QRectF text = rtl ? QRectF(14, 0, width() - 28 - kIcon - 8, height())
                            : QRectF(14 + kIcon + 8, 0, width() - 28 - kIcon - 8, height());
    ui::TextStyle style = theme.style(ui::TextRole::labelLarge);
    if (m_item.selected)
        style = style.withWeight(600);
    ui::drawText(p, text, m_item.label, style, ink, int(Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft)));
}

void TaskTabButton::mouseReleaseEvent(QMouseEvent* e)
{
    // The release must land inside the tab, so dragging off before letting go cancels the tap. A
    // tab without a callback ignores it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_item.onTap)
        m_item.onTap();
}

void TaskTabButton::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_item.onTap) {
        m_item.onTap();
        return;
    }
    // Keys not handled here go on to the base class, so they can still reach the parent.
    QWidget::keyPressEvent(e);
}

TaskTabBar::TaskTabBar(QList<TaskTabItem> items, bool compact, QWidget* parent) : QWidget(parent), m_compact(compact)
{
    setObjectName(QStringLiteral("taskTabBar"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(compact ? 0 : 8, compact ? 0 : 8, compact ? 0 : 8, compact ? 0 : 8);
    QWidget* host = this;
    QLayout* row = nullptr;
    if (compact) {
        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        host = new QWidget;
        auto* h = new QHBoxLayout(host);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        row = h;
        scroll->setWidget(host);
        scroll->viewport()->setAutoFillBackground(false);
        host->setAutoFillBackground(false);
        outer->addWidget(scroll);
    } else {
        auto* inner = new QWidget(this);
        row = new ui::WrapLayout(inner, 8);
        row->setContentsMargins(0, 0, 0, 0);
        host = inner;
        outer->addWidget(inner);
    }
    // The list was taken by value, so each item, callback included, can be moved into its button.
    for (TaskTabItem& item : items) {
        auto* tab = new TaskTabButton(std::move(item), host);
        row->addWidget(tab);
        m_tabs << tab;
    }
    // Only the compact row is a QHBoxLayout; the cast yields null for the wrapping layout, which
    // gets no stretch.
    if (auto* h = qobject_cast<QHBoxLayout*>(row))
        h->addStretch(1);
    // The scroll area would not settle on the tabs' height by itself. Labels differ only in width,
    // so the first tab's height serves for all.
    if (compact)
        setFixedHeight(m_tabs.isEmpty() ? 36 : m_tabs.first()->sizeHint().height());
}

// An index outside the list unlights every tab. Buttons whose state does not change return early,
// so at most the old and the new one animate.
void TaskTabBar::select(int index)
{
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs[i]->setSelected(i == index);
}

void TaskTabBar::paintEvent(QPaintEvent*)
{
    if (m_compact)
        return;
    paintOutlinedSurface(this);
}

} // namespace tavrin::tasks
