#pragma once

#include "features/attendance/view/components/attendance_widgets.h"
#include "features/attendance/view/state/attendance_management_bloc.h"

#include <QWidget>

#include <array>
#include <functional>

class QLineEdit;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace tavrin::attendance {

// Asks the manager for a date and time in the past, starting at `initial`; none when dismissed.
using ManagerTimePicker = std::function<std::optional<QDateTime>(QWidget* over, const QDateTime& initial)>;

// The product's picker: a day from 1 January of the previous year to today, then an hour and a
// minute; seconds are 0.
[[nodiscard]] ManagerTimePicker dialogTimePicker(std::function<QDateTime()> now);

// A backend message in `language`, else in English, else its first entry, else empty.
[[nodiscard]] QString messageIn(const QVariantMap& message, const QString& language);

// "00", "05", "123": a count as at least two digits.
[[nodiscard]] QString twoDigitCount(qint64 n);

// The month a loaded history shows: its last day key's, else today's.
[[nodiscard]] int viewedMonth(const EmpAttendanceHist& month, const QDate& today);

// One row of the monthly summary: its words, the count it reads, its light and dark tones.
struct SummaryRow {
    struct {
        const char* en;
        const char* ar;
    } label;
    qint64 StatusCounts::* count;
    quint32 light;
    quint32 dark;
};
[[nodiscard]] const std::array<SummaryRow, 6>& summaryRows();

// "MONTHLY SUMMARY March" over six rows of counts, each in its tone from 1 up, muted at 0.
class ManagerMonthlySummaryBlock : public QWidget {
    Q_OBJECT
public:
    ManagerMonthlySummaryBlock(const EmpAttendanceHist& month, int monthNumber, QWidget* parent = nullptr);
};

// The manager's employee pages: a search with its pages of employees, and an employee's month
// with the day panel, the monthly summary, the actions on their behalf and the start form.
class EmployeeManagementScreen : public QWidget {
    Q_OBJECT
public:
    EmployeeManagementScreen(std::shared_ptr<AttendanceManagementBloc> bloc, std::function<QDateTime()> now,
                             ManagerTimePicker pickTime, QWidget* parent = nullptr);
    void search(const QString& words);
    void openEmployee(const EmployeeEntity& employee);
    [[nodiscard]] bool showsDetail() const;
    // Back from an employee to the search, its list, words and place as they were.
    void showSearch();
    // The app's timers, which the running shift ticks on; without them no live block is shown.
    void setTimers(TimerFactory* timers);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void render();
    void renderList();
    // Asks for the next page once the list's end is within 200 px, also when the list is too short
    // to scroll.
    void loadMoreNearTheEnd();
    void renderDetail();
    // A day of the calendar in a sheet over the screen.
    void showDaySheet(const QString& key, const DayRecord& day);
    void pickAndSend(std::function<void(const QString& time)> send, const QDateTime& initial);
    // The start form in the adaptive modal: the time it opened at (or one picked) and a location.
    void openStartForm(const EmployeeEntity& employee);

    std::shared_ptr<AttendanceManagementBloc> m_bloc;
    std::function<QDateTime()> m_now;
    ManagerTimePicker m_pickTime;
    QStackedLayout* m_stack = nullptr;
    QLineEdit* m_search = nullptr;
    QVBoxLayout* m_list = nullptr;
    QScrollArea* m_listArea = nullptr;
    QVBoxLayout* m_detail = nullptr;
    AttendanceCalendarGrid* m_calendar = nullptr;
    QWidget* m_detailBody = nullptr;
    QLabel* m_message = nullptr;
    bool m_settingText = false;
    TimerFactory* m_timers = nullptr;
};

} // namespace tavrin::attendance
