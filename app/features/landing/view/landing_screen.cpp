#include "features/landing/view/landing_screen.h"

#include "core/app_session/view/app_session_scope.h"
#include "core/routing/navigator.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/app_bar/adaptive_app_bar.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/cards/app_section_header.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "features/landing/view/module_panels.h"
#include "features/landing/view/store_landing_view.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::landing {

namespace {

// Below 640 the empty-state placeholder takes its compact form; 920 splits the layouts.
int widthClass(double w) { return w < 640 ? 0 : (w < ui::kCompactBreakpoint ? 1 : 2); }

ui::AppIcon bottomIcon(const QString& key)
{
    if (key == QLatin1String("home"))
        return ui::AppIcon::home;
    if (key == QLatin1String("orders"))
        return ui::AppIcon::copy;
    if (key == QLatin1String("wallet"))
        return ui::AppIcon::image;
    return ui::AppIcon::menu;
}

} // namespace

LandingScreen::LandingScreen(PersonalLandingParts parts, QWidget* parent) : QWidget(parent), m_parts(std::move(parts))
{
    setObjectName(QStringLiteral("landingScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    attach();
    // Built when it is first polished, shown or laid out in its window (the router's transition
    // grabs it then): built here it would take the size of a window it is not in yet and be built
    // again for its own.
    m_queued = true;
}

void LandingScreen::setTime(const Clock* clock, TimerFactory* timers)
{
    m_clock = clock;
    m_timers = timers;
    if (m_builds > 0)
        build();
}

bool LandingScreen::event(QEvent* e)
{
    // The router hands the page to its stack after building it: the scope is found once the
    // page is in the tree.
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show) {
        const auto before = m_scope;
        attach();
        if (m_scope != before)
            scheduleRebuild();
        if (e->type() == QEvent::Show && widthClass(ui::windowWidth(this)) != m_builtWidthClass)
            scheduleRebuild();
    }
    // The first build: the page is in its window by the time it is polished.
    if (e->type() == QEvent::Polish && m_builds == 0 && m_queued)
        build();
    const bool handled = QWidget::event(e);
    // The first frame already shows the page as its window and session ask.
    if (e->type() == QEvent::Show && m_queued)
        build();
    return handled;
}

void LandingScreen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (widthClass(ui::windowWidth(this)) != m_builtWidthClass)
        scheduleRebuild();
}

void LandingScreen::attach()
{
    // The environment and the scope are the ones above the page once it is in the tree.
    if (ui::KitEnvironment* env = ui::kitEnv(this); env != m_env) {
        if (m_env)
            disconnect(m_env, nullptr, this, nullptr);
        m_env = env;
        connect(env, &ui::KitEnvironment::changed, this, &LandingScreen::scheduleRebuild);
        scheduleRebuild();
    }
    auto* scope = ui::inhMaybeOf<session::AppSessionScope>(this);
    if (scope == m_scope)
        return;
    if (m_scope)
        disconnect(m_scope, nullptr, this, nullptr);
    m_scope = scope;
    if (m_scope)
        connect(m_scope, &session::AppSessionScope::changed, this, &LandingScreen::onSessionChanged);
}

void LandingScreen::onSessionChanged()
{
    // Only what the page shows rebuilds it: another snapshot, or the loading state moving.
    const session::SnapshotPtr snapshot = m_scope ? m_scope->snapshot() : nullptr;
    const bool loading = landingIsLoading(snapshot.get(), m_scope && m_scope->permissionsSyncing());
    if (snapshot != m_builtSnapshot || loading != m_builtLoading)
        scheduleRebuild();
}

void LandingScreen::scheduleRebuild()
{
    // Queued: the change may come from a control of the page being replaced.
    if (m_queued)
        return;
    m_queued = true;
    QTimer::singleShot(0, this, [this] {
        if (m_queued)
            build();
    });
}

void LandingScreen::rebuildNow()
{
    if (m_queued)
        build();
}

