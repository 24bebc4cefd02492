#include "features/attendance/view/components/attendance_screens.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/theme.h"
#include "core/utils/layout/wrap_layout.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "features/attendance/support/attendance_texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace tavrin::attendance {

namespace {

QPushButton* actionButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    ui::markKitButton(b);
    b->setMinimumHeight(40);
    return b;
}

QString failureText(const QWidget* w, const Failure& f) { return resolved(w, f.exception.message()); }

// "Mar 18, 9:20 AM", the month's name in the widget's language.
QString detailTime(const QWidget* w, const QDateTime& t)
{
    const QString month = resolved(w, localizedMonthName(t.date().month())).left(ui::kitEnv(w) && ui::kitEnv(w)->isAr() ? -1 : 3);
    return month + QStringLiteral(" ") + QString::number(t.date().day()) + QStringLiteral(", ") + fmtTime(t.toString(Qt::ISODate));
}

QPushButton* findEmployeeButton(QWidget* parent, std::function<void()> open)
{
    auto* b = actionButton(QStringLiteral("attendanceFindEmployee"), tr2(parent, "Find employee", "البحث عن موظف"), parent);
    QObject::connect(b, &QPushButton::clicked, parent, [open = std::move(open)] { open(); });
    return b;
}

} // namespace

SelfAttendanceScreen::SelfAttendanceScreen(std::shared_ptr<SelfAttendanceBloc> bloc, std::function<QDateTime()> now,
                                           TimerFactory& timers, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_now(std::move(now))
{
    setObjectName(QStringLiteral("selfAttendanceScreen"));
    const auto& scheme = ui::themeOf(this).scheme;
    auto* content = new QWidget(this);
    auto* root = new QVBoxLayout(content);
    root->setContentsMargins(24, 16, 24, 16);
    root->setSpacing(12);
    root->addWidget(styled(tr2(this, "My Attendance", "حضوري"), content, ui::TextRole::headlineSmall, scheme.onSurface));

    m_live = new LiveShiftBlock(m_now, timers, content);
    root->addWidget(m_live);
    m_notice = styled(tr2(this, "Not clocked in", "لم يسجّل الحضور"), content, ui::TextRole::bodyMedium, scheme.onSurfaceVariant);
    m_notice->setObjectName(QStringLiteral("attendanceNotClockedIn"));
    root->addWidget(m_notice);

    // The actions wrap to a second row where their words do not fit one (Arabic in a narrow window).
    auto* actionRow = new QWidget(content);
    auto* actions = new ui::WrapLayout(actionRow, 8);
    actions->setContentsMargins(0, 0, 0, 0);
    m_checkIn = actionButton(QStringLiteral("attendanceCheckIn"), tr2(this, "Check in", "تسجيل الحضور"), content);
    m_startBreak = actionButton(QStringLiteral("attendanceStartBreak"), tr2(this, "Start Break", "بدء الاستراحة"), content);
    m_endBreak = actionButton(QStringLiteral("attendanceEndBreak"), tr2(this, "End Break", "إنهاء الاستراحة"), content);
    m_checkOut = actionButton(QStringLiteral("attendanceCheckOut"), tr2(this, "Check out", "تسجيل الانصراف"), content);
    auto* refresh = actionButton(QStringLiteral("attendanceRefresh"), tr2(this, "Refresh", "تحديث"), content);
    for (auto* b : {m_checkIn, m_startBreak, m_endBreak, m_checkOut, refresh})
        actions->addWidget(b);
    m_actions = actions;
    root->addWidget(actionRow);
    connect(m_checkIn, &QPushButton::clicked, this, [this] { m_bloc->add(SelfAttendanceEvent::CheckIn{}); });
    connect(m_startBreak, &QPushButton::clicked, this, [this] { m_bloc->add(SelfAttendanceEvent::StartBreak{}); });
    connect(m_endBreak, &QPushButton::clicked, this, [this] { m_bloc->add(SelfAttendanceEvent::EndBreak{}); });
    connect(m_checkOut, &QPushButton::clicked, this, [this] { m_bloc->add(SelfAttendanceEvent::CheckOut{}); });
    connect(refresh, &QPushButton::clicked, this, [this] { this->refresh(); });

    m_message = styled(QString(), content, ui::TextRole::bodyMedium, scheme.onSurface);
    m_message->setObjectName(QStringLiteral("attendanceMessage"));
    root->addWidget(m_message);

    auto* month = new QBoxLayout(QBoxLayout::LeftToRight);
    m_monthBox = month;
    m_calendar = new AttendanceCalendarGrid([this] { return m_now().date(); }, content);
    m_calendar->onDaySelected = [this](const QString& key, const DayRecord& day) { showDay(key, day); };
    m_calendar->onMonthChanged = [this](int m, int y) {
        showDay({}, {});
        m_bloc->add(SelfAttendanceEvent::GetEmployeeAttendanceHistory{m, y});
    };
    month->addWidget(m_calendar, 3);
    m_dayBox = new QVBoxLayout();
    month->addLayout(m_dayBox, 2);
    root->addLayout(month);
    root->addStretch();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(transparentScroll(content, this));

    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { render(); });
    render();
}

