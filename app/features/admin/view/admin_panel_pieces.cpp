/*
 * Builds the widgets of the admin panel: status pills, breadcrumb, section list and section
 * detail. The list makes one entry per section and reports a click through the callback it was
 * given. The detail asks the content function for a working section's widget, handing it a
 * callback that replaces the crumbs, and otherwise shows a coming-soon card. Texts follow
 * adminArabic(), while custom painting mirrors by layoutDirection(), so the two must agree. Labels
 * and tiles take their colours at construction; entries and pills look theirs up on each paint.
 */
#include "features/admin/view/admin_panel_pieces.h"

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tavrin::admin {

namespace {

// Writes the colour as #AARRGGBB, alpha first, which Qt style sheets accept; the plain #RRGGBB
// form would lose the translucency of tints. Opaque white becomes "#ffffffff".
QString css(const QColor& c) { return c.name(QColor::HexArgb); }

// Secondary text colour, falling back to the normal text colour in a scheme that does not define
// one.
QColor muted(const QWidget* w)
{
    const auto& s = ui::themeOf(w).scheme;
    return s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.onSurface;
}

// Common maker of the labels here. An invalid colour means the scheme's onSurface, and a weight of
// 0 or less keeps the weight of the text role.
QLabel* label(const QString& text, ui::TextRole role, QWidget* parent, QColor color = {}, int weight = -1, bool wrap = true)
{
    auto* l = new QLabel(text, parent);
    ui::TextStyle st = ui::themeOf(parent).style(role);
    if (weight > 0)
        st = st.withWeight(weight);
    l->setFont(st.font());
    l->setWordWrap(wrap);
    // Names and descriptions are shown literally; Qt's automatic detection could otherwise read
    // markup in them.
    l->setTextFormat(Qt::PlainText);
    // Latin names in an Arabic screen still start at the right: the screen's direction decides.
    const bool rtl = parent && parent->layoutDirection() == Qt::RightToLeft;
    // AlignAbsolute stops Qt from swapping left and right by itself in a right-to-left widget,
    // which would undo the side chosen here.
    l->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                         .arg(css(color.isValid() ? color : ui::themeOf(parent).scheme.onSurface)));
    return l;
}

// The section icons, from the kit's glyph set.
enum class AdminIcon { mapPin, desktopComputer, users, banknotes, cog, officeBuilding, wrenchAndScrewdriver };

ui::Glyph glyphOf(AdminIcon icon)
{
    switch (icon) {
    case AdminIcon::mapPin: return ui::Glyph::pin;
    case AdminIcon::desktopComputer: return ui::Glyph::desktopComputer;
    case AdminIcon::users: return ui::Glyph::users;
    case AdminIcon::banknotes: return ui::Glyph::banknotes;
    case AdminIcon::cog: return ui::Glyph::gear;
    case AdminIcon::officeBuilding: return ui::Glyph::officeBuilding;
    case AdminIcon::wrenchAndScrewdriver: return ui::Glyph::wrenchAndScrewdriver;
    }
    // Each enumerator returns above, so this is reached only by a value outside the enum.
    return ui::Glyph::officeBuilding;
}

void paintAdminIcon(QPainter& p, AdminIcon icon, const QRectF& r, const QColor& color)
{
    ui::paintGlyph(p, glyphOf(icon), r, color);
}

// systemCompany shares the final return, so a section without a case would also show the office
// building.
AdminIcon iconOf(AdminSection s)
{
    switch (s) {
    case AdminSection::locationBinding:
        return AdminIcon::mapPin;
    case AdminSection::deviceNaming:
        return AdminIcon::desktopComputer;
    case AdminSection::usersAndPermissions:
        return AdminIcon::users;
    case AdminSection::accounting:
        return AdminIcon::banknotes;
    case AdminSection::generalSettings:
        return AdminIcon::cog;
    case AdminSection::systemCompany:
        break;
    }
    return AdminIcon::officeBuilding;
}

// Gives the icon a readable name, which GlyphTile publishes as its "icon" property.
QString iconName(AdminIcon icon)
{
    switch (icon) {
    case AdminIcon::mapPin: return QStringLiteral("mapPin");
    case AdminIcon::desktopComputer: return QStringLiteral("desktopComputer");
    case AdminIcon::users: return QStringLiteral("users");
    case AdminIcon::banknotes: return QStringLiteral("banknotes");
    case AdminIcon::cog: return QStringLiteral("cog");
    case AdminIcon::officeBuilding: return QStringLiteral("officeBuilding");
    case AdminIcon::wrenchAndScrewdriver: return QStringLiteral("wrenchAndScrewdriver");
    }
    return {};
}

// A glyph in a tile; `slide` moves the glyph towards the end side (the card's chevron on hover).
class GlyphTile final : public QWidget {
public:
    using Painter = std::function<void(QPainter&, const QRectF&, const QColor&)>;

    // The glyph and icon constructors wrap their symbol in a Painter and delegate to the general
    // one, with `box` as both width and height.
    GlyphTile(ui::Glyph g, double box, double glyph, QColor fill, QColor color, double radius, QWidget* parent)
        : GlyphTile([g](QPainter& p, const QRectF& r, const QColor& c) { ui::paintGlyph(p, g, r, c); }, box, box, glyph,
                    std::move(fill), std::move(color), radius, parent)
    {
    }
    GlyphTile(AdminIcon icon, double box, double glyph, QColor fill, QColor color, double radius, QWidget* parent)
        : GlyphTile([icon](QPainter& p, const QRectF& r, const QColor& c) { paintAdminIcon(p, icon, r, c); }, box, box, glyph,
                    std::move(fill), std::move(color), radius, parent)
    {
        setProperty("icon", iconName(icon));
    }
    // The size is fixed and fractions are cut off. `glyph` is the side of the square handed to the
    // painter; an invalid `fill` leaves the tile without a background.
    GlyphTile(Painter paint, double width, double height, double glyph, QColor fill, QColor color, double radius,
              QWidget* parent)
        : QWidget(parent), m_paint(std::move(paint)), m_glyph(glyph), m_fill(std::move(fill)), m_color(std::move(color)),
          m_radius(radius)
    {
        setFixedSize(int(width), int(height));
    }

    // A positive distance moves the glyph towards the end side, a negative one towards the start.
    // The value is also published as a property.
    void setSlide(double px)
    {
        m_slide = px;
        setProperty("slide", px);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_fill.isValid()) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_fill);
            p.drawRoundedRect(rect(), m_radius, m_radius);
        }
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The glyph is centred, then shifted, with the sign reversed for right-to-left. The card's
        // chevron has width 24 and glyph 16, so it is centred at 4: a slide of -2 puts it at 2 and
        // +2 at 6, reversed in Arabic.
        const double ox = (width() - m_glyph) / 2 + (rtl ? -m_slide : m_slide);
        const double oy = (height() - m_glyph) / 2;
        m_paint(p, QRectF(ox, oy, m_glyph, m_glyph), m_color);
    }

