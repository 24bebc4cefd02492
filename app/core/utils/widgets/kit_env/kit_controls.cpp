/*
 * Draws a row of equally wide segments and reports which one was clicked. A click goes through
 * tap() to the callback and doesn't change the selection itself: the fill moves only once
 * setSelected() is called. Painting and hit testing share segmentRect(), so they agree in both
 * layout directions. Theme and language are read from the widget's environment at each paint.
 */
#include "core/utils/widgets/kit_env/kit_controls.h"

#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavrin::ui {

KitPillToggle::KitPillToggle(QList<Segment> segments, QVariant selected, std::function<void(const QVariant&)> onChanged,
                             int height, QWidget* parent)
    : QWidget(parent), m_segments(std::move(segments)), m_selected(std::move(selected)), m_onChanged(std::move(onChanged)),
      m_height(height)
{
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
}

// If several segments hold the same value, the first one counts as selected. The -1 for no match
// equals no index in paintEvent(), so nothing is filled.
int KitPillToggle::selectedIndex() const
{
    for (int i = 0; i < m_segments.size(); ++i)
        if (m_segments[i].value == m_selected)
            return i;
    return -1;
}

// An index out of range is ignored. Tapping the segment that is already selected still calls the
// callback.
void KitPillToggle::tap(int index)
{
    if (index < 0 || index >= m_segments.size())
        return;
    if (m_onChanged)
        m_onChanged(m_segments[index].value);
}

QSize KitPillToggle::sizeHint() const
{
    const QFontMetrics fm(textFont(TextRole::labelMedium));
    int w = 0;
    // Each segment asks for 32 of padding plus its label; the 18 is the 14 pixel glyph and 4 pixel
    // gap that paintEvent() uses.
    for (const auto& s : m_segments)
        w += 32 + fm.horizontalAdvance(s.label) + (s.glyph ? 18 : 0);
    return {w, m_height};
}

QRectF KitPillToggle::segmentRect(int i) const
{
    // The lower bound of 1 avoids dividing by zero when there are no segments.
    const double w = double(width()) / std::max<qsizetype>(1, m_segments.size());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Right to left mirrors the order: of three segments in a width of 300, index 0 takes slot 2
    // and spans 200 to 300.
    const int slot = rtl ? int(m_segments.size()) - 1 - i : i;
    return {slot * w, 0, w, double(height())};
}

void KitPillToggle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitEnvironment* env = kitEnv(this);
    const Theme& t = env->theme();
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    p.setPen(QPen(t.scheme.outlineVariant, 1.5));
    p.setBrush(t.scheme.surface);
    p.drawRoundedRect(box, 8, 8);
    const int sel = selectedIndex();
    QFont f = textFont(TextRole::labelMedium, env->isAr());
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    for (int i = 0; i < m_segments.size(); ++i) {
        const QRectF r = segmentRect(i);
        const bool on = i == sel;
        if (on) {
            p.setPen(Qt::NoPen);
            p.setBrush(t.scheme.primary);
            p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 7, 7);
        }
        const QColor fg = on ? t.scheme.onPrimary : t.scheme.onSurfaceVariant;
        const auto& s = m_segments[i];
        const QFontMetrics fm(f);
        const int tw = s.label.isEmpty() ? 0 : fm.horizontalAdvance(s.label);
        const int gw = s.glyph ? 14 : 0;
        const int gap = (s.glyph && tw) ? 4 : 0;
        // Centres glyph and label as one block. With a centre of 50, text 30, glyph 14 and gap 4,
        // the glyph starts at 26 and the label at 44. The gap is dropped if either part is absent.
        double x = r.center().x() - (tw + gw + gap) / 2.0;
        if (s.glyph) {
            paintGlyph(p, *s.glyph, QRectF(x, r.center().y() - 7, 14, 14), fg);
            x += gw + gap;
        }
        p.setPen(fg);
        p.drawText(QRectF(x, r.top(), tw + 2, r.height()), Qt::AlignVCenter | Qt::AlignLeft, s.label);
    }
}

// A release outside the widget matches no segment and does nothing. On a shared edge the lower
// index wins, because QRectF::contains() includes edges.
void KitPillToggle::mouseReleaseEvent(QMouseEvent* e)
{
    // One segment per click: a tap may turn the toggle's direction (the language toggle does),
    // which puts another segment under the same point.
    for (int i = 0; i < m_segments.size(); ++i)
        if (segmentRect(i).contains(e->position())) {
            tap(i);
            return;
        }
}

} // namespace tavrin::ui