ui::ModalRoute* showRecordDetails(QWidget* over, const AttendanceRecordEntity& r)
{
    const auto& scheme = ui::themeOf(over).scheme;
    const bool dark = isDarkFor(over);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("attendanceRecordDetails"));
    content->setLayoutDirection(over->layoutDirection());
    auto* box = new QVBoxLayout(content);
    box->setContentsMargins(24, 20, 24, 24);
    box->setSpacing(12);
    const double width = over->window()->width() * 0.42;
    // Two columns where there is room, one on a narrow window.
    const int columns = width < 420 ? 1 : 2;
    // Each label above its value; server texts as plain text.
    auto section = [&](const QString& heading, const QList<std::pair<QString, QWidget*>>& cells) {
        box->addWidget(styled(heading, content, ui::TextRole::titleMedium, scheme.onSurface));
        auto* grid = new QGridLayout();
        grid->setHorizontalSpacing(24);
        grid->setVerticalSpacing(4);
        for (int i = 0; i < cells.size(); ++i) {
            const int row = (i / columns) * 2;
            grid->addWidget(styled(cells[i].first, content, ui::TextRole::labelMedium, scheme.onSurfaceVariant), row, i % columns);
            grid->addWidget(cells[i].second, row + 1, i % columns);
        }
        box->addLayout(grid);
    };
    auto value = [&](const QString& text) {
        QLabel* l = plainLabel(text, content);
        ui::setLabelColor(l, scheme.onSurface);
        l->setWordWrap(true);
        return static_cast<QWidget*>(l);
    };
    const QString none = tr2(over, "N/A", "غير متاح");
    section(tr2(over, "Employee Details", "تفاصيل الموظف"),
            {{tr2(over, "name", "الإسم"), value(r.userDetails.name)},
             {tr2(over, "Email", "الإيميل"), value(r.userDetails.email.value_or(QString()))},
             {tr2(over, "Contact info :", "معلومات التواصل :"), value(r.userDetails.contact.value_or(QString()))}});
    QString schedule = none;
    if (r.slot)
        schedule = formatLtrTimeRange(formatToAmPm(r.slot->startTime), formatToAmPm(r.slot->endTime));
    QString notes = none;
    if (r.slot && r.slot->notes && !r.slot->notes->isEmpty())
        notes = *r.slot->notes;
    const QColor tone = QColor::fromRgba(r.colorArgb(dark));
    QString statusText = r.status;
    if (statusText.isEmpty())
        statusText = tr2(over, "Attended", "حاضر");
    auto* chip = styled(statusText, content, ui::TextRole::labelMedium, scheme.onSurface);
    chip->setObjectName(QStringLiteral("attendanceRecordStatus"));
    chip->setTextFormat(Qt::PlainText);
    chip->setStyleSheet(QStringLiteral("border: 1px solid %1; border-radius: 10px; padding: 2px 10px; background: %2;")
                            .arg(tone.name(), ui::withOpacity(tone, 0.2).name(QColor::HexArgb)));
    auto* chipRow = new QWidget(content);
    auto* chipBox = new QHBoxLayout(chipRow);
    chipBox->setContentsMargins(0, 0, 0, 0);
    chipBox->addWidget(chip);
    chipBox->addStretch();
    section(tr2(over, "Shift Details", "تفاصيل الوردية"),
            {{tr2(over, "Schedule", "الجدول : "), value(schedule)},
             {tr2(over, "Notes", "ملاحظات"), value(notes)},
             {tr2(over, "Checked in at", "وقت الدخول"), value(detailTime(over, r.start))},
             {tr2(over, "Checked out at", "وقت الخروج"), value(r.end ? detailTime(over, *r.end) : QStringLiteral("--"))},
             {tr2(over, "Attendance Status", "حالة الحضور"), chipRow}});
    box->addStretch();
    ui::FloatingBottomSheetType type{width, true};
    const QColor barrier = dark ? QColor::fromRgba(0x1AFFFFFF) : QColor::fromRgba(0x61000000);
    return ui::AppModal::floatingSheet(over, content, type, barrier);
}

