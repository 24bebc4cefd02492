/*
 * Draws one month of days and turns presses, swipes and taps into callbacks. The setters store
 * state and ask for a repaint; painting and hit testing then work out the shown month and the cell
 * rectangles afresh from that state, so both agree on where a day is. A tap changes neither the
 * selected day nor the range drawn here: it calls back, and the owner must answer with
 * setSelectedDay or setRange for the choice to appear. The one thing remembered between taps is
 * the first end of an unfinished range.
 */
#include "core/utils/widgets/date_picker/app_month_calendar.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/time/clock.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavrin::ui {
namespace {
// Least sideways travel between press and release, in widget coordinates, that counts as a swipe.
constexpr int kSwipeDistance = 40;
constexpr int kChevronBox = 32;

// The first day stands for its month, so months can be compared with the ordinary date operators.
QDate monthOf(QDate d) { return QDate(d.year(), d.month(), 1); }

QColor orFallback(const QColor& c, const QColor& fallback) { return c.isValid() ? c : fallback; }
} // namespace

AppMonthCalendar::AppMonthCalendar(QWidget* parent) : QWidget(parent)
{
    // Today is read from the clock once, here; it stays the same until setToday is called. For 7
    // March 2025 the default range runs from 1 January 2024 to 7 March 2026.
    const QDate today = kitEnv(parent)->clock().now().date();
    m_first = QDate(today.year() - 1, 1, 1);
    m_last = today.addYears(1);
    m_focused = today;
    m_today = today;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AppMonthCalendar::setSelectableRange(QDate first, QDate last)
{
    // Expects first on or before last. The focused day is left alone because shownMonth() limits
    // it when read, so a new range can change the visible page without a call to onPageChanged.
    m_first = first;
    m_last = last;
    update();
}

void AppMonthCalendar::setFocusedDay(QDate day)
{
    m_focused = day;
    update();
}

QDate AppMonthCalendar::shownMonth() const
{
    // A focused day outside the range shows the nearest month that has selectable days.
    const QDate m = monthOf(m_focused);
    if (m < monthOf(m_first))
        return monthOf(m_first);
    if (m > monthOf(m_last))
        return monthOf(m_last);
    return m;
}

void AppMonthCalendar::setSelectionMode(Selection s)
{
    m_selection = s;
    // A half-made range must not survive a change of mode, or the next range tap would be joined
    // to an old day.
    m_pending.reset();
    update();
}

void AppMonthCalendar::setSelectedDay(std::optional<QDate> day)
{
    m_selected = day;
    update();
}

void AppMonthCalendar::setRange(std::optional<QDate> start, std::optional<QDate> end)
{
    m_start = start;
    m_end = end;
    // Only an empty range forgets the first tap. An owner that answers that tap with setRange(day,
    // none) must leave it pending, or the second tap would start a new range and never finish this
    // one.
    if (!start && !end)
        m_pending.reset();
    update();
}

void AppMonthCalendar::setToday(QDate today)
{
    m_today = today;
    update();
}

// The locale sets the names and the first day of the week; mirroring follows the widget's layout
// direction instead.
void AppMonthCalendar::setCalendarLocale(const QLocale& locale)
{
    m_locale = locale;
    update();
}

QString AppMonthCalendar::title() const
{
    // Month name in the calendar's language; the year in Western digits like every other number.
    const QDate m = shownMonth();
    return m_locale.standaloneMonthName(m.month(), QLocale::LongFormat) + QLatin1Char(' ') + QString::number(m.year());
}

QStringList AppMonthCalendar::weekdayLabels() const
{
    QStringList out;
    const int first = static_cast<int>(m_locale.firstDayOfWeek());
    // Qt numbers days from 1 for Monday to 7 for Sunday. With Sunday first, i = 0 gives 6 % 7 + 1
    // = 7 and i = 1 gives 7 % 7 + 1 = 1, so Monday follows.
    for (int i = 0; i < 7; ++i)
        out << m_locale.standaloneDayName((first - 1 + i) % 7 + 1, QLocale::ShortFormat);
    return out;
}

bool AppMonthCalendar::isSelectable(QDate day) const { return day.isValid() && day >= m_first && day <= m_last; }

int AppMonthCalendar::leadingBlanks(QDate month) const
{
    // Adding 7 keeps the difference from going negative. A month that begins on Saturday (6) in a
    // week that begins on Sunday (7) has (6 - 7 + 7) % 7 = 6 blanks.
    return (month.dayOfWeek() - static_cast<int>(m_locale.firstDayOfWeek()) + 7) % 7;
}

QRect AppMonthCalendar::cellRect(int row, int column) const
{
    const double w = width() / 7.0;
    // Columns count in reading order, and only this line mirrors them. At a width of 336, column 0
    // starts at x = 0 left to right, and at 6 * 48 = 288 right to left.
    const int visual = layoutDirection() == Qt::RightToLeft ? 6 - column : column;
    return QRectF(visual * w, kHeaderHeight + kWeekdayHeight + row * kRowHeight, w, kRowHeight).toRect();
}

std::optional<QRect> AppMonthCalendar::dayRect(QDate day) const
{
    const QDate m = shownMonth();
    if (!day.isValid() || monthOf(day) != m)
        return std::nullopt;
    // With 6 leading blanks, day 1 has index 6, the last cell of row 0, and day 2 has index 7, the
    // first cell of row 1.
    const int idx = leadingBlanks(m) + day.day() - 1;
    return cellRect(idx / 7, idx % 7);
}

QRect AppMonthCalendar::titleRect() const
{
    const QSizeF ts = textSize(title(), themeOf(this).style(TextRole::titleSmall).withWeight(700));
    // The tap area follows the title's text, with 8 to spare on each side, so it changes with
    // month and language.
    const int w = qCeil(ts.width()) + 16;
    return QRect((width() - w) / 2, 0, w, kHeaderHeight);
}

QRect AppMonthCalendar::previousChevronRect() const
{
    const int y = (kHeaderHeight - kChevronBox) / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Previous sits where reading begins: the left edge, or the right edge in a right-to-left
    // layout.
    return QRect(rtl ? width() - kChevronBox : 0, y, kChevronBox, kChevronBox);
}

QRect AppMonthCalendar::nextChevronRect() const
{
    const int y = (kHeaderHeight - kChevronBox) / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    return QRect(rtl ? 0 : width() - kChevronBox, y, kChevronBox, kChevronBox);
}

bool AppMonthCalendar::turnPage(int months)
{
    // Counts from the month on screen, not from the focused day, which may lie outside the range.
    // Being the first of a month, the date is never shortened by addMonths.
    const QDate target = shownMonth().addMonths(months);
    if (target < monthOf(m_first) || target > monthOf(m_last))
        return false;
    // The day reported for a page: its first day, or the range's first day in the first month.
    m_focused = std::max(target, m_first);
    update();
    if (onPageChanged)
        onPageChanged(m_focused);
    return true;
}

bool AppMonthCalendar::showNextMonth() { return turnPage(1); }
bool AppMonthCalendar::showPreviousMonth() { return turnPage(-1); }

void AppMonthCalendar::tapDay(QDate day)
{
    // Unselectable days are drawn too and can be hit, so they are turned away here, as are days of
    // another month.
    if (!isSelectable(day) || monthOf(day) != shownMonth())
        return;
    if (m_selection == Selection::single) {
        if (onDaySelected)
            onDaySelected(day, day);
        return;
    }
    // The first tap opens a range and reports it with no end.
    if (!m_pending) {
        m_pending = day;
        if (onRangeSelected)
            onRangeSelected(day, std::nullopt, day);
        return;
    }
    if (day == *m_pending)
        return; // the range stays open
    // The ends may be tapped in either order: the 20th and then the 12th reports the 12th to the
    // 20th, with the 20th as the tapped day. The pending day is copied and cleared before the
    // callback, so the callback already finds the range closed.
    const QDate first = *m_pending;
    m_pending.reset();
    if (onRangeSelected)
        onRangeSelected(std::min(first, day), std::max(first, day), day);
}

std::optional<QDate> AppMonthCalendar::dayAt(const QPoint& p) const
{
    const QDate m = shownMonth();
    for (int d = 1; d <= m.daysInMonth(); ++d) {
        const QDate day(m.year(), m.month(), d);
        // Each day tried belongs to the shown month, so dayRect always has a value here.
        if (dayRect(day)->contains(p))
            return day;
    }
    return std::nullopt;
}

void AppMonthCalendar::mousePressEvent(QMouseEvent* e)
{
    m_pressAt = e->position().toPoint();
    m_pressed = true;
}

void AppMonthCalendar::mouseReleaseEvent(QMouseEvent* e)
{
    // A release counts only after a press on this widget, and each press is used once.
    if (!m_pressed)
        return;
    m_pressed = false;
    const QPoint at = e->position().toPoint();
    const QPoint d = at - m_pressAt;
    // The sideways part must also exceed the vertical one. A drag of (-50, 10) turns the page;
    // (-50, 60) goes on to be treated as a tap where it was released.
    if (std::abs(d.x()) >= kSwipeDistance && std::abs(d.x()) > std::abs(d.y())) {
        // Swiping against the reading direction brings the next month.
        const bool forward = layoutDirection() == Qt::RightToLeft ? d.x() > 0 : d.x() < 0;
        turnPage(forward ? 1 : -1);
        return;
    }
    // The chevrons are tested before the title, so they win if a long title reaches under them.
    if (previousChevronRect().contains(at)) {
        showPreviousMonth();
    } else if (nextChevronRect().contains(at)) {
        showNextMonth();
    } else if (titleRect().contains(at)) {
        if (onHeaderTapped)
            onHeaderTapped();
    } else if (auto day = dayAt(at)) {
        tapDay(*day);
    }
}

QSize AppMonthCalendar::sizeHint() const
{
    return {7 * 48, kHeaderHeight + kWeekdayHeight + kRows * kRowHeight};
}

QSize AppMonthCalendar::minimumSizeHint() const
{
    // Only the width may shrink. Both hints reserve kRows rows whatever the month needs, so
    // turning a page doesn't change the height.
    return {7 * 32, kHeaderHeight + kWeekdayHeight + kRows * kRowHeight};
}

void AppMonthCalendar::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    const ColorScheme& s = t.scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;

    // Header: the title between chevrons that point away from it.
    drawText(p, QRectF(0, 0, width(), kHeaderHeight), title(), t.style(TextRole::titleSmall).withWeight(700),
             s.onSurface, Qt::AlignCenter);
    const QColor chevron = orFallback(s.onSurfaceVariant, s.onSurface);
    auto chevronAt = [&](const QRect& box, AppIcon icon) {
        paintIcon(p, icon, QRectF(box.center().x() - 8 + 0.5, box.center().y() - 8 + 0.5, 16, 16), chevron);
    };
    chevronAt(previousChevronRect(), rtl ? AppIcon::chevronRight : AppIcon::chevronLeft);
    chevronAt(nextChevronRect(), rtl ? AppIcon::chevronLeft : AppIcon::chevronRight);

    const QStringList days = weekdayLabels();
    const TextStyle weekday = t.style(TextRole::labelSmall).withWeight(600);
    for (int c = 0; c < 7; ++c) {
        // Borrows the column position of the first day row and moves it up into the weekday strip,
        // so labels and days stay aligned when mirrored.
        QRect r = cellRect(0, c);
        r.moveTop(kHeaderHeight);
        r.setHeight(kWeekdayHeight);
        drawText(p, r, elided(days[c], weekday, r.width() - 2), weekday, s.outline, Qt::AlignCenter);
    }

    const QDate m = shownMonth();
    const TextStyle body = t.style(TextRole::bodySmall);
    // A range with one end, or with both ends on one day, gets its circle but no band.
    const bool completeRange = m_selection == Selection::range && m_start && m_end && *m_start != *m_end;
    for (int d = 1; d <= m.daysInMonth(); ++d) {
        const QDate day(m.year(), m.month(), d);
        const QRectF cell = QRectF(*dayRect(day)).adjusted(2, 2, -2, -2); // margin 2 around each cell
        const double dia = std::min(cell.width(), cell.height());
        const QRectF circle(cell.center() - QPointF(dia / 2, dia / 2), QSizeF(dia, dia));
        const bool selectable = isSelectable(day);
        // An empty optional never equals a day, so an unset end marks nothing.
        const bool isStart = m_selection == Selection::range && m_start == day;
        const bool isEnd = m_selection == Selection::range && m_end == day;
        const bool inside = completeRange && day > *m_start && day < *m_end;
        const bool selected = m_selection == Selection::single && m_selected == day;

        // The band runs across the range, reaching the middles of its two ends.
        if (completeRange && (inside || isStart || isEnd)) {
            // Takes back the margin of 2 on both sides, so the bands of neighbouring days meet
            // without a gap.
            QRectF band(cell.left() - 2, circle.top(), cell.width() + 4, circle.height());
            // True for the start in left-to-right layouts and for the end in right-to-left ones;
            // each end then fills only the half of its cell that faces the other end.
            const bool bandToRight = isStart != rtl; // from the start towards the end, in reading order
            if (isStart || isEnd) {
                const double mid = cell.center().x();
                band = bandToRight ? QRectF(mid, band.top(), band.right() - mid, band.height())
                                   : QRectF(band.left(), band.top(), mid - band.left(), band.height());
            }
            p.fillRect(band, withOpacity(s.primary, 0.08));
        }

        QColor text = selectable ? s.onSurface : withOpacity(s.onSurface, 0.38);
        int weight = 500;
        // Drawn after the band so that the circle covers the band's cut edge. A chosen day takes
        // precedence over today's tint, and today's tint over the plain look of a day inside the
        // range.
        if (selected || isStart || isEnd) {
            p.setPen(Qt::NoPen);
            p.setBrush(s.primary);
            p.drawEllipse(circle);
            text = Qt::white;
            weight = 700;
        } else if (day == m_today) {
            p.setPen(Qt::NoPen);
            p.setBrush(withOpacity(s.primary, 0.1));
            p.drawEllipse(circle);
            text = s.primary;
            weight = 700;
        } else if (inside) {
            text = s.primary;
        }
        drawText(p, cell, QString::number(d), body.withWeight(weight), text, Qt::AlignCenter);
    }
}

} // namespace tavrin::ui
