#pragma once

#include "core/utils/widgets/lists/keyed_list_view.h"
#include "features/attendance/domain/entities/attendance_entities.h"
#include "features/attendance/view/components/attendance_widgets.h"

#include <QLabel>
#include <QWidget>

#include <functional>
#include <utility>

namespace tavrin::attendance {

// A label that paints its own rounded fill and border, so a row can change its tone without a
// style sheet of its own.
class ToneChip : public QLabel {
    Q_OBJECT
public:
    explicit ToneChip(QWidget* parent = nullptr);
    // The text in `tone`, the border `tone` at `borderAlpha`, the fill at `fillAlpha`.
    void setTone(const QColor& tone, double fillAlpha, double borderAlpha = 1.0);
    // Each colour of its own.
    void setColors(const QColor& text, const QColor& fill, const QColor& border);
    [[nodiscard]] QColor tone() const { return m_tone; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor m_tone;
    double m_fillAlpha = 0.05;
    double m_borderAlpha = 1.0;
    std::optional<QColor> m_fill;
    std::optional<QColor> m_border;
};

// A circle of a name's initials on the light colour its initials give.
class InitialsBadge : public QWidget {
    Q_OBJECT
public:
    InitialsBadge(int diameter, QWidget* parent = nullptr);
    void setName(const QString& name);
    [[nodiscard]] QString initials() const { return m_initials; }
    [[nodiscard]] QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int m_diameter;
    QString m_initials;
    QColor m_fill;
};

// One roster row: initials, name, role • company and the ACTIVE / ENDED chip, in a card with a
// border in the primary colour at 20 %.
class ActiveAttendanceCard : public TapRow {
    Q_OBJECT
public:
    explicit ActiveAttendanceCard(QWidget* parent = nullptr);
    void bind(const AttendanceRecordEntity& r, const QString& companyName);
    [[nodiscard]] std::pair<qint64, qint64> key() const { return m_key; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    InitialsBadge* m_badge;
    QLabel* m_name;
    QLabel* m_subtitle;
    std::pair<qint64, qint64> m_key;
    ToneChip* m_chip;
};

// One history tile: who, Late / On Time, when it started and the working hours, and the check
// times.
class AttendanceHistoryCard : public TapRow {
    Q_OBJECT
public:
    explicit AttendanceHistoryCard(QWidget* parent = nullptr);
    void bind(const AttendanceRecordEntity& r);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    InitialsBadge* m_badge;
    QLabel* m_name;
    QLabel* m_role;
    ToneChip* m_chip;
    QLabel* m_when;
    QLabel* m_hours;
    QLabel* m_in;
    QLabel* m_out;
};

// "d MMM yyyy,\n h:mm a" of a local time in the widget's language.
[[nodiscard]] QString historyDateText(const QWidget* w, const QDateTime& local);

// The history grid's columns for a window width: 3 in the large sizes, else 2.
[[nodiscard]] int historyColumns(double windowWidth);

// A record's key in a list: the employee and when the record started; cheap to make, as a
// reread of a long roster makes one per row.
using RecordKey = std::pair<qint64, qint64>;
[[nodiscard]] RecordKey recordKey(const AttendanceRecordEntity& r);

// Whether two records of one key show the same roster card: its name, role and whether it
// ended. A reread compares every row of the page, so the rest of a record (its times, status,
// contact) is not compared; the card's details read the record as last read.
[[nodiscard]] bool sameRosterCard(const AttendanceRecordEntity& a, const AttendanceRecordEntity& b);

// Present ones first, then the ended; the order received within each.
[[nodiscard]] QList<AttendanceRecordEntity> rosterOrder(QList<AttendanceRecordEntity> records);

using RosterList = ui::KeyedListView<AttendanceRecordEntity, RecordKey>;

// One grid line of the history: up to `columns` records, its place in the grid as its key. The
// line names its column count, so a line of another count is another kind of row.
struct HistoryLine {
    qint64 index = 0;
    int columns = 1;
    QList<AttendanceRecordEntity> records;
    bool operator==(const HistoryLine&) const = default;
};
using HistoryList = ui::KeyedListView<HistoryLine>;

[[nodiscard]] QList<HistoryLine> historyLines(const QList<AttendanceRecordEntity>& records, int columns);

// A grid line's tiles, as tall as a tile 1.6 times as wide as it is high.
class HistoryLineRow : public QWidget {
    Q_OBJECT
public:
    HistoryLineRow(int columns, int spacing, std::function<void(const AttendanceRecordEntity&)> open, QWidget* parent = nullptr);
    void bind(const HistoryLine& line);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QList<AttendanceHistoryCard*> cards() const { return m_cards; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void place();

    int m_spacing;
    std::function<void(const AttendanceRecordEntity&)> m_open;
    QList<AttendanceHistoryCard*> m_cards;
    QList<AttendanceRecordEntity> m_records;
};

} // namespace tavrin::attendance
