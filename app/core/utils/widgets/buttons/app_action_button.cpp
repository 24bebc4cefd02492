/*
 * Implements hand-painted buttons, a count badge and two segmented toggles. Each widget takes
 * fonts and colours from the current theme, and where the size depends on text, sizeHint() and
 * paintEvent() repeat the same gaps and paddings, so a change to one belongs in the other too. The
 * buttons run a stored callback from clicked. The toggles test the release point against the
 * rectangles they paint and report the value hit, but leave the selection as it is until the owner
 * calls setValue(). Right-to-left layouts are mirrored by computing the positions here.
 */
#include "core/utils/widgets/buttons/app_action_button.h"

#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QToolTip>

namespace tavrin::ui {

// ---- AppActionButton ----

AppActionButton::AppActionButton(const QString& label, QWidget* parent) : QAbstractButton(parent), m_label(label)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
    // With a fixed policy a layout gives the button exactly its sizeHint(), which is why setters
    // that affect the measured content call updateGeometry().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Mouse, keyboard and programmatic clicks all arrive through this signal, so the check in
    // onClicked() covers them together.
    connect(this, &QAbstractButton::clicked, this, &AppActionButton::onClicked);
}

void AppActionButton::setLabel(const QString& label)
{
    m_label = label;
    // The label is kept in m_label and not in QAbstractButton::text(), so the accessible name has
    // to be updated by hand.
    setAccessibleName(label);
    updateGeometry();
    update();
}
void AppActionButton::setAppIcon(std::optional<AppIcon> icon) { m_icon = icon; updateGeometry(); update(); }
void AppActionButton::setIconOnly(bool v) { m_iconOnly = v; updateGeometry(); update(); }
void AppActionButton::setFilled(bool v) { m_filled = v; update(); }
// A style brings its own padding and minimum size, and its presence also changes the default icon
// size from 16 to 18 and the gap from 6 to 8, hence the new geometry.
void AppActionButton::setButtonStyle(std::optional<ButtonStyleFn> s) { m_style = std::move(s); updateGeometry(); update(); }
// These colours feed only the pill form; currentStyle() ignores them while a style is set.
void AppActionButton::setColors(std::optional<QColor> bg, std::optional<QColor> fg) { m_bg = bg; m_fg = fg; update(); }
void AppActionButton::setIconColor(std::optional<QColor> c) { m_iconColor = c; update(); }
void AppActionButton::setShape(std::optional<double> cornerRadius, std::optional<double> iconSize)
{
    // Both values are replaced on each call, so passing just a radius also drops an icon size set
    // earlier. An empty value returns to the default.
    m_radius = cornerRadius;
    m_iconSize = iconSize;
    updateGeometry();
    update();
}
// Whether a callback exists decides the disabled look, so the button is repainted.
void AppActionButton::setOnPressed(std::function<void()> f) { m_onPressed = std::move(f); update(); }

void AppActionButton::setBusy(bool busy)
{
    m_busy = busy;
    // The busy button goes on receiving the mouse, so a click on it does not reach a widget
    // underneath. The tap is dropped later, in onClicked().
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    syncSpinner();
    update();
}

void AppActionButton::onClicked()
{
    // This test also proves that m_onPressed is set; calling an empty std::function would throw.
    if (isActionable())
        m_onPressed();
}

ButtonStyle AppActionButton::currentStyle() const
{
    // The style is worked out anew on each call and not cached, so it follows the current theme
    // and state. Code that needs several of its values should keep one copy, as paintEvent() does.
    if (m_style)
        return (*m_style)(this);
    return AppButtonStyles::pill(m_bg, m_fg, m_filled)(this);
}

QColor AppActionButton::iconPaintColor() const
{
    // An invalid foreground falls back to onPrimary. A custom icon colour then wins in the pill
    // form and in an icon-only button, but not in a styled button that has a label.
    const QColor text = foregroundColor().isValid() ? foregroundColor() : themeOf(this).scheme.onPrimary;
    if (m_style && !m_iconOnly)
        return text; // beside a label the styled form keeps the text colour
    return m_iconColor.value_or(text);
}

bool AppActionButton::spinnerShown() const { return m_spinner && m_busy; }

TextStyle AppActionButton::labelStyle() const
{
    const Theme& t = themeOf(this);
    return m_style ? t.style(TextRole::labelMedium) : t.style(currentStyle().textRole);
}

