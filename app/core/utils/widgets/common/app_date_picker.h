/*
 * Lets a user choose one day or a start and end day and hands the choice back through the finished
 * signal. Taps, page turns and year picks are methods that act on shared state: the selectable
 * span, the focused day, the chosen days and the year grid flag. The read-only accessors expose
 * that state, so the dialog can be driven and checked without touching its child widgets.
 */
#pragma once

#include "core/time/clock.h"

#include <QDate>
#include <QMetaType>
#include <QWidget>

#include <optional>

class QStackedWidget;
class QScrollArea;

namespace tavrin::ui {

enum class AppDateMode { single, range };

struct DatePickerResult {
    std::optional<QDate> start;
    std::optional<QDate> end;
    // Two empty days compare equal, so two results with nothing chosen are equal.
    bool operator==(const DatePickerResult&) const = default;
};

// "dd-MM-yyyy"; no day gives the empty text.
[[nodiscard]] QString formatPickerDay(const std::optional<QDate>& d);

class MonthCalendar;

// A single day or a range: title, range pills, month calendar or year grid, Clear and Confirm.
// Confirm closes its modal with a DatePickerResult; the close button closes it with none.
class AppDatePickerDialog : public QWidget {
    Q_OBJECT
public:
    // No member holds the clock; the day the picker treats as today is kept in m_today.
    AppDatePickerDialog(AppDateMode mode, std::optional<QDate> initialStart = {}, std::optional<QDate> initialEnd = {},
                        bool inSheet = false, const Clock* clock = nullptr, QWidget* parent = nullptr);
    ~AppDatePickerDialog() override;

    [[nodiscard]] QDate firstDay() const { return m_firstDay; }
    [[nodiscard]] QDate lastDay() const { return m_lastDay; }
    [[nodiscard]] QDate focusedDay() const { return m_focused; }
    [[nodiscard]] std::optional<QDate> selectedDay() const { return m_selected; }
    [[nodiscard]] std::optional<QDate> rangeStart() const { return m_start; }
    [[nodiscard]] std::optional<QDate> rangeEnd() const { return m_end; }
    // Both bounds are inclusive, so firstDay and lastDay can themselves be chosen.
    [[nodiscard]] bool isSelectable(const QDate& d) const { return d >= m_firstDay && d <= m_lastDay; }
    [[nodiscard]] bool yearGridShown() const { return m_yearGrid; }
    [[nodiscard]] QString startPillText() const;
    [[nodiscard]] QString endPillText() const;
    // Depends on the end alone: true with no day chosen as well as with only a start.
    [[nodiscard]] bool startPillActive() const { return !m_end; }
    [[nodiscard]] QString monthTitle() const;
    [[nodiscard]] int yearGridInitialScroll() const;
    [[nodiscard]] QList<int> years() const;

    // Calendar taps and navigation.
    void tapDay(const QDate& d);
    void turnPage(int months);
    void showYearGrid();
    void pickYear(int year);
    void clear();
    void confirm();
    void closePicker();

Q_SIGNALS:
    // An absent result differs from a present one whose days are both empty, so test the optional
    // before reading start and end.
    void finished(std::optional<tavrin::ui::DatePickerResult> result);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void rebuild();
    AppDateMode m_mode;
    bool m_inSheet;
    QDate m_today;
    QDate m_firstDay, m_lastDay, m_focused;
    std::optional<QDate> m_selected, m_start, m_end;
    std::optional<QDate> m_pendingFirst; // the calendar's open range tap
    bool m_yearGrid = false;
    QWidget* m_body = nullptr;
    QWidget* m_pills = nullptr;
    QStackedWidget* m_stack = nullptr;
    MonthCalendar* m_calendar = nullptr;
    QScrollArea* m_yearScroll = nullptr;
    friend class MonthCalendar;
};

} // namespace tavrin::ui

Q_DECLARE_METATYPE(tavrin::ui::DatePickerResult)
