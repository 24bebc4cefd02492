/*
 * Draws and animates the building blocks of the scanner's cards: labels, an icon tile, a badge, a
 * card surface and two kinds of motion. The widgets store what their setters receive and paint
 * from those stored values. The entrance runs a tween over a graphics effect that it installs for
 * each play and takes off at the end. The fade works out its value from a monotonic clock on a
 * repeating timer. Both motions report through a callback that the caller passes in and that the
 * next run replaces.
 */
#include "features/employee_scanner/view/cards/scan_card_parts.h"

#include "core/time/clock.h"
#include "core/utils/layout/app_tween.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "features/employee_scanner/support/scanner_presentation.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>

namespace tavrin::employee_scanner {

// ---- text

ScanText::ScanText(ui::TextRole role, bool oneLine, QWidget* parent) : QLabel(parent), m_oneLine(oneLine)
{
    // Server and scanner texts are shown as they are: no markup, no links.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setWordWrap(!oneLine);
    setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    setFont(ui::themeOf(parent ? parent : this).style(role).font());
    // With the width hint ignored, a long single line takes whatever width the layout gives it and
    // is cut there, instead of pushing its card wider.
    if (oneLine)
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ScanText::setStyle(const ui::TextStyle& style)
{
    setFont(style.font());
}

void ScanText::setColor(const QColor& color)
{
    ui::setLabelColor(this, color);
}

QString ScanText::shownText() const
{
    if (!m_oneLine)
        return text();
    // The cut follows the present width, so the result changes with a resize. Painting draws this
    // same string.
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize ScanText::minimumSizeHint() const
{
    if (!m_oneLine)
        return QLabel::minimumSizeHint();
    // A single line may shrink to its ellipsis plus two pixels; QLabel's own hint would ask for
    // the whole text.
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + 2, fontMetrics().height()};
}

void ScanText::paintEvent(QPaintEvent* e)
{
    if (!m_oneLine) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    // A value set to read left to right (a number, an address) does so in an Arabic layout too.
    p.setLayoutDirection(layoutDirection());
    p.setPen(palette().color(QPalette::WindowText));
    // Turns the leading edge into a real left or right. An alignment already marked absolute keeps
    // its side, and the result is marked absolute, so drawText does not mirror it a second time.
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    p.drawText(contentsRect(), int(align), shownText());
}

// ---- icon tile

ScanIconTile::ScanIconTile(int side, double iconSize, double radius, QWidget* parent)
    : QWidget(parent), m_side(side), m_iconSize(iconSize), m_radius(radius)
{
    setFixedSize(side, side);
}

void ScanIconTile::set(ui::AppIcon icon, const QColor& iconColor, const QColor& fill)
{
    m_icon = icon;
    m_iconColor = iconColor;
    m_fill = fill;
    update();
}

void ScanIconTile::setScale(double s)
{
    m_scale = s;
    update();
}

void ScanIconTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    // Moving the origin to the centre and back makes the tile scale about its middle; scaling
    // alone would pull it towards the top left corner.
    p.translate(c);
    p.scale(m_scale, m_scale);
    p.translate(-c);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    ui::paintIcon(p, m_icon, QRectF(c.x() - m_iconSize / 2, c.y() - m_iconSize / 2, m_iconSize, m_iconSize), m_iconColor);
}

// ---- badge

ScanBadgeView::ScanBadgeView(QWidget* parent)
    : ui::AppStatusChip(QString(), Options{.color = ui::themeOf(parent).scheme.outline, .background = {}, .borderColor = {}}, parent)
{
    setObjectName(QStringLiteral("scanBadge"));
    if (auto* l = qobject_cast<QLabel*>(label()))
        l->setTextFormat(Qt::PlainText);
}

void ScanBadgeView::set(const ScanBadge& badge, std::optional<QColor> fallback, bool arabic)
{
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    const bool dark = s.isDark();
    std::optional<BadgeColors> colors = scanBadgeColors(badge.color, dark);
    // The fallback counts only when the badge's own colour gave no pair. With neither, the text is
    // the outline colour on a faint outline fill.
    if (!colors && fallback)
        colors = tintedBadgeColors(*fallback, dark);
    const QColor background = colors ? colors->background : ui::withOpacity(s.outlineVariant, 0.4);
    m_foreground = colors ? colors->foreground : s.outline;
    setBackground(background);
    setBorderColor(ui::withOpacity(m_foreground, 0.22));
    if (auto* l = qobject_cast<QLabel*>(label())) {
        l->setText(resolveText(badge.label, arabic));
        ui::setLabelColor(l, m_foreground);
    }
}

QString ScanBadgeView::text() const
{
    auto* l = qobject_cast<QLabel*>(label());
    return l ? l->text() : QString();
}

// ---- entrance

void SlideFadeEffect::set(double offset, double opacity)
{
    m_offset = offset;
    m_opacity = opacity;
    update();
}

QRectF SlideFadeEffect::boundingRectFor(const QRectF& rect) const
{
    // Covers both the resting place and the shifted one: a card from 0 to 100 with an offset of 24
    // gives 0 to 124.
    return rect.united(rect.translated(0, m_offset));
}

void SlideFadeEffect::draw(QPainter* painter)
{
    QPoint at;
    const QPixmap pm = sourcePixmap(Qt::LogicalCoordinates, &at);
    painter->save();
    painter->setOpacity(m_opacity);
    // The offset is cut to whole pixels, so 7.9 draws at 7.
    painter->drawPixmap(at + QPoint(0, int(m_offset)), pm);
    painter->restore();
}

ScanEntrance::ScanEntrance(QWidget* card, double distance)
    : QObject(card), m_card(card), m_distance(distance), m_tween(new ui::Tween(card, kMs, QEasingCurve::OutCubic))
{
    m_tween->onFrame = [this] {
        const double t = m_tween->value();
        // At a distance of 20 and progress 0.75 the card is 5 below its place at opacity 0.75. The
        // cast leaves another kind of effect on the card alone.
        if (auto* e = qobject_cast<SlideFadeEffect*>(m_card->graphicsEffect()))
            e->set(m_distance * (1 - t), t);
        if (m_onFrame)
            m_onFrame(t);
    };
    m_tween->onFinished = [this] {
        // The card draws itself again once in place: no effect stays behind.
        if (qobject_cast<SlideFadeEffect*>(m_card->graphicsEffect()))
            m_card->setGraphicsEffect(nullptr);
        if (m_onFrame)
            m_onFrame(1);
    };
}

void ScanEntrance::play(std::function<void(double)> onFrame)
{
    ++m_plays;
    m_onFrame = std::move(onFrame);
    // The effect gets its start state and is installed before the tween starts. A tween that ends
    // at once removes it again; installed afterwards, it would stay and keep the card transparent.
    // Installing also deletes the effect of an earlier play.
    auto* effect = new SlideFadeEffect(m_card);
    effect->set(m_distance, 0);
    m_card->setGraphicsEffect(effect);
    m_tween->start();
}

bool ScanEntrance::running() const
{
    return m_tween->isRunning();
}

// ---- surface

ScanCardSurface::ScanCardSurface(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, false);
}