QSize AppActionButton::sizeHint() const
{
    const ButtonStyle st = currentStyle();
    const QSizeF ts = textSize(m_label, labelStyle());
    double cw = 0;
    // Icon-only counts only when there is an icon; without one the label is measured, and
    // paintEvent() draws it. For a pill with an icon and a text 40 wide the content is 16 + 6 + 40
    // = 62 before padding.
    if (m_iconOnly && m_icon)
        cw = iconSize();
    else if (m_icon)
        cw = iconSize() + (m_style ? 8 : 6) + ts.width();
    else
        cw = ts.width();
    const double w = std::max(st.minWidth, cw + st.padding.start + st.padding.end);
    // The icon size counts here even without an icon, so adding one later does not change the
    // height.
    const double h = std::max(st.minHeight, std::max(ts.height(), iconSize()) + st.padding.top + st.padding.bottom);
    return QSizeF(std::ceil(w), std::ceil(h)).toSize();
}

void AppActionButton::syncSpinner()
{
    // The spinner is created on first use, then hidden and shown again instead of being rebuilt.
    // The button is its parent and deletes it.
    if (m_busy && !m_spinner) {
        m_spinner = new AppButtonSpinner(foregroundColor(), this);
    }
    if (m_spinner) {
        m_spinner->setVisible(m_busy);
        m_spinner->setColor(foregroundColor());
        // The position is absolute, not managed by a layout, so resizeEvent() has to run this
        // again.
        m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
    }
}

void AppActionButton::resizeEvent(QResizeEvent*) { syncSpinner(); }

void AppActionButton::changeEvent(QEvent* e)
{
    // Enabling or disabling changes foregroundColor(), and the spinner holds its own copy of that
    // colour.
    if (e->type() == QEvent::EnabledChange)
        syncSpinner();
    QAbstractButton::changeEvent(e);
}

void AppActionButton::paintEvent(QPaintEvent*)
{
    const ButtonStyle st = currentStyle();
    // Busy does not count as disabled here, so a busy button keeps its enabled background and
    // border.
    const bool on = !showsDisabledLook();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts a border of width 1 wholly inside the widget; on the bare edge its
    // outer half would be clipped.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = m_radius.value_or(st.radius);
    p.setPen(Qt::NoPen);
    p.setBrush(st.backgroundFor(on));
    p.drawRoundedRect(r, radius, radius);
    // The overlay goes over the background and before the border, so the border stays unshaded.
    // The comma joins both calls under the one condition.
    if (on && (underMouse() || isDown() || hasFocus()))
        p.setBrush(st.overlay), p.drawRoundedRect(r, radius, radius);
    if (auto b = st.borderFor(on)) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(*b, st.borderWidth));
        p.drawRoundedRect(r, radius, radius);
    }
    if (m_busy)
        return; // the spinner replaces the content
    const QColor fg = st.foregroundFor(on);
    const TextStyle ls = labelStyle();
    const double is = iconSize();
    if (m_iconOnly && m_icon) {
        paintIcon(p, *m_icon, QRectF(width() / 2.0 - is / 2, height() / 2.0 - is / 2, is, is),
                  on ? iconPaintColor() : fg);
        return;
    }
    const QSizeF ts = textSize(m_label, ls);
    const double gap = m_icon ? (m_style ? 8 : 6) : 0;
    // The content is limited to the space between the paddings. With icon 16, gap 6 and text 100
    // it wants 122; a button 120 wide with 16 of padding on each side leaves 88, so the label gets
    // 88 - 22 = 66 and is elided.
    const double cw = std::min(ts.width() + (m_icon ? is + gap : 0), width() - st.padding.start - st.padding.end);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    double x = (width() - cw) / 2;
    if (m_icon) {
        // In right-to-left the icon takes the right end of the group and x stays put, so the text
        // fills the left part. Otherwise x moves past the icon and gap.
        const double ix = rtl ? x + cw - is : x;
        paintIcon(p, *m_icon, QRectF(ix, height() / 2.0 - is / 2, is, is), on ? iconPaintColor() : fg);
        if (!rtl)
            x += is + gap;
    }
    const double tw = cw - (m_icon ? is + gap : 0);
    // The extra pixel of width keeps a label that just fits from being elided over a rounding
    // difference.
    drawText(p, QRectF(x, 0, tw, height()), elided(m_label, ls, tw + 1), ls, fg, Qt::AlignCenter);
}

// ---- AppCircleAction ----

AppCircleAction::AppCircleAction(AppIcon icon, const QString& label, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_label(label)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap(); // a disabled circle action only looks dim
    });
}

QColor AppCircleAction::tint() const
{
    const ColorScheme& s = themeOf(this).scheme;
    const QColor t = s.surfaceTint.isValid() ? s.surfaceTint : s.primary;
    // m_enabled is separate from QWidget::isEnabled(). Disabling the widget itself would stop the
    // clicks, while this flag changes only the colours.
    return m_enabled ? t : withOpacity(t, 0.4);
}

