/*
 * A date picker dialog with the two small widgets it uses, a pill for each end of a range and a
 * grid of years. The dialog keeps the chosen day or range, the focused day, the selectable bounds
 * and the year-grid flag itself. The pills and the grid have no choice of their own: they are
 * handed what to show through setPill and setYears, and the grid passes a tapped year back through
 * a callback. The outcome leaves through the finished signal, so an owner listens there and
 * needn't poll the accessors.
 */
#pragma once

#include "core/l10n/l10n_text.h"

#include <QDateTime>
#include <QMetaType>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;

namespace tavrin {
class Clock;
}

namespace tavrin::ui {

class AppActionButton;
class AppMonthCalendar;

enum class AppDateMode { single, range };

// What Confirm hands back: the chosen day (single; end is none) or the range's ends.
struct DatePickerResult {
    // An empty optional is the only mark for a missing day. The defaulted comparison treats two
    // empty fields as equal, and two set fields as equal when the QDateTime values name the same
    // instant.
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    bool operator==(const DatePickerResult&) const = default;
};

// The first text is English, the second Arabic. The members are inline so that they can be defined
// in a header included from several sources and still be one object each.
struct DatePickerTexts {
    static inline const L10nText titleSingle{QStringLiteral("Select Date"), QStringLiteral("اختر التاريخ")};
    static inline const L10nText titleRange{QStringLiteral("Select Date Range"), QStringLiteral("اختر الفترة")};
    static inline const L10nText start{QStringLiteral("Start"), QStringLiteral("بدأت")};
    static inline const L10nText end{QStringLiteral("End"), QStringLiteral("انتهت")};
    static inline const L10nText clear{QStringLiteral("Clear"), QStringLiteral("مسح")};
    static inline const L10nText confirm{QStringLiteral("Confirm"), QStringLiteral("تأكيد")};
};

// "07-03-2025"; no day gives the empty text.
[[nodiscard]] QString formatPillDay(const std::optional<QDateTime>& day);

// Both are defined below the dialog, which only stores and returns pointers to them, so the names
// are enough here.
class DateRangePill;
class YearGrid;

// One day or a range of days, in a card of its own or laid out for a bottom sheet. Confirm
// closes its modal with a DatePickerResult; the close button closes it with nothing.
class AppDatePickerDialog : public QWidget {
    Q_OBJECT
public:
    // Mode and sheet layout have no public setter, so a caller chooses them here; the days and the
    // later arguments may be left out.
    AppDatePickerDialog(AppDateMode mode, std::optional<QDateTime> initialStart = std::nullopt,
                        std::optional<QDateTime> initialEnd = std::nullopt, bool inSheet = false,
                        QWidget* parent = nullptr, const Clock* clock = nullptr);

    [[nodiscard]] AppDateMode mode() const { return m_mode; }
    [[nodiscard]] bool inSheet() const { return m_inSheet; }
    [[nodiscard]] std::optional<QDateTime> selectedDay() const { return m_selected; }
    [[nodiscard]] std::optional<QDateTime> rangeStart() const { return m_rangeStart; }
    [[nodiscard]] std::optional<QDateTime> rangeEnd() const { return m_rangeEnd; }
    [[nodiscard]] QDateTime focusedDay() const { return m_focused; }
    [[nodiscard]] bool yearGridShown() const { return m_yearGridShown; }
    [[nodiscard]] QDateTime firstDay() const { return m_firstDay; }
    [[nodiscard]] QDateTime lastDay() const { return m_lastDay; }
    [[nodiscard]] DatePickerResult result() const;

    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString startPillText() const;
    [[nodiscard]] QString endPillText() const;
    // Exactly one pill counts as active, and only the range's end decides which. With no days, or
    // just a start, it is the start pill; once an end is set, it is the end pill.
    [[nodiscard]] bool startPillActive() const { return !m_rangeEnd.has_value(); }
    [[nodiscard]] bool endPillActive() const { return m_rangeEnd.has_value(); }
    // Whether the range arrow points left (right-to-left reading).
    [[nodiscard]] bool arrowPointsLeft() const;

