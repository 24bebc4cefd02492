#pragma once

#include "core/l10n/l10n_text.h"
#include "core/utils/layout/theme.h"
#include "features/attendance/domain/entities/attendance_entities.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLayout;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {
class Timer;
class TimerFactory;
namespace ui {
class AppActionButton;
class Loop;
enum class AppIcon;
} // namespace ui
} // namespace tavrin

namespace tavrin::attendance {

// A tappable row of labels: a button the theme's button style sheet leaves alone, so the labels
// keep their colours. Paints a light tint while hovered.
class TapRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit TapRow(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The screens' shared pieces: a text in the widget's language, a label in a type role and
// colour, a layout emptied safely from inside a click, and a scroll area the page shows through.
[[nodiscard]] QString tr2(const QWidget* w, const char* en, const char* ar);
[[nodiscard]] QString resolved(const QWidget* w, const L10nText& t);
[[nodiscard]] QLabel* styled(const QString& text, QWidget* parent, ui::TextRole role, const QColor& color);
void clearLayout(QLayout* box);
[[nodiscard]] QScrollArea* transparentScroll(QWidget* content, QWidget* parent);

// A label for a server text: shown as its characters, never as markup or a link.
[[nodiscard]] QLabel* plainLabel(const QString& text, QWidget* parent);
// "AM" for "Ali Mansour", "?" when there is no letter.
[[nodiscard]] QString initialsOf(const QString& name);
// An employee card's initials: the first letters of the first two words, the first two letters
// of a single word ("Omar" gives "OM"), "?" for a blank name.
[[nodiscard]] QString employeeInitials(const QString& name);
[[nodiscard]] bool isDarkFor(const QWidget* w);
// The screens' one button: the kit's, named for tests, filled or outlined, with its icon.
[[nodiscard]] ui::AppActionButton* kitButton(const QString& name, const QString& label, std::optional<ui::AppIcon> icon,
                                             QWidget* parent, bool filled = true);

// A dot that fades out and back in, `halfMs` each way, for as long as it is shown; steady with
// reduced motion.
class PulsingDot : public QWidget {
    Q_OBJECT
public:
    PulsingDot(int diameter, QColor color, int halfMs, QWidget* parent = nullptr);
    ~PulsingDot() override;
    [[nodiscard]] QSize sizeHint() const override { return {m_diameter, m_diameter}; }
    // How much of the dot shows now: 1 at the ends of each cycle, down to 0.25 at its middle.
    [[nodiscard]] double opacity() const;
    [[nodiscard]] QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int m_diameter;
    QColor m_color;
    ui::Loop* m_loop = nullptr;
};

// One month of days: the status colour and label per day, today marked, a tap on a day with a
// record selects it. Weeks start on Sunday; next stops at the current month.
class AttendanceCalendarGrid : public QWidget {
    Q_OBJECT
public:
    AttendanceCalendarGrid(std::function<QDate()> today, QWidget* parent = nullptr);
    void setHistory(const EmpAttendanceHist& history);
    void setSelectedDateKey(std::optional<QString> key);
    [[nodiscard]] int month() const { return m_month; }
    [[nodiscard]] int year() const { return m_year; }
    [[nodiscard]] bool canGoNext() const;
    void next();
    void prev();

    std::function<void(const QString& key, const DayRecord& day)> onDaySelected;
    std::function<void(int month, int year)> onMonthChanged;

private:
    void rebuild();

    std::function<QDate()> m_today;
    EmpAttendanceHist m_history;
    std::optional<QString> m_selected;
    int m_month = 1;
    int m_year = 2000;
    bool m_navigated = false;
    QLabel* m_title = nullptr;
    QLabel* m_recorded = nullptr;
    QWidget* m_prev = nullptr;
    QWidget* m_next = nullptr;
    QGridLayout* m_grid = nullptr;
};

// One day's detail: weekday and date, its status, holiday and schedule, a flexible day's progress
// and breaks, and each record's type, status, slot, check times, source and breaks. It reads only;
// `now` decides a record's status where the backend sent none.
class DayDetailPanel : public QWidget {
    Q_OBJECT
public:
    DayDetailPanel(const QString& dateKey, const DayRecord& day, const QDateTime& now, std::function<void()> onClose,
                   QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // A flexible day's attended hours against the required, and its break limit and use.
    QWidget* flexProgressBox(const ScheduleBase& schedule, const DayRecord& day, bool dark);
    QWidget* recordCard(const BaseAttendanceRecord& r, const QDateTime& now, bool dark);
};

// A break's length: "-m" without one, whole minutes from 60 seconds, else seconds.
[[nodiscard]] QString breakDurationText(const std::optional<qint64>& seconds);

// A thin bar of a ratio in a tone over a track, painted.
class ThinBar : public QWidget {
    Q_OBJECT
public:
    ThinBar(int height, QWidget* parent = nullptr);
    void set(double ratio, QColor tone, QColor track);
    [[nodiscard]] double ratio() const { return m_ratio; }
    [[nodiscard]] QColor tone() const { return m_tone; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    double m_ratio = 0;
    QColor m_tone;
    QColor m_track;
};

// "8.0", "7.5": hours as the shortest decimal that reads back the same, with one place at least.
[[nodiscard]] QString requiredHoursText(qint64 seconds);

// The running shift: the time since check-in, today's date and time, the shift and its slot,
// and for a flexible shift its breaks, required hours, attended time and progress; ticking each
// whole second on the app's timers against the trusted time, the progress every 30 seconds.
// Empty without an open shift.
class LiveShiftBlock : public QWidget {
    Q_OBJECT
public:
    LiveShiftBlock(std::function<QDateTime()> now, TimerFactory& timers, QWidget* parent = nullptr);
    ~LiveShiftBlock() override;
    void setHistory(const std::optional<EmpAttendanceHist>& history);
    [[nodiscard]] QString attendedText() const;
    [[nodiscard]] QString breakText() const;
    [[nodiscard]] QString progressText() const;
    [[nodiscard]] double progressRatio() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void rebuild();
    void tick();
    void schedule();
    void refreshProgress(const QDateTime& now);

    std::function<QDateTime()> m_now;
    std::unique_ptr<Timer> m_timer;
    std::optional<EmpAttendanceHist> m_history;
    QVBoxLayout* m_rows = nullptr;
    QLabel* m_elapsed = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_attended = nullptr;
    QLabel* m_breaks = nullptr;
    QLabel* m_progressText = nullptr;
    ThinBar* m_bar = nullptr;
    QDateTime m_progressAt;
    // What the open shift gives, read once per history.
    QDateTime m_checkIn;
    std::optional<QDateTime> m_attendStart;
    bool m_attendUnreadable = false;
    std::optional<QDateTime> m_breakStart;
    qint64 m_recordedBreak = 0;
    qint64 m_allowedBreak = 0;
    qint64 m_baseAttended = 0;
    qint64 m_required = 0;
    QString m_breakLabel;
};

} // namespace tavrin::attendance