QSize AppCircleAction::sizeHint() const
{
    const QSizeF ts = textSize(m_label, themeOf(this).style(TextRole::labelLarge));
    // Circle 56, gap 10, then the text with 2 spare pixels, which also cover the fraction cut off
    // by int(). A text 50 wide gives 118.
    return QSize(int(56 + 10 + ts.width() + 2), 56);
}

void AppCircleAction::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double cy = height() / 2.0;
    // The circle sits at the leading edge, and the text box below leaves out the same 66 pixels
    // (56 + 10) on that side.
    const QRectF circle(rtl ? width() - 56 : 0, cy - 28, 56, 56);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(t.scheme.secondary, 0.03));
    p.drawEllipse(circle);
    const QRectF ib = circle.adjusted(8, 8, -8, -8);
    paintIcon(p, m_icon, QRectF(ib.center().x() - m_iconSize / 2, ib.center().y() - m_iconSize / 2, m_iconSize, m_iconSize),
              tint());
    const QColor lc = m_enabled ? t.scheme.outline : withOpacity(t.scheme.outline, 0.4);
    const QRectF tr = rtl ? QRectF(0, 0, width() - 66, height()) : QRectF(66, 0, width() - 66, height());
    drawText(p, tr, m_label, t.style(TextRole::labelLarge), lc, Qt::AlignVCenter | Qt::AlignLeading);
}

// ---- AppToolbarIconButton ----

AppToolbarIconButton::AppToolbarIconButton(AppIcon icon, const QString& tooltip, QColor color, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_color(color)
{
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setFixedSize(36, 36);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap();
    });
}

void AppToolbarIconButton::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_onTap && (underMouse() || isDown())) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(m_color, 0.08));
        p.drawRoundedRect(rect(), 8, 8);
    }
    // 18 is the centre of the fixed 36 by 36 box, so a different button size needs new numbers
    // here. An icon of 18 starts at 9.
    paintIcon(p, m_icon, QRectF(18 - m_iconSize / 2, 18 - m_iconSize / 2, m_iconSize, m_iconSize), iconPaintColor());
    // Only an empty optional hides the badge; a count of 0 is drawn as "0".
    if (m_count) {
        // Drawn inside the box's top-right; the physical right in both directions.
        TextStyle ts = t.style(TextRole::labelSmall).withWeight(800).withHeight(1.2);
        const QString txt = QString::number(*m_count);
        const QSizeF sz = textSize(txt, ts);
        // The width never drops below the height, so a narrow digit gets a circle and longer
        // numbers a pill. With a line height of 12 the badge is 14 high: text 3 wide gives 14,
        // text 20 wide gives 30, growing to the left.
        const double bw = std::max(sz.width() + 10, ts.lineHeightPx() + 2), bh = ts.lineHeightPx() + 2;
        const QRectF br(width() - bw, 0, bw, bh);
        p.setPen(Qt::NoPen);
        p.setBrush(t.scheme.primary);
        p.drawRoundedRect(br, bh / 2, bh / 2);
        drawText(p, br, txt, ts, t.scheme.onPrimary);
    }
}

// ---- AppCountBadge ----

AppCountBadge::AppCountBadge(int count, bool active, bool plus, QWidget* parent)
    : QWidget(parent), m_count(count), m_active(active), m_plus(plus)
{
    setFixedHeight(22);
}

void AppCountBadge::setCount(int count)
{
    // An unchanged number costs neither a layout pass nor a repaint, so this can be called on
    // every refresh.
    if (count == m_count)
        return;
    m_count = count;
    updateGeometry();
    update();
}

void AppCountBadge::setColors(std::optional<QColor> at, std::optional<QColor> ab, std::optional<QColor> it,
                              std::optional<QColor> ib)
{
    // All four overrides are replaced together; an empty one returns that colour to its default.
    m_activeText = at;
    m_activeBg = ab;
    m_inactiveText = it;
    m_inactiveBg = ib;
    update();
}

QColor AppCountBadge::textColor() const
{
    return m_active ? m_activeText.value_or(themeOf(this).scheme.onPrimary)
                    : m_inactiveText.value_or(QColor::fromRgba(0xFF94A3B8));
}

QColor AppCountBadge::fillColor() const
{
    return m_active ? m_activeBg.value_or(themeOf(this).scheme.primary) : m_inactiveBg.value_or(QColor::fromRgba(0xFFEEF2F8));
}

