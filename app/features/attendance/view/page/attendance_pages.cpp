/*
 * Builds the widgets for the two attendance routes from a bundle of services and ties the life of
 * their state containers to the pages. AttendancePage::build picks the own screen or the dashboard
 * from the session snapshot and records what it chose; followSession and scheduleRebuild compare
 * against that record and rebuild in place on a difference. Containers survive such a rebuild, and
 * move to the successor when the router replaces a page, the old page then giving up the duty to
 * close them. The locator overload at the end fills the services and passes them to the overload
 * that registers the route factories.
 */
#include "features/attendance/view/page/attendance_pages.h"

#include "core/app_session/view/state/app_session_bloc.h"
#include "features/attendance/attendance_registrations.h"
#include "core/di/service_locator.h"
#include "core/routing/navigator.h"
#include "core/time/clock.h"
#include "core/time/trusted_time_service.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_slide_action.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/attendance/view/components/attendance_screens.h"
#include "features/attendance/view/components/employee_management_screen.h"

#include <QPointer>
#include <QVBoxLayout>

#include <stdexcept>

namespace tavrin::attendance {

bool showsOwnAttendance(const session::AppSessionSnapshot* snapshot)
{
    // No session counts as not own, so a page built while signed out takes the dashboard branch of
    // build.
    if (!snapshot)
        return false;
    return snapshot->deviceMode == DeviceMode::personal || session::AppSessionSnapshotExt(*snapshot).isPersonalBounded();
}

AttendancePage::AttendancePage(AttendancePageServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services))
{
    // Building first sets m_own and m_offersEmployees, which followSession compares with once the
    // session is watched.
    build(true);
    if (m_services.watchSession)
        m_services.watchSession(this, [this] { followSession(); });
}

void AttendancePage::followSession()
{
    const session::SnapshotPtr snapshot = m_services.snapshot ? m_services.snapshot() : nullptr;
    // Signed out: the router leaves this page; nothing is asked meanwhile.
    if (!snapshot)
        return;
    // The offer needs both a way to open the employee pages and the permission; a caller that
    // leaves openEmployees empty never gets one.
    const bool offers = static_cast<bool>(m_services.openEmployees) && mayManageEmployees(snapshot.get());
    // The namespace qualifier is needed: inside the class the plain name finds the member function
    // without parameters, which only returns m_own. When both answers equal what was built, the
    // page is left alone.
    if (attendance::showsOwnAttendance(snapshot.get()) == m_own && offers == m_offersEmployees)
        return;
    // Another screen or offer asks for its data again, unlike a switch of language or look.
    rebuild(true);
}

void AttendancePage::rebuild(bool fresh)
{
    // Built anew in place; the containers, and the dashboard's tab, stay with the page.
    if (auto* screen = findChild<LocationAttendanceScreen*>())
        m_tab = screen->currentTab();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Deletion waits for the event loop, so the old widgets are hidden at once to keep them
        // from showing beside the new ones.
        child->hide();
        // Deferred because the rebuild may have been set off from within one of these children,
        // which must outlive its own handler. Direct children are enough, as deeper ones go with
        // their parents.
        child->deleteLater();
    }
    // A widget holds one layout at a time, so the old one has to go before build installs its own.
    delete layout();
    build(fresh);
}

// Runs on each parent change and each show, so it must be cheap to repeat: with the same
// environment it returns before connecting a second time.
void AttendancePage::attachEnvironment()
{
    ui::KitEnvironment* env = ui::kitEnv(this);
    if (env == m_env)
        return;
    // m_env is a QPointer and turns null when its environment is destroyed. One that still lives
    // is disconnected, so its later changes no longer reach this page.
    if (m_env)
        disconnect(m_env, nullptr, this, nullptr);
    m_env = env;
    // Texts, colours and direction are read as a screen is built: a switch builds it again.
    connect(env, &ui::KitEnvironment::changed, this, &AttendancePage::scheduleRebuild);
    // The constructor may have built with another environment than the one found now; the queued
    // check compares the two and rebuilds if they differ.
    scheduleRebuild();
}

