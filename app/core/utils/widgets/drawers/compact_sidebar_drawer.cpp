/*
 * Builds a side drawer from plain action records: a header, a scrolling list of tiles, bottom
 * tiles held under that list and a card with mode and language toggles. A builder fills it from
 * the environment and the session, with default entries when the caller passes no settings
 * options. Those entries are made before the drawer exists, so they reach it through a shared,
 * guarded pointer that is set at the end. Colours and texts are read from the environment while
 * the drawer is built. Two free functions make the same kind of toggles for use outside the
 * drawer.
 */
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"

#include "core/utils/widgets/common/tenant_logo.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin::ui {

// The tenant logo's address, none when there is no logo (the product logo shows).
static std::optional<QString> logoAddress(const QString& path)
{
    // The second branch names the optional type because a bare nullopt and a QString have no
    // common type for the conditional.
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

namespace {

// A clickable row that runs its callback on release. The plain-text labels inside it ignore mouse
// events, so a click on them reaches the tile as well.
class ActionTile : public QWidget {
public:
    ActionTile(std::function<void()> tap, QWidget* parent) : QWidget(parent), m_tap(std::move(tap))
    {
        setCursor(Qt::PointingHandCursor);
        // Lets this plain widget subclass paint the background that its style sheet sets.
        setAttribute(Qt::WA_StyledBackground);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // A release outside the tile does nothing, so a user can cancel by sliding off before
        // letting go. An empty callback leaves the tile inert.
        if (rect().contains(e->pos()) && m_tap)
            m_tap();
    }

private:
    std::function<void()> m_tap;
};

} // namespace

// The environment is found through the parent and used at once, so the parent must lead to one.
// The subtitle and logo may be null; when given, they are reparented and the drawer's widget tree
// owns them.
CompactSidebarDrawer::CompactSidebarDrawer(QString title, QWidget* subtitle, QList<CompactSidebarDrawerAction> actions,
                                           QWidget* logo, QList<CompactSidebarDrawerAction> bottomActions, QWidget* parent)
    : QWidget(parent), m_title(std::move(title)), m_actions(std::move(actions)), m_bottom(std::move(bottomActions))
{
    setObjectName(QStringLiteral("compactSidebarDrawer"));
    KitEnvironment* env = kitEnv(parent);
    // Stored on the drawer itself, because makeTile() and settingsSection() look it up from here
    // and the drawer may later be detached from the parent that supplied it. The toggles keep the
    // raw pointer, so the environment must outlive the drawer.
    setKitEnv(this, env);
    const Theme& t = env->theme();
    const bool ar = env->isAr();
    setLayoutDirection(env->direction());
    setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps this background to the drawer and off its children; it depends on the
    // object name set above.
    setStyleSheet(QStringLiteral("#compactSidebarDrawer{background:%1;}").arg(css(t.scheme.surface)));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(14, 14, 14, 10);
    col->setSpacing(0);

    auto* header = new QHBoxLayout;
    auto* logoBox = new QWidget(this);
    // The box is added with its fixed size even without a logo, so the title starts at the same
    // place either way.
    logoBox->setFixedSize(40, 40);
    auto* lb = new QVBoxLayout(logoBox);
    lb->setContentsMargins(0, 0, 0, 0);
    if (logo) {
        logo->setParent(logoBox);
        lb->addWidget(logo, 0, Qt::AlignCenter);
    }
    header->addWidget(logoBox);
    header->addSpacing(10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* titleLabel = new QLabel(m_title, this);
    titleLabel->setTextFormat(Qt::PlainText);
    QFont tf = textFont(TextRole::titleMedium, ar);
    tf.setWeight(QFont::ExtraBold);
    titleLabel->setFont(tf);
    titleLabel->setStyleSheet(QStringLiteral("color:%1").arg(css(t.scheme.onSurface)));
    texts->addWidget(titleLabel);
    if (subtitle) {
        subtitle->setParent(this);
        texts->addWidget(subtitle);
    }
    // The stretch gives the texts all spare width and pushes the close button to the end edge.
    header->addLayout(texts, 1);
    auto* close = new KitIconButton(Glyph::close, this);
    close->setToolTip(env->tx(QStringLiteral("Cancel"), QStringLiteral("إلغاء")));
    KitIconButton::Look cl;
    cl.icon = t.scheme.onSurfaceVariant;
    cl.hoverFill = withOpacity(t.scheme.primary, 0.06);
    close->setLook(cl);
    connect(close, &QAbstractButton::clicked, this, [this] { closeDrawer(); });
    m_close = close;
    header->addWidget(close);
    col->addLayout(header);
    col->addSpacing(10);

    auto* listHost = new QWidget(this);
    auto* list = new QVBoxLayout(listHost);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(8);
    for (const auto& a : m_actions)
        list->addWidget(makeTile(a));
    // Takes up the spare height so that a short list stays at the top instead of spreading its
    // tiles apart.
    list->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(listHost);
    // The scroll area, its viewport and the list host would otherwise paint their own background
    // over the drawer's surface colour.
    scroll->setStyleSheet(QStringLiteral("QScrollArea,QScrollArea>QWidget>QWidget{background:transparent;}"));
    // Only the list stretches, so the bottom tiles and the settings card keep their place at the
    // lower edge while a long list scrolls.
    col->addWidget(scroll, 1);
    if (!m_bottom.isEmpty()) {
        col->addSpacing(8);
        for (const auto& a : m_bottom)
            col->addWidget(makeTile(a));
        col->addSpacing(8);
    }
    col->addWidget(settingsSection());
}

// Returns null for an unknown title. Tiles are keyed by their displayed title, so with duplicates
// the one made last is found, and bottom tiles are made after the list's.
QWidget* CompactSidebarDrawer::tile(const QString& title) const { return m_tiles.value(title); }

void CompactSidebarDrawer::closeDrawer()
{
    // The host is asked to close only while it reports an open drawer; inside a closed host the
    // drawer hides itself, as it does without a host.
    if (EndDrawerHost* host = EndDrawerHost::of(this); host && host->isEndDrawerOpen())
        host->closeEndDrawer();
    else
        hide();
}

// Builds one row of icon, texts and chevron and registers it under its title for tile(). It is
// used for both the list and the bottom actions; the caller places the returned widget in a
// layout.
QWidget* CompactSidebarDrawer::makeTile(const CompactSidebarDrawerAction& a)
{
    KitEnvironment* env = kitEnv(this);
    const Theme& t = env->theme();
    const bool ar = env->isAr();
    auto* tile = new ActionTile(a.onTap, this);
    tile->setObjectName(QStringLiteral("drawerTile"));
    // A scheme may leave the container colours unset, which shows as an invalid colour, so each
    // case has a base colour to fall back on. Destructive tiles use their error tone at 35 %
    // opacity.
    const QColor fill = a.isDestructive ? withOpacity(t.scheme.errorContainer.isValid() ? t.scheme.errorContainer : t.scheme.error, 0.35)
                                        : (t.scheme.surfaceContainerLowest.isValid() ? t.scheme.surfaceContainerLowest : t.scheme.surface);
    tile->setStyleSheet(QStringLiteral("#drawerTile{background:%1;border-radius:12px;}").arg(css(fill)));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 11, 12, 11);
    row->setSpacing(10);
    auto* icon = new QLabel(tile);
    icon->setTextFormat(Qt::PlainText);
    icon->setPixmap(glyphPixmap(a.icon, 18, t.scheme.primary));
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(a.title, tile);
    title->setTextFormat(Qt::PlainText);
    QFont tf = textFont(TextRole::titleSmall, ar);
    tf.setWeight(QFont::DemiBold);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(css(a.isDestructive ? t.scheme.error : t.scheme.onSurface)));
    texts->addWidget(title);
    // Shared by the subtitle and the chevron so that both recede equally behind the title.
    const QColor muted = a.isDestructive ? withOpacity(t.scheme.error, 0.7) : t.scheme.outline;
    // Only a missing subtitle drops the second line; an empty string still adds a label.
    if (a.subtitle) {
        auto* sub = new QLabel(*a.subtitle, tile);
        sub->setTextFormat(Qt::PlainText);
        sub->setFont(textFont(TextRole::labelSmall, ar));
        sub->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(css(muted)));
        texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    auto* chevron = new QLabel(tile);
    chevron->setTextFormat(Qt::PlainText);
    chevron->setObjectName(QStringLiteral("chevron"));
    // The pixmap does not tell which glyph it was drawn from, so the choice made for the language
    // is also kept as a property.
    chevron->setProperty("glyph", int(endChevron(ar)));
    chevron->setPixmap(glyphPixmap(endChevron(ar), 14, muted));
    row->addWidget(chevron);
    m_tiles.insert(a.title, tile);
    return tile;
}

