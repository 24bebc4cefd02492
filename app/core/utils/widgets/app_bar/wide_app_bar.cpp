/*
 * Builds the wide bar in one of two arrangements: a plain row, or, with showSearch, an identity
 * card, a search field and a group of controls. rebuild() discards the old row and makes a new one
 * from m_p and the environment; it runs at construction, when the environment changes and when the
 * window crosses the compact split. A changed unread count takes the lighter path through
 * rebuildBell(), which swaps only the bell. m_controls maps names to the current widgets, so a
 * pointer taken from it must not be kept across a rebuild.
 */
#include "core/utils/widgets/app_bar/wide_app_bar.h"

#include "core/utils/widgets/app_bar/app_bar_parts.h"
#include "core/utils/widgets/app_bar/notification_tab.h"
#include "core/utils/widgets/app_bar/live_status_dot.h"

#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/common/tenant_logo.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin::ui {

// The tenant logo's address, none when there is no logo (the product logo shows).
static std::optional<QString> logoAddress(const QString& path)
{
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

WideAppBar::WideAppBar(Params params, QWidget* parent) : QWidget(parent), m_p(std::move(params))
{
    // This has to come before the connections below, which look the environment up from the bar
    // itself.
    setKitEnv(this, kitEnv(parent));
    setFixedHeight(preferredHeight());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(kitEnv(this), &KitEnvironment::changed, this, [this] { rebuild(); });
    connect(kitEnv(this), &KitEnvironment::unreadCountChanged, this, [this] { rebuildBell(); });
    // The bar follows its window across the 920 split.
    m_watchedWindow = window();
    m_watchedWindow->installEventFilter(this);
    rebuild();
}

QSize WideAppBar::sizeHint() const { return {1200, preferredHeight()}; }

// The window's width decides, not the bar's own, so a bar in a narrow pane of a wide window still
// counts as wide.
bool WideAppBar::isCompact() const { return isCompactWidth(windowWidth(this)); }

KitIconButton* WideAppBar::buildIconButton(Glyph icon, std::function<void()> onTap, const QString& tooltip, bool glassy,
                                           bool isCompact, KitEnvironment* env, QWidget* parent)
{
    auto* b = new KitIconButton(icon, parent);
    b->setLook(barButtonLook(env->theme(), glassy, isCompact));
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    // The button is the context of the connection, so the handler goes away with it. An empty
    // onTap leaves a button that does nothing.
    if (onTap)
        QObject::connect(b, &QAbstractButton::clicked, b, onTap);
    return b;
}

CompactSidebarDrawer* WideAppBar::buildAppCompactSettingsDrawer(QWidget* context,
                                                                std::optional<SettingProfileConfig> settingsProfile,
                                                                std::optional<QList<SettingOptionConfig>> settingsOptions,
                                                                std::optional<QList<SettingOptionConfig>> drawerOnlyOptions)
{
    // Wide windows get no drawer, matching runSettingsAction(), which looks for one only when the
    // bar is compact.
    if (!isCompactWidth(windowWidth(context)))
        return nullptr;
    return AppCompactSettingsDrawer::build(kitEnv(context), std::move(settingsProfile), std::move(settingsOptions),
                                           std::move(drawerOnlyOptions));
}

// Tries the caller's company name, then the title of the session's identity, then a translated
// placeholder. An empty string counts as missing at each step, so the label is not left blank by
// an empty name.
QString WideAppBar::titleLine() const
{
    KitEnvironment* env = kitEnv(this);
    if (m_p.companyName && !m_p.companyName->isEmpty())
        return *m_p.companyName;
    if (env->session()) {
        const QString t = env->session()->headerIdentity(env->isEnglish()).title;
        if (!t.isEmpty())
            return t;
    }
    return env->tx(QStringLiteral("Not Defined"), QStringLiteral("غير معرف"));
}

// Follows the same fallback order as titleLine(), with the location name and the identity's
// subtitle.
QString WideAppBar::subtitleLine() const
{
    KitEnvironment* env = kitEnv(this);
    if (m_p.locationName && !m_p.locationName->isEmpty())
        return *m_p.locationName;
    if (env->session()) {
        const QString s = env->session()->headerIdentity(env->isEnglish()).subtitle;
        if (!s.isEmpty())
            return s;
    }
    return env->tx(QStringLiteral("Not Defined"), QStringLiteral("غير معرف"));
}

// Returns nothing without a session or on an unclaimed device, and identityBlock() then leaves the
// pill out. Upper-casing changes the English labels only, since Arabic has no letter case.
std::optional<QString> WideAppBar::modePillLabel() const
{
    KitEnvironment* env = kitEnv(this);
    if (!env->session())
        return std::nullopt;
    switch (env->session()->deviceMode) {
    case DeviceMode::personal:
        return env->tx(QStringLiteral("Personal"), QStringLiteral("شخصي")).toUpper();
    case DeviceMode::locationPersonal:
        return env->tx(QStringLiteral("Location"), QStringLiteral("الموقع")).toUpper();
    case DeviceMode::store:
        return env->tx(QStringLiteral("Store"), QStringLiteral("المتجر")).toUpper();
    case DeviceMode::unClaimed:
        return std::nullopt;
    }
    return std::nullopt;
}

// An unknown name, or a control left out by the options, gives null.
QWidget* WideAppBar::control(const QString& name) const { return m_controls.value(name); }

// Looks the tab up under its host each time, because rebuildBell() replaces it. rebuildBell()
// depends on this finding only the current tab.
NotificationTab* WideAppBar::bell() const { return m_bellHost ? m_bellHost->findChild<NotificationTab*>() : nullptr; }

void WideAppBar::runSettingsAction()
{
    // A compact window prefers the end drawer when its host has one; otherwise the same action
    // falls through to the modal.
    if (isCompact())
        if (EndDrawerHost* host = EndDrawerHost::of(this); host && host->hasEndDrawer()) {
            host->openEndDrawer();
            return;
        }
    KitOverlay* overlay = SettingModal(this, std::nullopt, m_p.settingsOptions, m_p.settingsProfile);
    // The content of the opened modal is remembered so that setSettingsProfile() and
    // setSettingsOptions() can update it in place. If no overlay came back, this is null and they
    // only store their values.
    m_openSettings = overlay ? overlay->findChild<SettingMenuContent*>() : nullptr;
}

void WideAppBar::setSettingsProfile(std::optional<SettingProfileConfig> profile)
{
    // Stored first so that the next opening uses it, then passed to the settings content that is
    // already open.
    m_p.settingsProfile = std::move(profile);
    if (m_openSettings)
        m_openSettings->setProfile(m_p.settingsProfile);
}

void WideAppBar::setSettingsOptions(std::optional<QList<SettingOptionConfig>> options)
{
    m_p.settingsOptions = std::move(options);
    if (m_openSettings)
        m_openSettings->setOptions(m_p.settingsOptions);
}

void WideAppBar::rebuildBell()
{
    if (!m_bellHost)
        return;
    KitEnvironment* env = kitEnv(this);
    // The old tab is detached at once so that bell() no longer finds it, but deleted later,
    // because the count can change during that tab's own click handler, which calls
    // requestInbox().
    if (auto* old = bell()) {
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    const int count = env->unreadCount();
    // The bell shows its badge for any count other than 0, and takes the glassy look when the bar
    // has no opaque background.
    auto* tab = new NotificationTab(QString::number(count), count != 0, !m_p.opaqueBackground, isCompact(), m_bellHost);
    tab->setObjectName(QStringLiteral("notification-%1").arg(count));
    m_bellHost->layout()->addWidget(tab);
    // The tab's size depends on the compact look, so the host is resized to match it.
    m_bellHost->setFixedSize(tab->size());
    // Each count is a new tab that fades in over the old one.
    if (m_bellBuilds > 0)
        fadeIn(tab, env->motion(200), false);
    // rebuild() does not reset this counter, so only the very first bell appears without a fade.
    ++m_bellBuilds;
}

// Makes the one-line identity for the plain row: a logo tile, followed in the wide form by title,
// separator, subtitle and an optional mode pill. The compact form is the tile alone.
QWidget* WideAppBar::identityBlock(bool compact)
{
    KitEnvironment* env = kitEnv(this);
    const Theme& t = env->theme();
    auto* block = new QWidget(this);
    block->setObjectName(QStringLiteral("identity"));
    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* tileHost = new QWidget(block);
    const int tile = compact ? 30 : 34;
    // The host is 2 larger than the tile, which leaves room for the live dot to overhang the
    // corner.
    tileHost->setFixedSize(tile + 2, tile + 2);
    auto* logoTile = new QLabel(tileHost);
    logoTile->setTextFormat(Qt::PlainText);
    logoTile->setGeometry(0, 0, tile, tile);
    logoTile->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;").arg(css(t.scheme.onPrimary)));
    // The tenant's logo needs the tenant variant and a session with an active tenant. Otherwise
    // the path stays empty and logoAddress() turns it into no address.
    const QString path = (m_p.logoVariant == WideAppBarLogoVariant::tenant && env->session() && env->session()->hasActiveTenant())
                             ? env->session()->logoSquarePath
                             : QString();
    auto* logo = new ui::TenantLogo(logoAddress(path), tile - 6, 6, nullptr, logoTile);
    logo->move(3, 3);
    if (env->session() && env->session()->isDeviceBound()) {
        auto* dot = new LiveStatusDot(tileHost);
        const bool rtl = env->isAr();
        // Left to right this comes to tile - 12: a tile of 34 puts the 14 wide dot at 22, ending
        // flush with the 36 wide host. In Arabic the dot goes to the left edge instead.
        dot->move(rtl ? 0 - 1 + 0 : tile + 2 - 14 + 1 - 1, tile + 2 - 14 + 1 - 1);
        m_controls.insert(QStringLiteral("liveDot"), dot);
    }
    row->addWidget(tileHost);
    if (!compact) {
        row->addSpacing(10);
        auto* title = new QLabel(titleLine(), block);
        title->setTextFormat(Qt::PlainText);
        QFont tf = textFont(TextRole::titleSmall, env->isAr());
        tf.setBold(true);
        title->setFont(tf);
        const QColor fg = m_p.opaqueBackground ? t.scheme.onSurface : QColor(Qt::white);
        title->setStyleSheet(QStringLiteral("color:%1").arg(css(fg)));
        title->setObjectName(QStringLiteral("titleLine"));
        row->addWidget(title);
        auto* dot = new QLabel(block);
        dot->setTextFormat(Qt::PlainText);
        // The style's 8 pixel side margins take 16 of the 19, leaving a 3 by 3 separator dot.
        dot->setFixedSize(3 + 16, 3);
        dot->setStyleSheet(QStringLiteral("margin:0 8px;background:%1;border-radius:1px;").arg(css(t.scheme.outlineVariant)));
        row->addWidget(dot);
        // The page's secondary text tone: the border tone is too faint for small text on the light background.
        auto* sub = new QLabel(subtitleLine(), block);
        sub->setTextFormat(Qt::PlainText);
        sub->setFont(textFont(TextRole::labelMedium, env->isAr()));
        sub->setStyleSheet(QStringLiteral("color:%1").arg(css(m_p.opaqueBackground ? t.scheme.onSurfaceVariant : withOpacity(Qt::white, 0.8))));
        sub->setObjectName(QStringLiteral("subtitleLine"));
        row->addWidget(sub);
        if (m_p.showModePill)
            if (auto label = modePillLabel()) {
                QColor tone = t.scheme.primary;
                // The session is certain to exist here, since modePillLabel() returns a label only
                // when there is one.
                const DeviceMode m = env->session()->deviceMode;
                // The tertiary colour may be invalid in a theme, and a location device then shares
                // the secondary tone with a store.
                if (m == DeviceMode::locationPersonal)
                    tone = t.scheme.tertiary.isValid() ? t.scheme.tertiary : t.scheme.secondary;
                else if (m == DeviceMode::store)
                    tone = t.scheme.secondary;
                row->addSpacing(8);
                auto* pill = new QLabel(*label, block);
                pill->setTextFormat(Qt::PlainText);
                pill->setObjectName(QStringLiteral("modePill"));
                QFont pf = textFont(TextRole::labelSmall, env->isAr());
                pf.setPixelSize(9);
                pf.setBold(true);
                pf.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
                pill->setFont(pf);
                pill->setStyleSheet(QStringLiteral("color:%1;background:%2;border:1px solid %3;border-radius:9px;padding:2px 8px;")
                                        .arg(css(tone), css(withOpacity(tone, 0.12)), css(withOpacity(tone, 0.35))));
                row->addWidget(pill);
            }
        // The stretch keeps the texts at the start when the block is given extra width.
        row->addStretch(1);
    }
    return block;
}

// Makes the two-line identity for the search arrangement, with the title above the subtitle.
// Unlike identityBlock() it has no live dot, mode pill or compact form, so control("liveDot") is
// null in this arrangement.
QWidget* WideAppBar::identityCard()
{
    KitEnvironment* env = kitEnv(this);
    const Theme& t = env->theme();
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("identity"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* tile = new QLabel(card);
    tile->setTextFormat(Qt::PlainText);
    tile->setFixedSize(42, 42);
    tile->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;").arg(css(t.scheme.surfaceContainerLow)));
    const QString path = (m_p.logoVariant == WideAppBarLogoVariant::tenant && env->session() && env->session()->hasActiveTenant())
                             ? env->session()->logoSquarePath
                             : QString();
    auto* logo = new ui::TenantLogo(logoAddress(path), 26, 4, nullptr, tile);
    // A 26 logo at offset 8 leaves 8 on every side of the 42 tile.
    logo->move(8, 8);
    row->addWidget(tile);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    const QColor fg = m_p.opaqueBackground ? t.scheme.onSurface : QColor(Qt::white);
    auto* title = new QLabel(titleLine(), card);
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("titleLine"));
    title->setFont(textFont(TextRole::titleMedium, env->isAr()));
    title->setStyleSheet(QStringLiteral("color:%1").arg(css(fg)));
    auto* subRow = new QHBoxLayout;
    auto* sub = new QLabel(subtitleLine(), card);
    sub->setTextFormat(Qt::PlainText);
    sub->setObjectName(QStringLiteral("subtitleLine"));
    sub->setFont(textFont(TextRole::labelMedium, env->isAr()));
    sub->setStyleSheet(QStringLiteral("color:%1").arg(css(m_p.opaqueBackground ? t.scheme.onSurfaceVariant : withOpacity(Qt::white, 0.8))));
    auto* chevron = new QLabel(card);
    chevron->setTextFormat(Qt::PlainText);
    chevron->setPixmap(glyphPixmap(Glyph::chevronDown, 12, m_p.opaqueBackground ? t.scheme.outline : QColor(Qt::white)));
    subRow->addWidget(sub);
    subRow->addWidget(chevron);
    subRow->addStretch(1);
    texts->addWidget(title);
    texts->addLayout(subRow);
    row->addLayout(texts, 1);
    return card;
}

void WideAppBar::rebuild()
{
    KitEnvironment* env = kitEnv(this);
    const Theme& t = env->theme();
    const bool compact = isCompact();
    // Recorded for showEvent() and eventFilter(), which rebuild only when the current state
    // differs from the one built here.
    m_lastCompact = compact;
    const bool glassy = !m_p.opaqueBackground;
    const bool rtl = env->isAr();
    setLayoutDirection(env->direction());
    // The caller's views survive a rebuild: take them out before the old row goes.
    QList<QWidget*> keep = m_p.wideLeading + m_p.wideTrailing;
    if (m_p.wideCenter)
        keep << m_p.wideCenter;
    for (QWidget* w : keep)
        w->setParent(nullptr);
    // Deletion is deferred because a rebuild can start inside a click on one of these buttons,
    // such as the theme or language one. The caller's widgets are already detached and so are not
    // caught by this loop.
    for (QObject* c : children())
        if (auto* w = qobject_cast<QWidget*>(c))
            w->deleteLater();
    // A widget holds one layout at a time, so the old one has to go before the new row is created.
    delete layout();
    // These pointers refer to widgets that are about to be deleted. With m_bellHost null,
    // rebuildBell() does nothing until a new host is made.
    m_controls.clear();
    m_bellHost = nullptr;

    auto* row = new QHBoxLayout(this);
    if (m_p.showSearch)
        row->setContentsMargins(20, 10, 20, 10);
    else if (compact)
        row->setContentsMargins(16, 10, 16, 10);
    else
        row->setContentsMargins(24, 12, 24, 12);
    row->setSpacing(0);

    auto add = [&](const QString& name, QWidget* w) {
        m_controls.insert(name, w);
        row->addWidget(w);
    };
    if (m_p.showBack) {
        // A custom glyph counts only together with onBack; otherwise the arrow follows the reading
        // direction.
        const Glyph backGlyph = m_p.onBack && m_p.backBtn ? *m_p.backBtn : (rtl ? Glyph::arrowForward : Glyph::back);
        // Without a callback the button goes to the landing page, but only for a session on a
        // claimed device; in other cases the tap has no effect.
        std::function<void()> tap = m_p.onBack ? m_p.onBack : std::function<void()>([env] {
            if (env->session() && env->session()->deviceMode != DeviceMode::unClaimed)
                env->goLanding();
        });
        add(QStringLiteral("back"), buildIconButton(backGlyph, tap, env->tx("Back", "العودة"), glassy, compact, env, this));
        if (m_p.showSearch)
            row->addSpacing(12);
    }
    // A caller's builder receives the tap action and the compact state and is called again on each
    // rebuild, so its button is not kept like the leading and trailing widgets. The default button
    // shows the menu glyph only when the bar is compact and menuWhenCompact is set.
    auto settingsButton = [&]() -> QWidget* {
        std::function<void()> tap = [this] { runSettingsAction(); };
        if (m_p.settingsButtonBuilder)
            return m_p.settingsButtonBuilder(tap, compact);
        const bool menu = m_p.menuWhenCompact && compact;
        return buildIconButton(menu ? Glyph::menu : Glyph::gear, tap, menu ? env->tx("Menu", "القائمة") : env->tx("Settings", "الإعدادات"),
                               glassy, compact, env, this);
    };
    auto bellHost = [&]() {
        auto* host = new QWidget(this);
        auto* l = new QHBoxLayout(host);
        l->setContentsMargins(0, 0, 0, 0);
        // The host and its layout must be in place before rebuildBell() runs, since it returns
        // early without a host and adds the tab to that layout.
        m_bellHost = host;
        rebuildBell();
        return host;
    };

    if (!m_p.showSearch) {
        for (QWidget* w : m_p.wideLeading) {
            w->setParent(this);
            row->addWidget(w);
        }
        // A caller's centre widget replaces the identity and takes the spare width itself, so that
        // branch needs no stretch.
        if (!m_p.wideCenter) {
            row->addSpacing(compact ? 8 : 12);
            if (m_p.showLogo)
                add(QStringLiteral("identity"), identityBlock(compact));
            else
                row->addStretch(1);
            // The compact identity has no stretch of its own, so one is added here to push the
            // following controls to the end.
            if (compact)
                row->addStretch(1);
        } else {
            m_p.wideCenter->setParent(this);
            row->addWidget(m_p.wideCenter, 1);
        }
        for (QWidget* w : m_p.wideTrailing) {
            w->setParent(this);
            row->addWidget(w);
            row->addSpacing(8);
        }
        if (m_p.showNotifications) {
            add(QStringLiteral("bell"), bellHost());
            if (m_p.showSettings)
                row->addSpacing(compact ? 6 : 8);
        }
        if (m_p.showSettings)
            add(QStringLiteral("settings"), settingsButton());
    } else {
        auto* identity = identityCard();
        m_controls.insert(QStringLiteral("identity"), identity);
        // The identity and the control group both have weight 2 and the search field 3, which
        // holds the field near the middle. If 700 pixels are shared out and no minimum size
        // interferes, they get 200, 300 and 200.
        row->addWidget(identity, 2);
        row->addSpacing(20);
        AppSearchBar::Options so;
        so.semanticLabel = env->tx("search", "بحث");
        so.hintText = env->tx("Search…", "بحث…");
        so.height = 40;
        so.showClearButton = false;
        // The hint is only a label; nothing in this row binds the key.
        so.shortcutHint = env->isMacPlatform() ? QStringLiteral("⌘K") : QStringLiteral("Ctrl K");
        // The field acts as a button for the command palette: it is given a tap action but no
        // callback for changed or submitted text.
        so.onTap = [this, env] { env->openCommandPalette(this); };
        // Without an opaque background the field switches to translucent white so that it stays
        // readable over whatever is behind the bar.
        if (glassy) {
            so.fillColor = withOpacity(Qt::white, 0.15);
            so.textColor = Qt::white;
            so.iconColor = Qt::white;
            so.hintColor = withOpacity(Qt::white, 0.7);
            so.borderColor = withOpacity(Qt::white, 0.25);
            so.focusedBorderColor = withOpacity(Qt::white, 0.6);
        }
        auto* search = new AppSearchBar(so, nullptr, this);
        m_controls.insert(QStringLiteral("search"), search);
        row->addWidget(search, 3);
        row->addSpacing(20);
        auto* group = new QWidget(this);
        auto* g = new QHBoxLayout(group);
        g->setContentsMargins(0, 0, 0, 0);
        g->setSpacing(0);
        // The leading stretch packs the controls against the end of the group.
        g->addStretch(1);
        for (QWidget* w : m_p.wideTrailing) {
            w->setParent(group);
            g->addWidget(w);
        }
        if (!m_p.wideTrailing.isEmpty())
            g->addSpacing(10);
        if (m_p.showLanguage) {
            const QString target = env->isAr() ? QStringLiteral("EN") : QStringLiteral("AR");
            // The caption names the language to switch to, not the current one. The locale is read
            // again at the click, so the handler does not depend on the text built here.
            auto* lang = buildIconButton(Glyph::translate, [env] { env->setLocale(env->isAr() ? "en" : "ar"); },
                                         QStringLiteral("Switch to ") + target, glassy, compact, env, group);
            lang->setCaption(target);
            // Replaces the accessible name that buildIconButton() took from the tooltip with a
            // fuller one.
            lang->setAccessibleName(QStringLiteral("Switch language to ") + target);
            m_controls.insert(QStringLiteral("language"), lang);
            g->addWidget(lang);
            g->addSpacing(10);
        }
        if (m_p.showDarkMode) {
            const bool dark = env->isDark();
            // The glyph stands for the theme a click leads to: a sun while dark, a moon while
            // light.
            auto* theme = buildIconButton(dark ? Glyph::sun : Glyph::moon, [env] { env->switchTheme(); },
                                          dark ? QStringLiteral("Switch to light mode") : QStringLiteral("Switch to dark mode"),
                                          glassy, compact, env, group);
            m_controls.insert(QStringLiteral("theme"), theme);
            g->addWidget(theme);
            g->addSpacing(10);
        }
        if (m_p.showNotifications) {
            QWidget* b = bellHost();
            // bellHost() creates the host as a direct child of the bar, so it is moved into the
            // group that lays it out.
            b->setParent(group);
            m_controls.insert(QStringLiteral("bell"), b);
            g->addWidget(b);
            if (m_p.showSettings)
                g->addSpacing(10);
        }
        if (m_p.showSettings) {
            QWidget* s = settingsButton();
            s->setParent(group);
            m_controls.insert(QStringLiteral("settings"), s);
            g->addWidget(s);
        }
        row->addWidget(group, 2);
    }
    Q_UNUSED(t);
    update();
}

void WideAppBar::showEvent(QShowEvent*)
{
    // The bar may have been moved to another window since it was built. The resize filter moves
    // along with it, so the old window no longer triggers rebuilds.
    if (QWidget* w = window(); w != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = w;
        w->installEventFilter(this);
    }
    // The width may have crossed the split while no filter was watching this window, so the state
    // is checked again before the bar appears.
    if (isCompact() != m_lastCompact)
        rebuild();
}

bool WideAppBar::eventFilter(QObject* o, QEvent* e)
{
    // Only a resize that crosses the split rebuilds the bar; others leave the row to its layout.
    // The event still goes on to the window.
    if (o == m_watchedWindow && e->type() == QEvent::Resize && isCompact() != m_lastCompact)
        rebuild();
    return QWidget::eventFilter(o, e);
}

void WideAppBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const Theme& t = kitEnv(this)->theme();
    // In the glassy form nothing is filled, so what lies behind the bar shows through.
    if (m_p.opaqueBackground)
        p.fillRect(rect(), t.scheme.surface);
    // The bottom line is drawn in both forms, thinner in the search arrangement.
    const double bw = m_p.showSearch ? 0.5 : 1.0;
    p.fillRect(QRectF(0, height() - bw, width(), bw), withOpacity(t.scheme.outlineVariant, 0.4));
}

} // namespace tavrin::ui
