/*
 * Shows a picker for one day or a range of days, as a card with its own shadow or as plain content
 * inside a sheet. The chosen days, the focused day and the calendar-or-years switch live in the
 * dialog. Calendar and button callbacks change that state, and refresh() then pushes all of it
 * into the child widgets. Confirming and closing both end in finish(), which reports once and
 * closes the surrounding modal page if it is on top.
 */
#include "core/utils/widgets/date_picker/app_date_picker_dialog.h"

#include "core/time/clock.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/date_picker/app_month_calendar.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrin::ui {
namespace {

constexpr int kYearGridHeight = 280;
// A fixed step per row, not the measured row height, which depends on the grid's width.
constexpr int kYearRowScroll = 48;
// Room around the card for its shadow (offset 24 down, blur 60, spread -12).
constexpr QMargins kShadowRoom{24, 16, 24, 48};

// A theme may leave a colour unset, and the plain surface colour then stands in.
QColor orSurface(const ColorScheme& s, const QColor& c) { return c.isValid() ? c : s.surface; }

// Days picked here are stored as midnight. Initial values are kept as given, with their time of
// day, until another pick replaces them.
QDateTime startOfDay(QDate d) { return QDateTime(d, QTime(0, 0)); }

std::optional<QDate> dateOf(const std::optional<QDateTime>& t)
{
    return t ? std::optional(t->date()) : std::nullopt;
}

class CloseCircle : public QAbstractButton {
public:
    explicit CloseCircle(QWidget* parent) : QAbstractButton(parent)
    {
        // The 15 wide icon starts at (28 - 15) / 2 = 6.5, so a change of this size has to move the
        // icon box in paintEvent() too.
        setFixedSize(28, 28);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ColorScheme& s = themeOf(this).scheme;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(orSurface(s, s.surfaceContainerHigh));
        p.drawEllipse(QRectF(rect()));
        paintIcon(p, AppIcon::close, QRectF(6.5, 6.5, 15, 15), s.outline);
    }
};

// The arrow between the two pills, pointing along the reading direction.
class RangeArrow : public QWidget {
public:
    // The 8 on each side is the gap to the pills, whose row has a spacing of 0.
    explicit RangeArrow(QWidget* parent) : QWidget(parent) { setFixedSize(16 + 2 * 8, 16); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (layoutDirection() == Qt::RightToLeft) {
            // Flips the x axis about the widget's width. The icon box from 8 to 24 maps onto
            // itself, so only the drawing is mirrored.
            p.translate(width(), 0);
            p.scale(-1, 1);
        }
        paintIcon(p, AppIcon::arrowForward, QRectF(8, 0, 16, 16), themeOf(this).scheme.outlineVariant);
    }
};

} // namespace

// Day, month, year with leading zeros: 5 March 2024 gives "05-03-2024". No day gives an empty
// string, which the pill texts take as the sign to show their label instead.
QString formatPillDay(const std::optional<QDateTime>& day)
{
    if (!day)
        return {};
    const QDate d = day->date();
    return QStringLiteral("%1-%2-%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year());
}

// ---- pill

DateRangePill::DateRangePill(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DateRangePill::setPill(const QString& text, bool active)
{
    m_text = text;
    m_active = active;
    // The size hint follows the text, so the layout has to be told as well as the painter.
    updateGeometry();
    update();
}

QColor DateRangePill::fillColor() const
{
    const ColorScheme& s = themeOf(this).scheme;
    return m_active ? withOpacity(s.primary, 0.1) : orSurface(s, s.surfaceContainerHigh);
}

QColor DateRangePill::textColor() const
{
    const ColorScheme& s = themeOf(this).scheme;
    return m_active ? s.primary : s.outline;
}

QSize DateRangePill::sizeHint() const
{
    const QSizeF ts = textSize(m_text, themeOf(this).style(TextRole::labelSmall).withWeight(600));
    // The 12 in height matches the 6 above and below the text in paintEvent(). The 16 in width is
    // more than the 4 each side used there, so a pill at its hint doesn't cut its text.
    return {qCeil(ts.width()) + 16, qCeil(ts.height()) + 12};
}

// A minimum width of 0 lets both pills shrink in a narrow panel, where paintEvent() cuts the text
// with an ellipsis.
QSize DateRangePill::minimumSizeHint() const { return {0, sizeHint().height()}; }

void DateRangePill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fillColor());
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    const TextStyle st = themeOf(this).style(TextRole::labelSmall).withWeight(600);
    // Dates read left to right in both languages.
    p.setLayoutDirection(Qt::LeftToRight);
    drawText(p, QRectF(rect()).adjusted(4, 6, -4, -6), elided(m_text, st, width() - 8), st, textColor(),
             Qt::AlignCenter);
}

