#include "features/point_of_sale/view/payment/payment_style.h"

#include "core/time/clock.h"
#include "core/utils/extensions/context_extension.h"
#include "features/point_of_sale/view/payment/payment_environment.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace tavrin::pos::payment {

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

QString currencyText(const QWidget* w) { return ui::Ctx::isAr(w) ? QStringLiteral("ر.س") : QStringLiteral("SAR"); }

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
}

void ActionButton::setLoading(bool loading)
{
    m_loading = loading;
    update();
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
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? m_tone : ui::withOpacity(s.outline, 0.35));
        p.drawRoundedRect(r, 12, 12);
        // Light tones (the dark theme's primary) carry dark text.
        fg = !isEnabled() ? ui::withOpacity(s.onSurface, 0.5) : m_tone.lightnessF() > 0.62 ? QColor(0x10, 0x1C, 0x2B) : QColor(Qt::white);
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
        p.drawArc(glyphBox.adjusted(2, 2, -2, -2), 90 * 16, 270 * 16);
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

void IconBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_filled ? m_tone : ui::withOpacity(m_tone, 0.12));
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    const double inset = m_size * 0.28;
    paintPayIcon(p, m_icon, QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_filled ? QColor(Qt::white) : m_tone);
}

} // namespace tavrin::pos::payment