// Builds the card with the mode and language toggles and keeps both in members for the accessors.
// It looks up the environment from the drawer, so it must run after the constructor has stored it
// there.
QWidget* CompactSidebarDrawer::settingsSection()
{
    KitEnvironment* env = kitEnv(this);
    const Theme& t = env->theme();
    const bool ar = env->isAr();
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("drawerSettings"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#drawerSettings{background:%1;border-radius:16px;border:1px solid %2;}")
                            .arg(css(t.scheme.surfaceContainerLowest), css(withOpacity(t.scheme.outlineVariant, 0.35))));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(12, 10, 12, 12);
    col->setSpacing(0);
    // Makes a caption inside the card. Capturing by reference is fine because the lambda is used
    // only while this method runs.
    auto label = [&](const QString& text, TextRole role, bool bold, QColor c) {
        auto* l = new QLabel(text, card);
        l->setTextFormat(Qt::PlainText);
        QFont f = textFont(role, ar);
        f.setBold(bold);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color:%1;background:transparent;border:none;").arg(css(c)));
        return l;
    };
    col->addWidget(label(env->tx("Settings", "الإعدادات"), TextRole::titleSmall, true, t.scheme.onSurface));
    col->addSpacing(10);
    col->addWidget(label(env->tx("Mode", "المظهر"), TextRole::labelMedium, false, t.scheme.outline));
    col->addSpacing(4);
    // Following the system shows the segment of the platform's brightness.
    const bool dark = env->themeMode() == ThemeMode::dark || (env->themeMode() == ThemeMode::system && env->platformDark());
    m_mode = new KitPillToggle({{QStringLiteral("light"), env->tx("Light", "فاتح"), Glyph::sun},
                                {QStringLiteral("dark"), env->tx("Dark", "داكن"), Glyph::moon}},
                               dark ? QStringLiteral("dark") : QStringLiteral("light"),
                               [env](const QVariant& v) {
                                   // Either segment sets an explicit mode, so a pick made while
                                   // following the system ends the following, even if it matches
                                   // the brightness already shown.
                                   env->setThemeMode(v.toString() == QLatin1String("dark") ? ThemeMode::dark : ThemeMode::light);
                               },
                               36, card);
    col->addWidget(m_mode);
    col->addSpacing(6);
    col->addWidget(label(env->tx("Language", "اللغة"), TextRole::labelMedium, false, t.scheme.outline));
    col->addSpacing(4);
    // Each language is written in its own script and left untranslated, so users can find theirs
    // whatever the current language. The ids are the codes handed to setLocale().
    m_language = new KitPillToggle({{QStringLiteral("en"), QStringLiteral("English"), std::nullopt},
                                    {QStringLiteral("ar"), QStringLiteral("العربية"), std::nullopt}},
                                   env->languageCode(), [env](const QVariant& v) { env->setLocale(v.toString()); }, 36, card);
    col->addWidget(m_language);
    return card;
}