void SelfAttendanceScreen::offerEmployees(std::function<void()> open)
{
    m_actions->addWidget(findEmployeeButton(m_checkIn->parentWidget(), std::move(open)));
}

void LocationAttendanceScreen::setCompanyName(QString name)
{
    m_companyName = std::move(name);
    render();
}

void LocationAttendanceScreen::offerEmployees(std::function<void()> open)
{
    m_header->insertWidget(1, findEmployeeButton(this, std::move(open)));
}

void SelfAttendanceScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ui::pageBackgroundFor(ui::themeOf(this).isDark()));
}

void LocationAttendanceScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ui::pageBackgroundFor(ui::themeOf(this).isDark()));
}

void SelfAttendanceScreen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Below 640 the day's panel goes under the month.
    m_monthBox->setDirection(width() < 640 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void SelfAttendanceScreen::refresh()
{
    m_bloc->add(SelfAttendanceEvent::Reset{});
    m_bloc->add(SelfAttendanceEvent::GetEmployeeAttendanceHistory{});
}

void SelfAttendanceScreen::showDay(const QString& key, const DayRecord& day)
{
    if (m_dayPanel) {
        m_dayPanel->deleteLater();
        m_dayPanel = nullptr;
    }
    m_dayKey = key.isEmpty() ? std::nullopt : std::optional(key);
    m_calendar->setSelectedDateKey(m_dayKey);
    if (!m_dayKey)
        return;
    m_dayPanel = new DayDetailPanel(key, day, [this] { showDay({}, {}); }, this);
    m_dayBox->addWidget(m_dayPanel);
}

void SelfAttendanceScreen::render()
{
    const SelfAttendanceState& s = m_bloc->state();
    const QDateTime now = m_now();
    const BaseAttendanceRecord* open = s.history ? s.history->openShiftBaseAtt(now) : nullptr;
    const OpenShift shift = s.history ? s.history->resolveOpenShift(now) : OpenShift{};
    const bool breaks = open && open->isFlexible() && shift.schedule && shift.schedule->isFlexible()
                        && shift.schedule->allowedBreakSec > 0;
    const bool loaded = s.historyStatus == SelfAttendanceState::Load::loaded;
    m_checkIn->setVisible(loaded && !open);
    m_checkOut->setVisible(open != nullptr);
    m_startBreak->setVisible(breaks && !open->openedBreak());
    m_endBreak->setVisible(breaks && open->openedBreak().has_value());
    for (auto* b : {m_checkIn, m_checkOut, m_startBreak, m_endBreak})
        b->setEnabled(!s.isBusy());
    m_notice->setVisible(loaded && !open);
    m_live->setHistory(s.history);

    QString message;
    if (s.historyStatus == SelfAttendanceState::Load::failed && s.historyFailure)
        message = failureText(this, *s.historyFailure);
    else if (s.actionFailure)
        message = failureText(this, *s.actionFailure);
    else if (s.actionMessage)
        message = resolved(this, *s.actionMessage);
    else if (s.historyStatus == SelfAttendanceState::Load::loading)
        message = tr2(this, "Loading…", "جارٍ التحميل…");
    m_message->setText(message);
    if (s.history)
        m_calendar->setHistory(*s.history);
}

LocationAttendanceScreen::LocationAttendanceScreen(std::shared_ptr<LocationAttendanceBloc> bloc, bool compact,
                                                   bool rowsOpenDetails, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_rowsOpenDetails(rowsOpenDetails)
{
    setObjectName(QStringLiteral("locationAttendanceScreen"));
    const auto& scheme = ui::themeOf(this).scheme;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 16, 24, 16);
    auto* header = new QHBoxLayout();
    header->addWidget(styled(tr2(this, "Attendance Dashboard", "لوحة معلومات الحضور"), this, ui::TextRole::headlineSmall,
                             scheme.onSurface),
                      1);
    auto* refresh = actionButton(QStringLiteral("attendanceRefresh"), tr2(this, "Refresh", "تحديث"), this);
    connect(refresh, &QPushButton::clicked, this, [this] { this->refresh(); });
    header->addWidget(refresh);
    m_header = header;
    root->addLayout(header);

    auto card = [this, &scheme](const QString& title, const QString& subtitle, QVBoxLayout** list, QScrollArea** area) {
        auto* w = new QWidget(this);
        auto* box = new QVBoxLayout(w);
        box->addWidget(styled(title, w, ui::TextRole::titleMedium, scheme.onSurface));
        box->addWidget(styled(subtitle, w, ui::TextRole::bodySmall, scheme.onSurfaceVariant));
        auto* content = new QWidget(w);
        *list = new QVBoxLayout(content);
        (*list)->setSpacing(6);
        *area = transparentScroll(content, w);
        box->addWidget(*area, 1);
        return w;
    };
    QWidget* history = card(tr2(this, "History", "السجل"), tr2(this, "All attendance records are listed below", "جميع سجلات الحضور مدرجه أدناه"),
                            &m_history, &m_historyScroll);
    QWidget* roster = card(tr2(this, "Active Attendance", "الحضور النشط"),
                           tr2(this, "All active attendees are listed below", "جميع الحاضرين النشطين مدرجين أدناه"), &m_roster,
                           &m_rosterScroll);
    if (compact) {
        auto* tabs = new QTabBar(this);
        tabs->setObjectName(QStringLiteral("attendanceTabs"));
        tabs->addTab(tr2(this, "AT LOCATION NOW", "في الموقع الآن"));
        tabs->addTab(tr2(this, "History", "السجل"));
        tabs->setExpanding(true);
        tabs->setDrawBase(false);
        // The tabs take the look's own colours: without them Qt draws a light bar in the dark look.
        const QFont tabFont = ui::themeOf(this).font(ui::TextRole::labelLarge);
        tabs->setFont(tabFont);
        tabs->setStyleSheet(QStringLiteral("QTabBar{background:transparent;}"
                                           "QTabBar::tab{background:transparent;color:%1;padding:10px 8px;border:none;"
                                           "border-bottom:1px solid %2;}"
                                           "QTabBar::tab:selected{color:%3;border-bottom:3px solid %3;}")
                                .arg(scheme.onSurfaceVariant.name(), scheme.outlineVariant.name(), scheme.primary.name()));
        auto* pages = new QStackedLayout();
        pages->addWidget(roster);
        pages->addWidget(history);
        connect(tabs, &QTabBar::currentChanged, this, [pages](int i) { pages->setCurrentIndex(i); });
        root->addWidget(tabs);
        root->addLayout(pages, 1);
    } else {
        auto* row = new QHBoxLayout();
        row->addWidget(history, 7);
        row->addWidget(roster, 3);
        root->addLayout(row, 1);
    }
    // Near the end of a list its next page is asked for.
    connect(m_rosterScroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        const int max = m_rosterScroll->verticalScrollBar()->maximum();
        if (max > 0 && v >= max * 0.8 && m_bloc->state().active.canLoadMore())
            m_bloc->add(LocationAttendanceEvent::LoadMoreActive{});
    });
    connect(m_historyScroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        const int max = m_historyScroll->verticalScrollBar()->maximum();
        if (max > 0 && v >= max * 0.9 && m_bloc->state().history.canLoadMore())
            m_bloc->add(LocationAttendanceEvent::LoadMoreHistory{});
    });
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { render(); });
    render();
}