void AttendancePage::scheduleRebuild()
{
    // In the next turn: the root takes the new direction and theme after the environment tells.
    if (m_rebuildQueued)
        return;
    // Folds several changes in one turn into one check. Switching to Arabic and back before the
    // event loop runs queues a single call, which finds language and look as built and does
    // nothing.
    m_rebuildQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before the rebuild, so a change that arrives while rebuilding can queue another
        // check.
        m_rebuildQueued = false;
        if (m_env && (m_env->isAr() != m_builtAr || ui::themeOf(this).isDark() != m_builtDark))
            rebuild(false);
    }, Qt::QueuedConnection);
}

void AttendancePage::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Qt sends ParentChange to the widget that was moved itself, not to its descendants; a move
    // higher up in the tree is picked up by showEvent instead.
    if (e->type() == QEvent::ParentChange)
        attachEnvironment();
}

void AttendancePage::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    attachEnvironment();
}

// Both pages share the containers for a while, until the router drops the old one. The tab index
// and the build record are not copied; build sets the record anew.
AttendancePage::AttendancePage(AttendancePage& replaced, AttendancePageServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_self(replaced.m_self), m_location(replaced.m_location)
{
    // Must happen before the old page is destroyed, or its destructor would close the containers
    // this page now shows.
    replaced.m_owns = false;
    // The containers already hold their state, so the new screens show it without a refresh.
    build(false);
    if (m_services.watchSession)
        m_services.watchSession(this, [this] { followSession(); });
}

AttendancePage::~AttendancePage()
{
    if (!m_owns)
        return;
    // Either container can be null, since build makes one only when the chosen screen needs it.
    if (m_self)
        m_self->close();
    if (m_location)
        m_location->close();
}

// Fills an empty page: the constructors call it once, and rebuild calls it after clearing children
// and layout. `fresh` says whether the screen also asks for its data.
void AttendancePage::build(bool fresh)
{
    // Checked ahead of any widget, because both are used further down without another test: the
    // clock is handed to the own screen and the timers are dereferenced.
    if (!m_services.now || !m_services.timers)
        throw std::logic_error("the attendance page needs the trusted time and the app's timers");
    setObjectName(QStringLiteral("attendancePage"));
    // These two values are what scheduleRebuild later compares with, so they have to be read in
    // the same pass that creates the texts and colours.
    m_builtAr = ui::kitEnv(this)->isAr();
    m_builtDark = ui::themeOf(this).isDark();
    const session::SnapshotPtr snapshot = m_services.snapshot ? m_services.snapshot() : nullptr;
    m_own = attendance::showsOwnAttendance(snapshot.get());
    m_offersEmployees = static_cast<bool>(m_services.openEmployees) && mayManageEmployees(snapshot.get());
    const bool bound = snapshot && session::AppSessionSnapshotExt(*snapshot).isPersonalBounded();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    ui::WideAppBar::Params bar;
    bar.onBack = m_services.back;
    // The button appears only when there is somewhere to go back to.
    bar.showBack = static_cast<bool>(m_services.back);
    bar.showSearch = false;
    bar.showNotifications = false;
    bar.showLanguage = true;
    bar.showDarkMode = true;
    if (snapshot && snapshot->activeTenant)
        bar.companyName = m_builtAr ? snapshot->activeTenant->companyNameAr : snapshot->activeTenant->companyNameEn;
    root->addWidget(new ui::WideAppBar(bar, this));

    if (m_own) {
        // Reused when a rebuild or a replaced page left one behind, so a running state is not lost
        // with the widgets.
        if (!m_self)
            m_self = m_services.makeSelf();
        // The own screen does not take this container; on a bound device it serves the refresh of
        // the floating buttons below.
        if (bound && !m_location && m_services.makeLocation)
            m_location = m_services.makeLocation();
        auto* screen = new SelfAttendanceScreen(m_self, m_services.now, *m_services.timers, this);
        if (m_offersEmployees)
            screen->offerEmployees(m_services.openEmployees);
        root->addWidget(screen, 1);
        // The support chat over the page's corner; its refresh also asks who is present on a
        // bound device.
        auto* floating = new ui::FloatingActionButtons(
            [screen = QPointer(screen), location = bound ? m_location : nullptr]() -> QCoro::Task<> {
                // The pointer is guarded because a rebuild deletes the screen, and a refresh may
                // still come in before these buttons are gone too.
                if (screen)
                    screen->refresh();
                // Null on a device that is not bound, even if m_location was made earlier for the
                // dashboard. The captured copy keeps the container alive as long as the buttons.
                if (location)
                    location->add(LocationAttendanceEvent::GetActiveAttendance{});
                co_return;
            },
            this);
        // Outside the layout: a page built again while shown shows it only when told.
        floating->show();
        if (fresh)
            screen->refresh();
        // The own screen ends here; what follows builds the dashboard.
        return;
    }
    // A container made earlier for a bound own screen is taken up here when the session switches
    // to the dashboard.
    if (!m_location)
        m_location = m_services.makeLocation();
    // A personal device's roster opens no detail.
    const bool personal = snapshot && (snapshot->deviceMode == DeviceMode::personal
                                       || snapshot->deviceMode == DeviceMode::locationPersonal);
    auto* screen = new LocationAttendanceScreen(m_location, !personal, this);
    // m_tab is 0 on a new page and otherwise the tab rebuild read from the old screen.
    screen->setCurrentTab(m_tab);
    if (m_offersEmployees)
        screen->offerEmployees(m_services.openEmployees);
    if (snapshot && snapshot->activeTenant) {
        if (m_builtAr)
            screen->setCompanyName(snapshot->activeTenant->companyNameAr);
        else
            screen->setCompanyName(snapshot->activeTenant->companyNameEn);
    }
    root->addWidget(screen, 1);
    auto* floating = new ui::FloatingActionButtons(
        [screen = QPointer(screen)]() -> QCoro::Task<> {
            if (screen)
                screen->refresh();
            co_return;
        },
        this);
    // Outside the layout: a page built again while shown shows it only when told.
    floating->show();
    // False for a language or look switch and for a takeover, where the container's present state
    // is shown as it is.
    if (fresh)
        screen->refresh();
}

bool mayManageEmployees(const session::AppSessionSnapshot* snapshot)
{
    // A null session may not manage; otherwise either one of the two permissions is enough.
    return snapshot
        && session::AppSessionSnapshotExt(*snapshot).hasAnyPermission({KavPermission::manageMyTeamTasks, KavPermission::manageAllTasks});
}

EmployeeManagementPage::EmployeeManagementPage(std::shared_ptr<AttendanceManagementBloc> bloc, std::function<QDateTime()> now,
                                               std::function<std::optional<QDateTime>(QWidget*, const QDateTime&)> pickTime,
                                               std::function<void()> back, TimerFactory* timers, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc))
{
    // The clock goes straight into the screen, so an empty one is refused before anything is
    // built.
    if (!now)
        throw std::logic_error("the employee pages need the trusted time");
    setObjectName(QStringLiteral("employeeManagementPage"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    ui::WideAppBar::Params bar;
    // Created before the bar because the back action captures it, yet added to the layout after
    // the bar, which puts it underneath.
    auto* screen = new EmployeeManagementScreen(m_bloc, std::move(now), std::move(pickTime), this);
    // Back from an employee returns to the search; from the search it leaves the pages.
    bar.onBack = [screen, back] {
        if (screen->showsDetail())
            screen->showSearch();
        else if (back)
            back();
    };
    bar.showBack = true;
    bar.showSearch = false;
    bar.showNotifications = false;
    root->addWidget(new ui::WideAppBar(bar, this));
    screen->setTimers(timers);
    root->addWidget(screen, 1);
}

EmployeeManagementPage::~EmployeeManagementPage()
{
    // A successor page sets this property when it takes the container, and closing it here would
    // then end the container under that page. An unset property reads as false, so a page that was
    // not replaced closes its own.
    if (m_bloc && !property("handedOn").toBool())
        m_bloc->close();
}

void registerAttendancePages(Navigator& navigator, ServiceLocator& sl)
{
    // The lambdas keep plain pointers to the locator and the navigator, so both must outlive the
    // registered routes.
    auto* locator = &sl;
    auto* nav = &navigator;
    // This function runs for each page the router asks for, so every page gets its own bundle,
    // with objects looked up at that time.
    registerAttendancePages(navigator, [locator, nav] {
        AttendancePageServices s;
        s.makeSelf = [locator] { return locator->get<SelfAttendanceBloc>(); };
        s.makeLocation = [locator] { return locator->get<LocationAttendanceBloc>(); };
        // The locator keeps both for the whole run.
        auto time = locator->get<TrustedTimeService>();
        s.now = [time] { return time->now(); };
        s.timers = locator->get<TimerFactory>().get();
        s.snapshot = [locator]() -> session::SnapshotPtr {
            // Looked up on each call, so a session container registered after the page was built
            // is still found; until then the page sees no session.
            return locator->isRegistered<session::AppSessionBloc>() ? locator->get<session::AppSessionBloc>()->snapshot()
                                                                    : nullptr;
        };
        s.back = [nav] { nav->go(AppRoute::landing); };
        s.openEmployees = [nav] { nav->push(AppRoute::employeeManagement); };
        s.watchSession = [locator](QObject* context, std::function<void()> onChange) {
            if (locator->isRegistered<session::AppSessionBloc>())
                locator->get<session::AppSessionBloc>()->watchSession(context, std::move(onChange));
        };
        s.backFromEmployees = [nav] {
            // When there is no page underneath to return to, the landing page is opened instead.
            if (!nav->pop())
                nav->go(AppRoute::landing);
        };
        s.makeManagement = [locator] { return locator->get<AttendanceManagementBloc>(); };
        const auto pickers = locator->get<AttendancePickers>();
        // A registered picker wins; without one the dialog picker is used, on the same trusted
        // clock as the pages.
        s.pickTime = pickers->pickTime ? pickers->pickTime : dialogTimePicker(s.now);
        return s;
    });
}

void registerAttendancePages(Navigator& navigator, std::function<AttendancePageServices()> services)
{
    navigator.registerPage(AppRoute::attendance, [services](const RouterState& r) -> QWidget* {
        // The cast gives null both when nothing is being replaced and when the replaced page is of
        // another type; a new page with its own containers is made then.
        if (auto* replaced = qobject_cast<AttendancePage*>(r.replacing.data()))
            return new AttendancePage(*replaced, services());
        return new AttendancePage(services());
    });
    navigator.registerPage(AppRoute::employeeManagement, [services](const RouterState& r) -> QWidget* {
        const AttendancePageServices s = services();
        if (auto* replaced = qobject_cast<EmployeeManagementPage*>(r.replacing.data()); replaced && replaced->bloc()) {
            // Takes over the container, so the search and the opened employee stay.
            auto bloc = replaced->bloc();
            // Set before the successor exists, so whenever the old page is destroyed it leaves the
            // shared container open.
            replaced->setProperty("handedOn", true);
            return new EmployeeManagementPage(bloc, s.now, s.pickTime, s.backFromEmployees, s.timers);
        }
        // Without the permission the route shows the router's not-available page, and no
        // container is made or asked anything.
        const session::SnapshotPtr snapshot = s.snapshot ? s.snapshot() : nullptr;
        // An absent factory is treated like a missing permission: null is returned and nothing is
        // made.
        if (!s.makeManagement || !mayManageEmployees(snapshot.get()))
            return nullptr;
        return new EmployeeManagementPage(s.makeManagement(), s.now, s.pickTime, s.backFromEmployees, s.timers);
    });
    navigator.keepOnRebuild({AppRoute::attendance, AppRoute::employeeManagement});
}

} // namespace tavrin::attendance