    // These accessors return the stored pointers as they are, which are null until a child has
    // been assigned.
    [[nodiscard]] AppMonthCalendar* calendar() const { return m_calendar; }
    [[nodiscard]] YearGrid* yearGrid() const { return m_years; }
    [[nodiscard]] QScrollArea* yearScroll() const { return m_yearScroll; }
    [[nodiscard]] QWidget* closeButton() const { return m_close; }
    [[nodiscard]] AppActionButton* clearButton() const { return m_clear; }
    [[nodiscard]] AppActionButton* confirmButton() const { return m_confirm; }
    [[nodiscard]] DateRangePill* startPill() const { return m_startPill; }
    [[nodiscard]] DateRangePill* endPill() const { return m_endPill; }
    // The rounded card (without inSheet), in this widget's coordinates.
    [[nodiscard]] QRect cardRect() const;

    // Only these days can be chosen (by default 1 January 2020 to a year after today).
    void setSelectableDays(QDate first, QDate last);

    void clear();
    void confirm();
    void close();
    void showYearGrid();
    void pickYear(int year);

    static constexpr int kCardWidth = 400;

Q_SIGNALS:
    // Once: with the result after Confirm, with nothing after closing.
    void finished(std::optional<DatePickerResult> result);

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void build();
    void refresh();
    // An empty optional and a result whose two fields are empty are different values, so test the
    // outer optional before reading the days.
    void finish(std::optional<DatePickerResult> r);

    AppDateMode m_mode;
    bool m_inSheet;
    // The single day is stored apart from the range: selectedDay() reads only m_selected, and the
    // pills' active state only m_rangeEnd.
    std::optional<QDateTime> m_selected, m_rangeStart, m_rangeEnd;
    // These are date-times, while setSelectableDays and the month calendar take plain QDate
    // values, so the dialog has to convert between the two.
    QDateTime m_focused, m_firstDay, m_lastDay, m_now;
    bool m_yearGridShown = false;
    bool m_finished = false;

    QWidget* m_panel = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_close = nullptr;
    QWidget* m_arrow = nullptr;
    DateRangePill* m_startPill = nullptr;
    DateRangePill* m_endPill = nullptr;
    AppMonthCalendar* m_calendar = nullptr;
    QScrollArea* m_yearScroll = nullptr;
    YearGrid* m_years = nullptr;
    AppActionButton* m_clear = nullptr;
    AppActionButton* m_confirm = nullptr;
};

// A range end: active (primary tint) or not.
class DateRangePill : public QWidget {
    Q_OBJECT
public:
    explicit DateRangePill(QWidget* parent = nullptr);
    // Text and active state are set together, and this is the only public way to change either.
    void setPill(const QString& text, bool active);
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] bool isActive() const { return m_active; }
    [[nodiscard]] QColor fillColor() const;
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_text;
    bool m_active = false;
};

// Years in four columns; a tap reports the year.
class YearGrid : public QWidget {
    Q_OBJECT
public:
    YearGrid(int firstYear, int lastYear, QWidget* parent = nullptr);
    void setYears(int focusedYear, int currentYear);
    [[nodiscard]] int firstYear() const { return m_first; }
    [[nodiscard]] int lastYear() const { return m_last; }
    [[nodiscard]] int focusedYear() const { return m_focused; }
    [[nodiscard]] QRect yearRect(int year) const;
    [[nodiscard]] QColor fillFor(int year) const;   // invalid: no fill
    [[nodiscard]] QColor textFor(int year) const;
    // Holds one callee: assigning another replaces the first. It is empty until the owner sets it.
    std::function<void(int)> onYearTapped;

    // Layouts ask this before they call heightForWidth; without it they would size the grid from
    // its hint and not from the width it really gets.
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;
    // The height comes from heightForWidth too, so the hint agrees with the height a layout gets
    // for a width of 360.
    [[nodiscard]] QSize sizeHint() const override { return {360, heightForWidth(360)}; }

    static constexpr int kColumns = 4;
    static constexpr int kGap = 8;
    static constexpr double kCellAspect = 1.8;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // The bounds have no default value, so the constructor must set them. The focused and current
    // years stay 0 until setYears is called.
    int m_first, m_last;
    int m_focused = 0, m_current = 0;
};

} // namespace tavrin::ui

// This must stand outside the namespace, with the full type name and after the type is complete;
// it lets a result be stored in a QVariant.
Q_DECLARE_METATYPE(tavrin::ui::DatePickerResult)