void LocationAttendanceScreen::refresh()
{
    m_bloc->add(LocationAttendanceEvent::Reset{});
    m_bloc->add(LocationAttendanceEvent::GetAttendanceHistory{});
    m_bloc->add(LocationAttendanceEvent::GetActiveAttendance{});
}

void LocationAttendanceScreen::render()
{
    // A copy: a handler this screen sets off while it builds may replace the container's state.
    const LocationAttendanceState s = m_bloc->state();
    const auto& scheme = ui::themeOf(this).scheme;
    const bool dark = isDarkFor(this);
    clearLayout(m_roster);
    clearLayout(m_history);

    QList<AttendanceRecordEntity> present = s.active.itemsOrEmpty();
    std::ranges::stable_sort(present, [](const auto& a, const auto& b) { return !a.end && b.end; });
    for (const AttendanceRecordEntity& r : present) {
        auto* row = new TapRow(this);
        row->setObjectName(QStringLiteral("attendanceRosterRow"));
        row->setMinimumHeight(56);
        auto* box = new QHBoxLayout(row);
        auto* avatar = styled(initialsOf(r.userDetails.name), row, ui::TextRole::labelLarge, scheme.onPrimaryContainer);
        avatar->setFixedSize(36, 36);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 18px;")
                                  .arg(scheme.primaryContainer.name(), scheme.onPrimaryContainer.name()));
        box->addWidget(avatar);
        auto* text = new QVBoxLayout();
        text->addWidget(styled(r.userDetails.name, row, ui::TextRole::titleSmall, scheme.onSurface));
        QLabel* subtitle = styled(r.userDetails.role.value_or(QString()) + QStringLiteral(" • ") + m_companyName, row,
                                  ui::TextRole::bodySmall, scheme.onSurfaceVariant);
        subtitle->setObjectName(QStringLiteral("attendanceRosterSubtitle"));
        subtitle->setWordWrap(false);
        text->addWidget(subtitle);
        box->addLayout(text, 1);
        box->addWidget(styled(r.end ? tr2(this, "ENDED", "منتهي") : tr2(this, "ACTIVE", "نشط"), row, ui::TextRole::labelMedium,
                              r.end ? scheme.onSurfaceVariant : QColor::fromRgba(attendanceStatusColor(QStringLiteral("attended"), dark))));
        if (m_rowsOpenDetails)
            connect(row, &QAbstractButton::clicked, this, [this, r] { showRecordDetails(this, r); });
        m_roster->addWidget(row);
    }
    if (present.isEmpty() && s.active.isLoading()) {
        ui::SkeletonListOptions rows;
        rows.itemCount = 10;
        ui::SkeletonShimmer* loading = ui::AppSkeleton::list(this, rows);
        loading->setObjectName(QStringLiteral("attendanceRosterLoading"));
        m_roster->addWidget(loading);
    } else if (present.isEmpty()) {
        auto* none = styled(tr2(this, "No Active Attendees", "لا يوجد حضور نشط"), this, ui::TextRole::bodyMedium,
                            scheme.onSurfaceVariant);
        none->setObjectName(QStringLiteral("attendanceRosterEmpty"));
        none->setAlignment(Qt::AlignCenter);
        m_roster->addWidget(none);
    }
    // A failed page is told once, as a message bar; a connection failure is not styled as an error.
    if (const Failure* f = s.active.failure(); f && !m_rosterFailed) {
        const bool offline = f->icon == FailureIcon::NetworkCheck;
        ui::Ctx::showSnackBarMessage(this, offline ? ui::AppIcon::wifi : ui::AppIcon::errorCircle, failureText(this, *f), !offline);
    }
    m_rosterFailed = s.active.isError();
    m_roster->addStretch();

    for (const AttendanceRecordEntity& r : s.history.itemsOrEmpty()) {
        auto* tile = new TapRow(this);
        tile->setObjectName(QStringLiteral("attendanceHistoryCard"));
        connect(tile, &QAbstractButton::clicked, this, [this, r] { showRecordDetails(this, r); });
        auto* box = new QVBoxLayout(tile);
        auto* head = new QHBoxLayout();
        auto* avatar = styled(initialsOf(r.userDetails.name), tile, ui::TextRole::labelMedium, scheme.onPrimaryContainer);
        avatar->setFixedSize(32, 32);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setStyleSheet(QStringLiteral("background: %1; border-radius: 16px;").arg(scheme.primaryContainer.name()));
        head->addWidget(avatar);
        auto* who = new QVBoxLayout();
        who->addWidget(styled(r.userDetails.name, tile, ui::TextRole::titleSmall, scheme.onSurface));
        who->addWidget(styled(r.userDetails.role.value_or(QString()), tile, ui::TextRole::bodySmall, scheme.onSurfaceVariant));
        head->addLayout(who, 1);
        // Only the exact "late" is late.
        const bool late = isLateStatus(r.status);
        const QColor tone = QColor::fromRgba(attendanceStatusColor(late ? QStringLiteral("late") : QStringLiteral("on-time"), dark));
        QLabel* chip = styled(late ? tr2(this, "Late", "متأخر") : tr2(this, "On Time", "في الوقت"), tile, ui::TextRole::labelMedium, tone);
        chip->setObjectName(QStringLiteral("attendanceHistoryChip"));
        chip->setWordWrap(false);
        chip->setStyleSheet(QStringLiteral("border: 1px solid %1; border-radius: 10px; padding: 2px 8px;").arg(tone.name()));
        head->addWidget(chip, 0, Qt::AlignTop);
        box->addLayout(head);
        box->addWidget(styled(r.date.date().toString(Qt::ISODate) + QStringLiteral(" · ") + r.workingHours, tile,
                              ui::TextRole::bodySmall, scheme.onSurfaceVariant));
        const bool arabic = ui::kitEnv(this) && ui::kitEnv(this)->isAr();
        auto* times = new QGridLayout();
        times->addWidget(styled(tr2(this, "Checked in at", "وقت الدخول"), tile, ui::TextRole::labelSmall, scheme.onSurfaceVariant), 0, 0);
        times->addWidget(styled(tr2(this, "Checked out at", "وقت الخروج"), tile, ui::TextRole::labelSmall, scheme.onSurfaceVariant), 0, 1);
        QLabel* in = styled(checkTime(r.start, arabic), tile, ui::TextRole::labelLarge, scheme.onSurface);
        in->setObjectName(QStringLiteral("attendanceHistoryIn"));
        QLabel* out = styled(r.end ? checkTime(*r.end, arabic) : QStringLiteral("--"), tile, ui::TextRole::labelLarge, scheme.onSurface);
        out->setObjectName(QStringLiteral("attendanceHistoryOut"));
        times->addWidget(in, 1, 0);
        times->addWidget(out, 1, 1);
        box->addLayout(times);
        m_history->addWidget(tile);
    }
    if (s.history.itemsOrEmpty().isEmpty()) {
        auto* none = styled(s.history.isLoading() ? tr2(this, "Loading…", "جارٍ التحميل…")
                                                  : tr2(this, "No Attendance History", "لا يوجد سجل حضور"),
                            this, ui::TextRole::bodyMedium, scheme.onSurfaceVariant);
        none->setAlignment(Qt::AlignCenter);
        m_history->addWidget(none);
    }
    if (s.history.isError())
        m_history->addWidget(styled(failureText(this, *s.history.failure()), this, ui::TextRole::bodySmall, scheme.error));
    m_history->addStretch();
}

} // namespace tavrin::attendance