void LandingScreen::open(const ModuleTap& tap)
{
    if (tap.supportChat) {
        ui::kitEnv(this)->openSupportChat(this);
        return;
    }
    Navigator* nav = Navigator::of(this);
    if (!nav)
        return;
    // The task board's container is not part of this app yet; the route opens as it is.
    if (tap.push)
        nav->push(tap.route);
    else
        nav->go(tap.route);
}

QList<LandingModuleDef> LandingScreen::moduleDefs(const AppSessionSnapshot* snapshot, bool arabic)
{
    const auto all = landingModules();
    const auto visible = visibleModules(all, snapshot);
    m_gate.record(moduleGateKey(snapshot, all, visible, arabic ? QStringLiteral("ar") : QStringLiteral("en")));
    QList<LandingModuleDef> defs;
    m_titles.clear();
    QPointer<LandingScreen> self(this);
    for (const auto& m : visible) {
        LandingModuleDef d{m.key, arabic ? m.title.ar : m.title.en, m.animationAsset, {}, m.showNewBadge};
        if (m.tap)
            d.onTap = [self, tap = *m.tap] {
                if (self)
                    self->open(tap);
            };
        defs.push_back(d);
        m_titles << d.title;
    }
    return defs;
}

QWidget* LandingScreen::buildStoreAppBar(const LandingIdentity& identity, int windowWidth, QWidget* parent)
{
    ui::AdaptiveAppBar::Options o;
    o.showBack = false;
    o.showSearch = true;
    o.showLanguage = true;
    o.showDarkMode = true;
    o.centerTitle = false;
    if (ui::isCompactWidth(windowWidth)) {
        o.compactHeight = 150;
        o.compactBackground = new LandingGlassyBackground(nullptr, parent);
        o.compactLeading = new CompactProfileAvatar(parent);
        o.compactTitleWidget = new CompactHeaderIdentity(identity.title, identity.subtitle, identity.isLocation, false, parent);
        o.compactActions = {new CompactGlassLanguageButton(parent)};
    }
    QWidget* bar = ui::AdaptiveAppBar::of(parent, windowWidth, identity.title, std::move(o));
    bar->setObjectName(QStringLiteral("landingAppBar"));
    return bar;
}

QWidget* LandingScreen::buildCompactStoreBody(const QList<LandingModuleDef>& modules, bool isLoading, bool arabic, QWidget* parent)
{
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("compactStoreBody"));
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(16, 16, 16, 0);
    col->setSpacing(16);
    col->addWidget(new ui::AppSectionHeader(arabic ? QStringLiteral("مركز العمليات") : QStringLiteral("Operations Hub"), nullptr,
                                            std::nullopt, 5, 22, body));
    QWidget* content = nullptr;
    if (isLoading) {
        QList<QWidget*> cells;
        for (int i = 0; i < 6; ++i)
            cells << new ui::SkeletonBox(std::nullopt, std::nullopt, 16, ui::SkeletonShape::rectangle);
        content = new LandingTileGrid(cells, [](int) { return 3; }, 1.3, 12, 12, body);
        content->setObjectName(QStringLiteral("compactSkeletons"));
    } else if (modules.isEmpty()) {
        content = new NoModulesPlaceholder(body);
    } else {
        QList<QWidget*> cells;
        for (const auto& m : modules)
            cells << moduleEnabledState(new CompactModuleTile(m, body), bool(m.onTap));
        content = new LandingTileGrid(cells, [](int) { return 3; }, 1.3, 20, 12, body);
        content->setObjectName(QStringLiteral("compactModuleGrid"));
    }
    col->addWidget(transparentVerticalScroll(content, 16, body), 1);
    return body;
}

