/*
 * Paints the navigation bar of compact layouts, the maker line and the footer of wide layouts by
 * hand from theme colours. In the bottom bar, painting and hit testing both go through
 * bottomBarSlots() and slotRect(), so a change to the slot order or geometry moves the drawn items
 * and their touch areas together. The wide footer is a row of a label and up to two custom-painted
 * buttons, each built when its callback is given.
 */
#include "core/utils/widgets/navigation/app_bottom_bar.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace tavrin::ui {

// The gap is pushed just before the item whose index equals half the count, rounded up. Four items
// with a centre action give before = 2 and the slots 0, 1, -1, 2, 3; three items give 0, 1, -1, 2.
// Without a centre action the slots are simply the item indices.
std::vector<int> bottomBarSlots(int items, bool centreAction)
{
    std::vector<int> s;
    const int before = (items + 1) / 2;
    for (int i = 0; i < items; ++i) {
        if (centreAction && i == before)
            s.push_back(-1);
        s.push_back(i);
    }
    // With no items the loop never runs, so the lone gap is added here.
    if (centreAction && items == 0)
        s.push_back(-1);
    return s;
}

AppBottomBar::AppBottomBar(QVector<AppBottomBarItem> items, std::optional<AppBottomBarAction> centre, QWidget* parent)
    : QWidget(parent), m_items(std::move(items)), m_centre(std::move(centre))
{
    // The bar itself is 64 high; a centre action adds the 10 above it that barTop() skips.
    // sizeHint() repeats the same numbers.
    setFixedHeight(m_centre ? 74 : 64);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QRect AppBottomBar::slotRect(int slot) const
{
    const auto slots = bottomBarSlots(int(m_items.size()), m_centre.has_value());
    const int n = int(slots.size());
    // At least one slot is assumed, so an empty bar does not divide by zero.
    const double w = double(width()) / std::max(1, n);
    QRect r(int(slot * w), barTop(), int(w), 64);
    // Mirrors the slot for right-to-left layouts. QRect::right() is left + width - 1, hence the
    // extra 1: in a bar 400 wide with four slots, slot 1 covers 100 to 199 and moves to 400 - 199
    // - 1 = 200.
    if (layoutDirection() == Qt::RightToLeft)
        r.moveLeft(width() - r.right() - 1);
    return r;
}

// Centred on y = 30 like the circles in paintEvent(), and its half side of 26 is the radius that
// mouseReleaseEvent() tests; the three must change together.
QRectF AppBottomBar::centreRect() const { return QRectF(width() / 2.0 - 26, 4, 52, 52); }

QColor AppBottomBar::itemColor(int i) const
{
    const ColorScheme& s = themeOf(this).scheme;
    return m_items[i].selected ? s.primary : s.outline;
}

void AppBottomBar::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    const ColorScheme& s = t.scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Filled from barTop() down, so the strip beside the raised action is left unpainted by this
    // widget.
    p.fillRect(QRect(0, barTop(), width(), 64), s.surface);
    p.fillRect(QRectF(0, barTop(), width(), 0.5), withOpacity(s.outlineVariant, 0.4));
    const auto slots = bottomBarSlots(int(m_items.size()), m_centre.has_value());
    for (int k = 0; k < int(slots.size()); ++k) {
        const int i = slots[k];
        if (i < 0)
            continue;
        const QRect r = slotRect(k);
        const QColor c = itemColor(i);
        const TextStyle ls = t.style(TextRole::labelSmall).withWeight(itemWeight(i));
        // Icon, gap and one label line are centred as a block: with a 16 high line that is 44,
        // which starts (64 - 44) / 2 = 10 below the top of the slot.
        const double contentH = 24 + 4 + ls.lineHeightPx();
        const double top = r.top() + (r.height() - contentH) / 2;
        // QRect::center() is a whole pixel, so the icon starts 11.5 left of it rather than 12. In
        // a slot 97 wide at 0 the centre is 48 and the icon spans 36.5 to 60.5, around the true
        // middle of 48.5.
        paintIcon(p, m_items[i].icon, QRectF(r.center().x() - 11.5, top, 24, 24), c);
        drawText(p, QRectF(r.left() + 2, top + 28, r.width() - 4, ls.lineHeightPx()),
                 elided(m_items[i].label, ls, r.width() - 4), ls, c);
    }
    if (m_centre) {
        // Starts 10 above the bar and reaches 50 into it, drawn over it.
        const QPointF c(width() / 2.0, 30);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(s.primary, 0.1));
        p.drawEllipse(c, 30, 30);
        p.setBrush(s.primary);
        p.drawEllipse(c, 26, 26);
        p.setBrush(Qt::white);
        p.drawEllipse(c, 12, 12);
        paintIcon(p, m_centre->icon, QRectF(c.x() - 8, c.y() - 8, 16, 16), s.primary, 2.5);
    }
}

void AppBottomBar::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    // The circle is tested before the slots because it is drawn over them. A release inside it
    // ends here even when the action has no callback, so it cannot also select an item underneath.
    if (m_centre && QLineF(pos, centreRect().center()).length() <= 26) {
        if (m_centre->onTap)
            m_centre->onTap();
        return;
    }
    const auto slots = bottomBarSlots(int(m_items.size()), m_centre.has_value());
    // Gap slots are skipped, so a release there outside the circle does nothing.
    for (int k = 0; k < int(slots.size()); ++k)
        if (slots[k] >= 0 && slotRect(k).contains(pos.toPoint())) {
            if (m_items[slots[k]].onTap)
                m_items[slots[k]].onTap();
            return;
        }
}

