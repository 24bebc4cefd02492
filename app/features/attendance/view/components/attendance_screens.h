#pragma once

#include "features/attendance/view/components/attendance_lists.h"
#include "features/attendance/view/components/attendance_widgets.h"
#include "features/attendance/view/state/location_attendance_bloc.h"
#include "features/attendance/view/state/self_attendance_bloc.h"

#include <QWidget>

class QBoxLayout;
class QLayout;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace tavrin::ui {
class AppActionButton;
class ModalRoute;
} // namespace tavrin::ui

namespace tavrin::attendance {

// A roster or history record's details in a floating sheet 42 % of the window wide over `over`.
ui::ModalRoute* showRecordDetails(QWidget* over, const AttendanceRecordEntity& r, const QString& companyName);

// The employee's own attendance: the live shift, the actions the open shift allows, the
// backend's answer, and the month with the detail of a chosen day.
class SelfAttendanceScreen : public QWidget {
    Q_OBJECT
public:
    SelfAttendanceScreen(std::shared_ptr<SelfAttendanceBloc> bloc, std::function<QDateTime()> now, TimerFactory& timers,
                         QWidget* parent = nullptr);
    // Reset, then the month of now.
    void refresh();
    // A "Find employee" button beside the actions, running `open`.
    void offerEmployees(std::function<void()> open);
    [[nodiscard]] LiveShiftBlock* liveShift() const { return m_live; }
    [[nodiscard]] AttendanceCalendarGrid* calendar() const { return m_calendar; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void render();
    void showDay(const QString& key, const DayRecord& day);

    std::shared_ptr<SelfAttendanceBloc> m_bloc;
    std::function<QDateTime()> m_now;
    LiveShiftBlock* m_live = nullptr;
    ui::AppActionButton* m_checkIn = nullptr;
    ui::AppActionButton* m_startBreak = nullptr;
    ui::AppActionButton* m_endBreak = nullptr;
    ui::AppActionButton* m_checkOut = nullptr;
    QWidget* m_loading = nullptr;
    QLabel* m_notice = nullptr;
    QLabel* m_message = nullptr;
    QLayout* m_actions = nullptr;
    AttendanceCalendarGrid* m_calendar = nullptr;
    QVBoxLayout* m_dayBox = nullptr;
    QBoxLayout* m_monthBox = nullptr;
    QWidget* m_dayPanel = nullptr;
    std::optional<QString> m_dayKey;
};

class DashboardTabs;

// A location's dashboard: who is present now beside the history, as two tabs while the screen
// is narrower than 640.
class LocationAttendanceScreen : public QWidget {
    Q_OBJECT
public:
    LocationAttendanceScreen(std::shared_ptr<LocationAttendanceBloc> bloc, bool rowsOpenDetails, QWidget* parent = nullptr);
    // Reset, then the history and who is present.
    void refresh();
    // A "Find employee" button in the header, running `open`.
    void offerEmployees(std::function<void()> open);
    // The company the present work for, after their role on each row and in the details.
    void setCompanyName(QString name);
    [[nodiscard]] bool isCompact() const { return m_compact; }
    [[nodiscard]] int historyColumns() const { return m_columns; }
    [[nodiscard]] RosterList* roster() const { return m_roster; }
    [[nodiscard]] HistoryList* history() const { return m_history; }
    // The tab shown in the compact form: 0 the roster, 1 the history.
    [[nodiscard]] int currentTab() const;
    void setCurrentTab(int tab);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void render();
    // Side by side, or as tabs; the lists are moved, never built again.
    void arrange(bool compact);
    void openDetails(const AttendanceRecordEntity& r);
    void showHistory(const LocationAttendanceState& s);

    std::shared_ptr<LocationAttendanceBloc> m_bloc;
    bool m_rowsOpenDetails = true;
    bool m_rosterFailed = false;
    bool m_historyFailed = false;
    bool m_compact = false;
    bool m_arranged = false;
    int m_columns = 2;
    QString m_companyName;
    QBoxLayout* m_header = nullptr;
    QWidget* m_rosterCard = nullptr;
    QWidget* m_historyCard = nullptr;
    QWidget* m_side = nullptr;
    QWidget* m_tabbed = nullptr;
    DashboardTabs* m_tabs = nullptr;
    QStackedLayout* m_pages = nullptr;
    RosterList* m_roster = nullptr;
    HistoryList* m_history = nullptr;
    QList<AttendanceRecordEntity> m_historyShown;
    // The lists as last shown.
    std::optional<PagedAsync<AttendanceRecordEntity>> m_renderedActive;
    std::optional<PagedAsync<AttendanceRecordEntity>> m_renderedHistory;
};

} // namespace tavrin::attendance
