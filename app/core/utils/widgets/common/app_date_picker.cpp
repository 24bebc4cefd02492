#include "core/utils/widgets/common/app_date_picker.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrin::ui {

QString formatPickerDay(const std::optional<QDate>& d)
{
    return d ? d->toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// The month grid: header with title and chevrons, weekday labels, day cells.
class MonthCalendar : public QWidget {
public:
    explicit MonthCalendar(AppDatePickerDialog* owner) : m_owner(owner) { setMinimumHeight(300); }
    QRectF dayRect(const QDate& d) const
    {
        const QDate first(m_owner->m_focused.year(), m_owner->m_focused.month(), 1);
        if (d.year() != first.year() || d.month() != first.month())
            return {};
        const int lead = (first.dayOfWeek() + 6) % 7; // weeks start on Monday
        const int idx = lead + d.day() - 1;
        const double cw = width() / 7.0, ch = (height() - 64) / 6.0;
        int col = idx % 7;
        if (layoutDirection() == Qt::RightToLeft)
            col = 6 - col;
        return QRectF(col * cw, 64 + (idx / 7) * ch, cw, ch);
    }
    QRectF titleRect() const { return QRectF(40, 0, width() - 80, 36); }
    QRectF prevRect() const { return layoutDirection() == Qt::RightToLeft ? QRectF(width() - 36, 4, 28, 28) : QRectF(8, 4, 28, 28); }
    QRectF nextRect() const { return layoutDirection() == Qt::RightToLeft ? QRectF(8, 4, 28, 28) : QRectF(width() - 36, 4, 28, 28); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& t = themeOf(this);
        const ColorScheme& s = t.scheme;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        drawText(p, titleRect(), m_owner->monthTitle(), t.style(TextRole::titleSmall).withWeight(700), s.onSurface);
        const QColor chev = s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.onSurface;
        // Each chevron points away from the title.
        paintIcon(p, rtl ? AppIcon::chevronRight : AppIcon::chevronLeft, prevRect().adjusted(6, 6, -6, -6), chev);
        paintIcon(p, rtl ? AppIcon::chevronLeft : AppIcon::chevronRight, nextRect().adjusted(6, 6, -6, -6), chev);
        const QLocale loc = locale();
        const double cw = width() / 7.0;
        for (int i = 0; i < 7; ++i) {
            const int col = rtl ? 6 - i : i;
            drawText(p, QRectF(col * cw, 40, cw, 20), loc.dayName(i + 1, QLocale::ShortFormat),
                     t.style(TextRole::labelSmall).withWeight(600), s.outline);
        }
        const QDate first(m_owner->m_focused.year(), m_owner->m_focused.month(), 1);
        const auto rs = m_owner->m_start, re = m_owner->m_end;
        for (int d = 1; d <= first.daysInMonth(); ++d) {
            const QDate day(first.year(), first.month(), d);
            const QRectF cell = dayRect(day).adjusted(2, 2, -2, -2);
            const QPointF c = cell.center();
            const double r = std::min(cell.width(), cell.height()) / 2;
            const bool selectable = m_owner->isSelectable(day);
            TextStyle st = t.style(TextRole::bodySmall).withWeight(500);
            QColor fg = selectable ? s.onSurface : withOpacity(s.onSurface, 0.3);
            const bool single = m_owner->m_mode == AppDateMode::single;
            const bool isSel = single && m_owner->m_selected && *m_owner->m_selected == day;
            const bool isEnd = !single && ((rs && *rs == day) || (re && *re == day));
            const bool inRange = !single && rs && re && day > *rs && day < *re;
            if (inRange) {
                p.fillRect(QRectF(dayRect(day).left(), c.y() - r, dayRect(day).width(), 2 * r), withOpacity(s.primary, 0.08));
                fg = s.primary;
            }
            if (isSel || isEnd) {
                p.setPen(Qt::NoPen);
                p.setBrush(s.primary);
                p.drawEllipse(c, r, r);
                fg = Qt::white;
                st = st.withWeight(700);
            } else if (day == m_owner->m_today) {
                p.setPen(Qt::NoPen);
                p.setBrush(withOpacity(s.primary, 0.1));
                p.drawEllipse(c, r, r);
                fg = s.primary;
                st = st.withWeight(700);
            }
            drawText(p, cell, QString::number(d), st, fg);
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const QPointF pos = e->position();
        if (prevRect().contains(pos)) {
            m_owner->turnPage(-1);
            return;
        }
        if (nextRect().contains(pos)) {
            m_owner->turnPage(1);
            return;
        }
        if (titleRect().contains(pos)) {
            m_owner->showYearGrid();
            return;
        }
        const QDate first(m_owner->m_focused.year(), m_owner->m_focused.month(), 1);
        for (int d = 1; d <= first.daysInMonth(); ++d) {
            const QDate day(first.year(), first.month(), d);
            if (dayRect(day).contains(pos)) {
                m_owner->tapDay(day);
                return;
            }
        }
    }

private:
    AppDatePickerDialog* m_owner;
};

AppDatePickerDialog::AppDatePickerDialog(AppDateMode mode, std::optional<QDate> initialStart, std::optional<QDate> initialEnd,
                                         bool inSheet, const Clock* clock, QWidget* parent)
    : QWidget(parent), m_mode(mode), m_inSheet(inSheet)
{
    static SystemClock system;
    const Clock& c = clock ? *clock : system;
    m_today = c.now().date();
    m_firstDay = QDate(2020, 1, 1);
    m_lastDay = m_today.addDays(365);
    m_focused = initialStart.value_or(m_today);
    if (mode == AppDateMode::single) {
        m_selected = initialStart;
    } else {
        m_start = initialStart;
        m_end = initialEnd;
    }
    rebuild();
}

AppDatePickerDialog::~AppDatePickerDialog() = default;

QString AppDatePickerDialog::startPillText() const
{
    const QString f = formatPickerDay(m_start);
    return f.isEmpty() ? (Ctx::isAr(this) ? QStringLiteral("بدأت") : QStringLiteral("Start")) : f;
}

QString AppDatePickerDialog::endPillText() const
{
    const QString f = formatPickerDay(m_end);
    return f.isEmpty() ? (Ctx::isAr(this) ? QStringLiteral("انتهت") : QStringLiteral("End")) : f;
}

QString AppDatePickerDialog::monthTitle() const { return locale().toString(m_focused, QStringLiteral("MMMM yyyy")); }

QList<int> AppDatePickerDialog::years() const
{
    QList<int> ys;
    for (int y = m_firstDay.year(); y <= m_lastDay.year(); ++y)
        ys << y;
    return ys;
}

int AppDatePickerDialog::yearGridInitialScroll() const { return 48 * ((m_focused.year() - m_firstDay.year()) / 4); }

void AppDatePickerDialog::tapDay(const QDate& d)
{
    if (!isSelectable(d))
        return;
    if (m_mode == AppDateMode::single) {
        m_selected = d;
        m_focused = d;
        rebuild();
        return;
    }
    // The calendar's range reports: first tap (d, none); the next on another day closes the
    // range in order; the same day again reports nothing; after a full range a new one starts.
    if (!m_pendingFirst) {
        m_pendingFirst = d;
        m_start = d;
        m_end.reset();
    } else if (*m_pendingFirst == d) {
        return;
    } else {
        const QDate a = std::min(*m_pendingFirst, d), b = std::max(*m_pendingFirst, d);
        m_start = a;
        m_end = b;
        m_pendingFirst.reset();
    }
    m_focused = d;
    rebuild();
}

void AppDatePickerDialog::turnPage(int months)
{
    m_focused = m_focused.addMonths(months);
    if (m_calendar)
        m_calendar->update();
}

void AppDatePickerDialog::showYearGrid()
{
    m_yearGrid = true;
    rebuild();
}

void AppDatePickerDialog::pickYear(int year)
{
    // The first day of the focused month in that year.
    m_focused = QDate(year, m_focused.month(), 1);
    m_yearGrid = false;
    rebuild();
}

void AppDatePickerDialog::clear()
{
    m_selected.reset();
    m_start.reset();
    m_end.reset();
    m_pendingFirst.reset(); // the calendar forgets a pending first tap
    rebuild();
}

void AppDatePickerDialog::confirm()
{
    const DatePickerResult r = m_mode == AppDateMode::single ? DatePickerResult{m_selected, std::nullopt}
                                                             : DatePickerResult{m_start, m_end};
    Q_EMIT finished(r);
    if (ModalNavigator::routeOf(this))
        ModalNavigator::of(this)->pop(QVariant::fromValue(r));
}

void AppDatePickerDialog::closePicker()
{
    Q_EMIT finished(std::nullopt);
    if (ModalNavigator::routeOf(this))
        ModalNavigator::of(this)->pop(std::nullopt);
}

void AppDatePickerDialog::rebuild()
{
    if (!layout()) {
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
    }
    if (m_body) {
        // Rebuilt on every change; the old body may be the sender of the tap being handled.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = new QWidget(this);
    layout()->addWidget(m_body);
    m_calendar = nullptr;
    const bool ar = Ctx::isAr(this);
    auto* col = new QVBoxLayout(m_body);
    col->setSpacing(0);
    col->setContentsMargins(m_inSheet ? QMargins(20, 4, 20, 20) : QMargins(20, 20, 20, 20));
    if (!m_inSheet)
        setFixedWidth(400);
    auto* header = new QHBoxLayout;
    const QString title = m_mode == AppDateMode::single ? (ar ? QStringLiteral("اختر التاريخ") : QStringLiteral("Select Date"))
                                                        : (ar ? QStringLiteral("اختر الفترة") : QStringLiteral("Select Date Range"));
    header->addWidget(new ThemedLabel(title, [](const Theme& t) { return t.style(TextRole::titleSmall).withWeight(800); },
                                      [](const Theme& t) { return t.scheme.onSurface; }),
                      1);
    auto* close = new AppToolbarIconButton(AppIcon::close, ar ? QStringLiteral("إغلاق") : QStringLiteral("Close"),
                                           themeOf(this).scheme.outline);
    close->setObjectName(QStringLiteral("pickerClose"));
    close->setOnTap([this] { closePicker(); });
    header->addWidget(close);
    col->addLayout(header);
    if (m_mode == AppDateMode::range) {
        col->addSpacing(12);
        auto* pills = new QHBoxLayout;
        pills->setSpacing(0);
        auto pill = [this](const QString& text, bool active) {
            auto* l = new ThemedLabel(text, [](const Theme& t) { return t.style(TextRole::labelSmall).withWeight(600); },
                                      [active](const Theme& t) { return active ? t.scheme.primary : t.scheme.outline; });
            l->setAlignment(Qt::AlignCenter);
            l->setContentsMargins(0, 6, 0, 6);
            const ColorScheme& s = themeOf(this).scheme;
            const QColor bg = active ? withOpacity(s.primary, 0.1) : (s.surfaceContainerHigh.isValid() ? s.surfaceContainerHigh : s.surface);
            l->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;").arg(bg.name(QColor::HexArgb)));
            return l;
        };
        pills->addWidget(pill(startPillText(), startPillActive()), 1);
        pills->addSpacing(8);
        pills->addWidget(new IconBox(ar ? AppIcon::chevronLeft : AppIcon::chevronRight, 16, 16,
                                     [](const Theme& t) { return t.scheme.outlineVariant; }));
        pills->addSpacing(8);
        pills->addWidget(pill(endPillText(), !startPillActive()), 1);
        col->addLayout(pills);
    }
    col->addSpacing(12);
    if (m_yearGrid) {
        m_yearScroll = new QScrollArea;
        m_yearScroll->setFixedHeight(280);
        m_yearScroll->setWidgetResizable(true);
        m_yearScroll->setFrameShape(QFrame::NoFrame);
        auto* gridW = new QWidget;
        auto* g = new QGridLayout(gridW);
        g->setSpacing(8);
        g->setContentsMargins(0, 0, 0, 0);
        int i = 0;
        const ColorScheme& s = themeOf(this).scheme;
        for (int y : years()) {
            auto* b = new QPushButton(QString::number(y));
            const bool focused = y == m_focused.year(), current = y == m_today.year();
            const QColor bg = focused ? s.primary : current ? withOpacity(s.primary, 0.1) : QColor(Qt::transparent);
            const QColor fg = focused ? QColor(Qt::white) : current ? s.primary : s.onSurface;
            b->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border-radius:8px;min-height:0;padding:0;"
                                            "font-weight:%3;}")
                                 .arg(bg.name(QColor::HexArgb), fg.name(QColor::HexArgb))
                                 .arg(focused || current ? 700 : 500));
            b->setFixedHeight(40);
            b->setFont(themeOf(this).font(TextRole::bodySmall));
            connect(b, &QPushButton::clicked, this, [this, y] { pickYear(y); });
            g->addWidget(b, i / 4, i % 4);
            ++i;
        }
        m_yearScroll->setWidget(gridW);
        col->addWidget(m_yearScroll);
        const int scroll = yearGridInitialScroll();
        QPointer<QScrollArea> sa = m_yearScroll;
        QMetaObject::invokeMethod(this, [sa, scroll] {
            if (sa)
                sa->verticalScrollBar()->setValue(scroll);
        }, Qt::QueuedConnection);
    } else {
        m_calendar = new MonthCalendar(this);
        col->addWidget(m_calendar);
    }
    col->addSpacing(16);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    auto* clearB = new AppActionButton(ar ? QStringLiteral("مسح") : QStringLiteral("Clear"));
    clearB->setObjectName(QStringLiteral("pickerClear"));
    clearB->setAppIcon(AppIcon::filterReset);
    clearB->setButtonStyle(AppButtonStyles::secondary());
    clearB->setOnPressed([this] { clear(); });
    clearB->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* confirmB = new AppActionButton(ar ? QStringLiteral("تأكيد") : QStringLiteral("Confirm"));
    confirmB->setObjectName(QStringLiteral("pickerConfirm"));
    confirmB->setButtonStyle(AppButtonStyles::primary());
    confirmB->setOnPressed([this] { confirm(); });
    confirmB->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    actions->addWidget(clearB, 1);
    actions->addWidget(confirmB, 1);
    col->addLayout(actions);
}

void AppDatePickerDialog::paintEvent(QPaintEvent*)
{
    if (m_inSheet)
        return; // the sheet supplies its surface
    const ColorScheme& s = themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(s.shadow.isValid() ? s.shadow : QColor(Qt::black), 0.08));
    p.drawRoundedRect(QRectF(rect()).adjusted(2, 6, -2, 0), 16, 16);
    p.setBrush(s.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -4), 16, 16);
}

} // namespace tavrin::ui