private:
    Painter m_paint;
    double m_glyph;
    QColor m_fill, m_color;
    double m_radius;
    double m_slide = 0;
};

// A small pill of the tertiary tone ("SOON", "IN ACTIVE DEVELOPMENT").
QLabel* toneBadge(const QString& text, QWidget* parent, bool small)
{
    const auto pal = ui::badgePalette(ui::themeOf(parent).scheme, ui::KavBadgeTone::tertiary);
    auto* l = label(text, small ? ui::TextRole::labelSmall : ui::TextRole::labelMedium, parent, pal.text, 700, false);
    // This replaces the style sheet set by label(), so the text colour has to be given again. The
    // fill is the palette's background at half its own opacity.
    l->setStyleSheet(QStringLiteral("color: %1; background: %2; border: 1px solid %3; border-radius: 8px; padding: %4;")
                         .arg(css(pal.text), css(ui::withOpacity(pal.background, pal.background.alphaF() * 0.5)), css(pal.border),
                              small ? QStringLiteral("1px 6px") : QStringLiteral("3px 10px")));
    return l;
}

// One clickable row or card of the list.
class SectionEntry final : public QWidget {
public:
    // The section is bound into m_select here, so the click handler needs no argument. onSelect
    // must hold a function, since calling an empty std::function throws.
    SectionEntry(AdminSection s, bool rail, bool selected, std::function<void(AdminSection)> onSelect, QWidget* parent)
        : QWidget(parent), m_rail(rail), m_selected(selected), m_select([onSelect, s] { onSelect(s); })
    {
        // AdminSectionList::entryFor finds an entry by this number.
        setProperty("section", int(s));
        setProperty("selected", selected);
        setAccessibleName(sectionTitle(s, adminArabic(parent)));
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        const bool ar = adminArabic(parent);
        const auto& sc = ui::themeOf(parent).scheme;
        auto* row = new QHBoxLayout(this);
        // Qt does not mirror these margins: in the rail, 14 stays on the left and 12 on the right
        // in both directions.
        row->setContentsMargins(rail ? 14 : 16, rail ? 10 : 14, rail ? 12 : 16, rail ? 10 : 14);
        row->setSpacing(12);
        auto* icon = new GlyphTile(iconOf(s), 38, 20, ui::withOpacity(sc.primaryContainer, 0.6), sc.primary, 10, this);
        icon->setObjectName(QStringLiteral("sectionIcon"));
        row->addWidget(icon, 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        auto* head = new QHBoxLayout();
        head->setSpacing(8);
        head->addWidget(label(sectionTitle(s, ar), ui::TextRole::titleSmall, this, {}, 600, false));
        if (isSoon(s))
            head->addWidget(toneBadge(ui::tx(this, "SOON", "قريباً"), this, true));
        head->addStretch(1);
        texts->addLayout(head);
        // Descriptions wrap on cards; in the rail they stay on one line and are shortened below.
        auto* desc = label(sectionDescription(s, ar), ui::TextRole::bodySmall, this, muted(parent), -1, !rail);
        if (rail) {
            // One line with an ellipsis.
            desc->setMinimumWidth(1);
            // Shortened once, to 200 pixels in the label's own font, and not again on resize. The
            // full text is not kept in the label.
            desc->setText(desc->fontMetrics().elidedText(desc->text(), Qt::ElideRight, 200));
        }
        texts->addWidget(desc);
        row->addLayout(texts, 1);
        if (!rail) {
            // Room for the chevron to slide towards the end side on hover.
            const ui::Glyph chevron = ui::endChevron(ar);
            // The tile is wider than high by the slide distance, 24 by 20, so the moving glyph is
            // not cut off at the edge.
            m_chevron = new GlyphTile([chevron](QPainter& p, const QRectF& r, const QColor& c) { ui::paintGlyph(p, chevron, r, c); },
                                      20 + kChevronSlide, 20, 16, {}, muted(parent), 0, this);
            m_chevron->setObjectName(QStringLiteral("sectionChevron"));
            // Starts half the distance before the centre, which is the position setHover(0) gives.
            m_chevron->setSlide(-kChevronSlide / 2.0);
            row->addWidget(m_chevron, 0, Qt::AlignVCenter);
        }
        m_hoverAnimation = new QVariantAnimation(this);
        m_hoverAnimation->setEasingCurve(QEasingCurve::OutCubic);
        // The animation holds no visual state of its own: each step goes through setHover(), the
        // same path used when animations are off.
        connect(m_hoverAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setHover(v.toDouble()); });
        setProperty("hover", 0.0);
    }