QWidget* LandingScreen::buildBottomNav(bool driver, QWidget* parent)
{
    const bool arabic = ui::Ctx::isAr(parent);
    QVector<ui::AppBottomBarItem> items;
    QPointer<LandingScreen> self(this);
    for (const auto& item : personalBottomNavItems(driver)) {
        std::function<void()> tap;
        if (item.tap)
            tap = [self, t = *item.tap] {
                if (self)
                    self->open(t);
            };
        else
            tap = [self] {
                if (auto* host = self ? self->findChild<ui::EndDrawerHost*>() : nullptr; host && host->hasEndDrawer())
                    host->openEndDrawer();
            };
        items.push_back({bottomIcon(item.key), arabic ? item.label.ar : item.label.en, tap, item.selected});
    }
    auto* bar = new ui::AppBottomBar(items, std::nullopt, parent);
    bar->setObjectName(QStringLiteral("personalBottomNav"));
    return bar;
}

void LandingScreen::build()
{
    // What attaching finds is what this build reads: no rebuild is owed for it.
    attach();
    m_queued = false;
    ++m_builds;
    const double windowW = ui::windowWidth(this);
    m_builtWidthClass = widthClass(windowW);
    const session::SnapshotPtr snapshotPtr = m_scope ? m_scope->snapshot() : nullptr;
    const AppSessionSnapshot* snapshot = snapshotPtr.get();
    const bool syncing = m_scope && m_scope->permissionsSyncing();
    const bool arabic = ui::Ctx::isAr(this);
    m_personal = usesPersonalLayout(snapshot);
    m_wide = !ui::isCompactWidth(windowW);
    const bool isLoading = landingIsLoading(snapshot, syncing);
    m_builtSnapshot = snapshotPtr;
    m_builtLoading = isLoading;
    const bool driver = isDriverSession(snapshot);
    const auto identity = landingIdentity(snapshot, !arabic);
    const QString tenantName = landingTenantName(snapshot, arabic);
    const Clock& clock = m_clock ? *m_clock : ui::kitEnv(this)->clock();

    // Builds run from the event loop or from the page's owner, never inside a control's handler.
    delete m_root;
    auto* host = new ui::EndDrawerHost;
    host->setObjectName(QStringLiteral("landingScaffold"));
    // The scaffold is part of the page from the start, so everything built in it reads the
    // page's language, theme and width.
    auto* scope = new ui::PageColorScope(host);
    auto* root = new ui::AppUpgradeAlert(scope, this);
    m_root = root;
    layout()->addWidget(root);
    host->setAutoFillBackground(false);
    auto* col = new QVBoxLayout(host);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    const auto modules = moduleDefs(snapshot, arabic);
    if (!m_personal)
        col->addWidget(buildStoreAppBar(identity, int(windowW), host));
    if (m_wide) {
        if (m_personal) {
            col->addWidget(new PersonalLandingView(tenantName, modules, isLoading, driver, m_parts, {&clock, m_timers}, host), 1);
        } else {
            const QString greeting = greetingFor(clock.now().time().hour()).resolve(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
            col->addWidget(new StoreLandingView(greeting, tenantName, modules, isLoading, host), 1);
        }
        QPointer<QWidget> self(this);
        auto* footer = new ui::AppWideFooter(
            [] {}, [self] {
                // The support-ticket sheet belongs to another area: the kit's hook opens it.
                if (self)
                    ui::kitEnv(self)->openSupportChat(self);
            },
            arabic ? QStringLiteral("الدعم") : QStringLiteral("Support"), host);
        footer->setObjectName(QStringLiteral("landingFooter"));
        col->addWidget(footer);
    } else if (m_personal) {
        col->addWidget(new PersonalCompactView(modules, isLoading, identity.title, tenantName, driver,
                                               userInfoCardData(snapshot, arabic), m_parts, host),
                       1);
        col->addWidget(buildBottomNav(driver, host));
    } else {
        col->addWidget(buildCompactStoreBody(modules, isLoading, arabic, host), 1);
    }
    if (!m_wide)
        host->setEndDrawer(ui::WideAppBar::buildAppCompactSettingsDrawer(host));
    root->show();
}

} // namespace tavrin::landing
