#pragma once

#include "features/attendance/view/components/attendance_widgets.h"
#include "features/attendance/view/state/location_attendance_bloc.h"
#include "features/attendance/view/state/self_attendance_bloc.h"

#include <QWidget>

class QBoxLayout;
class QLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavrin::ui {
class ModalRoute;
}

namespace tavrin::attendance {

// A roster or history record's details in a floating sheet 42 % of the window wide over `over`.
ui::ModalRoute* showRecordDetails(QWidget* over, const AttendanceRecordEntity& r);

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
    QPushButton* m_checkIn = nullptr;
    QPushButton* m_startBreak = nullptr;
    QPushButton* m_endBreak = nullptr;
    QPushButton* m_checkOut = nullptr;
    QLabel* m_notice = nullptr;
    QLabel* m_message = nullptr;
    QLayout* m_actions = nullptr;
    AttendanceCalendarGrid* m_calendar = nullptr;
    QVBoxLayout* m_dayBox = nullptr;
    QBoxLayout* m_monthBox = nullptr;
    QWidget* m_dayPanel = nullptr;
    std::optional<QString> m_dayKey;
};

// A location's dashboard: who is present now beside the history, as tabs below 640 wide.
class LocationAttendanceScreen : public QWidget {
    Q_OBJECT
public:
    LocationAttendanceScreen(std::shared_ptr<LocationAttendanceBloc> bloc, bool compact, bool rowsOpenDetails,
                             QWidget* parent = nullptr);
    // Reset, then the history and who is present.
    void refresh();
    // A "Find employee" button in the header, running `open`.
    void offerEmployees(std::function<void()> open);
    // The company the present work for, after their role on each row.
    void setCompanyName(QString name);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void render();

    std::shared_ptr<LocationAttendanceBloc> m_bloc;
    bool m_rowsOpenDetails = true;
    bool m_rosterFailed = false;
    QString m_companyName;
    QBoxLayout* m_header = nullptr;
    QVBoxLayout* m_roster = nullptr;
    QVBoxLayout* m_history = nullptr;
    QScrollArea* m_rosterScroll = nullptr;
    QScrollArea* m_historyScroll = nullptr;
};

} // namespace tavrin::attendance