// ---- year grid

YearGrid::YearGrid(int firstYear, int lastYear, QWidget* parent)
    : QWidget(parent), m_first(firstYear), m_last(std::max(firstYear, lastYear))
{
    // The height follows from the width through the aspect of the cells, so the policy must
    // announce it for the scroll area to size the grid properly.
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

void YearGrid::setYears(int focusedYear, int currentYear)
{
    m_focused = focusedYear;
    m_current = currentYear;
    update();
}

int YearGrid::heightForWidth(int w) const
{
    const int count = m_last - m_first + 1;
    // Rounds up so a partly filled last row counts: 7 years in four columns give (7 + 3) / 4 = 2
    // rows.
    const int rows = (count + kColumns - 1) / kColumns;
    const double cellW = (w - (kColumns - 1) * kGap) / double(kColumns);
    return qCeil(rows * (cellW / kCellAspect) + (rows - 1) * kGap);
}

// The one source of cell geometry for both painting and tapping, so the two can't drift apart.
// With four columns from 2020, 2025 has index 5 and lands in row 1, column 1, or column 2 when
// mirrored for right-to-left. Years outside the grid give an empty rectangle.
QRect YearGrid::yearRect(int year) const
{
    if (year < m_first || year > m_last)
        return {};
    const int i = year - m_first;
    const double cellW = (width() - (kColumns - 1) * kGap) / double(kColumns);
    const double cellH = cellW / kCellAspect;
    int col = i % kColumns;
    if (layoutDirection() == Qt::RightToLeft)
        col = kColumns - 1 - col;
    return QRectF(col * (cellW + kGap), (i / kColumns) * (cellH + kGap), cellW, cellH).toRect();
}

// The focused year wins when it is also the current one. An invalid colour means no background,
// and paintEvent() tests for that. textFor() has to keep the same order, or white text could land
// on a pale fill.
QColor YearGrid::fillFor(int year) const
{
    const ColorScheme& s = themeOf(this).scheme;
    if (year == m_focused)
        return s.primary;
    if (year == m_current)
        return withOpacity(s.primary, 0.1);
    return {};
}

QColor YearGrid::textFor(int year) const
{
    const ColorScheme& s = themeOf(this).scheme;
    if (year == m_focused)
        return Qt::white;
    if (year == m_current)
        return s.primary;
    return s.onSurface;
}

void YearGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const TextStyle body = themeOf(this).style(TextRole::bodySmall);
    for (int y = m_first; y <= m_last; ++y) {
        const QRectF r = yearRect(y);
        if (const QColor fill = fillFor(y); fill.isValid()) {
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(r, 8, 8);
        }
        const int weight = (y == m_focused || y == m_current) ? 700 : 500;
        drawText(p, r, QString::number(y), body.withWeight(weight), textFor(y), Qt::AlignCenter);
    }
}

void YearGrid::mouseReleaseEvent(QMouseEvent* e)
{
    // A release in the gap between cells matches no year and does nothing.
    for (int y = m_first; y <= m_last; ++y)
        if (yearRect(y).contains(e->position().toPoint())) {
            if (onYearTapped)
                onYearTapped(y);
            return;
        }
}

// ---- picker

AppDatePickerDialog::AppDatePickerDialog(AppDateMode mode, std::optional<QDateTime> initialStart,
                                         std::optional<QDateTime> initialEnd, bool inSheet, QWidget* parent,
                                         const Clock* clock)
    : QWidget(parent), m_mode(mode), m_inSheet(inSheet)
{
    // The time is read once, so today and the last selectable day stay put while the picker is
    // open, even past midnight. A clock passed in is used only here and need not outlive the
    // constructor.
    static const SystemClock systemClock;
    m_now = (clock ? clock : &systemClock)->now();
    // The start fills both the single choice and the range, and the mode decides which one is read
    // later. An initial end is dropped in single mode.
    m_selected = initialStart;
    m_rangeStart = initialStart;
    m_rangeEnd = mode == AppDateMode::range ? initialEnd : std::nullopt;
    m_focused = initialStart.value_or(m_now);
    // Fixed once per opening.
    m_firstDay = startOfDay(QDate(2020, 1, 1));
    // Has to be set before build(), which takes the years of the grid from the first and last day.
    // Opened on 10 June 2025, the range ends on 10 June 2026 and the grid runs from 2020 to 2026.
    m_lastDay = m_now.addDays(365);
    setAttribute(Qt::WA_TranslucentBackground);
    build();
    // Needs the widgets from build(), since it writes to them without checking most of them.
    refresh();
}

