#pragma once

#include <QDate>
#include <QLocale>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin::ui {

// A month grid with single-day or range selection. Only days of the shown month are drawn;
// days outside the selectable range cannot be chosen. The picker above it owns the selection
// and hands it back after every report.
class AppMonthCalendar : public QWidget {
    Q_OBJECT
public:
    enum class Selection { single, range };

    explicit AppMonthCalendar(QWidget* parent = nullptr);

    void setSelectableRange(QDate first, QDate last);
    void setFocusedDay(QDate day);
    [[nodiscard]] QDate focusedDay() const { return m_focused; }
    // The month shown: the focused day's, kept inside the selectable range.
    [[nodiscard]] QDate shownMonth() const;
    void setSelectionMode(Selection s);
    void setSelectedDay(std::optional<QDate> day);
    // Both none forgets a pending first tap of a range.
    void setRange(std::optional<QDate> start, std::optional<QDate> end);
    void setToday(QDate today);
    // Month and weekday names follow it.
    void setCalendarLocale(const QLocale& locale);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QStringList weekdayLabels() const; // in reading order
    [[nodiscard]] bool isSelectable(QDate day) const;

    // Geometry, for pointer input and tests.
    [[nodiscard]] std::optional<QRect> dayRect(QDate day) const;
    [[nodiscard]] QRect titleRect() const;
    [[nodiscard]] QRect previousChevronRect() const;
    [[nodiscard]] QRect nextChevronRect() const;

    // Turns the page by one month; false at either end of the range.
    bool showNextMonth();
    bool showPreviousMonth();
    // Taps a day as a pointer would.
    void tapDay(QDate day);

    // Reports.
    std::function<void(QDate selected, QDate focused)> onDaySelected;
    std::function<void(std::optional<QDate> start, std::optional<QDate> end, QDate focused)> onRangeSelected;
    std::function<void(QDate focused)> onPageChanged;
    std::function<void()> onHeaderTapped;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    static constexpr int kHeaderHeight = 44;
    static constexpr int kWeekdayHeight = 28;
    static constexpr int kRowHeight = 42;
    static constexpr int kRows = 6;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    [[nodiscard]] QRect cellRect(int row, int column) const; // column in reading order
    [[nodiscard]] int leadingBlanks(QDate month) const;
    [[nodiscard]] std::optional<QDate> dayAt(const QPoint& p) const;
    bool turnPage(int months);

    QDate m_first, m_last, m_focused, m_today;
    Selection m_selection = Selection::single;
    std::optional<QDate> m_selected, m_start, m_end, m_pending;
    QLocale m_locale;
    QPoint m_pressAt;
    bool m_pressed = false;
};

} // namespace tavrin::ui
