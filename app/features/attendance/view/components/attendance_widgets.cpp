#include "features/attendance/view/components/attendance_widgets.h"

#include "core/time/clock.h"
#include "core/utils/layout/app_tween.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/attendance/support/attendance_texts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin::attendance {

namespace {

QColor argb(quint32 c) { return QColor::fromRgba(c); }

// A status label for a narrow cell: on one line, shrinking to fit down to a readable size; a
// label of several words that still does not fit takes a second line at its middle space; what
// fits neither way ends in an ellipsis, the whole text in its tooltip. Its size hint stays the
// base font's, so fitting never moves the layout.
class FittedLabel : public QLabel {
public:
    static constexpr qreal kOneLineFloorPx = 9.5;
    static constexpr qreal kFloorPx = 8.5;

    FittedLabel(QString text, const QFont& base, QWidget* parent) : QLabel(parent), m_full(std::move(text)), m_base(base)
    {
        // Inside the cell, a button, it keeps its own colour rather than the button's text role.
        setForegroundRole(QPalette::WindowText);
        setTextFormat(Qt::PlainText);
        setWordWrap(false);
        const bool rtl = parent && parent->layoutDirection() == Qt::RightToLeft;
        setAlignment(Qt::AlignAbsolute | Qt::AlignBottom | (rtl ? Qt::AlignRight : Qt::AlignLeft));
        setFont(m_base);
        setText(m_full);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    [[nodiscard]] QString fullText() const { return m_full; }
    [[nodiscard]] QSize sizeHint() const override
    {
        const QFontMetrics fm(m_base);
        // Arabic falls back to a taller face: room for it.
        const int line = fm.height() + 2;
        return {fm.horizontalAdvance(m_full), m_full.contains(QLatin1Char(' ')) ? 2 * line : line};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLabel::resizeEvent(e);
        fit();
    }

private:
    // The font of m_base's face at the largest size from its own down to `floor` at which every
    // line fits `room`; none when even `floor` is too wide.
    std::optional<QFont> fitting(const QStringList& lines, int room, qreal floor) const
    {
        QFont f = m_base;
        for (qreal px = QFontInfo(m_base).pixelSize(); px >= floor; px -= 0.5) {
            f.setPointSizeF(px * 72.0 / logicalDpiY());
            const QFontMetricsF fm(f);
            if (std::ranges::all_of(lines, [&](const QString& l) { return fm.horizontalAdvance(l) <= room; }))
                return f;
        }
        return std::nullopt;
    }

    void fit()
    {
        const int room = contentsRect().width();
        setToolTip(QString());
        if (const auto one = fitting({m_full}, room, kOneLineFloorPx)) {
            setFont(*one);
            setText(m_full);
            return;
        }
        const QList<qsizetype> spaces = [&] {
            QList<qsizetype> at;
            for (qsizetype i = m_full.indexOf(QLatin1Char(' ')); i >= 0; i = m_full.indexOf(QLatin1Char(' '), i + 1))
                at << i;
            return at;
        }();
        if (!spaces.isEmpty()) {
            const qsizetype middle = *std::ranges::min_element(
                spaces, {}, [&](qsizetype i) { return std::abs(2 * i - m_full.size()); });
            const QStringList lines{m_full.left(middle), m_full.mid(middle + 1)};
            if (const auto two = fitting(lines, room, kFloorPx)) {
                setFont(*two);
                setText(lines.join(QLatin1Char('\n')));
                return;
            }
        }
        QFont f = m_base;
        f.setPointSizeF(kFloorPx * 72.0 / logicalDpiY());
        setFont(f);
        setText(QFontMetrics(f).elidedText(m_full, Qt::ElideRight, room));
        setToolTip(ui::plainToolTip(m_full));
    }

    QString m_full;
    QFont m_base;
};

// One calendar day: the number, the status label in its colour, today and the selection marked.
class DayCell : public QAbstractButton {
public:
    DayCell(int day, std::optional<QString> status, bool today, bool selected, bool holiday, bool tappable, QWidget* parent)
        : QAbstractButton(parent)
    {
        const auto& scheme = ui::themeOf(parent).scheme;
        const bool dark = isDarkFor(parent);
        const QColor statusColor = status ? argb(attendanceStatusColor(status, dark, 0x00000000u)) : QColor(Qt::transparent);
        setObjectName(QStringLiteral("attendanceDayCell"));
        setEnabled(tappable);
        setMinimumSize(44, 80);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(6, 4, 6, 4);
        box->setSpacing(2);
        auto* top = new QHBoxLayout();
        auto* number = styled(QString::number(day), this, ui::TextRole::labelLarge, today ? scheme.primary : scheme.onSurfaceVariant);
        top->addWidget(number);
        if (today) {
            auto* marker = new PulsingDot(5, scheme.primary, 1000, this);
            marker->setObjectName(QStringLiteral("attendanceTodayMarker"));
            top->addWidget(marker, 0, Qt::AlignVCenter);
        }
        else if (holiday)
            top->addWidget(styled(QStringLiteral("★"), this, ui::TextRole::labelSmall, QColor::fromRgba(0xFF64B5F6)));
        top->addStretch();
        box->addLayout(top);
        box->addStretch();
        if (status) {
            const QString label = attendanceStatusLabel(status) ? resolved(this, *attendanceStatusLabel(status)) : *status;
            // One line, as narrow as the cell: smaller text first, an ellipsis last.
            QFont f = ui::themeOf(parent).font(ui::TextRole::labelSmall);
            f.setBold(true);
            auto* l = new FittedLabel(label, f, this);
            l->setObjectName(QStringLiteral("attendanceDayStatus"));
            ui::setLabelColor(l, statusColor.alpha() ? statusColor : scheme.onSurfaceVariant);
            box->addWidget(l);
        }
        m_border = selected && statusColor.alpha() ? statusColor : today ? scheme.primary : scheme.outlineVariant;
        m_fill = selected && statusColor.alpha() ? statusColor : scheme.surfaceContainerLow;
        if (selected)
            m_fill.setAlphaF(0.07);
        m_width = selected ? 2 : 1;
        m_bar = statusColor;
    }

protected:
    // Painted, not styled: a style sheet would take the labels' theme colours away.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(m_width / 2.0, m_width / 2.0, -m_width / 2.0, -m_width / 2.0);
        p.setPen(QPen(m_border, m_width));
        p.setBrush(m_fill);
        p.drawRoundedRect(r, 8, 8);
        if (m_bar.alpha()) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_bar);
            p.drawRoundedRect(QRectF(r.left() + 6, r.top() + 1, r.width() - 12, 3), 1.5, 1.5);
        }
    }

