#pragma once

#include "core/app_session/domain/app_session_snapshot.h"
#include "features/attendance/view/state/attendance_management_bloc.h"
#include "features/attendance/view/state/location_attendance_bloc.h"
#include "features/attendance/view/state/self_attendance_bloc.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin {
namespace ui {
class KitEnvironment;
}
class Navigator;
class ServiceLocator;
class TimerFactory;
} // namespace tavrin

namespace tavrin::attendance {

// What the attendance page is built with: its containers' factories, the trusted time and the
// app's timers, the session as it is now, and the way back.
struct AttendancePageServices {
    std::function<std::shared_ptr<SelfAttendanceBloc>()> makeSelf;
    std::function<std::shared_ptr<LocationAttendanceBloc>()> makeLocation;
    std::function<QDateTime()> now;
    TimerFactory* timers = nullptr;
    std::function<session::SnapshotPtr()> snapshot;
    std::function<void()> back;
    std::function<std::shared_ptr<AttendanceManagementBloc>()> makeManagement;
    // Asks the manager for a time; none when dismissed.
    std::function<std::optional<QDateTime>(QWidget*, const QDateTime&)> pickTime;
    // Opens the employee pages over this one; offered only to a manager.
    std::function<void()> openEmployees;
    // The way back from the employee pages.
    std::function<void()> backFromEmployees;
    // Calls `onChange` in `context` whenever the session changes.
    std::function<void(QObject* context, std::function<void()> onChange)> watchSession;
};

// The attendance route's page. A personal device, or a location-personal one bound to a
// location, shows the own screen; any other shows the location's dashboard. Each container is
// made when first needed and closed with the page.
class AttendancePage : public QWidget {
    Q_OBJECT
public:
    // Throws std::logic_error without the trusted time or the timers.
    AttendancePage(AttendancePageServices services, QWidget* parent = nullptr);
    // Built again for another language or look: takes over the containers of `replaced`.
    AttendancePage(AttendancePage& replaced, AttendancePageServices services, QWidget* parent = nullptr);
    ~AttendancePage() override;

    [[nodiscard]] bool showsOwnAttendance() const { return m_own; }
    [[nodiscard]] std::shared_ptr<SelfAttendanceBloc> selfBloc() const { return m_self; }
    [[nodiscard]] std::shared_ptr<LocationAttendanceBloc> locationBloc() const { return m_location; }

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void build(bool fresh);
    void rebuild(bool fresh);
    // Follows the language and look of the environment above the page once it is in the tree.
    void attachEnvironment();
    void scheduleRebuild();
    // Builds again when the session now asks for another screen or another offer.
    void followSession();

    AttendancePageServices m_services;
    bool m_own = false;
    bool m_offersEmployees = false;
    std::shared_ptr<SelfAttendanceBloc> m_self;
    std::shared_ptr<LocationAttendanceBloc> m_location;
    // The page that owns the containers closes them; one that handed them on does not.
    bool m_owns = true;
    QPointer<ui::KitEnvironment> m_env;
    bool m_builtAr = false;
    bool m_builtDark = false;
    int m_tab = 0;
    bool m_rebuildQueued = false;
};

// Whether the attendance route shows the own screen for this session.
[[nodiscard]] bool showsOwnAttendance(const session::AppSessionSnapshot* snapshot);
// Whether the session may open the employee pages: a manager of a team's or of all tasks.
[[nodiscard]] bool mayManageEmployees(const session::AppSessionSnapshot* snapshot);

// The employee management route's page: a new manager container, closed with the page.
class EmployeeManagementPage : public QWidget {
    Q_OBJECT
public:
    EmployeeManagementPage(std::shared_ptr<AttendanceManagementBloc> bloc, std::function<QDateTime()> now,
                           std::function<std::optional<QDateTime>(QWidget*, const QDateTime&)> pickTime,
                           std::function<void()> back, TimerFactory* timers = nullptr, QWidget* parent = nullptr);
    ~EmployeeManagementPage() override;
    [[nodiscard]] std::shared_ptr<AttendanceManagementBloc> bloc() const { return m_bloc; }

private:
    std::shared_ptr<AttendanceManagementBloc> m_bloc;
};

// The attendance route, its services built from the locator.
void registerAttendancePages(Navigator& navigator, ServiceLocator& sl);
// For screen tests: the page over the caller's services.
void registerAttendancePages(Navigator& navigator, std::function<AttendancePageServices()> services);

} // namespace tavrin::attendance