void AppDatePickerDialog::setSelectableDays(QDate first, QDate last)
{
    m_firstDay = startOfDay(first);
    m_lastDay = startOfDay(last);
    refresh();
}

// Creates the child widgets once and wires their callbacks. Titles, pills and button labels start
// empty and get their text in refresh(), so a change of language needs no rebuild.
void AppDatePickerDialog::build()
{
    const Theme& t = themeOf(this);
    auto* outer = new QVBoxLayout(this);
    // The shadow is painted by this widget outside the panel, so the card needs free margins
    // around it. In a sheet there is no shadow and no margin.
    outer->setContentsMargins(m_inSheet ? QMargins() : kShadowRoom);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("datePickerPanel"));
    if (m_inSheet) {
        outer->addWidget(m_panel);
    } else {
        m_panel->setFixedWidth(kCardWidth);
        outer->addWidget(m_panel, 0, Qt::AlignHCenter);
    }
    auto* col = new QVBoxLayout(m_panel);
    col->setSpacing(0);
    col->setContentsMargins(m_inSheet ? QMargins(20, 4, 20, 20) : QMargins(20, 20, 20, 20));

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    m_title = makeLabel({}, t.style(TextRole::titleSmall).withWeight(800), t.scheme.onSurface);
    m_title->setObjectName(QStringLiteral("datePickerTitle"));
    header->addWidget(m_title, 1);
    auto* close = new CloseCircle(m_panel);
    close->setObjectName(QStringLiteral("datePickerClose"));
    // The local variable `close` hides the method of that name, hence the explicit this->.
    QObject::connect(close, &QAbstractButton::clicked, this, [this] { this->close(); });
    m_close = close;
    header->addWidget(close, 0, Qt::AlignVCenter);
    col->addLayout(header);

    // In single mode the pills are not created, so code that touches them has to check first, as
    // refresh() does.
    if (m_mode == AppDateMode::range) {
        col->addSpacing(12);
        auto* pills = new QHBoxLayout;
        pills->setSpacing(0);
        m_startPill = new DateRangePill(m_panel);
        m_endPill = new DateRangePill(m_panel);
        m_arrow = new RangeArrow(m_panel);
        pills->addWidget(m_startPill, 1);
        pills->addWidget(m_arrow, 0, Qt::AlignVCenter);
        pills->addWidget(m_endPill, 1);
        col->addLayout(pills);
    }

    col->addSpacing(12);
    m_calendar = new AppMonthCalendar(m_panel);
    m_calendar->setSelectionMode(m_mode == AppDateMode::single ? AppMonthCalendar::Selection::single
                                                               : AppMonthCalendar::Selection::range);
    m_calendar->onDaySelected = [this](QDate day, QDate focused) {
        m_selected = startOfDay(day);
        m_focused = startOfDay(focused);
        refresh();
    };
    // A start without an end is a normal state, while the user is halfway through choosing a
    // range.
    m_calendar->onRangeSelected = [this](std::optional<QDate> start, std::optional<QDate> end, QDate focused) {
        m_rangeStart = start ? std::optional(startOfDay(*start)) : std::nullopt;
        m_rangeEnd = end ? std::optional(startOfDay(*end)) : std::nullopt;
        m_focused = startOfDay(focused);
        refresh();
    };
    // The page turn only moves the focused day; the calendar already shows the new month.
    m_calendar->onPageChanged = [this](QDate focused) { m_focused = startOfDay(focused); };
    m_calendar->onHeaderTapped = [this] { showYearGrid(); };
    col->addWidget(m_calendar);

    m_yearScroll = new QScrollArea(m_panel);
    m_yearScroll->setFrameShape(QFrame::NoFrame);
    m_yearScroll->setWidgetResizable(true);
    m_yearScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_yearScroll->setFixedHeight(kYearGridHeight);
    m_yearScroll->viewport()->setAutoFillBackground(false);
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    m_years = new YearGrid(m_firstDay.date().year(), m_lastDay.date().year());
    m_years->onYearTapped = [this](int year) { pickYear(year); };
    m_yearScroll->setWidget(m_years);
    // The grid sits on the card's surface (setWidget turns filling on).
    m_years->setAutoFillBackground(false);
    m_yearScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    // Calendar and year grid take turns in the same place of the column, and refresh() shows one
    // of them according to m_yearGridShown.
    m_yearScroll->hide();
    col->addWidget(m_yearScroll);

    col->addSpacing(16);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    m_clear = new AppActionButton({}, m_panel);
    m_clear->setObjectName(QStringLiteral("datePickerClear"));
    m_clear->setButtonStyle(AppButtonStyles::secondary());
    m_clear->setAppIcon(AppIcon::filterReset);
    m_clear->setOnPressed([this] { clear(); });
    m_confirm = new AppActionButton({}, m_panel);
    m_confirm->setObjectName(QStringLiteral("datePickerConfirm"));
    m_confirm->setButtonStyle(AppButtonStyles::primary());
    m_confirm->setOnPressed([this] { confirm(); });
    for (AppActionButton* b : {m_clear, m_confirm}) {
        // Ignoring the width hints together with equal stretch gives both buttons half the row,
        // however long their labels are.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        actions->addWidget(b, 1);
    }
    col->addLayout(actions);
}