private:
    QColor m_border;
    QColor m_fill;
    QColor m_bar;
    int m_width = 1;
};

} // namespace

TapRow::TapRow(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

QSize TapRow::sizeHint() const { return layout() ? layout()->sizeHint() : QSize(120, 48); }

void TapRow::paintEvent(QPaintEvent*)
{
    if (!underMouse())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tint = ui::themeOf(this).scheme.onSurface;
    tint.setAlphaF(0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
}

QString tr2(const QWidget* w, const char* en, const char* ar) { return ui::tx(w, en, ar); }

QString resolved(const QWidget* w, const L10nText& t)
{
    const auto* env = ui::kitEnv(w);
    return env ? env->text(t) : t.en;
}

QLabel* styled(const QString& text, QWidget* parent, ui::TextRole role, const QColor& color)
{
    auto* l = plainLabel(text, parent);
    l->setFont(ui::themeOf(parent).font(role));
    ui::setLabelColor(l, color);
    l->setWordWrap(true);
    return l;
}

void clearLayout(QLayout* box)
{
    while (QLayoutItem* item = box->takeAt(0)) {
        if (item->layout())
            clearLayout(item->layout());
        // Later: the widget may be the one whose click rebuilt the list.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

QScrollArea* transparentScroll(QWidget* content, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The page behind shows through: the page paints its own background.
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    area->setWidget(content);
    return area;
}

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(parent);
    // Inside a button a label would draw in the button's text role; it keeps its own colour.
    l->setForegroundRole(QPalette::WindowText);
    l->setTextFormat(Qt::PlainText);
    l->setOpenExternalLinks(false);
    l->setText(text);
    // At the start of the reading direction, whatever the script of the text (times, names).
    const bool rtl = parent && parent->layoutDirection() == Qt::RightToLeft;
    l->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    return l;
}

QString initialsOf(const QString& name)
{
    QString out;
    for (const QString& part : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (out.size() == 2)
            break;
        if (part.at(0).isLetter())
            out += part.at(0).toUpper();
    }
    return out.isEmpty() ? QStringLiteral("?") : out;
}

QString employeeInitials(const QString& name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("?");
    if (parts.size() == 1)
        return parts[0].left(2).toUpper();
    return (parts[0].left(1) + parts[1].left(1)).toUpper();
}

bool isDarkFor(const QWidget* w) { return ui::themeOf(w).isDark(); }

ui::AppActionButton* kitButton(const QString& name, const QString& label, std::optional<ui::AppIcon> icon, QWidget* parent,
                               bool filled)
{
    auto* b = new ui::AppActionButton(label, parent);
    b->setObjectName(name);
    b->setAppIcon(icon);
    b->setFilled(filled);
    return b;
}

AttendanceCalendarGrid::AttendanceCalendarGrid(std::function<QDate()> today, QWidget* parent)
    : QWidget(parent), m_today(std::move(today))
{
    const QDate now = m_today();
    m_month = now.month();
    m_year = now.year();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    const auto& scheme = ui::themeOf(this).scheme;
    m_title = styled(QString(), this, ui::TextRole::titleMedium, scheme.onSurface);
    m_recorded = styled(QString(), this, ui::TextRole::bodySmall, scheme.onSurfaceVariant);
    titles->addWidget(m_title);
    titles->addWidget(m_recorded);
    header->addLayout(titles, 1);
    const bool rtl = ui::kitEnv(this) && ui::kitEnv(this)->isAr();
    auto* prev = new QPushButton(rtl ? QStringLiteral("›") : QStringLiteral("‹"), this);
    auto* next = new QPushButton(rtl ? QStringLiteral("‹") : QStringLiteral("›"), this);
    for (auto* b : {prev, next}) {
        ui::markKitButton(b);
        b->setFixedSize(32, 32);
    }
    prev->setObjectName(QStringLiteral("attendanceMonthPrev"));
    next->setObjectName(QStringLiteral("attendanceMonthNext"));
    connect(prev, &QPushButton::clicked, this, [this] { this->prev(); });
    connect(next, &QPushButton::clicked, this, [this] { this->next(); });
    m_prev = prev;
    m_next = next;
    header->addWidget(prev);
    header->addWidget(next);
    root->addLayout(header);
    m_grid = new QGridLayout();
    m_grid->setSpacing(4);
    for (int c = 0; c < 7; ++c)
        m_grid->setColumnStretch(c, 1);
    root->addLayout(m_grid);
    rebuild();
}

void AttendanceCalendarGrid::setHistory(const EmpAttendanceHist& history)
{
    m_history = history;
    if (!m_navigated && !history.days.empty()) {
        const QDate last = QDate::fromString(history.days.back().first, Qt::ISODate);
        if (last.isValid()) {
            m_month = last.month();
            m_year = last.year();
        }
    }
    rebuild();
}

void AttendanceCalendarGrid::setSelectedDateKey(std::optional<QString> key)
{
    m_selected = std::move(key);
    rebuild();
}

bool AttendanceCalendarGrid::canGoNext() const { return attendance::canGoNext(m_year, m_month, m_today()); }

void AttendanceCalendarGrid::next()
{
    if (!canGoNext())
        return;
    m_month = m_month == 12 ? 1 : m_month + 1;
    if (m_month == 1)
        ++m_year;
    m_navigated = true;
    rebuild();
    if (onMonthChanged)
        onMonthChanged(m_month, m_year);
}

void AttendanceCalendarGrid::prev()
{
    m_month = m_month == 1 ? 12 : m_month - 1;
    if (m_month == 12)
        --m_year;
    m_navigated = true;
    rebuild();
    if (onMonthChanged)
        onMonthChanged(m_month, m_year);
}

void AttendanceCalendarGrid::rebuild()
{
    clearLayout(m_grid);
    m_title->setText(resolved(this, localizedMonthName(m_month)) + QLatin1Char(' ') + QString::number(m_year));
    const auto recorded = std::ranges::count_if(m_history.days, [](const auto& d) { return d.second.status.has_value(); });
    m_recorded->setText(tr2(this, "Calendar", "التقويم") + QStringLiteral(" · ") + QString::number(recorded) + QLatin1Char(' ')
                        + tr2(this, "recorded", "مسجل"));
    m_next->setEnabled(canGoNext());
    const auto& scheme = ui::themeOf(this).scheme;
    for (int c = 0; c < 7; ++c) {
        auto* head = styled(resolved(this, weekdayShortName(c)), this, ui::TextRole::labelSmall, scheme.onSurfaceVariant);
        head->setAlignment(Qt::AlignCenter);
        m_grid->addWidget(head, 0, c);
    }
    const MonthGrid g = monthGrid(m_year, m_month);
    const QString todayKey = m_today().toString(QStringLiteral("yyyy-MM-dd"));
    for (int i = 0; i < g.cells; ++i) {
        const int day = i - g.leading + 1;
        if (day < 1 || day > g.days) {
            auto* blank = new QWidget(this);
            blank->setMinimumSize(44, 80);
            m_grid->addWidget(blank, 1 + i / 7, i % 7);
            continue;
        }
        const QString key = QStringLiteral("%1-%2-%3").arg(m_year).arg(m_month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
        const DayRecord* record = m_history.day(key);
        auto* cell = new DayCell(day, record ? record->status : std::nullopt, key == todayKey, m_selected == key,
                                 record && record->holiday.has_value(), record != nullptr, this);
        cell->setProperty("dateKey", key);
        if (record) {
            const DayRecord copy = *record;
            connect(cell, &QAbstractButton::clicked, this, [this, key, copy] {
                if (onDaySelected)
                    onDaySelected(key, copy);
            });
        }
        m_grid->addWidget(cell, 1 + i / 7, i % 7);
    }
}

QWidget* DayDetailPanel::flexProgressBox(const ScheduleBase& schedule, const DayRecord& day, bool dark)
{
    const auto& scheme = ui::themeOf(this).scheme;
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("attendanceFlexProgress"));
    box->setStyleSheet(QStringLiteral("QFrame#attendanceFlexProgress { background: %1; border: 1px solid %2; border-radius: 12px; }")
                           .arg(scheme.primary.name(), scheme.outlineVariant.name()));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(12, 10, 12, 10);
    l->setSpacing(6);
    const FlexProgress progress = flexProgress(schedule.totalAttendedSec, schedule.requiredAttendanceSec, dark);
    auto* top = new QHBoxLayout();
    top->addWidget(styled(tr2(this, "Progress", "التقدم"), box, ui::TextRole::labelMedium, scheme.onPrimary), 1);
    // Left to right inside Arabic text too.
    QLabel* hours = styled(QString(QChar(0x202A)) + fmtHm(schedule.totalAttendedSec) + QStringLiteral(" / ")
                               + fmtHm(schedule.requiredAttendanceSec) + QString(QChar(0x202C)),
                           box, ui::TextRole::labelMedium, scheme.onPrimary);
    hours->setObjectName(QStringLiteral("attendanceFlexHours"));
    QFont mono = hours->font();
    mono.setFamily(QStringLiteral("monospace"));
    mono.setBold(true);
    hours->setFont(mono);
    hours->setWordWrap(false);
    top->addWidget(hours);
    l->addLayout(top);
    auto* bar = new QProgressBar(box);
    bar->setObjectName(QStringLiteral("attendanceFlexBar"));
    bar->setRange(0, 10000);
    bar->setValue(static_cast<int>(std::lround(progress.ratio * 10000)));
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    bar->setProperty("tone", QColor::fromRgba(progress.tone));
    bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                                      "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                           .arg(scheme.outlineVariant.name(), QColor::fromRgba(progress.tone).name()));
    l->addWidget(bar);
    auto* bottom = new QHBoxLayout();
    const QString minutes = tr2(this, "m", "د");
    bottom->addWidget(styled(tr2(this, "Break limit: ", "حد الاستراحة: ") + QString::number(schedule.allowedBreakSec / 60) + minutes,
                             box, ui::TextRole::labelSmall, scheme.onPrimary),
                      1);
    QLabel* used = styled(tr2(this, "Used: ", "مستخدم: ") + QString::number(dayBreakSeconds(day) / 60) + minutes, box,
                          ui::TextRole::labelSmall, scheme.onPrimary);
    used->setObjectName(QStringLiteral("attendanceFlexUsed"));
    used->setWordWrap(false);
    bottom->addWidget(used);
    l->addLayout(bottom);
    return box;
}

DayDetailPanel::DayDetailPanel(const QString& dateKey, const DayRecord& day, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("attendanceDayPanel"));
    const auto& scheme = ui::themeOf(this).scheme;
    const bool dark = isDarkFor(this);
    auto* root = new QVBoxLayout(this);
    auto* header = new QHBoxLayout();
    const QDate date = QDate::fromString(dateKey, Qt::ISODate);
    // The weekday in the screen's language; the backend's own word only for a key that is no date.
    const QString weekday = date.isValid() ? resolved(this, weekdayName(date)) : day.dayOfWeek;
    const QString when = weekday + QStringLiteral(" · ") + QStringLiteral("%1 %2 %3")
                                                                    .arg(date.day())
                                                                    .arg(resolved(this, localizedMonthName(date.isValid() ? date.month() : 1)))
                                                                    .arg(date.year());
    QLabel* title = styled(when, this, ui::TextRole::titleMedium, scheme.onSurface);
    title->setObjectName(QStringLiteral("attendanceDayTitle"));
    header->addWidget(title, 1);
    auto* close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName(QStringLiteral("attendanceDayClose"));
    close->setFixedSize(28, 28);
    connect(close, &QPushButton::clicked, this, [onClose] {
        if (onClose)
            onClose();
    });
    header->addWidget(close);
    root->addLayout(header);
    const QString statusText = attendanceStatusLabel(day.status) ? resolved(this, *attendanceStatusLabel(day.status))
                                                                 : day.status.value_or(QStringLiteral("—"));
    root->addWidget(styled(statusText, this, ui::TextRole::labelLarge,
                           argb(attendanceStatusColor(day.status, dark))));
    if (day.holiday)
        root->addWidget(styled(resolved(this, L10nText{day.holiday->name.value(QStringLiteral("en")),
                                                        day.holiday->name.value(QStringLiteral("ar"))}),
                               this, ui::TextRole::bodyMedium, argb(attendanceStatusColor(QStringLiteral("holiday"), dark))));
    if (day.schedule && day.schedule->isFlexible())
        root->addWidget(flexProgressBox(*day.schedule, day, dark));
    for (const BaseAttendanceRecord& r : day.attendanceRecords) {
        auto* card = new QWidget(this);
        card->setObjectName(QStringLiteral("attendanceRecordCard"));
        auto* box = new QVBoxLayout(card);
        QString title = resolved(this, localizedType(r.type));
        if (r.isFixed() && r.slot)
            title += r.shiftDuration();
        box->addWidget(styled(title, card, ui::TextRole::titleSmall, scheme.onSurface));
        box->addWidget(styled(formatLtrTimeRange(fmtTime(r.attendance.start), fmtTime(r.attendance.end)), card,
                              ui::TextRole::bodyMedium, scheme.onSurfaceVariant));
        if (r.isFlexible() && !r.breaks.isEmpty())
            box->addWidget(styled(tr2(this, "Breaks: ", "الاستراحات: ") + QString::number(r.breaks.size()), card,
                                  ui::TextRole::bodySmall, scheme.onSurfaceVariant));
        if (r.attendance.status)
            box->addWidget(styled(*r.attendance.status, card, ui::TextRole::labelMedium,
                                  argb(attendanceStatusColor(r.attendance.status, dark))));
        root->addWidget(card);
    }
    if (day.attendanceRecords.isEmpty())
        root->addWidget(styled(tr2(this, "No records", "لا توجد سجلات"), this, ui::TextRole::bodyMedium, scheme.onSurfaceVariant));
    root->addStretch();
}

PulsingDot::PulsingDot(int diameter, QColor color, int halfMs, QWidget* parent)
    : QWidget(parent), m_diameter(diameter), m_color(std::move(color)), m_loop(new ui::Loop(this, 2 * halfMs))
{
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

PulsingDot::~PulsingDot() = default;

double PulsingDot::opacity() const
{
    if (!m_loop->isRunning())
        return 1;
    const double p = m_loop->phase();
    const double fade = p < 0.5 ? p * 2 : (1 - p) * 2;
    return 1 - 0.75 * fade;
}

void PulsingDot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::withOpacity(m_color, opacity()));
    p.drawEllipse(QRectF(rect()));
}

LiveShiftBlock::LiveShiftBlock(std::function<QDateTime()> now, TimerFactory& timers, QWidget* parent)
    : QWidget(parent), m_now(std::move(now)), m_timer(timers.create())
{
    setObjectName(QStringLiteral("attendanceLiveShift"));
    const auto& scheme = ui::themeOf(this).scheme;
    auto* box = new QVBoxLayout(this);
    // The header: an amber dot pulsing 1.9 s each way beside "LIVE SHIFT".
    const QColor amber = QColor::fromRgba(isDarkFor(this) ? 0xFFF5C518 : 0xFF9B5A00);
    auto* header = new QHBoxLayout();
    auto* dot = new PulsingDot(8, amber, 1900, this);
    dot->setObjectName(QStringLiteral("attendanceLivePulse"));
    header->addWidget(dot, 0, Qt::AlignVCenter);
    m_live = styled(tr2(this, "LIVE SHIFT", "الوردية حالية"), this, ui::TextRole::labelMedium, amber);
    QFont bold = m_live->font();
    bold.setBold(true);
    bold.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    m_live->setFont(bold);
    m_live->setWordWrap(false);
    header->addWidget(m_live, 1);
    box->addLayout(header);
    m_title = styled(QString(), this, ui::TextRole::titleMedium, scheme.onSurface);
    m_checkIn = styled(QString(), this, ui::TextRole::bodyMedium, scheme.onSurfaceVariant);
    m_attended = styled(QString(), this, ui::TextRole::headlineSmall, scheme.onSurface);
    m_attended->setObjectName(QStringLiteral("attendanceAttended"));
    m_breaks = styled(QString(), this, ui::TextRole::bodySmall, scheme.onSurfaceVariant);
    for (auto* l : {m_title, m_checkIn, m_attended, m_breaks})
        box->addWidget(l);
    m_timer->setSingleShot(true);
    connect(m_timer.get(), &Timer::timeout, this, [this] {
        tick();
        schedule();
    });
    setVisible(false);
}

LiveShiftBlock::~LiveShiftBlock() = default;

void LiveShiftBlock::setHistory(const std::optional<EmpAttendanceHist>& history)
{
    m_history = history;
    tick();
    schedule();
}

QString LiveShiftBlock::attendedText() const { return m_attended->text(); }

// The next tick falls on the next whole second of the trusted time.
void LiveShiftBlock::schedule()
{
    if (!(m_history && m_history->openShiftBaseAtt(m_now()))) {
        m_timer->stop();
        return;
    }
    const int ms = 1000 - static_cast<int>(m_now().time().msec());
    m_timer->start(ms <= 0 ? 1000 : ms);
}

void LiveShiftBlock::tick()
{
    const QDateTime now = m_now();
    const BaseAttendanceRecord* open = m_history ? m_history->openShiftBaseAtt(now) : nullptr;
    setVisible(open != nullptr);
    if (!open)
        return;
    const OpenShift shift = m_history->resolveOpenShift(now);
    QString title = shift.schedule ? resolved(this, L10nText{shift.schedule->name.value(QStringLiteral("en")),
                                                             shift.schedule->name.value(QStringLiteral("ar"))})
                                   : tr2(this, "Current shift", "الوردية الحالية");
    title += QStringLiteral(" · ") + resolved(this, localizedType(open->type));
    m_title->setText(title);
    m_checkIn->setText(tr2(this, "Checked in at ", "وقت الدخول ") + fmtTime(open->attendance.start));
    const QDateTime start = open->attendance.start ? parseIso(*open->attendance.start).value_or(now) : now;
    qint64 breakSec = 0;
    for (const Break& b : open->breaks) {
        const QDateTime bs = parseIso(b.start).value_or(now);
        const QDateTime be = b.end ? parseIso(*b.end).value_or(now) : now;
        breakSec += std::max<qint64>(0, bs.secsTo(be));
    }
    m_attended->setText(clockDuration(start.secsTo(now) - breakSec));
    if (open->isFlexible() && shift.schedule && shift.schedule->isFlexible() && shift.schedule->allowedBreakSec > 0) {
        QString text = tr2(this, "Break ", "الاستراحة ")
                       + breakUsageLabel(breakSec, shift.schedule->allowedBreakSec, tr2(this, "m", "د"));
        if (open->openedBreak())
            text += QStringLiteral(" …");
        m_breaks->setText(text);
        m_breaks->setVisible(true);
    } else {
        m_breaks->setVisible(false);
    }
}

} // namespace tavrin::attendance