void ScanCardSurface::setHighlight(double h)
{
    h = std::clamp(h, 0.0, 1.0);
    if (h == m_highlight)
        return;
    m_highlight = h;
    update();
}

void ScanCardSurface::setBorderTone(std::optional<QColor> tone)
{
    m_tone = tone;
    update();
}

QColor ScanCardSurface::borderColor() const
{
    const ui::Theme& t = ui::themeOf(this);
    const QColor normal = m_tone ? ui::withOpacity(*m_tone, 0.35) : t.scheme.outlineVariant;
    return ui::mixColor(normal, ui::withOpacity(t.appColors().success, 0.45), m_highlight);
}

void ScanCardSurface::paintEvent(QPaintEvent*)
{
    const ui::Theme& t = ui::themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the shadow: a widget of 100 by 60 holds a card from 3 to 97 across
    // and 1 to 57 down, and the lowest shadow copy ends at 60.
    const QRectF card = QRectF(rect()).adjusted(kShadow, 1, -kShadow, -kShadow);
    constexpr double r = 16;
    p.setPen(Qt::NoPen);
    if (m_highlight > 0) {
        // The fresh result's glow, spreading one point round the card.
        p.setBrush(ui::withOpacity(t.appColors().success, 0.18 * m_highlight));
        p.drawRoundedRect(card.adjusted(-1.5, -1.5, 1.5, 1.5), r + 1.5, r + 1.5);
    }
    // Copies shifted by 1, 2 and 3 overlap into a soft edge. Their alpha falls as the highlight
    // rises, so glow and shadow trade places: at 0.5 in a light theme each copy has alpha 5.
    if (m_highlight < 1) {
        // A soft drop shadow below the card.
        for (int i = 1; i <= kShadow; ++i) {
            p.setBrush(QColor(0, 0, 0, int((t.scheme.isDark() ? 22 : 10) * (1 - m_highlight))));
            p.drawRoundedRect(card.translated(0, i), r, r);
        }
    }
    p.setBrush(t.surfaces().card);
    p.setPen(QPen(borderColor(), 1));
    p.drawRoundedRect(card, r, r);
}

// ---- fade

ScanFade::ScanFade(std::shared_ptr<const Clock> clock, std::shared_ptr<TimerFactory> timers, int ms, QObject* parent)
    : QObject(parent), m_clock(std::move(clock)), m_timers(std::move(timers)), m_ms(ms)
{
}

// Defined here because the header only declares Timer, and the unique_ptr needs the complete type
// to delete it.
ScanFade::~ScanFade() = default;

void ScanFade::start(std::function<void(double)> onValue)
{
    m_onValue = std::move(onValue);
    // Without a clock or timers there is no fade: the callback gets the end value at once.
    if (!m_clock || !m_timers) {
        if (m_onValue)
            m_onValue(0);
        return;
    }
    m_start = m_clock->monotonicMs();
    m_running = true;
    // The timer is made and connected once, then reused; connecting at each start would make every
    // timeout tick several times.
    if (!m_timer) {
        m_timer = m_timers->create();
        m_timer->setSingleShot(false);
        connect(m_timer.get(), &Timer::timeout, this, &ScanFade::tick);
    }
    m_timer->start(16);
    if (m_onValue)
        m_onValue(1);
}

void ScanFade::stop()
{
    m_running = false;
    if (m_timer)
        m_timer->stop();
}

void ScanFade::tick()
{
    // The value comes from elapsed time, not from counted ticks, so late ticks don't lengthen the
    // fade: 400 ms into 1600 gives 0.75. The clamp makes the last value exactly 0.
    const double t = std::clamp(double(m_clock->monotonicMs() - m_start) / m_ms, 0.0, 1.0);
    // Stopping comes before the callback, so a callback that starts the fade again is not stopped
    // by this tick.
    if (t >= 1)
        stop();
    if (m_onValue)
        m_onValue(1 - t);
}

} // namespace tavrin::employee_scanner
