/*
 * Paints a filled or outlined push button and eases the filled look between enabled and disabled.
 * Once easeChanges() has made the tween, changeEvent() or animateFrom() records the share to start
 * from and starts it, and enabledShare() turns its value into the share that the paint code mixes
 * colours by. Without a tween, or with it at rest, the share is simply 1 or 0. Loading swaps the
 * glyph for an arc whose loop exists only while loading.
 */
#include "core/utils/widgets/buttons/app_tone_button.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_tween.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavrin::ui {

namespace {
constexpr int kSpinMs = 1000;

// The body type at the button's size, bold.
QFont buttonFont(const QWidget* w, double px)
{
    QFont f = Ctx::textTheme(w)[TextRole::bodyMedium].font();
    // Pixel sizes are whole numbers: 13.5 rounds to 14, and the floor of 1 keeps out sizes Qt
    // rejects.
    f.setPixelSize(std::max(1, int(std::lround(px))));
    f.setWeight(QFont::Bold);
    return f;
}
} // namespace

AppToneButton::AppToneButton(const QString& text, Kind kind, QColor tone, std::optional<ActionGlyph> glyph, int height,
                             QWidget* parent)
    : QPushButton(text, parent), m_kind(kind), m_tone(tone), m_glyph(glyph), m_height(height)
{
    setCursor(Qt::PointingHandCursor);
    setFont(buttonFont(this, height >= 52 ? 15 : 13.5));
    setFixedHeight(height);
}

void AppToneButton::setLoading(bool loading)
{
    m_loading = loading;
    // A repeated true keeps the existing loop, so the spinner does not start over.
    if (loading && !m_spin)
        m_spin = new Loop(this, kSpinMs);
    else if (!loading) {
        delete m_spin;
        m_spin = nullptr;
    }
    update();
}

void AppToneButton::easeChanges(int ms)
{
    if (!m_change)
        m_change = new Tween(this, ms, QEasingCurve::InOutCubic);
}

void AppToneButton::animateFrom(bool wasEnabled, std::optional<qint64> since)
{
    // Does nothing unless easeChanges() ran first and the state really differs.
    if (!m_change || wasEnabled == isEnabled())
        return;
    m_fromShare = wasEnabled ? 1 : 0;
    if (since)
        m_change->startAt(*since);
    else
        m_change->start();
}

double AppToneButton::enabledShare() const
{
    const double to = isEnabled() ? 1 : 0;
    if (!m_change || !m_change->isRunning())
        return to;
    return m_fromShare + (to - m_fromShare) * m_change->value();
}

void AppToneButton::changeEvent(QEvent* e)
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
    // While running, the old target was 1 - to. Disabled from 1 and enabled again at a tween value
    // of 0.25, shown is 1 + (0 - 1) * 0.25 = 0.75, and the ease climbs back from there.
    const double shown = m_change->isRunning() ? m_fromShare + ((1 - to) - m_fromShare) * m_change->value() : 1 - to;
    m_fromShare = shown;
    m_change->start();
}

QSize AppToneButton::sizeHint() const
{
    const int text = fontMetrics().horizontalAdvance(this->text());
    return {text + (m_glyph || m_loading ? 28 : 0) + 32, m_height};
}

QSize AppToneButton::minimumSizeHint() const { return sizeHint(); }

void AppToneButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& s = Ctx::colorScheme(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fg;
    if (m_kind == Kind::filled) {
        const double on = enabledShare();
        p.setPen(Qt::NoPen);
        p.setBrush(mixColor(withOpacity(s.outline, 0.35), m_tone, on));
        p.drawRoundedRect(r, 12, 12);
        // Light tones (the dark theme's primary) carry dark text.
        const QColor onTone = m_tone.lightnessF() > 0.62 ? QColor(0x10, 0x1C, 0x2B) : QColor(Qt::white);
        fg = mixColor(withOpacity(s.onSurface, 0.5), onTone, on);
    } else {
        const QColor tone = Ctx::isDark(this) && m_tone.lightnessF() < 0.5 ? m_tone.lighter(170) : m_tone;
        // The outlined kind reads isEnabled() and not the share, so its colours switch at once.
        p.setPen(QPen(isEnabled() ? withOpacity(tone, 0.7) : withOpacity(s.outline, 0.4), 1.2));
        p.setBrush(underMouse() && isEnabled() ? withOpacity(m_tone, 0.06) : Qt::transparent);
        p.drawRoundedRect(r, 12, 12);
        fg = isEnabled() ? tone : withOpacity(s.onSurface, 0.4);
    }
    const QFontMetrics fm(font());
    const int textW = fm.horizontalAdvance(text());
    const bool glyph = m_glyph || m_loading;
    const int glyphW = glyph ? 18 : 0;
    const int gap = glyph ? 8 : 0;
    const int total = textW + glyphW + gap;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // In a button 120 wide with 60 of text and a glyph, total is 86 and start 17: glyph at 17 and
    // text at 43, or, right to left, text at 17 and glyph at 85.
    const int start = (width() - total) / 2;
    const QRectF glyphBox(rtl ? start + textW + gap : start, (height() - glyphW) / 2.0, glyphW, glyphW);
    const QRect textBox(rtl ? start : start + glyphW + gap, 0, textW, height());
    if (m_loading) {
        p.setPen(QPen(fg, 2, Qt::SolidLine, Qt::RoundCap));
        // Turning clockwise while the loop runs; at rest the arc starts at the top.
        const int turn = m_spin && m_spin->isRunning() ? int(std::lround(-m_spin->phase() * 360 * 16)) : 0;
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
        // 90 * 16 is the top and a negative turn runs clockwise.
        p.drawArc(glyphBox.adjusted(2, 2, -2, -2), 90 * 16 + turn, 270 * 16);
    } else if (m_glyph) {
        paintActionGlyph(p, *m_glyph, glyphBox, fg);
    }
    p.setPen(fg);
    p.setFont(font());
    p.drawText(textBox, Qt::AlignCenter, text());
}

} // namespace tavrin::ui
