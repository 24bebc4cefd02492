#include "features/point_of_sale/view/payment/payment_style.h"

#include "core/time/clock.h"
#include "core/utils/extensions/context_extension.h"
#include "features/point_of_sale/view/payment/payment_environment.h"
#include "features/point_of_sale/view/payment/payment_motion.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace tavrin::pos::payment {

namespace {
constexpr int kSpinMs = 1000;
}

TimerFactory& PaymentEnvironment::timerFactory() const
{
    static QtTimerFactory fallback;
    return timers ? *timers : fallback;
}

void paintPayIcon(QPainter& p, PayIcon icon, const QRectF& b, const QColor& color)
{
    using till::TillIcon;
    const auto till = [&](TillIcon i) { till::paintTillIcon(p, i, b, color); };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = b.width();
    const QPen pen(color, std::max(1.4, w * 0.09), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (icon) {
    case PayIcon::check: till(TillIcon::check); break;
    case PayIcon::cross: till(TillIcon::cross); break;
    case PayIcon::warning: till(TillIcon::warning); break;
    case PayIcon::refresh: till(TillIcon::refresh); break;
    case PayIcon::back: till(TillIcon::back); break;
    case PayIcon::lock: till(TillIcon::lock); break;
    case PayIcon::bag: till(TillIcon::bag); break;
    case PayIcon::plus: till(TillIcon::plus); break;
    case PayIcon::card: {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QRectF r(b.left() + w * 0.06, b.top() + w * 0.2, w * 0.88, w * 0.6);
        p.drawRoundedRect(r, w * 0.08, w * 0.08);
        p.drawLine(QPointF(r.left(), r.top() + r.height() * 0.32), QPointF(r.right(), r.top() + r.height() * 0.32));
        p.drawLine(QPointF(r.left() + r.width() * 0.15, r.bottom() - r.height() * 0.25),
                   QPointF(r.left() + r.width() * 0.4, r.bottom() - r.height() * 0.25));
        break;
    }
    case PayIcon::cash: {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QRectF r(b.left() + w * 0.04, b.top() + w * 0.24, w * 0.92, w * 0.52);
        p.drawRoundedRect(r, w * 0.06, w * 0.06);
        p.drawEllipse(r.center(), w * 0.12, w * 0.12);
        break;
    }
    case PayIcon::print: {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(b.left() + w * 0.28, b.top() + w * 0.1, w * 0.44, w * 0.24));
        p.drawRoundedRect(QRectF(b.left() + w * 0.08, b.top() + w * 0.34, w * 0.84, w * 0.36), w * 0.06, w * 0.06);
        p.drawRect(QRectF(b.left() + w * 0.28, b.top() + w * 0.58, w * 0.44, w * 0.3));
        break;
    }
    case PayIcon::invoice: {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(b.left() + w * 0.2, b.top() + w * 0.08, w * 0.6, w * 0.84), w * 0.06, w * 0.06);
        for (double y : {0.32, 0.5, 0.68})
            p.drawLine(QPointF(b.left() + w * 0.32, b.top() + w * y), QPointF(b.left() + w * 0.68, b.top() + w * y));
        break;
    }
    case PayIcon::mail: {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QRectF r(b.left() + w * 0.08, b.top() + w * 0.22, w * 0.84, w * 0.56);
        p.drawRoundedRect(r, w * 0.06, w * 0.06);
        p.drawPolyline(QPolygonF({r.topLeft(), QPointF(r.center().x(), r.center().y()), r.topRight()}));
        break;
    }
    case PayIcon::chat: {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(b.left() + w * 0.1, b.top() + w * 0.1, w * 0.8, w * 0.72));
        p.drawLine(QPointF(b.left() + w * 0.26, b.top() + w * 0.72), QPointF(b.left() + w * 0.14, b.top() + w * 0.92));
        break;
    }
    }
    p.restore();
}


QLabel* textLabel(QWidget* parent, const QString& text, double px, int weight, const QColor& color, bool wrap)
{
    auto* l = new QLabel(text, parent);
    l->setFont(till::font(parent, px, weight));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    l->setWordWrap(wrap);
    return l;
}

ActionButton::ActionButton(const QString& text, Kind kind, QColor tone, std::optional<PayIcon> icon, int height,
                           QWidget* parent)
    : QPushButton(text, parent), m_kind(kind), m_tone(tone), m_icon(icon), m_height(height)
{
    setCursor(Qt::PointingHandCursor);
    setFont(till::font(this, height >= 52 ? 15 : 13.5, 700));
    setFixedHeight(height);
    till::keepOwnMetrics(this, till::font(this, height >= 52 ? 15 : 13.5, 700));
}

void ActionButton::setLoading(bool loading)
{
    m_loading = loading;
    if (loading && !m_spin)
        m_spin = new Loop(this, kSpinMs);
    else if (!loading) {
        delete m_spin;
        m_spin = nullptr;
    }
    update();
}