QSize AppCountBadge::sizeHint() const
{
    const TextStyle ts = themeOf(this).style(TextRole::labelSmall).withSize(10).withHeight(1.3);
    // 8 pixels on each side of the text: a width of 15.2 gives 31.2, rounded up to 32. The 22
    // matches the fixed height, and half of it is the corner radius used for painting.
    return QSize(int(std::ceil(textSize(text(), ts).width() + 16)), 22);
}

void AppCountBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fillColor());
    p.drawRoundedRect(rect(), 11, 11);
    // Digits and "+" are weak/neutral: in an Arabic layout they would reorder to "+12".
    p.setLayoutDirection(Qt::LeftToRight);
    drawText(p, rect(), text(), themeOf(this).style(TextRole::labelSmall).withSize(10).withHeight(1.3), textColor());
}

// ---- AppSegmentedTextToggle ----

AppSegmentedTextToggle::AppSegmentedTextToggle(QVector<SegmentedTextItem> items, QVariant value,
                                               std::function<void(QVariant)> onChanged, QWidget* parent)
    : QWidget(parent), m_items(std::move(items)), m_value(std::move(value)), m_onChanged(std::move(onChanged))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Measuring and painting share this style; if they differed, labels would no longer fit their
// segments.
static TextStyle segmentStyle(const QWidget* w) { return themeOf(w).style(TextRole::labelMedium).withSize(13).withWeight(600); }

QVector<QRect> AppSegmentedTextToggle::layoutSegments() const
{
    QVector<QRect> out;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const TextStyle ts = segmentStyle(this);
    // Segments start after 4 pixels of padding and touch one another. A label 40 wide gives 40 +
    // 28 = 68; one with a count 6 wide adds 6 + 6 + 16 to reach 96. They start at 4 and 72, and
    // the whole toggle is 172 wide.
    int x = 4;
    const int h = height() - 8;
    for (const auto& it : m_items) {
        int w = int(std::ceil(textSize(it.label, ts).width())) + 28;
        if (it.count)
            w += 6 + int(std::ceil(textSize(QString::number(*it.count), ts.withSize(10)).width())) + 16;
        out.push_back(QRect(x, 4, w, h));
        x += w;
    }
    if (rtl)
        for (QRect& r : out)
            r.moveLeft(width() - r.right() - 1);
    return out;
}

// value() returns an empty rectangle for an index out of range, so a wrong index does no harm
// here.
QRect AppSegmentedTextToggle::segmentRect(int i) const { return layoutSegments().value(i); }

QSize AppSegmentedTextToggle::sizeHint() const
{
    const TextStyle ts = segmentStyle(this);
    // 8 is the padding of both ends. The widths added below must stay equal to those in
    // layoutSegments(), or the last segment will not end at the padding.
    int w = 8;
    for (const auto& it : m_items) {
        w += int(std::ceil(textSize(it.label, ts).width())) + 28;
        if (it.count)
            w += 6 + int(std::ceil(textSize(QString::number(*it.count), ts.withSize(10)).width())) + 16;
    }
    // A line is at least 22 high, the height of a count pill, so the smallest result is 22 + 12 +
    // 8 = 42.
    return {w, int(std::max(22.0, ts.lineHeightPx()) + 12 + 8)};
}

void AppSegmentedTextToggle::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bg = t.scheme.surfaceContainerLowest.isValid() ? t.scheme.surfaceContainerLowest : t.scheme.surface;
    p.setPen(QPen(withOpacity(t.scheme.outlineVariant, 0.3), 1));
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    const TextStyle ts = segmentStyle(this);
    const auto rects = layoutSegments();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < m_items.size(); ++i) {
        const auto& it = m_items[i];
        // Selection is by value and not by index, so items that share a value would all be drawn
        // as selected.
        const bool sel = it.value == m_value;
        // The fixed ink of the selected label disappears on a dark surface; dark uses onSurface.
        const QColor c = sel ? (t.isDark() ? t.scheme.onSurface : QColor::fromRgba(0xFF0F172A)) : QColor::fromRgba(0xFF94A3B8);
        // Takes off half of the 28 pixels that layoutSegments() added around the content.
        const QRect r = rects[i].adjusted(14, 0, -14, 0);
        const int tw = int(std::ceil(textSize(it.label, ts).width()));
        QRect tr(rtl ? r.right() - tw : r.left(), r.top(), tw, r.height());
        drawText(p, tr, it.label, ts, c);
        if (it.count) {
            const TextStyle bs = ts.withSize(10).withWeight(400);
            const QString txt = QString::number(*it.count);
            const int bw = int(std::ceil(textSize(txt, bs).width())) + 16;
            // Both sides leave a gap of 6; the left-to-right case adds 7 because right() is still
            // inside the label's rectangle.
            QRect br(rtl ? tr.left() - 6 - bw : tr.right() + 7, r.center().y() - 11, bw, 22);
            p.setPen(Qt::NoPen);
            p.setBrush(sel ? t.scheme.primary : QColor::fromRgba(0xFFEEF2F8));
            p.drawRoundedRect(br, 11, 11);
            drawText(p, br, txt, bs, sel ? t.scheme.onPrimary : QColor::fromRgba(0xFF94A3B8));
        }
    }
}