    static constexpr int kHoverMs = 120;
    static constexpr double kChevronSlide = 4;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& s = ui::themeOf(this).scheme;
        const double hover = m_hover;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        if (m_rail) {
            if (m_selected || hover > 0) {
                p.setPen(Qt::NoPen);
                // Selection wins over hover: a selected row keeps its 0.12 tint, while another row
                // rises to 0.05 with the pointer.
                p.setBrush(ui::withOpacity(s.primary, m_selected ? 0.12 : 0.05 * hover));
                p.drawRoundedRect(QRectF(rect()).adjusted(2, 1, -2, -1), 10, 10);
            }
            if (m_selected) {
                p.setBrush(s.primary);
                // The selection bar is 3 wide and 2 from the start edge: x runs from 2 to 5 in
                // left-to-right, and from width - 5 to width - 2 in right-to-left.
                p.drawRoundedRect(QRectF(rtl ? width() - 5 : 2, 8, 3, height() - 16), 1.5, 1.5);
            }
            return;
        }
        const QColor base = s.surfaceContainerLowest.isValid() ? s.surfaceContainerLowest : s.surface;
        // The tint is blended into the base colour instead of being painted translucently, so one
        // fill covers the card. Without hover the base is used as it is.
        p.setBrush(hover > 0 ? ui::alphaBlend(ui::withOpacity(s.primary, 0.05 * hover), base) : base);
        p.setPen(QPen(s.outlineVariant, 1));
        // The half-pixel inset puts the 1-pixel border on whole pixels and keeps it inside the
        // widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Qt sends the release to the widget that was pressed even when the pointer has left it,
        // so the position is tested: dragging off the entry cancels the click.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_select)
            m_select();
    }
    void enterEvent(QEnterEvent* e) override
    {
        animateHover(1);
        QWidget::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        animateHover(0);
        QWidget::leaveEvent(e);
    }

