/*
 * Builds small example widgets for layout, spacing, colour, density and motion, plus the functions
 * that supply some of their texts and numbers. Each example function returns a new child of the
 * given parent and reads what it needs of theme, direction and device class while building.
 * TwoPaneExample goes further, as its content is built again whenever its width changes, and the
 * tile of MotionTokensExample animates on clicks. The file-local text, boxStyle and orElse helpers
 * carry the shared look.
 */
#include "features/design_system/view/layout_examples.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/kit_env/kit_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QVBoxLayout>
#include <cmath>

namespace tavrin::design_system {

// The bare name of an enumeration value ("expanded", not "WindowSize.expanded").
template <class E>
static QString nameOf(E e)
{
    // Without a dot, lastIndexOf gives -1, so mid(0) returns the whole string.
    const QString s = ui::toString(e);
    return s.mid(s.lastIndexOf(QLatin1Char('.')) + 1);
}

using ui::Ctx;

// The WCAG contrast ratio: (lighter + 0.05) / (darker + 0.05) of the two relative luminances.
// Swapping the arguments changes nothing. Equal colours give 1, and black on white gives 1.05 /
// 0.05 = 21. Alpha is ignored, so a translucent colour counts as its opaque one.
double WcagContrast::ratio(const QColor& fg, const QColor& bg)
{
    auto lum = [](const QColor& c) {
        // Undoes the sRGB transfer curve, because the weights below hold for linear light; the
        // darkest values lie on its straight part.
        auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
    };
    const double a = lum(fg), b = lum(bg);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double AppBarHeight::value() const { return ui::windowSizeForWidth(m_width) == ui::WindowSize::compact ? 80 : 90; }

// Gives each size class its navigation pattern; neighbouring classes may share one. Without a
// default case, a compiler can warn of a class that is added but not handled. The empty string at
// the end serves only a value outside the listed ones.
QString material3Rule(ui::WindowSize s)
{
    switch (s) {
    case ui::WindowSize::compact:
        return QStringLiteral("Modal drawer (<600dp)");
    case ui::WindowSize::medium:
    case ui::WindowSize::expanded:
        return QStringLiteral("Navigation rail");
    case ui::WindowSize::large:
    case ui::WindowSize::extraLarge:
        return QStringLiteral("Permanent drawer");
    }
    return {};
}

// A width of 920 itself already counts as two-pane. TwoPaneExample tests the same number on its
// own, so both must change together for the banner to match the layout under it.
QString twoPaneBanner(double width)
{
    const QString w = QString::number(width, 'f', 0);
    return width >= 920 ? QStringLiteral("Two-pane  (width %1dp ≥ 920)").arg(w)
                        : QStringLiteral("Single-pane (width %1dp < 920)").arg(w);
}

// Returns five lines in a fixed order, and HandheldAwareExample relies on the layout line being at
// index 3, where it puts a gap. Any input kind other than touch gets the pointer texts. The first
// dp number comes from minTapTarget, while the words in brackets are fixed here, so a change of
// that function's values needs a change here too.
QStringList handheldAwareLines(ui::DeviceClass tier, ui::InputKind kind)
{
    const bool touch = kind == ui::InputKind::touch;
    QString layout;
    switch (tier) {
    case ui::DeviceClass::handheld: layout = QStringLiteral("→ Layout: single-column handheld"); break;
    case ui::DeviceClass::mobile: layout = QStringLiteral("→ Layout: phone"); break;
    case ui::DeviceClass::tablet: layout = QStringLiteral("→ Layout: tablet"); break;
    case ui::DeviceClass::desktop:
    case ui::DeviceClass::largeDesktop: layout = QStringLiteral("→ Layout: desktop"); break;
    }
    return {QStringLiteral("Size class:  ") + nameOf(tier), QStringLiteral("Input kind:  ") + nameOf(kind),
            QStringLiteral("Min tap target: %1dp (%2)")
                .arg(QString::number(ui::minTapTarget(kind), 'f', 0), touch ? QStringLiteral("48dp touch") : QStringLiteral("32dp pointer")),
            layout,
            touch ? QStringLiteral("→ Interaction: tap / long-press, 48dp targets")
                  : QStringLiteral("→ Interaction: hover + right-click, 32dp targets")};
}

namespace {

// Makes a wrapping label in the parent's theme font. An invalid colour, the default, means the
// theme's onSurface. A valid one is set through a style sheet, which a caller's later
// setStyleSheet replaces as a whole.
QLabel* text(const QString& s, QWidget* parent, ui::TextRole role = ui::TextRole::bodyMedium, QColor color = {})
{
    auto* l = new QLabel(s, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(ui::themeOf(parent).font(role));
    l->setWordWrap(true);
    // AlignAbsolute stops Qt from mirroring left and right again in a right-to-left layout, as the
    // side is already chosen by language.
    l->setAlignment((Ctx::isAr(parent) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
    if (color.isValid())
        l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(ui::css(color)));
    else
        ui::setLabelColor(l, ui::themeOf(parent).scheme.onSurface);
    return l;
}

// Gives bare declarations without a selector. For widgets with children, callers wrap them in an
// id selector, since bare ones would also apply to the children. The border needs both a valid
// colour and a width above 0; otherwise none is written.
QString boxStyle(const QColor& bg, double radius, const QColor& border = {}, double borderWidth = 0)
{
    QString s = QStringLiteral("background:%1;border-radius:%2px;").arg(ui::css(bg)).arg(radius);
    if (border.isValid() && borderWidth > 0)
        s += QStringLiteral("border:%1px solid %2;").arg(borderWidth).arg(ui::css(border));
    return s;
}

QColor orElse(const QColor& a, const QColor& b) { return a.isValid() ? a : b; }

// Rebuilds its content from the width it is given (the responsive builder).
class WidthBuilder : public QWidget {
public:
    // Only sets up an empty layout. The content comes with the first resize event, as m_lastWidth
    // starts at -1 and matches no real width. The build function must not be empty, since it is
    // called without a check.
    WidthBuilder(std::function<void(QWidget* host, double width)> build, QWidget* parent)
        : QWidget(parent), m_build(std::move(build))
    {
        new QVBoxLayout(this);
        layout()->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // A change of height alone keeps the content. This also ends the chain when new content
        // changes the widget's height and so causes another resize event.
        if (width() == m_lastWidth)
            return;
        m_lastWidth = width();
        while (QLayoutItem* item = layout()->takeAt(0)) {
            // Taking the item out of the layout leaves its widget a child of this one, so the
            // widget is deleted separately, once control is back in the event loop.
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        // A fresh host each time, because the build function installs a layout and a widget can
        // have only one.
        auto* host = new QWidget(this);
        layout()->addWidget(host);
        m_build(host, width());
    }

private:
    std::function<void(QWidget*, double)> m_build;
    int m_lastWidth = -1;
};

} // namespace

// The layout depends on the width the example gets, not on the window: at 919 it shows the detail
// pane alone, at 920 list and detail side by side. Crossing the limit swaps them, because the
// whole content is built again.
QWidget* TwoPaneExample(QWidget* parent)
{
    return new WidthBuilder(
        [](QWidget* host, double w) {
            const auto& s = Ctx::colorScheme(host->parentWidget());
            const bool two = w >= 920;
            auto* col = new QVBoxLayout(host);
            col->setContentsMargins(0, 0, 0, 0);
            auto* banner = new QWidget(host);
            banner->setObjectName(QStringLiteral("banner"));
            banner->setStyleSheet(QStringLiteral("#banner{%1}").arg(
                boxStyle(two ? orElse(s.primaryContainer, s.primary) : orElse(s.secondaryContainer, s.secondary), 8)));
            auto* br = new QHBoxLayout(banner);
            br->setContentsMargins(12, 8, 12, 8);
            const QColor fg = orElse(s.onPrimaryContainer, s.onPrimary);
            auto* icon = new QLabel(banner);
            icon->setTextFormat(Qt::PlainText);
            icon->setPixmap(ui::glyphPixmap(two ? ui::Glyph::columns : ui::Glyph::list, 18, fg));
            br->addWidget(icon);
            br->addSpacing(8);
            auto* label = text(twoPaneBanner(w), banner, ui::TextRole::labelLarge, fg);
            label->setObjectName(QStringLiteral("bannerText"));
            br->addWidget(label, 1);
            col->addWidget(banner);
            col->addSpacing(8);
            // Makes the detail pane for both layouts; alone adds the line saying that the list is
            // on another route.
            auto detail = [&](bool alone) {
                auto* d = new QWidget(host);
                d->setObjectName(QStringLiteral("detail"));
                d->setStyleSheet(QStringLiteral("#detail{%1}").arg(boxStyle(s.surface, 8, s.outlineVariant, 1)));
                auto* dc = new QVBoxLayout(d);
                dc->setContentsMargins(16, 16, 16, 16);
                if (alone)
                    dc->addWidget(text(QStringLiteral("← Master list is on its own route at this width"), d,
                                       ui::TextRole::labelSmall, s.outline));
                dc->addWidget(text(QStringLiteral("Detail · content"), d, ui::TextRole::titleMedium, s.onSurface));
                dc->addWidget(text(QStringLiteral("This pane renders in both layouts. The master list appears beside it only "
                                                  "when there's room (≥ 920dp)."),
                                   d, ui::TextRole::bodyMedium, s.onSurfaceVariant));
                dc->addStretch(1);
                return d;
            };
            if (two) {
                auto* row = new QHBoxLayout;
                auto* master = new QWidget(host);
                master->setObjectName(QStringLiteral("master"));
                master->setStyleSheet(QStringLiteral("#master{%1}").arg(boxStyle(orElse(s.surfaceContainerHighest, s.surface), 8)));
                auto* mc = new QVBoxLayout(master);
                mc->setContentsMargins(0, 0, 0, 0);
                mc->setSpacing(0);
                auto* title = text(QStringLiteral("Master · list"), master, ui::TextRole::titleSmall, s.onSurface);
                title->setContentsMargins(12, 12, 12, 12);
                mc->addWidget(title);
                mc->addWidget(new ui::AppDivider(1, false, 1.0, std::nullopt, 0, 0, master));
                // Dense rows, each led by a round avatar with its number; row 2 shows selected.
                for (int i = 1; i <= 5; ++i) {
                    const bool selected = i == 2;
                    auto* r = new QWidget(master);
                    r->setObjectName(QStringLiteral("masterRow"));
                    r->setAttribute(Qt::WA_StyledBackground);
                    if (selected)
                        r->setStyleSheet(QStringLiteral("#masterRow{background:%1;}").arg(ui::css(ui::withOpacity(s.primary, 0.12))));
                    auto* rl = new QHBoxLayout(r);
                    rl->setContentsMargins(12, 6, 12, 6);
                    rl->setSpacing(12);
                    auto* avatar = text(QString::number(i), r, ui::TextRole::labelLarge, orElse(s.onPrimaryContainer, s.onPrimary));
                    avatar->setObjectName(QStringLiteral("avatar"));
                    avatar->setAlignment(Qt::AlignCenter);
                    avatar->setFixedSize(32, 32);
                    // Replaces the sheet that text() set, so the text colour has to be given
                    // again. A radius of 16 on 32 by 32 makes a circle.
                    avatar->setStyleSheet(QStringLiteral("#avatar{background:%1;color:%2;border-radius:16px;}")
                                              .arg(ui::css(orElse(s.primaryContainer, s.primary)), ui::css(orElse(s.onPrimaryContainer, s.onPrimary))));
                    rl->addWidget(avatar);
                    rl->addWidget(text(QStringLiteral("Item %1").arg(i), r, ui::TextRole::bodyMedium, selected ? s.primary : s.onSurface), 1);
                    mc->addWidget(r);
                }
                mc->addStretch(1);
                // Stretch factors of 2 and 5 share what the 26 px gap leaves: of 920 px, 894
                // remain, about 255 for the list and 639 for the detail.
                row->addWidget(master, 2);
                row->addSpacing(26);
                row->addWidget(detail(false), 5);
                col->addLayout(row, 1);
            } else {
                col->addWidget(detail(true), 1);
            }
        },
        parent);
}

QWidget* PagePaddingExample(QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    const auto tier = ui::deviceClassWith(parent);
    // The tint makes the margins visible, as the label paints it behind them too. Contents margins
    // are whole pixels, so the fractional values passed in are rounded.
    auto padded = [&](const QString& s, QMarginsF m) {
        auto* l = text(s, w);
        l->setContentsMargins(m.toMargins());
        l->setStyleSheet(QStringLiteral("background:%1;").arg(ui::css(ui::withOpacity(Ctx::colorScheme(parent).primary, 0.06))));
        col->addWidget(l);
    };
    padded(QStringLiteral("Edge-padded section"), ui::horizontalSpacingForDevice(tier));
    padded(QStringLiteral("Edge-padded + vertical"), ui::horizontalSpacingForDevice(tier, 12));
    padded(QStringLiteral("Legacy helper"), ui::horizontalPadding(parent, 8));
    return w;
}

QWidget* SemanticSpacingExample(QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    // With the column's own spacing at 0, the 26 and 32 px added below are the whole gaps.
    col->setSpacing(0);
    col->addWidget(text(QStringLiteral("Profile"), w));
    col->addSpacing(26);
    col->addWidget(text(QStringLiteral("Security"), w));
    col->addSpacing(32);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(w);
    icon->setTextFormat(Qt::PlainText);
    icon->setPixmap(ui::glyphPixmap(ui::Glyph::info, 18, Ctx::colorScheme(parent).onSurface));
    row->addWidget(icon);
    row->addSpacing(8);
    row->addWidget(text(QStringLiteral("Inline label"), w), 1);
    col->addLayout(row);
    return w;
}

QWidget* CenteredReadingExample(QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    const auto& s = Ctx::colorScheme(parent);
    // The first entry spells out its pair type, which the braced entries after it take over. It
    // passes no maximum width; the other two pass 768 and 1280.
    for (auto [label, max] : {std::pair<QString, std::optional<double>>{QStringLiteral("Auto-centered content"), std::nullopt},
                              {QStringLiteral("Centered reading column (768dp max)"), 768.0},
                              {QStringLiteral("Tablet-clamped content"), 1280.0}}) {
        auto* l = text(label, w);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("background:%1;padding:8px;").arg(ui::css(ui::withOpacity(s.primary, 0.08))));
        col->addWidget(new ui::ConstrainedWidth(l, max, w));
    }
    return w;
}

QWidget* HandheldAwareExample(QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    const QStringList lines = handheldAwareLines(ui::deviceClassWith(parent), ui::resolveInputKind());
    for (int i = 0; i < lines.size(); ++i) {
        if (i == 3)
            col->addSpacing(8);
        col->addWidget(text(lines[i], w));
    }
    return w;
}

QWidget* RtlPaddingExample(QWidget* parent)
{
    auto* w = new QWidget(parent);
    const bool rtl = Ctx::isAr(parent);
    auto* row = new QHBoxLayout(w);
    // Layout margins are given as left and right, so the insets are resolved for the reading
    // direction first.
    const auto insets = ui::AppSpacing::only(16, 8, 4, 0).resolveRounded(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    row->setContentsMargins(insets);
    auto* icon = new QLabel(w);
    icon->setTextFormat(Qt::PlainText);
    icon->setPixmap(ui::glyphPixmap(ui::endChevron(rtl), 16, Ctx::colorScheme(parent).onSurface));
    row->addWidget(icon);
    row->addSpacing(8);
    row->addWidget(text(QStringLiteral("Item label"), w), 1);
    // The QRect only carries four numbers: x is the left inset, y the top, width the right and
    // height the bottom. It is not an area on screen.
    w->setProperty("insets", QVariant::fromValue(QRect(insets.left(), insets.top(), insets.right(), insets.bottom())));
    return w;
}

// Takes paddings, tap spacing and button height from the theme's density, while the gaps between
// the rows are fixed numbers. Field, tile and button paddings are resolved for the direction
// before use, because they are applied as left and right.
QWidget* DensityTokensExample(QWidget* parent)
{
    const auto& t = ui::themeOf(parent);
    const auto& s = t.scheme;
    const ui::AppDensity d = t.appDensity();
    const auto dir = Ctx::isAr(parent) ? Qt::RightToLeft : Qt::LeftToRight;
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("densityCard"));
    card->setStyleSheet(QStringLiteral("#densityCard{%1}").arg(boxStyle(s.surface, 12, s.outlineVariant, 1)));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(d.cardPadding.toMargins());
    col->setSpacing(0);
    col->addWidget(text(QStringLiteral("Customer info"), card, ui::TextRole::titleSmall, s.onSurface));
    col->addSpacing(8);
    for (const char* label : {"First name", "Last name"}) {
        auto* e = new QLineEdit(card);
        ui::markKitField(e);
        e->setPlaceholderText(QString::fromLatin1(label));
        e->setTextMargins(d.inputContentPadding.resolveRounded(dir));
        col->addWidget(e);
        col->addSpacing(8);
    }
    col->addSpacing(4);
    auto* tile = new QWidget(card);
    auto* tr = new QHBoxLayout(tile);
    tr->setContentsMargins(d.listTileContentPadding.resolveRounded(dir));
    auto* person = new QLabel(tile);
    person->setTextFormat(Qt::PlainText);
    person->setPixmap(ui::glyphPixmap(ui::Glyph::person, 20, s.onSurfaceVariant));
    tr->addWidget(person);
    tr->addSpacing(int(d.tapSpacing));
    tr->addWidget(text(QStringLiteral("Walk-in"), tile), 1);
    auto* chev = new QLabel(tile);
    chev->setTextFormat(Qt::PlainText);
    chev->setPixmap(ui::glyphPixmap(ui::endChevron(dir == Qt::RightToLeft), 16, s.onSurfaceVariant));
    tr->addWidget(chev);
    col->addWidget(tile);
    col->addSpacing(12);
    auto* save = text(QStringLiteral("Save"), card, ui::TextRole::labelLarge, s.onPrimary);
    save->setAlignment(Qt::AlignCenter);
    save->setMinimumHeight(int(d.minTapTarget));
    const QMargins bp = d.buttonPadding.resolveRounded(dir);
    // Style sheet padding runs top, right, bottom, left, unlike QMargins with its left, top,
    // right, bottom. Margins of (16, 10, 12, 8) become 10px 12px 8px 16px. The sheet replaces the
    // one from text(), so it names the text colour again.
    save->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:8px;padding:%3px %4px %5px %6px;")
                            .arg(ui::css(s.onPrimary), ui::css(s.primary))
                            .arg(bp.top()).arg(bp.right()).arg(bp.bottom()).arg(bp.left()));
    col->addWidget(save);
    return card;
}

namespace {
// A tile that flips between On and Off at a click. m_on is the state and changes at once; the
// animation between 0 and 1 only blends the fill and runs backward when switched off. Each new
// value requests a repaint, and paintEvent reads both.
class MotionTile : public QWidget {
public:
    explicit MotionTile(QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(56);
        setCursor(Qt::PointingHandCursor);
        m_anim.setDuration(ui::AppMotion::duration(this, 200));
        m_anim.setEasingCurve(QEasingCurve::InOutCubic);
        m_anim.setStartValue(0.0);
        m_anim.setEndValue(1.0);
        QObject::connect(&m_anim, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }
    [[nodiscard]] bool isOn() const { return m_on; }

protected:
    void mouseReleaseEvent(QMouseEvent*) override
    {
        m_on = !m_on;
        // A click during a run turns the animation around where it stands, since start() does
        // nothing while it is running. After a finished run, start() begins at the end that fits
        // the direction: 0 forward, the full duration backward.
        m_anim.setDirection(m_on ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
        m_anim.setDuration(ui::AppMotion::duration(this, 200));
        if (m_anim.duration() == 0)
            m_anim.setCurrentTime(m_on ? 1 : 0);
        m_anim.start();
        update();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& s = Ctx::colorScheme(this);
        // Outside a run the blend comes from m_on, so the settled colour shows before the first
        // click and when the duration is 0. In a run of 200 ms, the eased value after 50 ms is 4 *
        // 0.25^3 = 0.0625, so the fill has hardly changed by then.
        double t = m_anim.state() == QAbstractAnimation::Running ? m_anim.currentValue().toDouble() : (m_on ? 1 : 0);
        const QColor off = orElse(s.surfaceContainer, s.surface);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::lerpColor(off, s.primary, t));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
        p.setPen(m_on ? s.onPrimary : s.onSurface);
        p.setFont(ui::themeOf(this).font(ui::TextRole::titleMedium));
        p.drawText(rect(), Qt::AlignCenter, m_on ? QStringLiteral("On") : QStringLiteral("Off"));
    }

private:
    bool m_on = false;
    QVariantAnimation m_anim;
};
} // namespace

QWidget* MotionTokensExample(QWidget* parent) { return new MotionTile(parent); }

QWidget* SemanticColorsExample(QWidget* parent)
{
    const ui::AppColors c = ui::themeOf(parent).appColors();
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    col->setSpacing(8);
    auto pill = [&](const QString& label, ui::Glyph g, QColor fg, QColor bg) {
        auto* p = new QWidget(w);
        p->setObjectName(QStringLiteral("statusPill"));
        p->setStyleSheet(QStringLiteral("#statusPill{background:%1;border-radius:18px;}").arg(ui::css(bg)));
        auto* r = new QHBoxLayout(p);
        r->setContentsMargins(12, 8, 12, 8);
        auto* icon = new QLabel(p);
        icon->setTextFormat(Qt::PlainText);
        icon->setPixmap(ui::glyphPixmap(g, 18, fg));
        r->addWidget(icon);
        r->addSpacing(8);
        r->addWidget(text(label, p, ui::TextRole::labelMedium, fg), 1);
        col->addWidget(p);
    };
    pill(QStringLiteral("Order completed"), ui::Glyph::checkCircle, c.onSuccessContainer, c.successContainer);
    pill(QStringLiteral("Low stock"), ui::Glyph::warning, c.onWarningContainer, c.warningContainer);
    pill(QStringLiteral("New software update available"), ui::Glyph::info, c.onInfoContainer, c.infoContainer);
    col->addSpacing(4);
    auto line = [&](QColor color) {
        auto* l = new QWidget(w);
        l->setFixedHeight(1);
        l->setStyleSheet(QStringLiteral("background:%1;").arg(ui::css(color)));
        col->addWidget(l);
    };
    line(c.divider);
    col->addWidget(text(QStringLiteral("Subtle separator below:"), w, ui::TextRole::labelSmall));
    line(c.dividerSubtle);
    col->addSpacing(4);
    auto* strip = new QWidget(w);
    strip->setFixedHeight(24);
    auto* sr = new QHBoxLayout(strip);
    sr->setContentsMargins(0, 0, 0, 0);
    sr->setSpacing(0);
    // Equal stretch gives each accent the same width; with no accents the strip stays as an empty
    // band of 24 px.
    for (const QColor& a : c.accents) {
        auto* part = new QWidget(strip);
        part->setStyleSheet(QStringLiteral("background:%1;").arg(ui::css(a)));
        sr->addWidget(part, 1);
    }
    col->addWidget(strip);
    return w;
}

QWidget* ContrastCheckerExample(QWidget* parent)
{
    const QColor fg(0xFF15803D);
    // The luminances are 1 for white and about 0.159 for the green, so r is 1.05 / 0.209 = 5.02,
    // above the 4.5 that WCAG AA asks of normal text.
    const double r = WcagContrast::ratio(fg, Qt::white);
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("contrastBox"));
    // Fixed white, not a theme colour, because the ratio is worked out against white.
    box->setStyleSheet(QStringLiteral("#contrastBox{background:#ffffff;}"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 12, 12);
    auto* l = text(QStringLiteral("AA contrast: %1:1").arg(r, 0, 'f', 2), box, ui::TextRole::bodyMedium, fg);
    l->setObjectName(QStringLiteral("contrastText"));
    QFont f = l->font();
    f.setWeight(QFont::DemiBold);
    l->setFont(f);
    row->addWidget(l);
    row->addSpacing(8);
    auto* icon = new QLabel(box);
    icon->setTextFormat(Qt::PlainText);
    // The test uses the unrounded ratio, so 4.496 would print as 4.50 and still count as failing.
    // The object name carries the result as well as the icon.
    icon->setObjectName(r >= 4.5 ? QStringLiteral("passes") : QStringLiteral("fails"));
    icon->setPixmap(ui::glyphPixmap(r >= 4.5 ? ui::Glyph::check : ui::Glyph::close, 18, fg));
    row->addWidget(icon);
    row->addStretch(1);
    return box;
}

// The inner tile swaps the colour pair: the box is primary with onPrimary text, the tile onPrimary
// with a primary glyph.
QWidget* TenantBrandExample(QWidget* parent)
{
    const auto& s = Ctx::colorScheme(parent);
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("brandBox"));
    box->setStyleSheet(QStringLiteral("#brandBox{%1}").arg(boxStyle(s.primary, 12)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 12, 12);
    auto* tile = new QLabel(box);
    tile->setTextFormat(Qt::PlainText);
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(ui::glyphPixmap(ui::Glyph::store, 22, s.primary));
    tile->setStyleSheet(boxStyle(s.onPrimary, 8));
    row->addWidget(tile);
    row->addSpacing(12);
    row->addWidget(text(QStringLiteral("Brand-themed surface"), box, ui::TextRole::titleSmall, s.onPrimary), 1);
    return box;
}

// Only turns the given flag into text. The widget measures nothing itself, so the caller has to
// pass the value that is in effect.
QWidget* FormFactorExample(QWidget* parent, bool cachedIsTablet)
{
    auto* l = text(QStringLiteral("Screen-scaling design size: ")
                       + (cachedIsTablet ? QStringLiteral("tablet baseline (820×1180)") : QStringLiteral("desktop baseline (3024×1964)")),
                   parent, ui::TextRole::labelMedium);
    l->setObjectName(QStringLiteral("formFactor"));
    l->setContentsMargins(12, 12, 12, 12);
    return l;
}

} // namespace tavrin::design_system