void ActionButton::easeChanges(int ms)
{
    if (!m_change)
        m_change = new Tween(this, ms, QEasingCurve::InOutCubic);
}

void ActionButton::animateFrom(bool wasEnabled, std::optional<qint64> since)
{
    if (!m_change || wasEnabled == isEnabled())
        return;
    m_fromShare = wasEnabled ? 1 : 0;
    if (since)
        m_change->startAt(*since);
    else
        m_change->start();
}

double ActionButton::enabledShare() const
{
    const double to = isEnabled() ? 1 : 0;
    if (!m_change || !m_change->isRunning())
        return to;
    return m_fromShare + (to - m_fromShare) * m_change->value();
}

void ActionButton::changeEvent(QEvent* e)
{
    QPushButton::changeEvent(e);
    if (e->type() != QEvent::EnabledChange || !m_change)
        return;
    if (!isVisible()) {
        m_change->finish();
        return;
    }
    // From wherever the look is now, so a quick back-and-forth never jumps.
    const double to = isEnabled() ? 1 : 0;
    const double shown = m_change->isRunning() ? m_fromShare + ((1 - to) - m_fromShare) * m_change->value() : 1 - to;
    m_fromShare = shown;
    m_change->start();
}

QSize ActionButton::sizeHint() const
{
    const int text = fontMetrics().horizontalAdvance(this->text());
    return {text + (m_icon || m_loading ? 28 : 0) + 32, m_height};
}

QSize ActionButton::minimumSizeHint() const { return sizeHint(); }

void ActionButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& s = ui::Ctx::colorScheme(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fg;
    if (m_kind == Kind::filled) {
        const double on = enabledShare();
        p.setPen(Qt::NoPen);
        p.setBrush(mixColor(ui::withOpacity(s.outline, 0.35), m_tone, on));
        p.drawRoundedRect(r, 12, 12);
        // Light tones (the dark theme's primary) carry dark text.
        const QColor onTone = m_tone.lightnessF() > 0.62 ? QColor(0x10, 0x1C, 0x2B) : QColor(Qt::white);
        fg = mixColor(ui::withOpacity(s.onSurface, 0.5), onTone, on);
    } else {
        const QColor tone = ui::Ctx::isDark(this) && m_tone.lightnessF() < 0.5 ? m_tone.lighter(170) : m_tone;
        p.setPen(QPen(isEnabled() ? ui::withOpacity(tone, 0.7) : ui::withOpacity(s.outline, 0.4), 1.2));
        p.setBrush(underMouse() && isEnabled() ? ui::withOpacity(m_tone, 0.06) : Qt::transparent);
        p.drawRoundedRect(r, 12, 12);
        fg = isEnabled() ? tone : ui::withOpacity(s.onSurface, 0.4);
    }
    const QFontMetrics fm(font());
    const int textW = fm.horizontalAdvance(text());
    const bool glyph = m_icon || m_loading;
    const int glyphW = glyph ? 18 : 0;
    const int gap = glyph ? 8 : 0;
    const int total = textW + glyphW + gap;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int start = (width() - total) / 2;
    const QRectF glyphBox(rtl ? start + textW + gap : start, (height() - glyphW) / 2.0, glyphW, glyphW);
    const QRect textBox(rtl ? start : start + glyphW + gap, 0, textW, height());
    if (m_loading) {
        p.setPen(QPen(fg, 2, Qt::SolidLine, Qt::RoundCap));
        // Turning clockwise while the loop runs; at rest the arc starts at the top.
        const int turn = m_spin && m_spin->isRunning() ? int(std::lround(-m_spin->phase() * 360 * 16)) : 0;
        p.drawArc(glyphBox.adjusted(2, 2, -2, -2), 90 * 16 + turn, 270 * 16);
    } else if (m_icon) {
        paintPayIcon(p, *m_icon, glyphBox, fg);
    }
    p.setPen(fg);
    p.setFont(font());
    p.drawText(textBox, Qt::AlignCenter, text());
}

IconBadge::IconBadge(PayIcon icon, QColor tone, int size, bool filled, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_tone(tone), m_size(size), m_filled(filled)
{
    setFixedSize(size, size);
}

void IconBadge::setRoom(int margin)
{
    m_room = std::max(0, margin);
    setFixedSize(m_size + 2 * m_room, m_size + 2 * m_room);
}

void IconBadge::springIn(int ms, std::optional<qint64> since)
{
    if (!m_spring)
        m_spring = new Tween(this, ms, elasticOutCurve());
    m_springSince = since;
    if (m_shown)
        startSpring();
}

void IconBadge::startSpring()
{
    if (m_springSince)
        m_spring->startAt(*m_springSince);
    else
        m_spring->start();
}

void IconBadge::ringOut(int delayMs, int ms, double from, double to, double opacity)
{
    if (!m_ring)
        m_ring = new Tween(this, ms, QEasingCurve::OutCubic);
    m_ringDelay = delayMs;
    m_ringFrom = from;
    m_ringTo = to;
    m_ringOpacity = opacity;
    if (m_shown)
        m_ring->start(m_ringDelay);
}

void IconBadge::pulseOpacity(int eachWayMs, double low, std::optional<qint64> epoch)
{
    delete m_pulse;
    m_pulse = new Loop(this, 2 * eachWayMs);
    if (epoch)
        m_pulse->setEpoch(*epoch);
    m_pulseScales = false;
    m_pulseDepth = 1 - low;
}

void IconBadge::pulseScale(int cycleMs, double grow, std::optional<qint64> epoch)
{
    delete m_pulse;
    m_pulse = new Loop(this, cycleMs);
    if (epoch)
        m_pulse->setEpoch(*epoch);
    m_pulseScales = true;
    m_pulseDepth = grow;
}

void IconBadge::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    if (m_spring)
        startSpring();
    if (m_ring)
        m_ring->start(m_ringDelay);
}