// Brings every child in line with the current state, theme and language. It can run at any time
// after build() and changes none of the chosen days, so code that alters state only has to set its
// fields and call this.
void AppDatePickerDialog::refresh()
{
    const Theme& t = themeOf(this);
    m_title->setFont(t.style(TextRole::titleSmall).withWeight(800).font());
    setLabelColor(m_title, t.scheme.onSurface);
    const bool ar = Ctx::isAr(this);
    auto tr = [ar](const L10nText& t) { return ar ? t.ar : t.en; };
    m_title->setText(titleText());
    m_clear->setLabel(tr(DatePickerTexts::clear));
    m_confirm->setLabel(tr(DatePickerTexts::confirm));
    if (m_startPill) {
        m_startPill->setPill(startPillText(), startPillActive());
        m_endPill->setPill(endPillText(), endPillActive());
    }
    m_calendar->setCalendarLocale(QLocale(Ctx::locale(this) == QLatin1String("ar") ? QLocale::Arabic
                                                                                    : QLocale::English));
    // The limits, today and the focused day are passed on before the selection, so the calendar
    // already has its frame when the chosen days arrive.
    m_calendar->setSelectableRange(m_firstDay.date(), m_lastDay.date());
    m_calendar->setToday(m_now.date());
    m_calendar->setFocusedDay(m_focused.date());
    if (m_mode == AppDateMode::single)
        m_calendar->setSelectedDay(dateOf(m_selected));
    else
        m_calendar->setRange(dateOf(m_rangeStart), dateOf(m_rangeEnd));
    m_years->setYears(m_focused.date().year(), m_now.date().year());
    m_calendar->setVisible(!m_yearGridShown);
    m_yearScroll->setVisible(m_yearGridShown);
}

QString AppDatePickerDialog::titleText() const
{
    return Ctx::tr(this, m_mode == AppDateMode::single ? DatePickerTexts::titleSingle : DatePickerTexts::titleRange);
}

QString AppDatePickerDialog::startPillText() const
{
    const QString s = formatPillDay(m_rangeStart);
    return s.isEmpty() ? Ctx::tr(this, DatePickerTexts::start) : s;
}

QString AppDatePickerDialog::endPillText() const
{
    const QString s = formatPillDay(m_rangeEnd);
    return s.isEmpty() ? Ctx::tr(this, DatePickerTexts::end) : s;
}

bool AppDatePickerDialog::arrowPointsLeft() const { return layoutDirection() == Qt::RightToLeft; }

// In single mode the end is always empty. The days are handed over as they stand, so after clear()
// the result holds no days and a half-chosen range has only a start.
DatePickerResult AppDatePickerDialog::result() const
{
    if (m_mode == AppDateMode::single)
        return {m_selected, std::nullopt};
    return {m_rangeStart, m_rangeEnd};
}

