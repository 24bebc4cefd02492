/*
 * Lays out and paints a page section with an optional header and a body that can fold. The
 * constructor creates the parts, and refresh() adapts them to the width class and the fold state;
 * it runs at construction, on polish while the fold state is undecided, on show, when the width
 * class flips and after toggle(). A release on the header goes through eventFilter() and
 * toggleTapArea() to toggle(). Both refresh() and paintEvent() ask hasShell() and must agree on
 * its margin of 7.
 */
#include "core/utils/widgets/cards/app_section_card.h"

#include "core/utils/widgets/cards/app_section_collapse_scope.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tavrin::ui {

// No border, width 0 and radius 0 leave a plain square fill; paintEvent() also drops the shadow
// for any decoration.
BoxDecoration buildDesktopPaneDecoration(const QColor& fill) { return {fill, std::nullopt, 0, 0}; }
} // namespace tavrin::ui

namespace tavrin::ui {
namespace {

// The fold control: a 30-size circle with an arrow, or an inline 17-size chevron.
class FoldToggle : public QWidget {
public:
    FoldToggle(bool circular, QWidget* parent) : QWidget(parent), m_circular(circular)
    {
        setFixedSize(circular ? QSize(30, 30) : QSize(17, 17));
        // Mouse events pass to the header, whose filter folds the card. refresh() then deletes
        // this widget, which is thus not the receiver of the event being handled.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setExpanded(bool e)
    {
        m_expanded = e;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ColorScheme& s = themeOf(this).scheme;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppIcon icon = m_expanded ? AppIcon::chevronUp : AppIcon::chevronDown;
        if (m_circular) {
            p.setPen(Qt::NoPen);
            p.setBrush(withOpacity(s.primary, 0.1));
            p.drawEllipse(rect());
            paintIcon(p, icon, QRectF(6, 6, 18, 18), s.primary);
        } else {
            paintIcon(p, icon, QRectF(rect()), s.outline);
        }
    }

private:
    bool m_circular;
    bool m_expanded = true;
};

// Builds the row that both factories use as headerStart. The badge is added whenever count holds a
// value, 0 included, and unset icon colours fall back to the theme's primary.
QWidget* titleWithBadge(const QString& title, std::optional<AppIcon> icon, std::optional<QColor> iconColor,
                        std::optional<QColor> iconBox, bool prominent, std::optional<int> count, bool plus,
                        std::optional<QColor> badgeText, std::optional<QColor> badgeBg)
{
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (icon) {
        row->addWidget(new IconBox(
            *icon, 34, 18, [iconColor](const Theme& t) { return iconColor.value_or(t.scheme.primary); },
            [iconBox](const Theme& t) { return iconBox.value_or(withOpacity(t.scheme.primary, 0.1)); }, 8));
        row->addSpacing(12);
    }
    ThemedLabel* l = prominent
        ? new ThemedLabel(title, [](const Theme& t) { return t.style(TextRole::bodyLarge).withWeight(500); },
                          [](const Theme& t) { return t.scheme.onSurface; })
        : new ThemedLabel(title, [](const Theme& t) { return t.style(TextRole::bodySmall); },
                          [](const Theme& t) { return withOpacity(t.scheme.outline, 0.8); });
    l->setObjectName(QStringLiteral("sectionTitle"));
    // An explicit minimum replaces the label's own, so a long title can be squeezed down to 20 and
    // leaves room for the badge.
    l->setMinimumWidth(20);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(l, 1);
    if (count) {
        row->addSpacing(10);
        auto* b = new AppCountBadge(*count, true, plus);
        b->setObjectName(QStringLiteral("sectionCount"));
        b->setColors(badgeText, badgeBg, std::nullopt, std::nullopt);
        row->addWidget(b);
    }
    return w;
}
} // namespace
} // namespace tavrin::ui

namespace tavrin::ui {

AppSectionCard::AppSectionCard(QWidget* child, SectionCardOptions o, QWidget* parent)
    : QWidget(parent), m_child(child), m_opts(std::move(o))
{
    m_col = new QVBoxLayout(this);
    m_col->setSpacing(0);
    // A collapsible card needs a header even without content for it, as the fold control sits
    // there.
    const bool header = m_opts.headerStart || m_opts.collapsible;
    if (header) {
        m_header = new QWidget(this);
        m_header->setObjectName(QStringLiteral("sectionHeader"));
        m_headerRow = new QHBoxLayout(m_header);
        m_headerRow->setSpacing(0);
        m_header->installEventFilter(this);
        m_col->addWidget(m_header);
    }
    if (header && m_opts.showHeaderDivider) {
        m_divider = new AppDivider(1, false, 0.2, std::nullopt, 20, 20, this);
        m_col->addWidget(m_divider);
    }
    if (m_opts.collapsible) {
        m_gap = new QWidget(this);
        m_gap->setFixedHeight(10);
        m_col->addWidget(m_gap);
    }
    m_bodyBox = new QWidget(this);
    auto* bl = new QVBoxLayout(m_bodyBox);
    bl->setContentsMargins(m_opts.bodyPadding.toMargins());
    if (child)
        bl->addWidget(child);
    m_col->addWidget(m_bodyBox);
    // Last, because it uses the body box and the other parts made above.
    refresh();
}

AppSectionCard* AppSectionCard::titled(const QString& title, QWidget* body, TitledOptions o, QWidget* parent)
{
    SectionCardOptions so;
    so.headerStart = titleWithBadge(title, std::nullopt, std::nullopt, std::nullopt, false, o.count, false,
                                    o.badgeActiveColor, o.badgeActiveBgColor);
    so.headerTrailing = o.trailing;
    so.collapsible = o.collapsible;
    so.showHeaderDivider = o.showHeaderDivider;
    so.bodyPadding = o.bodyPadding;
    so.tinted = o.tinted;
    so.isModal = o.isModal;
    return new AppSectionCard(body, so, parent);
}

// Always collapsible, with the body padding left at 0; iconedForm forces the circular toggle at
// every width.
AppSectionCard* AppSectionCard::iconed(const QString& title, AppIcon icon, std::optional<QColor> iconColor,
                                       std::optional<QColor> iconBoxColor, std::optional<int> count, bool hasMore,
                                       QWidget* body, QWidget* parent)
{
    SectionCardOptions so;
    so.headerStart = titleWithBadge(title, icon, iconColor, iconBoxColor, true, count, hasMore, std::nullopt, std::nullopt);
    so.collapsible = true;
    so.iconedForm = true;
    return new AppSectionCard(body, so, parent);
}

bool AppSectionCard::hasShell() const { return m_opts.isModal || (m_opts.tinted && ResponsiveInfo::of(this).isWide()); }

// True puts the circle at the row's end, false the inline chevron after the title; a card that
// cannot fold has neither.
bool AppSectionCard::usesCircularToggle() const
{
    if (!m_opts.collapsible)
        return false;
    return m_opts.iconedForm || (!ResponsiveInfo::of(this).isWide() && !m_opts.isModal);
}

int AppSectionCard::headerHorizontalPadding() const
{
    const bool compactNonModal = !ResponsiveInfo::of(this).isWide() && !m_opts.isModal;
    return (m_opts.collapsible && compactNonModal) ? 16 : 20;
}

// isHidden() reads the body's own flag, so the answer holds even while the card itself is not on
// screen.
bool AppSectionCard::bodyShown() const { return !m_bodyBox->isHidden(); }

void AppSectionCard::refresh()
{
    const int shell = hasShell() ? 7 : 0;
    m_col->setContentsMargins(shell, shell, shell, shell);
    m_lastCompact = !ResponsiveInfo::of(this).isWide();
    if (m_header) {
        // Deletes the layout items only; headerStart and headerTrailing live on as children of the
        // header and are added again below.
        while (m_headerRow->count())
            delete m_headerRow->takeAt(0);
        // The toggle's form is fixed at its construction, so it is replaced and not changed.
        delete m_toggle;
        m_toggle = nullptr;
        const int hp = headerHorizontalPadding();
        m_headerRow->setContentsMargins(hp, 14, hp, 14);
        if (m_opts.headerStart)
            m_headerRow->addWidget(m_opts.headerStart, 1);
        else
            m_headerRow->addStretch(1);
        if (m_opts.collapsible) {
            const bool circ = usesCircularToggle();
            auto* t = new FoldToggle(circ, m_header);
            t->setExpanded(isExpanded());
            m_toggle = t;
            if (circ) {
                if (m_opts.headerTrailing) {
                    m_headerRow->addWidget(m_opts.headerTrailing);
                    m_headerRow->addSpacing(8);
                }
                m_headerRow->addWidget(t);
            } else {
                // The chevron follows the header content, which keeps its own width here.
                m_headerRow->setStretch(0, 0);
                // With a card of 400 and hp 20 the limit is 400 - 40 - 80 = 280: a content hint of
                // 320 gets 280, one of 150 keeps 150. The floor of 0 covers very narrow cards.
                if (m_opts.headerStart)
                    m_opts.headerStart->setMinimumWidth(
                        std::min(m_opts.headerStart->sizeHint().width(), std::max(0, width() - 2 * hp - 80)));
                m_headerRow->addSpacing(6);
                m_headerRow->addWidget(t);
                m_headerRow->addStretch(1);
                if (m_opts.headerTrailing)
                    m_headerRow->addWidget(m_opts.headerTrailing);
            }
            m_header->setCursor(Qt::PointingHandCursor);
        } else if (m_opts.headerTrailing) {
            m_headerRow->addWidget(m_opts.headerTrailing);
        }
    }
    if (m_divider) {
        const double ind = (m_opts.collapsible && !ResponsiveInfo::of(this).isWide() && !m_opts.isModal) ? 16 : 20;
        // A new divider takes the current theme colour and indent. Index 1 is right below the
        // header, which exists whenever a divider does.
        delete m_divider;
        m_divider = new AppDivider(1, false, 0.2, withOpacity(themeOf(this).scheme.outlineVariant, 0.2), ind, ind, this);
        m_col->insertWidget(1, m_divider);
    }
    const bool open = !m_opts.collapsible || isExpanded();
    if (m_divider)
        m_divider->setVisible(open);
    if (m_gap)
        m_gap->setVisible(open);
    m_bodyBox->setVisible(open);
    update();
}

QRect AppSectionCard::toggleTapArea() const
{
    if (!m_header)
        return {};
    // The whole header counts here, trailing part included; eventFilter() leaves that part out
    // itself.
    if (usesCircularToggle())
        return m_header->rect();
    // Inline chevron: the width before the trailing part; the row's padding is not part of it.
    const QMargins m = m_headerRow->contentsMargins();
    QRect r = m_header->rect().adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    if (m_opts.headerTrailing) {
        // For a trailing part at x 340 in a header of 400 with padding 20, the area runs from 20
        // to 339; mirrored, with that part at 20 to 59, it starts at 60.
        const QRect tr = m_opts.headerTrailing->geometry();
        if (layoutDirection() == Qt::RightToLeft)
            r.setLeft(tr.right() + 1);
        else
            r.setRight(tr.left() - 1);
    }
    return r;
}

// Giving m_expanded a value also settles it against the scope, since the polish step fills it only
// while it is empty. On a card that cannot fold, refresh() keeps the body open whatever the flag
// says.
void AppSectionCard::toggle()
{
    m_expanded = !isExpanded();
    refresh();
}

bool AppSectionCard::eventFilter(QObject* o, QEvent* e)
{
    // Positions are in header coordinates. The release is consumed for a collapsible card even
    // when nothing folds.
    if (o == m_header && e->type() == QEvent::MouseButtonRelease && m_opts.collapsible) {
        const QPoint pos = static_cast<QMouseEvent*>(e)->position().toPoint();
        const bool onTrailing = m_opts.headerTrailing && m_opts.headerTrailing->geometry().contains(pos);
        if (!onTrailing && toggleTapArea().contains(pos))
            toggle();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

bool AppSectionCard::event(QEvent* e)
{
    // Polish comes before the first show, when the parents that collapsedOf() climbs are normally
    // in place. No scope counts as not collapsed.
    if (e->type() == QEvent::Polish && !m_expanded && m_opts.collapsible) {
        // Decided once from the scope above; later scope changes leave a shown card alone.
        m_expanded = !AppSectionCollapseScope::collapsedOf(this).value_or(false);
        refresh();
    }
    if (e->type() == QEvent::Resize || e->type() == QEvent::Show) {
        const bool compact = !ResponsiveInfo::of(this).isWide();
        // A resize within one width class skips the rebuild, so the toggle and divider are not
        // deleted and remade at each step of a drag.
        if (compact != m_lastCompact || e->type() == QEvent::Show)
            refresh();
    }
    return QWidget::event(e);
}

// Paints from back to front: shell, shadow, then the surface with its border.
void AppSectionCard::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    const ColorScheme& s = t.scheme;
    const bool wide = ResponsiveInfo::of(this).isWide();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r = QRectF(rect());
    if (hasShell()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(s.outlineVariant, 0.09));
        p.drawRoundedRect(r, 12, 12);
        r = r.adjusted(7, 7, -7, -7);
    }
    if (m_opts.decoration) {
        const BoxDecoration& d = *m_opts.decoration;
        p.setBrush(d.fill);
        p.setPen(d.border ? QPen(*d.border, d.borderWidth) : Qt::NoPen);
        p.drawRoundedRect(r, d.radius, d.radius);
        return;
    }
    const QColor shadow = s.shadow.isValid() ? s.shadow : QColor(Qt::black);
    p.setPen(Qt::NoPen);
    if (!wide) {
        p.setBrush(withOpacity(shadow, 0.04));
        p.drawRoundedRect(r.translated(0, 2), 12, 12);
    } else {
        // fromRgba() keeps the leading alpha byte: 10 of 255 here and 5 for the wider second
        // layer.
        p.setBrush(QColor::fromRgba(0x0A0F172A));
        p.drawRoundedRect(r.translated(0, 1), 12, 12);
        p.setBrush(QColor::fromRgba(0x050F172A));
        p.drawRoundedRect(r.adjusted(-1, -1, 1, 1), 13, 13);
    }
    p.setBrush(s.isDark() ? (s.surfaceContainerLow.isValid() ? s.surfaceContainerLow : s.surface) : QColor(Qt::white));
    const QColor border = wide ? (s.surfaceContainerLowest.isValid() ? s.surfaceContainerLowest : s.surface) : s.outline;
    p.setPen(QPen(border, wide ? 0.5 : 0.3));
    // The inset is half the wide form's 0.5 pen, which keeps the stroke within r.
    p.drawRoundedRect(r.adjusted(0.25, 0.25, -0.25, -0.25), 12, 12);
}

} // namespace tavrin::ui
