/*
 * Provides the small rounded controls: chips, a pulsing dot, badges and a segmented toggle.
 * AppChip arranges a label and an optional leading widget and paints the box, while the status and
 * filter chips only choose its colours and measures. The removable chip, the badge and the toggle
 * have no child widgets and paint themselves, so their size hints, painting and hit areas must use
 * the same numbers. Colours are mostly looked up from the theme when painting; the filter chip
 * stores them and restyles on theme events.
 */
#include "core/utils/widgets/chips/app_chips.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace tavrin::ui {

// ---- AppChip ----

AppChip::AppChip(QWidget* label, QWidget* parent) : QWidget(parent), m_label(label)
{
    // The row must exist first, since setPadding and setGap write straight to it.
    m_row = new QHBoxLayout(this);
    m_row->setSpacing(int(m_gap));
    setPadding(AppSpacing::symmetric(8, 4));
    m_row->addWidget(label);
    // The chip may shrink below its hint in width but does not grow beyond it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void AppChip::setLeading(QWidget* leading)
{
    // Deleting the old widget also takes it out of the row, and deleting null does nothing.
    delete m_leading;
    m_leading = leading;
    if (leading)
        m_row->insertWidget(0, leading);
}

void AppChip::setFlexibleLabel(bool f)
{
    // Ignored lets the layout make the label narrower than its text; Preferred asks for the text's
    // width again.
    if (m_label)
        m_label->setSizePolicy(f ? QSizePolicy::Ignored : QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void AppChip::setOnTap(std::function<void()> f)
{
    m_onTap = std::move(f);
    // Passing an empty function makes the chip passive again and restores the arrow.
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AppChip::setPadding(QMarginsF p) { m_row->setContentsMargins(p.toMargins()); }
void AppChip::setGap(double g)
{
    m_gap = g;
    m_row->setSpacing(int(g));
}

QColor AppChip::background() const { return m_bg.value_or(themeOf(this).scheme.surface); }
QColor AppChip::borderColor() const { return m_border.value_or(withOpacity(themeOf(this).scheme.outline, 0.2)); }

void AppChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Capped at half the height, so a radius of 999 on a chip 30 high becomes 15 and gives a pill.
    const double r = std::min(radius(), height() / 2.0);
    const QRectF box = QRectF(rect()).adjusted(m_borderWidth / 2, m_borderWidth / 2, -m_borderWidth / 2, -m_borderWidth / 2);
    p.setBrush(background());
    p.setPen(QPen(borderColor(), m_borderWidth));
    p.drawRoundedRect(box, r, r);
    // The hover tint is laid over the finished box, and only when a tap would do something.
    if (m_onTap && underMouse()) {
        const double ir = std::min(inkRadius(), height() / 2.0);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(themeOf(this).scheme.onSurface, 0.06));
        p.drawRoundedRect(box, ir, ir);
    }
}

void AppChip::mouseReleaseEvent(QMouseEvent* e)
{
    // A release outside the chip does not count as a tap.
    if (m_onTap && rect().contains(e->position().toPoint()))
        m_onTap();
}

// ---- AppPulseDot ----

AppPulseDot::AppPulseDot(QColor color, bool animate, double size, bool glow, QWidget* parent)
    : QWidget(parent), m_color(color), m_animate(animate), m_size(size), m_glow(glow)
{
    // The glow reaches 6 beyond the dot on each side: size 8 needs a box of 20, just the diameter
    // of the halo in paintEvent.
    const int box = int(size + (glow ? 12 : 0));
    setFixedSize(box, box);
    // The controller runs from the start; `animate` only decides whether the fade applies.
    m_anim.setStartValue(0.5);
    // The peak lies halfway and both ends are 0.5, so the loop starts again without a visible
    // jump.
    m_anim.setKeyValueAt(0.5, 1.0);
    m_anim.setEndValue(0.5);
    m_anim.setDuration(2600);
    // A count of -1 repeats until the animation is stopped or destroyed with the dot.
    m_anim.setLoopCount(-1);
    connect(&m_anim, &QVariantAnimation::valueChanged, this, [this] { update(); });
    m_anim.start();
}

double AppPulseDot::currentOpacity() const { return m_animate ? m_anim.currentValue().toDouble() : 1.0; }

void AppPulseDot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(currentOpacity());
    const QPointF c = QRectF(rect()).center();
    if (m_glow) {
        QRadialGradient g(c, m_size / 2 + 6);
        // Scaled by the colour's own alpha, so a translucent dot gets a weaker halo: alpha 0.5
        // passes 0.3 here.
        g.setColorAt(0, withOpacity(m_color, m_color.alphaF() * 0.6));
        g.setColorAt(1, withOpacity(m_color, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, m_size / 2 + 6, m_size / 2 + 6);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawEllipse(c, m_size / 2, m_size / 2);
}

// ---- AppStatusChip ----

static QLabel* statusLabel(const QString& text, bool overlay, const QColor& tone, const QWidget* ctx)
{
    // The theme is taken from the future parent, because the label is built before the chip itself
    // exists.
    const Theme& t = themeOf(ctx);
    QLabel* l = overlay ? makeLabel(text, t.style(TextRole::bodySmall).withWeight(500), QColor::fromRgba(0xFFEAF2FF))
                        : makeLabel(text, t.style(TextRole::labelSmall).withWeight(600), tone);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Comes in two forms: a dark glassy pill with a dot for use over other content, or a box tinted
// from the tone. The label is made in the base initialiser, so the tone is worked out there and
// again for m_tone. Colours are read from the parent's theme once, during construction.
AppStatusChip::AppStatusChip(const QString& label, Options o, QWidget* parent)
    : AppChip(statusLabel(label, o.overlay, o.color.value_or(themeOf(parent).scheme.primary), parent), parent)
{
    const ColorScheme& s = themeOf(parent).scheme;
    m_tone = o.color.value_or(s.primary);
    if (o.overlay) {
        setBackground(withOpacity(QColor::fromRgba(0xFF0A111F), 0.55));
        setBorderColor(withOpacity(QColor(Qt::white), 0.14));
        setBorderWidth(1);
        // Larger than any usual chip; AppChip::paintEvent cuts it to half the height.
        setRadius(999);
        setPadding(QMarginsF(16, 10, 16, 10));
        setGap(8);
        // A pulsing dot has the tone, a fade and a halo; a still one is dim white and only 8
        // across.
        m_dot = new AppPulseDot(o.pulsing ? m_tone : withOpacity(QColor(Qt::white), 0.38), o.pulsing, 8, o.pulsing);
        setLeading(m_dot);
        setFlexibleLabel(o.flexibleLabel);
    } else {
        Q_ASSERT(o.color); // the tinted form needs its tone
        // Colours given in the options win over the tints derived from the tone.
        setBackground(o.background.value_or(withOpacity(m_tone, 0.12)));
        setBorderColor(o.borderColor.value_or(withOpacity(m_tone, 0.22)));
    }
}

// ---- AppFilterChip ----

AppFilterChip::AppFilterChip(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent)
    : AppChip(textLabel(label), parent), m_selected(selected)
{
    // The cast relies on the base having been given a QLabel. It must come before restyle, which
    // writes to m_text.
    m_text = static_cast<QLabel*>(AppChip::label());
    setPadding(QMarginsF(12, 8, 12, 8));
    setOnTap(std::move(onTap));
    restyle();
}

void AppFilterChip::setSelected(bool s)
{
    m_selected = s;
    restyle();
}

void AppFilterChip::setColors(Colors colors)
{
    // Replaces the whole set, so an entry left empty in the new one falls back to the theme.
    m_colors = std::move(colors);
    restyle();
}

QColor AppFilterChip::labelColor() const
{
    const ColorScheme& s = themeOf(this).scheme;
    if (m_selected)
        return m_colors.selectedText.value_or(s.primary);
    // Tries the override first, then the scheme's variant colour, and last onSurface when the
    // variant is unset.
    return m_colors.unselectedText.value_or(s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.onSurface);
}

void AppFilterChip::restyle()
{
    const Theme& t = themeOf(this);
    const ColorScheme& s = t.scheme;
    m_text->setFont(t.style(TextRole::labelMedium).withWeight(m_selected ? 600 : 400).font());
    setLabelColor(m_text, labelColor());
    // The tint is twice as strong on a dark scheme, 0.16 against 0.08.
    setBackground(m_selected ? m_colors.selectedBackground.value_or(withOpacity(s.primary, s.isDark() ? 0.16 : 0.08))
                             : m_colors.unselectedBackground.value_or(s.surface));
    setBorderColor(m_selected ? m_colors.selectedBorder.value_or(withOpacity(s.primary, 0.28))
                              : m_colors.unselectedBorder.value_or(withOpacity(s.outline, 0.28)));
}

bool AppFilterChip::event(QEvent* e)
{
    // Colours come from the theme where the chip ends up and follow theme switches.
    if (e->type() == QEvent::Polish || e->type() == QEvent::ParentChange || e->type() == QEvent::PaletteChange)
        restyle();
    // The base class still has to see the event, or polishing and painting would stop working.
    return AppChip::event(e);
}

// ---- AppRemovableChip ----

AppRemovableChip::AppRemovableChip(const QString& label, std::function<void()> onRemoved, std::optional<QColor> color,
                                   QWidget* parent)
    : QWidget(parent), m_label(label), m_onRemoved(std::move(onRemoved)), m_color(color)
{
    // Layouts give the chip exactly its size hint, which is measured from the text.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor AppRemovableChip::accent() const { return m_color.value_or(themeOf(this).scheme.primary); }

QSize AppRemovableChip::sizeHint() const
{
    const QSizeF ts = textSize(m_label, themeOf(this).style(TextRole::labelSmall));
    // The text is rounded up before 42 is added: 50.2 becomes 51, so the chip is 93 wide.
    // paintEvent leaves the text 93 - 40 = 53, which is enough to avoid a cut.
    return QSize(int(std::ceil(ts.width())) + 12 + 6 + 16 + 8, 30);
}

QRect AppRemovableChip::removeRect() const
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Used for both drawing and hit testing. In a chip of 93 by 30 the cross starts at x 71, or at
    // 6 when mirrored, and at y 7.
    return rtl ? QRect(6, (height() - 16) / 2, 16, 16) : QRect(width() - 22, (height() - 16) / 2, 16, 16);
}

void AppRemovableChip::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = accent();
    p.setBrush(withOpacity(c, 0.08));
    p.setPen(QPen(withOpacity(c, 0.3), 0.6));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.3, 0.3, -0.3, -0.3), 8, 8);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Mirrored, the text starts after the cross: 6 + 16 + 6 = 28. Either way it keeps 12 free on
    // its outer side.
    const QRect tr = rtl ? QRect(28, 0, width() - 40, height()) : QRect(12, 0, width() - 40, height());
    drawText(p, tr, m_label, t.style(TextRole::labelSmall), t.scheme.onSurface, Qt::AlignVCenter | Qt::AlignLeading);
    paintIcon(p, AppIcon::close, removeRect(), c, 2.4);
}

void AppRemovableChip::mouseReleaseEvent(QMouseEvent* e)
{
    // Growing the rectangle by 4 on each side makes the target 24 by 24; taps elsewhere on the
    // chip do nothing.
    if (removeRect().adjusted(-4, -4, 4, 4).contains(e->position().toPoint()) && m_onRemoved)
        m_onRemoved();
}

// ---- KavBadge ----

BadgePalette badgePalette(const ColorScheme& s, KavBadgeTone tone)
{
    // An invalid QColor means the scheme leaves that role unset, so the second colour takes over.
    auto or_ = [](const QColor& a, const QColor& b) { return a.isValid() ? a : b; };
    switch (tone) {
    case KavBadgeTone::primary:
        return {s.primary, or_(s.primaryContainer, s.primary), s.primary};
    case KavBadgeTone::secondary:
        return {s.secondary, or_(s.secondaryContainer, s.secondary), s.secondary};
    case KavBadgeTone::tertiary:
        return {or_(s.tertiary, s.secondary), s.tertiaryContainer, or_(s.tertiary, s.secondary)};
    case KavBadgeTone::success:
        // Fixed colours, the same under every theme, unlike the tones taken from the scheme.
        return {QColor::fromRgba(0xFF4CAF50), QColor::fromRgba(0xFF4CAF50), QColor::fromRgba(0xFF4CAF50)};
    case KavBadgeTone::warning:
        return {QColor::fromRgba(0xFFEF6C00), QColor::fromRgba(0xFFFF9800), QColor::fromRgba(0xFFFF9800)};
    case KavBadgeTone::danger:
        return {s.error, or_(s.errorContainer, s.error), s.error};
    case KavBadgeTone::neutral:
        return {or_(s.onSurfaceVariant, s.onSurface), or_(s.surfaceContainerHigh, s.surface), s.outlineVariant};
    }
    // Reached only by a value outside the enum.
    return {};
}

BadgeLayout badgeLayout(KavBadgeSize size)
{
    switch (size) {
    case KavBadgeSize::md:
        return {15, 10, 7, 10, 4};
    case KavBadgeSize::sm:
        return {14, 9, 9, 20, 5};
    case KavBadgeSize::xs:
        return {10, 5, 5, 20, 2};
    }
    // An unknown size gets the same measures as md.
    return {15, 10, 7, 10, 4};
}

KavBadge::KavBadge(KavBadgeTone tone, const QString& label, QWidget* parent) : QWidget(parent), m_tone(tone), m_label(label)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

KavBadge* KavBadge::custom(QColor background, QColor foreground, const QString& label, std::optional<QColor> outline,
                           KavBadgeSize size, std::optional<AppIcon> icon, std::optional<QColor> iconColor, QWidget* parent)
{
    auto* b = new KavBadge(KavBadgeTone::neutral, label, parent);
    // palette_ prefers this set to the tone, so the neutral tone passed above has no effect on the
    // colours. Without an outline the border takes the foreground colour.
    b->m_custom = BadgePalette{foreground, background, outline.value_or(foreground)};
    b->m_size = size;
    b->m_icon = icon;
    b->m_iconColor = iconColor;
    return b;
}

void KavBadge::setIcon(std::optional<AppIcon> i, std::optional<QColor> color)
{
    m_icon = i;
    m_iconColor = color;
    // The icon is part of the size hint, so the layout has to ask again; update alone would only
    // repaint.
    updateGeometry();
    update();
}

BadgePalette KavBadge::palette_() const { return m_custom ? *m_custom : badgePalette(themeOf(this).scheme, m_tone); }
// Both conditions are needed: a compact badge loses its text at a width of 919 but keeps it at
// 920.
bool KavBadge::iconOnly() const { return m_compact && ResponsiveInfo::of(this).width < 920; }
QString KavBadge::shownLabel() const { return m_uppercase ? m_label.toUpper() : m_label; }

QFont KavBadge::labelFont() const
{
    // Measuring and drawing both go through this font, so a change here keeps them in step.
    TextStyle s = themeOf(this).style(m_role).withHeight(1.2);
    s.letterSpacing = 0.6;
    return s.font();
}

QSize KavBadge::sizeHint() const
{
    const BadgeLayout l = badgeLayout(m_size);
    if (iconOnly()) {
        const double is = m_icon ? l.iconSize : 0;
        // A square of the icon plus equal padding; without an icon only the padding is left.
        return QSizeF(is + 2 * l.iconOnlyPad, is + 2 * l.iconOnlyPad).toSize();
    }
    const QFontMetricsF fm(labelFont());
    const double tw = fm.horizontalAdvance(shownLabel());
    const double iw = m_icon ? l.iconSize + l.gap : 0;
    const double h = std::max(fm.height(), m_icon ? l.iconSize : 0.0);
    // Rounding up and the spare pixel leave the text slightly more than its measured width, so it
    // does not wrap at the hinted size.
    return QSizeF(std::ceil(tw + iw + 2 * l.padH + 1), std::ceil(h + 2 * l.padV)).toSize();
}

int KavBadge::heightForWidth(int w) const
{
    if (iconOnly())
        return sizeHint().height();
    const BadgeLayout l = badgeLayout(m_size);
    const QFontMetricsF fm(labelFont());
    // The space for the text after padding and icon, as in paintEvent; the max below keeps the
    // measuring box at least 1 wide.
    const double avail = w - 2 * l.padH - (m_icon ? l.iconSize + l.gap : 0);
    const QRectF br = fm.boundingRect(QRectF(0, 0, std::max(1.0, avail), 1000), Qt::TextWordWrap, shownLabel());
    // The ratio of heights gives the line count, held between 1 and 2 because paintEvent draws no
    // more than two lines.
    const double lines = std::min(2.0, std::max(1.0, std::round(br.height() / fm.height())));
    return int(std::ceil(std::max(lines * fm.height(), m_icon ? l.iconSize : 0.0) + 2 * l.padV));
}

void KavBadge::paintEvent(QPaintEvent*)
{
    const BadgePalette pal = palette_();
    const BadgeLayout l = badgeLayout(m_size);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Halves the alpha the colour already has, so an opaque background is drawn at 0.5.
    p.setBrush(withOpacity(pal.background, pal.background.alphaF() * 0.5));
    p.setPen(QPen(pal.border, 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QColor ic = m_iconColor.value_or(QColor(Qt::black));
    if (iconOnly()) {
        if (m_icon)
            paintIcon(p, *m_icon, QRectF(l.iconOnlyPad, l.iconOnlyPad, l.iconSize, l.iconSize), ic);
        return;
    }
    // x is the edge where the next part begins and moves inwards from the reading side. With width
    // 100, padding 10, icon 15 and gap 4, the text is 61 wide: from 29 to 90, or from 10 to 71
    // when mirrored.
    double x = rtl ? width() - l.padH : l.padH;
    if (m_icon) {
        const double ix = rtl ? x - l.iconSize : x;
        paintIcon(p, *m_icon, QRectF(ix, (height() - l.iconSize) / 2, l.iconSize, l.iconSize), ic);
        x = rtl ? ix - l.gap : ix + l.iconSize + l.gap;
    }
    const double tw = width() - 2 * l.padH - (m_icon ? l.iconSize + l.gap : 0);
    const QRectF tr = rtl ? QRectF(x - tw, l.padV, tw, height() - 2 * l.padV) : QRectF(x, l.padV, tw, height() - 2 * l.padV);
    p.setFont(labelFont());
    p.setPen(pal.text);
    const QFontMetricsF fm(labelFont());
    QString text = shownLabel();
    // At most two lines, the second cut with an ellipsis.
    if (fm.boundingRect(QRectF(0, 0, tw, 1000), Qt::TextWordWrap, text).height() > 2.5 * fm.height()) {
        // Lays out one line only, to learn how many characters fit before the break. The rest is
        // trimmed, shortened to the same width and joined after a forced line break.
        QTextLayout tl(text, labelFont());
        tl.beginLayout();
        QTextLine l1 = tl.createLine();
        l1.setLineWidth(tw);
        tl.endLayout();
        const QString first = text.left(l1.textLength());
        text = first + QLatin1Char('\n') + fm.elidedText(text.mid(l1.textLength()).trimmed(), Qt::ElideRight, tw);
    }
    p.drawText(tr, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextWordWrap, text);
}

void KavBadge::mouseReleaseEvent(QMouseEvent*)
{
    if (m_onTap)
        m_onTap();
}

// ---- AppPillToggle ----

AppPillToggle::AppPillToggle(QVector<AppPillSegment> segments, QVariant value, std::function<void(QVariant)> onChanged,
                             double height, QWidget* parent)
    : QWidget(parent), m_segments(std::move(segments)), m_value(std::move(value)), m_onChanged(std::move(onChanged)),
      m_height(height)
{
    // The height is fixed here, while the width comes from sizeHint through the fixed policy.
    setFixedHeight(int(height));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

// Gives the first match, or -1 when no segment holds the value.
int AppPillToggle::selectedIndex() const
{
    for (int i = 0; i < m_segments.size(); ++i)
        if (m_segments[i].value == m_value)
            return i;
    return -1;
}

int AppPillToggle::segmentWidth(int i) const
{
    const auto& s = m_segments[i];
    // An icon takes precedence over text and makes the segment 18 + 32 = 50 wide. Text is measured
    // at the weight it is painted with, plus 16 on each side.
    if (s.icon)
        return 18 + 32;
    return int(std::ceil(textSize(s.text, themeOf(this).style(TextRole::labelMedium).withWeight(600)).width())) + 32;
}

QRect AppPillToggle::segmentRect(int i) const
{
    int x = 2;
    for (int k = 0; k < i; ++k)
        x += segmentWidth(k);
    QRect r(x, 2, segmentWidth(i), height() - 4);
    // Mirrors the rectangle. QRect::right() is the last pixel inside, hence the extra 1: with two
    // segments of 50 in a width of 104, the first spans 2 to 51 and moves to start at 52.
    if (layoutDirection() == Qt::RightToLeft)
        r.moveLeft(width() - r.right() - 1);
    return r;
}

QSize AppPillToggle::sizeHint() const
{
    // The inset of 2 at both ends, matching the start position in segmentRect.
    int w = 4;
    for (int i = 0; i < m_segments.size(); ++i)
        w += segmentWidth(i);
    return {w, int(m_height)};
}

void AppPillToggle::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    const ColorScheme& s = t.scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    p.setBrush(s.isDark() ? withOpacity(QColor(Qt::white), 0.02) : QColor(Qt::white));
    p.setPen(QPen(s.isDark() ? s.outlineVariant : withOpacity(QColor(Qt::white), 0.9), 1.5));
    p.drawRoundedRect(frame, 8, 8);
    QPainterPath clip;
    // Keeps the highlight inside the frame's stroke: inset by its 1.5 width, with the radius cut
    // from 8 to 6.5 to stay parallel.
    clip.addRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 6.5, 6.5);
    p.setClipPath(clip);
    const QColor accent = QColor::fromRgba(0xFF2A82D5);
    const QColor idle = s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.onSurface;
    for (int i = 0; i < m_segments.size(); ++i) {
        const bool sel = m_segments[i].value == m_value;
        const QRectF r = segmentRect(i);
        const QColor c = sel ? accent : idle;
        if (sel) {
            // Radius 4 on the corners facing a neighbour; the frame's clip rounds the outer ends.
            const QRectF pr = QRectF(segmentRect(i));
            QPainterPath path;
            // The first segment starts at 2 and the last ends at width - 2, so both tests fail at
            // the outer ends. In a width of 104 the last right edge is 102, not below 100.
            const bool leftNeighbour = pr.left() > 3, rightNeighbour = pr.right() < width() - 4;
            const double rl = leftNeighbour ? 4 : 0, rr = rightNeighbour ? 4 : 0;
            // Runs clockwise from the top left; where a radius is 0 the curve shrinks to a point
            // and leaves a square corner.
            path.moveTo(pr.left() + rl, pr.top());
            path.lineTo(pr.right() - rr, pr.top());
            path.quadTo(pr.right(), pr.top(), pr.right(), pr.top() + rr);
            path.lineTo(pr.right(), pr.bottom() - rr);
            path.quadTo(pr.right(), pr.bottom(), pr.right() - rr, pr.bottom());
            path.lineTo(pr.left() + rl, pr.bottom());
            path.quadTo(pr.left(), pr.bottom(), pr.left(), pr.bottom() - rl);
            path.lineTo(pr.left(), pr.top() + rl);
            path.quadTo(pr.left(), pr.top(), pr.left() + rl, pr.top());
            p.setPen(Qt::NoPen);
            p.setBrush(withOpacity(accent, 0.18));
            p.drawPath(path);
        }
        if (m_segments[i].icon)
            paintIcon(p, *m_segments[i].icon, QRectF(r.center().x() - 9, r.center().y() - 9, 18, 18), c);
        else
            drawText(p, r, m_segments[i].text, t.style(TextRole::labelMedium).withWeight(600), c);
    }
}

void AppPillToggle::mouseReleaseEvent(QMouseEvent* e)
{
    // Uses the same rectangles as the painting, so taps also match in a mirrored layout; the
    // border around the segments does not react.
    for (int i = 0; i < m_segments.size(); ++i)
        if (segmentRect(i).contains(e->position().toPoint())) {
            // Only reports the choice, even for the segment already selected; m_value is not
            // changed here.
            if (m_onChanged)
                m_onChanged(m_segments[i].value);
            // Leaving at once means the loop does not go on over segments that the callback may
            // have replaced.
            return;
        }
}

} // namespace tavrin::ui