// Collects header, entries and bottom actions and then constructs the drawer. Without a parent the
// result is a detached widget that the caller owns.
CompactSidebarDrawer* AppCompactSettingsDrawer::build(KitEnvironment* env, std::optional<SettingProfileConfig> profile,
                                                      std::optional<QList<SettingOptionConfig>> settingsOptions,
                                                      std::optional<QList<SettingOptionConfig>> drawerOnlyOptions,
                                                      QWidget* parent)
{
    const auto& session = env->session();
    const bool en = env->isEnglish();
    const QString notDefined = env->tx(QStringLiteral("Not Defined"), QStringLiteral("غير معرف"));
    // A profile's name wins. Otherwise the company name is used if a tenant is active and the name
    // is not empty, and the placeholder covers the rest, including a missing session.
    QString title;
    if (profile)
        title = profile->name;
    else if (session && session->hasActiveTenant() && !session->companyName(en).isEmpty())
        title = session->companyName(en);
    else
        title = notDefined;
    const QString location = session ? session->locationName(en) : QString();
    const Theme& t = env->theme();
    // Created without a parent, like the logo below; the drawer's constructor adopts both. The
    // line shows the session's location even when a profile supplies the title.
    auto* subtitle = new QLabel(location.isEmpty() ? notDefined : location);
    subtitle->setTextFormat(Qt::PlainText);
    subtitle->setFont(textFont(TextRole::labelMedium, env->isAr()));
    subtitle->setStyleSheet(QStringLiteral("color:%1").arg(css(t.scheme.outline)));
    subtitle->setObjectName(QStringLiteral("drawerSubtitle"));

    auto* logo = new QLabel;
    logo->setTextFormat(Qt::PlainText);
    logo->setObjectName(QStringLiteral("drawerLogo"));
    logo->setFixedSize(40, 40);
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(QStringLiteral("background:%1;border-radius:10px;padding:4px;")
                            .arg(css(t.scheme.primaryContainer.isValid() ? t.scheme.primaryContainer : t.scheme.primary)));
    if (profile) {
        logo->setPixmap(glyphPixmap(profile->icon, 18, t.scheme.primary));
        logo->setProperty("showsProfileIcon", true);
    } else {
        // The box's padding already insets the logo; a second inset leaves it too narrow for the
        // logo, which then overflows its end side and sits off centre.
        auto* l = new QVBoxLayout(logo);
        l->setContentsMargins(0, 0, 0, 0);
        // The 40 px box has 4 px of padding on each side, which leaves 40 - 2 * 4 = 32 px for the
        // logo. Without an active tenant the address is none.
        l->addWidget(new ui::TenantLogo(logoAddress(session && session->hasActiveTenant() ? session->logoSquarePath : QString()), 32, 0, nullptr, logo));
        logo->setProperty("showsProfileIcon", false);
    }

    QList<CompactSidebarDrawerAction> actions;
    // These entries come first and have no subtitle. Their callbacks are passed on unchanged, so
    // closing the drawer is up to them, as it is for the caller's settings options below.
    if (drawerOnlyOptions)
        for (const auto& o : *drawerOnlyOptions)
            actions.append({o.title, std::nullopt, o.icon, o.onTap, false});
    // Default entries close the drawer before they act; the drawer pointer is filled below.
    auto holder = std::make_shared<QPointer<CompactSidebarDrawer>>();
    auto close = [holder] {
        if (*holder)
            (*holder)->closeDrawer();
    };
    // A given list replaces the default entries even if it is empty; only a missing one brings
    // them in.
    if (settingsOptions) {
        for (const auto& o : *settingsOptions)
            actions.append({o.title, o.subtitle, o.icon, o.onTap, false});
    } else {
        if (session && session->canSeeAdminEntry())
            actions.append({env->tx("Admin settings", "إعدادات المسؤول"), env->tx("Admin mode", "وضع المسؤول"), Glyph::shield,
                            [env, close, holder] {
                                env->sendUpdateVersion();
                                // The window is taken before closing, while the drawer is still in
                                // it, so the panel has a place to open from.
                                QWidget* from = *holder ? (*holder)->window() : nullptr;
                                close();
                                env->openAdminPanel(from);
                            },
                            false});
        // The printer label is read here once, so the subtitle shows the printer configured when
        // the drawer was built.
        actions.append({env->tx("Printer Settings", "إعدادات الطابعة"),
                        env->configuredPrinterLabel().value_or(env->tx("Not connected", "غير متصل")), Glyph::printer,
                        [env, close, holder] {
                            QWidget* from = *holder ? (*holder)->window() : nullptr;
                            close();
                            env->openPrinterConfig(from, [] {});
                        },
                        false});
        actions.append({env->tx("Check for Update", "التحقّق من وجود تحديث"), env->tx("Update", "تحديث"), Glyph::update,
                        [env, close] {
                            close();
                            env->checkForUpdate();
                        },
                        false});
    }
    QList<CompactSidebarDrawerAction> bottom;
    // Sign out is offered only in the two personal device modes; without a session or in other
    // modes the bottom list stays empty and its spacing is left out.
    if (session && (session->deviceMode == DeviceMode::personal || session->deviceMode == DeviceMode::locationPersonal))
        bottom.append({env->tx("Sign out", "تسجيل الخروج"), std::nullopt, Glyph::logout,
                       [env, close] {
                           close();
                           env->logout();
                       },
                       true});
    // A temporary parent that exists only so the constructor can find the environment when the
    // caller passes no parent.
    QWidget envCarrier;
    setKitEnv(&envCarrier, env);
    // Without a caller's parent the drawer is a child of the local carrier and must be detached
    // before this function returns, or the carrier's destructor would delete it.
    auto* d = new CompactSidebarDrawer(title, subtitle, actions, logo, bottom, parent ? parent : &envCarrier);
    if (!parent)
        d->setParent(nullptr);
    *holder = d;
    return d;
}