private:
    // The tint and the chevron follow the pointer in 120 ms, or at once when animations are off.
    void animateHover(double to)
    {
        // Stopped first, so that a running animation cannot overwrite the value set directly below
        // or mix with the new run.
        m_hoverAnimation->stop();
        const int ms = ui::AppMotion::duration(this, kHoverMs);
        if (ms <= 0) {
            setHover(to);
            return;
        }
        m_hoverAnimation->setDuration(ms);
        // Starts from the present value, not from 0 or 1. If the pointer leaves at 0.4, the tint
        // fades from 0.4 to 0 without a jump.
        m_hoverAnimation->setStartValue(m_hover);
        m_hoverAnimation->setEndValue(to);
        m_hoverAnimation->start();
    }
    // The one place where the hover value changes, from 0 to 1, so tint, property and chevron stay
    // together.
    void setHover(double t)
    {
        m_hover = t;
        setProperty("hover", t);
        if (m_chevron)
            m_chevron->setSlide(-kChevronSlide / 2.0 + kChevronSlide * t);
        update();
    }

    bool m_rail;
    bool m_selected;
    std::function<void()> m_select;
    // Stays null in the rail, which has no chevron, so its users must check it.
    GlyphTile* m_chevron = nullptr;
    QVariantAnimation* m_hoverAnimation = nullptr;
    double m_hover = 0;
};

} // namespace

bool adminArabic(const QWidget* context) { return ui::kitEnv(context)->isAr(); }

// --- pills