QString makerLine(bool arabic) { return arabic ? QStringLiteral("مشغل بواسطة مورفان") : QStringLiteral("Powered by Morvane"); }

AppPoweredByFooter::AppPoweredByFooter(QMargins padding, std::optional<TextStyle> style, QWidget* parent)
    : QWidget(parent), m_padding(padding), m_style(style)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

bool AppPoweredByFooter::isArabic() const { return Ctx::isAr(this); }

QSize AppPoweredByFooter::sizeHint() const
{
    // The same fallback as in paintEvent(), so the text is measured in the style it is drawn in.
    const TextStyle st = m_style.value_or(themeOf(this).style(TextRole::bodySmall));
    const QSizeF s = textSize(text(), st);
    // The 2 extra pixels make up for the fraction that int() cuts off the width: text 120.6 wide
    // without padding asks for 122.
    return QSize(int(s.width()) + m_padding.left() + m_padding.right() + 2, int(s.height()) + m_padding.top() + m_padding.bottom());
}

void AppPoweredByFooter::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    QPainter p(this);
    const TextStyle st = m_style.value_or(t.style(TextRole::bodySmall));
    // The style's own colour wins; the theme's variant colour comes next, and onSurface stands in
    // when the theme leaves that unset.
    const QColor c = st.color.isValid() ? st.color
                                        : (t.scheme.onSurfaceVariant.isValid() ? t.scheme.onSurfaceVariant : t.scheme.onSurface);
    drawText(p, QRectF(rect().marginsRemoved(m_padding)), text(), st, c);
}

FooterButton::FooterButton(AppIcon icon, bool accent, const QString& tooltip, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_accent(accent), m_onTap(std::move(onTap))
{
    setFixedSize(32, 32);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tooltip);
    // The button paints just a glyph, so the tooltip is also its name for assistive tools.
    setAccessibleName(tooltip);
    setAttribute(Qt::WA_Hover);
}

QColor FooterButton::glyphColor() const
{
    const ColorScheme& s = themeOf(this).scheme;
    // The accent button shows hover through its fill in paintEvent(), not through its glyph.
    if (m_accent)
        return s.onPrimary;
    return m_hover ? s.primary : QColor::fromRgba(0xFF818B9A);
}

void FooterButton::paintEvent(QPaintEvent*)
{
    const ColorScheme& s = themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor bg, border;
    if (m_accent) {
        bg = m_hover ? withOpacity(s.primary, 0.82) : s.primary;
        border = Qt::transparent;
    } else {
        bg = m_hover ? (s.surfaceContainerHigh.isValid() ? s.surfaceContainerHigh : s.surface) : s.surface;
        border = withOpacity(s.outlineVariant, 0.55);
    }
    p.setBrush(bg);
    p.setPen(QPen(border, 0.8));
    // Inset by half the 0.8 pen width, so the outline stays inside the widget instead of being
    // clipped at its edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.4, 0.4, -0.4, -0.4), 8, 8);
    paintIcon(p, m_icon, QRectF(8, 8, 16, 16), glyphColor());
}

void FooterButton::mouseReleaseEvent(QMouseEvent*)
{
    if (m_onTap)
        m_onTap();
}

AppWideFooter::AppWideFooter(std::function<void()> onReload, std::function<void()> onSecondary, const QString& secondaryLabel,
                             QWidget* parent, AppIcon secondaryIcon)
    : QWidget(parent), m_secondaryIcon(secondaryIcon)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 10, 24, 10);
    row->setSpacing(0);
    auto* maker = new ThemedLabel(
        makerLine(Ctx::isAr(parent)), [](const Theme& t) { return t.style(TextRole::bodySmall).withSize(13).withWeight(400); },
        [](const Theme& t) {
            const QColor v = t.scheme.onSurfaceVariant.isValid() ? t.scheme.onSurfaceVariant : t.scheme.onSurface;
            return t.isDark() ? withOpacity(v, 0.6) : QColor::fromRgba(0xFF818B9A);
        });
    maker->setObjectName(QStringLiteral("makerLine"));
    maker->setMinimumWidth(10); // shrinks before the buttons are squeezed
    // Ignoring the size hint and taking the only stretch, the label gets whatever width is left
    // and pushes the buttons to the far end.
    maker->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(maker, 1);
    if (onReload) {
        m_reload = new FooterButton(AppIcon::reload, false, Ctx::isAr(parent) ? QStringLiteral("إعادة تحميل") : QStringLiteral("Reload"),
                                    std::move(onReload));
        row->addWidget(m_reload);
    }
    // Tests m_reload rather than onReload, which has been moved from by now.
    if (m_reload && onSecondary)
        row->addSpacing(10);
    if (onSecondary) {
        m_secondary = new FooterButton(secondaryIcon, true, secondaryLabel, std::move(onSecondary));
        row->addWidget(m_secondary);
    }
}

void AppWideFooter::paintEvent(QPaintEvent*)
{
    const ColorScheme& s = themeOf(this).scheme;
    QPainter p(this);
    p.fillRect(rect(), s.surface);
    p.fillRect(QRectF(0, 0, width(), 0.8), withOpacity(s.outlineVariant, 0.5));
}

} // namespace tavrin::ui