// Picking a segment passes its id straight to setLocale(). Compact only lowers the toggle from 36
// to 30.
KitPillToggle* AppLocaleToggle(KitEnvironment* env, bool compact, QWidget* parent)
{
    return new KitPillToggle({{QStringLiteral("ar"), QStringLiteral("ع"), std::nullopt},
                              {QStringLiteral("en"), QStringLiteral("EN"), std::nullopt}},
                             env->languageCode(), [env](const QVariant& v) { env->setLocale(v.toString()); },
                             compact ? 30 : 36, parent);
}

KitPillToggle* AppThemeToggle(KitEnvironment* env, bool compact, QWidget* parent)
{
    // No segment is highlighted while the setting follows the system.
    QVariant selected;
    // While following the system the variant stays invalid and matches neither id. The drawer's
    // card differs here: it shows the segment of the platform's brightness.
    if (env->themeMode() == ThemeMode::light)
        selected = QStringLiteral("light");
    else if (env->themeMode() == ThemeMode::dark)
        selected = QStringLiteral("dark");
    return new KitPillToggle({{QStringLiteral("light"), QString(), Glyph::sun}, {QStringLiteral("dark"), QString(), Glyph::moon}},
                             selected,
                             [env](const QVariant& v) {
                                 env->setThemeMode(v.toString() == QLatin1String("dark") ? ThemeMode::dark : ThemeMode::light);
                             },
                             compact ? 30 : 36, parent);
}

} // namespace tavrin::ui