AdminPill::AdminPill(ui::KavBadgeTone tone, ui::Glyph glyph, const QString& text, bool compact, std::function<void()> onTap,
                     QWidget* parent)
    : QWidget(parent), m_tone(tone), m_glyph(glyph), m_label(text), m_compact(compact), m_onTap(std::move(onTap))
{
    // A compact pill paints just its glyph, so the tooltip and the accessible name carry its text.
    setToolTip(ui::plainToolTip(text));
    setAccessibleName(text);
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
    // The pill keeps the size given by sizeHint(); a layout neither stretches nor squeezes it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AdminPill::sizeHint() const
{
    // Must be the same font as in paintEvent(), or the measured width would not fit the drawn
    // text.
    const QFontMetrics fm(ui::themeOf(this).style(ui::TextRole::labelMedium).withWeight(600).font());
    if (m_compact)
        return {32, 30};
    // Padding 12, glyph 16, gap 6, the text, padding 12: a text 80 wide gives a pill of 126 by 30.
    return {12 + 16 + 6 + fm.horizontalAdvance(m_label) + 12, 30};
}

// Does nothing for a pill without an action, such as the admin mode pill.
void AdminPill::tap()
{
    if (m_onTap)
        m_onTap();
}

void AdminPill::mouseReleaseEvent(QMouseEvent* e)
{
    // As with the list entries, a release outside the pill does not count as a tap.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        tap();
}

void AdminPill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto pal = ui::badgePalette(ui::themeOf(this).scheme, m_tone);
    p.setBrush(ui::withOpacity(pal.background, pal.background.alphaF() * 0.5));
    p.setPen(QPen(pal.border, 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (m_compact) {
        ui::paintGlyph(p, m_glyph, QRectF((width() - 16) / 2.0, (height() - 16) / 2.0, 16, 16), pal.text);
        return;
    }
    // The glyph stands at the start side. In a pill 126 wide it covers 12 to 28 in left-to-right
    // and 98 to 114 in right-to-left.
    const double gx = rtl ? width() - 12 - 16 : 12;
    ui::paintGlyph(p, m_glyph, QRectF(gx, (height() - 16) / 2.0, 16, 16), pal.text);
    p.setFont(ui::themeOf(this).style(ui::TextRole::labelMedium).withWeight(600).font());
    p.setPen(pal.text);
    // The text gets the width minus 46, the sum of paddings, glyph and gap in sizeHint(). At a
    // width of 126 that is 34 to 114 in left-to-right and 12 to 92 in right-to-left, leaving 6
    // beside the glyph.
    const QRectF text = rtl ? QRectF(12, 0, width() - 12 - 16 - 6 - 12, height()) : QRectF(12 + 16 + 6, 0, width() - 46, height());
    p.drawText(text, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), m_label);
}

AdminPill* adminModePill(bool compact, QWidget* parent)
{
    // Built without an action, so it shows the mode but neither reacts to a click nor gets the
    // hand cursor.
    auto* pill = new AdminPill(ui::KavBadgeTone::primary, ui::Glyph::shield, ui::tx(parent, "Admin mode", "وضع المسؤول"),
                               compact, {}, parent);
    pill->setObjectName(QStringLiteral("adminModePill"));
    return pill;
}

AdminPill* exitAdminPill(bool compact, std::function<void()> onTap, QWidget* parent)
{
    auto* pill = new AdminPill(ui::KavBadgeTone::danger, ui::Glyph::logout,
                               ui::tx(parent, "Exit admin", "الخروج من وضع المسؤول"), compact, std::move(onTap), parent);
    pill->setObjectName(QStringLiteral("exitAdminPill"));
    return pill;
}

// --- breadcrumb

AdminBreadcrumb::AdminBreadcrumb(QStringList crumbs, QWidget* parent) : QWidget(parent), m_crumbs(std::move(crumbs))
{
    setObjectName(QStringLiteral("adminBreadcrumb"));
    rebuild();
}

void AdminBreadcrumb::setCrumbs(QStringList crumbs)
{
    // The same crumbs again leave the widgets alone, which saves a rebuild.
    if (crumbs == m_crumbs)
        return;
    m_crumbs = std::move(crumbs);
    rebuild();
}

// Returns the fixed "Admin settings" label first, then the crumbs; the glyph tiles are not labels
// and drop out.
QStringList AdminBreadcrumb::shownTexts() const
{
    QStringList out;
    for (auto* l : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (!l->isHidden())
            out << l->text();
    return out;
}

void AdminBreadcrumb::rebuild()
{
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Hidden immediately, because deleteLater() acts only when control returns to the event
        // loop and the old crumbs would show until then.
        w->hide();
        w->deleteLater();
    }
    // A widget can have one layout at a time, so the old one must go before the new one is
    // created. Deleting a layout does not delete the widgets it arranged.
    delete layout();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const QColor m = muted(this);
    const bool ar = adminArabic(this);
    row->addWidget(new GlyphTile(ui::Glyph::gear, 12, 12, {}, m, 0, this), 0, Qt::AlignVCenter);
    row->addWidget(label(ui::tx(this, "Admin settings", "إعدادات المسؤول"), ui::TextRole::bodySmall, this, m, -1, false));
    for (int i = 0; i < m_crumbs.size(); ++i) {
        row->addWidget(new GlyphTile(ui::endChevron(ar), 11, 11, {}, m, 0, this), 0, Qt::AlignVCenter);
        // The last crumb marks the current place, in the normal text colour and weight 500; the
        // ones before it stay muted.
        const bool last = i + 1 == m_crumbs.size();
        row->addWidget(label(m_crumbs[i], ui::TextRole::bodySmall, this, last ? ui::themeOf(this).scheme.onSurface : m,
                             last ? 500 : -1, false));
    }
    row->addStretch(1);
}

// --- list

AdminSectionList::AdminSectionList(std::function<void(AdminSection)> onSelect, std::optional<AdminSection> selected,
                                   bool rail, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(rail ? QStringLiteral("adminSectionRail") : QStringLiteral("adminSectionCards"));
    // Without a parent, language and theme are looked up from the list itself.
    const bool ar = adminArabic(parent ? parent : this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(rail ? 12 : 16, 16, rail ? 12 : 16, 16);
    l->setSpacing(rail ? 2 : 10);
    const auto& s = ui::themeOf(parent ? parent : this).scheme;
    for (AdminCategory c : allAdminCategories()) {
        QList<AdminSection> inCategory;
        for (AdminSection sec : allAdminSections())
            if (categoryOf(sec) == c)
                inCategory.push_back(sec);
        // A category without sections gets no header. This is the case for integrations, so the
        // list shows three groups.
        if (inCategory.isEmpty())
            continue;
        auto* head = new QHBoxLayout();
        // Qt's margins are physical: the rail's inset goes on the start side.
        head->setContentsMargins(ui::DirectionalInsets{rail ? 4.0 : 0.0, 8, 0, 6}.resolveRounded(ar ? Qt::RightToLeft : Qt::LeftToRight));
        head->setSpacing(8);
        auto* bar = new QWidget(this);
        bar->setFixedSize(3, 12);
        bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 1px;").arg(css(s.primary)));
        head->addWidget(bar, 0, Qt::AlignVCenter);
        const QString header = categoryHeader(c, ar);
        // Kept as written; the capitals below are for display and are applied to the English text
        // alone.
        m_headers << header;
        auto* title = label(ar ? header : header.toUpper(), ui::TextRole::labelSmall, this, muted(this), 700, false);
        title->setObjectName(QStringLiteral("categoryHeader"));
        head->addWidget(title, 0, Qt::AlignVCenter);
        auto* rule = new QWidget(this);
        rule->setFixedHeight(1);
        rule->setStyleSheet(QStringLiteral("background: %1;").arg(css(s.outlineVariant)));
        // The stretch factor lets the line fill the rest of the header row.
        head->addWidget(rule, 1, Qt::AlignVCenter);
        l->addLayout(head);
        for (AdminSection sec : inCategory) {
            // A selection is marked in the rail alone; cards ignore it. An empty optional compares
            // unequal to each section, so nothing is marked then.
            auto* entry = new SectionEntry(sec, rail, rail && selected == sec, onSelect, this);
            m_entries.push_back(entry);
            l->addWidget(entry);
        }
        l->addSpacing(10);
    }
    l->addStretch(1);
}

// Looks up the entry by the number stored in its "section" property and returns null when none
// matches.
QWidget* AdminSectionList::entryFor(AdminSection s) const
{
    for (QWidget* e : m_entries)
        if (e->property("section").toInt() == int(s))
            return e;
    return nullptr;
}

// --- detail

AdminSectionDetail::AdminSectionDetail(AdminSection section, const AdminSectionContent& content, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("adminSectionDetail"));
    const bool ar = adminArabic(parent ? parent : this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    const QString title = sectionTitle(section, ar);
    // The section's title is the first crumb; the content may replace the whole list later.
    m_crumbs = new AdminBreadcrumb({title}, this);
    l->addWidget(m_crumbs);
    // Content is requested for working sections alone, and only if a content function was handed
    // in.
    if (!isSoon(section) && content) {
        // The content may keep the callback longer than the breadcrumb lives. The guarded pointer
        // turns null when the breadcrumb is destroyed, and the call then does nothing.
        QPointer<AdminBreadcrumb> crumbs(m_crumbs);
        m_content = content(section, [crumbs](QStringList c) {
            if (crumbs)
                crumbs->setCrumbs(std::move(c));
        }, this);
    }
    // A content function may return null; such a section then gets the placeholder below, as one
    // not built yet does.
    if (m_content) {
        l->addWidget(m_content, 1);
        return;
    }
    // Sections not built yet say so.
    m_placeholder = true;
    const auto& s = ui::themeOf(this).scheme;
    auto* headline = label(title, ui::TextRole::headlineSmall, this, {}, 700);
    headline->setObjectName(QStringLiteral("sectionHeadline"));
    l->addWidget(headline);
    l->addWidget(label(sectionDescription(section, ar), ui::TextRole::bodyMedium, this, muted(this)));
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("comingSoonCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one card, so the border and background are not passed on to the
    // labels and tiles inside it.
    card->setStyleSheet(QStringLiteral("#comingSoonCard { background: %1; border: 1px solid %2; border-radius: 16px; }")
                            .arg(css(s.surfaceContainerLowest.isValid() ? s.surfaceContainerLowest : s.surface),
                                 css(s.outlineVariant)));
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(24, 32, 24, 32);
    cl->setSpacing(12);
    // A radius of 32 on a tile of 64 makes it a circle.
    cl->addWidget(new GlyphTile(AdminIcon::wrenchAndScrewdriver, 64, 28, ui::withOpacity(s.primaryContainer, 0.6), s.primary,
                                32, card),
                  0, Qt::AlignHCenter);
    auto* soon = label(ui::tx(this, "Coming soon", "قريباً"), ui::TextRole::titleMedium, card, {}, 700);
    // label() aligns to the start side, so the centring has to be set afterwards; the same goes
    // for the sentence below.
    soon->setAlignment(Qt::AlignHCenter);
    cl->addWidget(soon);
    // The title is set into the sentence: "Accounting will be configurable from here in an
    // upcoming release."
    const QString sentence = ar ? QStringLiteral("ستتمكّن من إعداد ") + title + QStringLiteral(" من هنا في إصدار قادم.")
                                : title + QStringLiteral(" will be configurable from here in an upcoming release.");
    auto* why = label(sentence, ui::TextRole::bodyMedium, card, muted(this));
    why->setObjectName(QStringLiteral("comingSoonSentence"));
    why->setAlignment(Qt::AlignHCenter);
    why->setMaximumWidth(420);
    auto* whyRow = new QHBoxLayout();
    whyRow->addStretch(1);
    // The factors 1, 100 and 1 give the sentence nearly the whole width until it reaches its
    // maximum of 420. Further space is shared equally by the two sides, which keeps it centred.
    whyRow->addWidget(why, 100);
    whyRow->addStretch(1);
    cl->addLayout(whyRow);
    cl->addWidget(toneBadge(ui::tx(this, "IN ACTIVE DEVELOPMENT", "قيد التطوير الفعلي"), card, false), 0, Qt::AlignHCenter);
    l->addWidget(card);
    l->addStretch(1);
}

} // namespace tavrin::admin