void AppSegmentedTextToggle::mouseReleaseEvent(QMouseEvent* e)
{
    const auto rects = layoutSegments();
    for (int i = 0; i < rects.size(); ++i)
        if (rects[i].contains(e->position().toPoint())) {
            // A tap on the selected segment reports nothing. For another one m_value stays
            // unchanged, so an owner that refuses the change simply does not call setValue().
            if (m_items[i].value != m_value && m_onChanged)
                m_onChanged(m_items[i].value);
            return;
        }
}

// ---- AppSegmentedIconToggle ----

AppSegmentedIconToggle::AppSegmentedIconToggle(QVector<SegmentedIconItem> items, QVariant value,
                                               std::function<void(QVariant)> onChanged, QWidget* parent)
    : QWidget(parent), m_items(std::move(items)), m_value(std::move(value)), m_onChanged(std::move(onChanged))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMouseTracking(true);
}

QRect AppSegmentedIconToggle::segmentRect(int i) const
{
    double x = m_padding;
    // Items may differ in width, so the offset is summed up to i. With the default width of 36,
    // item 2 starts at 4 + 41 + 41 = 86. Unlike in the text toggle, i must be a valid index.
    for (int k = 0; k < i; ++k)
        x += m_items[k].width + 5;
    QRect r(int(x), int(m_padding), int(m_items[i].width), int(m_items[i].height));
    if (layoutDirection() == Qt::RightToLeft)
        r.moveLeft(width() - r.right() - 1);
    return r;
}

QSize AppSegmentedIconToggle::sizeHint() const
{
    double w = 2 * m_padding, h = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        // The gap of 5 lies only between items: three of width 36 need 8 + 108 + 10 = 126. The
        // tallest item sets the height, and shorter ones stay at the top.
        w += m_items[i].width + (i ? 5 : 0);
        h = std::max(h, m_items[i].height);
    }
    return QSizeF(w, h + 2 * m_padding).toSize();
}

void AppSegmentedIconToggle::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bg = t.scheme.surfaceContainerLowest.isValid() ? t.scheme.surfaceContainerLowest : t.scheme.surface;
    p.setPen(QPen(withOpacity(t.scheme.outlineVariant, 0.3), 1));
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    for (int i = 0; i < m_items.size(); ++i) {
        const auto& it = m_items[i];
        const bool sel = it.value == m_value;
        // Converted to QRectF for its exact centre: a segment at 4 with width 36 is centred on 22,
        // where the integer QRect would give 21.
        const QRectF r = segmentRect(i);
        if (sel) {
            p.setPen(QPen(withOpacity(t.scheme.outlineVariant, 0.3), 0.7));
            p.setBrush(it.selectedBackground);
            p.drawRoundedRect(r, 8, 8);
        }
        paintIcon(p, it.icon,
                  QRectF(r.center().x() - it.iconSize / 2, r.center().y() - it.iconSize / 2, it.iconSize, it.iconSize),
                  sel ? it.selectedIconColor : it.unselectedIconColor);
    }
}

void AppSegmentedIconToggle::mouseReleaseEvent(QMouseEvent* e)
{
    for (int i = 0; i < m_items.size(); ++i)
        if (segmentRect(i).contains(e->position().toPoint())) {
            if (m_items[i].value != m_value && m_onChanged)
                m_onChanged(m_items[i].value);
            return;
        }
}

bool AppSegmentedIconToggle::event(QEvent* e)
{
    // A widget has a single tooltip, so the text for each segment is chosen here from the pointer
    // position.
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        for (int i = 0; i < m_items.size(); ++i)
            if (segmentRect(i).contains(he->pos()) && !m_items[i].tooltip.isEmpty()) {
                QToolTip::showText(he->globalPos(), m_items[i].tooltip, this);
                return true;
            }
        // Over a gap or an item without a text, a tip left from a neighbouring segment is taken
        // away.
        QToolTip::hideText();
        return true;
    }
    // All other events must reach the base class, which passes them on to handlers such as
    // paintEvent() and mouseReleaseEvent().
    return QWidget::event(e);
}

} // namespace tavrin::ui