QRect AppDatePickerDialog::cardRect() const { return m_inSheet ? QRect() : m_panel->geometry(); }

// The focused day stays, so the calendar remains on the month the user was looking at. The picker
// also stays open: the empty choice is reported only by confirm().
void AppDatePickerDialog::clear()
{
    m_selected.reset();
    m_rangeStart.reset();
    m_rangeEnd.reset();
    refresh();
}

void AppDatePickerDialog::confirm() { finish(result()); }

// No result at all means the user backed out, which callers can tell apart from a confirmed result
// without days.
void AppDatePickerDialog::close() { finish(std::nullopt); }

// The flag is set before the signal goes out, so a handler that leads back to close() or confirm()
// causes no second report. Handlers must not delete the picker on the spot, because its modal page
// is looked up afterwards.
void AppDatePickerDialog::finish(std::optional<DatePickerResult> r)
{
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished(r);
    // Close the picker's own modal page, if it sits in one.
    if (ModalRoute* route = ModalNavigator::routeOf(this)) {
        ModalNavigator* nav = ModalNavigator::of(this);
        // Popping removes the top page, so this is skipped when another page has been opened over
        // the picker or its page has already gone.
        if (nav->top() == route)
            nav->pop(r ? std::optional(QVariant::fromValue(*r)) : std::nullopt);
    }
}

void AppDatePickerDialog::showYearGrid()
{
    m_yearGridShown = true;
    refresh();
    // Opens with the focused year's row in reach: 48 down per full row of four years from 2020.
    const int rows = std::max(0, (m_focused.date().year() - m_firstDay.date().year()) / YearGrid::kColumns);
    // The grid may have been hidden until now, so its layout and height are settled by hand first.
    // The scroll bar limits its value to its current range, and a stale range would cut the jump
    // short.
    m_panel->layout()->activate();
    const int w = m_yearScroll->viewport()->width();
    m_years->resize(w, m_years->heightForWidth(w));
    // For 2026 with a first year of 2020, 6 / 4 gives 1 full row and a scroll of 48.
    m_yearScroll->verticalScrollBar()->setValue(rows * kYearRowScroll);
}

void AppDatePickerDialog::pickYear(int year)
{
    // The first of the month exists in every year, whereas keeping the day could fail: 29 February
    // 2024 has no match in 2025. Only the view moves, and the chosen days stay as they are.
    m_focused = startOfDay(QDate(year, m_focused.date().month(), 1));
    m_yearGridShown = false;
    refresh();
}

void AppDatePickerDialog::changeEvent(QEvent* e)
{
    // Texts, calendar locale and pill labels are set values that don't follow the language by
    // themselves, so they are written again here.
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange)
        refresh();
    QWidget::changeEvent(e);
}

bool AppDatePickerDialog::event(QEvent* e)
{
    // A picker built before it is placed takes the theme and language of where it lands.
    if (e->type() == QEvent::ParentChange && m_title)
        refresh();
    return QWidget::event(e);
}

void AppDatePickerDialog::paintEvent(QPaintEvent*)
{
    if (m_inSheet)
        return; // the sheet draws the surface
    const ColorScheme& s = themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();
    // A soft shadow: nested rounded rectangles fading out over the blur distance.
    const QColor shadow = s.shadow.isValid() ? s.shadow : QColor(Qt::black);
    // The shadow's base is the card drawn in by 12 on each side and moved down by 24. Growing it
    // must stay within kShadowRoom to be seen in full, as painting ends at the widget's edge.
    const QRectF base = card.adjusted(12, 12, -12, -12).translated(0, 24);
    constexpr int steps = 20;
    constexpr double blur = 60;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < steps; ++i) {
        // Runs from 30 down to -27 in steps of 3, largest first. Each layer has an opacity of 0.2
        // / 20 = 0.01, so the edge stays faint and the middle, where all 20 overlap, reaches about
        // 0.18.
        const double grow = blur / 2 - i * (blur / steps);
        p.setBrush(withOpacity(shadow, 0.2 / steps));
        // The corner radius grows with the rectangle, from 16 up to 46, and never drops below the
        // card's own 16.
        p.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), 16 + std::max(0.0, grow), 16 + std::max(0.0, grow));
    }
    // The card is painted last so it covers the dense middle of the shadow.
    p.setBrush(s.surface);
    p.drawRoundedRect(card, 16, 16);
}

} // namespace tavrin::ui
