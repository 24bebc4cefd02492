#include "features/point_of_sale/view/till/catalog_loading_views.h"

#include "core/utils/extensions/context_extension.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QPainter>
#include <QTimerEvent>

namespace tavrin::pos::till {

// Columns are held at one or more because paintWide divides by them. Mouse events pass through, as
// there is nothing here to click.
PosCatalogLoadingView::PosCatalogLoadingView(Kind kind, int columns, bool narrow, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_columns(std::max(1, columns)), m_narrow(narrow)
{
    setObjectName(QStringLiteral("catalogLoading"));
    if (kind == Kind::categoryStrip)
        setFixedHeight(narrow ? 38 : 40);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize PosCatalogLoadingView::sizeHint() const
{
    // The wide height is three rows plus the two 5-pixel gaps between them: with 4 columns, 3 *
    // 170 + 10 = 520. A narrow card takes 90 pixels and a gap of 8, hence 98.
    switch (m_kind) {
    case Kind::wideItems: return {600, wideRows() * wideRowHeight(m_columns) + 2 * 5};
    case Kind::narrowItems: return {360, narrowCards() * 98 + 16};
    case Kind::categoryStrip: return {6 * 98, m_narrow ? 38 : 40};
    }
    return {};
}

void PosCatalogLoadingView::showEvent(QShowEvent*)
{
    // A second show event must not start another timer, since only the last id is kept and could
    // be stopped.
    if (!m_timer)
        m_timer = startTimer(60);
}

void PosCatalogLoadingView::hideEvent(QHideEvent*)
{
    if (m_timer)
        killTimer(m_timer);
    m_timer = 0;
}

void PosCatalogLoadingView::timerEvent(QTimerEvent* e)
{
    if (e->timerId() != m_timer)
        return;
    // A step of 0.04 each 60 ms closes the cycle in 25 ticks, about 1.5 seconds; fmod keeps the
    // phase below 1.
    m_phase = std::fmod(m_phase + 0.04, 1.0);
    update();
}

void PosCatalogLoadingView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    switch (m_kind) {
    case Kind::wideItems: paintWide(p); break;
    case Kind::narrowItems: paintNarrow(p); break;
    case Kind::categoryStrip: paintStrip(p); break;
    }
}

namespace {

QColor blockColor(const QWidget* w)
{
    return ui::withOpacity(ui::Ctx::colorScheme(w).surfaceContainerHighest, 0.7);
}

// Mirrors within the whole widget, not within a cell. At width 300, a block from 10 to 90 moves to
// 210 to 290.
QRectF mirrored(const QWidget* w, QRectF r)
{
    if (w->layoutDirection() == Qt::RightToLeft)
        r.moveLeft(w->width() - r.right());
    return r;
}

} // namespace

void PosCatalogLoadingView::paintWide(QPainter& p)
{
    const auto& s = ui::Ctx::colorScheme(this);
    const int rh = wideRowHeight(m_columns);
    // The gaps are taken off before dividing, so the columns fill the width exactly: 605 wide with
    // 3 columns gives (605 - 5) / 3 = 200.
    const double cw = (width() - 2.5 * (m_columns - 1)) / m_columns;
    for (int r = 0; r < wideRows(); ++r) {
        for (int c = 0; c < m_columns; ++c) {
            const QRectF cell(c * (cw + 2.5), r * (rh + 5), cw, rh);
            const QRectF card = cell.adjusted(6, 6, -6, -6);
            p.setPen(QPen(ui::withOpacity(s.outlineVariant, 0.4), 1));
            p.setBrush(s.isDark() ? s.surfaceContainer : s.onPrimary);
            p.drawRoundedRect(card, 14, 14);
            const QRectF in = card.adjusted(10, 10, -10, -10);
            p.setPen(Qt::NoPen);
            p.setBrush(blockColor(this));
            p.drawRoundedRect(QRectF(in.left(), in.top(), in.width(), 58), 8, 8);
            p.drawRoundedRect(QRectF(in.left(), in.top() + 66, in.width(), 12), 4, 4);
            // Mirroring over the full width puts this bar in the opposite column's card. That
            // works because the columns are equal and span the width, so each card still gets one.
            p.drawRoundedRect(mirrored(this, QRectF(in.left(), in.top() + 84, std::min(120.0, in.width()), 10)), 4, 4);
            p.drawRoundedRect(mirrored(this, QRectF(in.left(), in.bottom() - 14, std::min(80.0, in.width()), 14)), 4, 4);
        }
    }
}

void PosCatalogLoadingView::paintNarrow(QPainter& p)
{
    for (int i = 0; i < narrowCards(); ++i) {
        const QRectF card(0, i * 98, width(), 90);
        p.setPen(Qt::NoPen);
        p.setBrush(cardFill(this));
        p.drawRoundedRect(card, 12, 12);
        const QRectF in = card.adjusted(10, 10, -10, -10);
        p.setBrush(blockColor(this));
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF pic = rtl ? QRectF(in.right() - 65, in.top(), 65, 70) : QRectF(in.left(), in.top(), 65, 70);
        p.drawRoundedRect(pic, 10, 10);
        // The text column starts 77 from the picture's side: 65 for the picture and 12 of space.
        const double x0 = rtl ? in.left() : in.left() + 77;
        const double wcol = in.width() - 77;
        // Short bars must hug the picture, so in right-to-left they are pushed against its left
        // side instead of starting at x0.
        auto bar = [&](double y, double h, double w) {
            QRectF b(x0, in.top() + y, w, h);
            if (rtl)
                b.moveRight(in.right() - 77);
            p.drawRoundedRect(b, 4, 4);
        };
        bar(0, 11, wcol);
        bar(17, 10, std::min(140.0, wcol));
        bar(37, 14, std::min(80.0, wcol));
    }
}

void PosCatalogLoadingView::paintStrip(QPainter& p)
{
    const auto& s = ui::Ctx::colorScheme(this);
    const QColor mid(0x9E, 0x9E, 0x9E), light(0xF5, 0xF5, 0xF5);
    // The cosine runs from 0 at phase 0 to 1 at 0.5 and back, so the colour does not jump when the
    // phase wraps.
    const double t = 0.5 - 0.5 * std::cos(m_phase * 2 * M_PI);
    const QColor shimmer = ui::lerpColor(mid, light, t);
    const double h = height() - 8;
    for (int i = 0; i < 6; ++i) {
        const double w = i == 0 ? 56 : 90;
        QRectF chip(i * 98, 4, w, h);
        chip = mirrored(this, chip);
        p.setPen(Qt::NoPen);
        // Two translucent layers on the same shape: the moving grey first, then a fixed tint of
        // the secondary colour.
        p.setBrush(ui::withOpacity(shimmer, 0.35));
        p.drawRoundedRect(chip, 12, 12);
        p.setBrush(ui::withOpacity(s.secondary, 0.2));
        p.drawRoundedRect(chip, 12, 12);
    }
}

} // namespace tavrin::pos::till