double IconBadge::discScale() const
{
    double scale = m_spring ? m_spring->value() : 1.0;
    if (m_pulse && m_pulseScales && m_pulse->isRunning())
        scale *= 1 + m_pulseDepth * pingPong(m_pulse->phase());
    return scale;
}

double IconBadge::discOpacity() const
{
    if (m_pulse && !m_pulseScales && m_pulse->isRunning())
        return 1 - m_pulseDepth * pingPong(m_pulse->phase());
    return 1;
}

double IconBadge::ringScale() const
{
    if (!m_ring)
        return 1;
    return m_ringFrom + (m_ringTo - m_ringFrom) * m_ring->value();
}

double IconBadge::ringOpacity() const
{
    // Nothing shows before the ring starts or once it has run out.
    if (!m_ring || !m_ring->isRunning() || m_ring->linear() <= 0)
        return 0;
    return m_ringOpacity * (1 - m_ring->value());
}

void IconBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(m_room, m_room, m_size, m_size);
    const QPointF centre = disc.center();
    if (const double ro = ringOpacity(); ro > 0) {
        const double r = m_size / 2.0 * ringScale();
        p.setPen(QPen(ui::withOpacity(m_tone, ro), 3));
        p.setBrush(ui::withOpacity(m_tone, ro * 0.35));
        p.drawEllipse(centre, r - 1.5, r - 1.5);
    }
    const double scale = discScale();
    if (scale <= 0.001)
        return;
    p.setOpacity(discOpacity());
    p.translate(centre);
    p.scale(scale, scale);
    p.translate(-centre);
    p.setPen(Qt::NoPen);
    p.setBrush(m_filled ? m_tone : ui::withOpacity(m_tone, 0.12));
    p.drawEllipse(disc.adjusted(1, 1, -1, -1));
    const double inset = m_size * 0.28;
    paintPayIcon(p, m_icon, disc.adjusted(inset, inset, -inset, -inset), m_filled ? QColor(Qt::white) : m_tone);
}

TerminalPill::TerminalPill(const QString& text, QWidget* parent) : QWidget(parent), m_text(text), m_loader(new Loop(this, 1200))
{
    setObjectName(QStringLiteral("terminalPill"));
    setAccessibleName(text);
    setFont(till::font(this, 13, 600));
}

double TerminalPill::dotOpacity(int d) const { return m_loader->isRunning() ? loaderDotOpacity(m_loader->phase(), d) : 1.0; }

namespace {
constexpr double kPillDot = 6, kPillDotGap = 4, kPillPadX = 14, kPillPadY = 6, kPillTextGap = 9;
}

QSize TerminalPill::sizeHint() const
{
    const QFontMetrics fm(font());
    const double dots = 3 * kPillDot + 2 * kPillDotGap;
    return {int(std::ceil(2 * kPillPadX + dots + kPillTextGap + fm.horizontalAdvance(m_text))), int(fm.height() + 2 * kPillPadY)};
}

void TerminalPill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(ui::withOpacity(kInfo, 0.1));
    p.drawRoundedRect(r, std::min(14.0, r.height() / 2), std::min(14.0, r.height() / 2));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double dots = 3 * kPillDot + 2 * kPillDotGap;
    const double y = r.center().y() - kPillDot / 2;
    for (int d = 0; d < 3; ++d) {
        // The first dot leads from the start edge.
        const double x = rtl ? r.right() - kPillPadX - kPillDot - d * (kPillDot + kPillDotGap) : kPillPadX + d * (kPillDot + kPillDotGap);
        p.setBrush(ui::withOpacity(kInfo, dotOpacity(d)));
        p.drawEllipse(QRectF(x, y, kPillDot, kPillDot));
    }
    p.setPen(kInfo);
    p.setFont(font());
    const double textStart = kPillPadX + dots + kPillTextGap;
    const QRectF text = rtl ? QRectF(kPillPadX, 0, r.width() - textStart - kPillPadX, r.height())
                            : QRectF(textStart, 0, r.width() - textStart - kPillPadX, r.height());
    p.drawText(text, (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, m_text);
}

} // namespace tavrin::pos::payment
