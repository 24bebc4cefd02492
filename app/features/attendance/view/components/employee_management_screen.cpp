#include "features/attendance/view/components/employee_management_screen.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/attendance/support/attendance_texts.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tavrin::attendance {

namespace {

QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    ui::markKitButton(b);
    b->setMinimumHeight(36);
    return b;
}

QString flowMessage(const QWidget* w, const ActionFlow& flow)
{
    if (const auto* m = flow.message())
        return m->value(ui::kitEnv(w) && ui::kitEnv(w)->isAr() ? QStringLiteral("ar") : QStringLiteral("en")).toString();
    if (const auto* f = flow.failure())
        return resolved(w, f->exception.message());
    return {};
}

} // namespace

QString twoDigitCount(qint64 n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

ManagerTimePicker dialogTimePicker(std::function<QDateTime()> now)
{
    return [now = std::move(now)](QWidget* over, const QDateTime& initial) -> std::optional<QDateTime> {
        QDialog dialog(over);
        dialog.setObjectName(QStringLiteral("managerTimePicker"));
        auto* box = new QVBoxLayout(&dialog);
        auto* calendar = new QCalendarWidget(&dialog);
        const QDate today = now().date();
        calendar->setMinimumDate(QDate(initial.date().year() - 1, 1, 1));
        calendar->setMaximumDate(today);
        calendar->setSelectedDate(std::min(initial.date(), today));
        auto* time = new QTimeEdit(QTime(initial.time().hour(), initial.time().minute()), &dialog);
        time->setDisplayFormat(QStringLiteral("HH:mm"));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        box->addWidget(calendar);
        box->addWidget(time);
        box->addWidget(buttons);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return QDateTime(calendar->selectedDate(), QTime(time->time().hour(), time->time().minute(), 0));
    };
}

EmployeeManagementScreen::EmployeeManagementScreen(std::shared_ptr<AttendanceManagementBloc> bloc,
                                                   std::function<QDateTime()> now, ManagerTimePicker pickTime, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_now(std::move(now)), m_pickTime(std::move(pickTime))
{
    setObjectName(QStringLiteral("employeeManagementScreen"));
    const auto& scheme = ui::themeOf(this).scheme;
    m_stack = new QStackedLayout(this);

    auto* listPage = new QWidget(this);
    auto* listBox = new QVBoxLayout(listPage);
    listBox->setContentsMargins(24, 16, 24, 16);
    listBox->addWidget(styled(tr2(this, "Employees", "الموظفون"), listPage, ui::TextRole::headlineSmall, scheme.onSurface));
    m_search = new QLineEdit(listPage);
    m_search->setObjectName(QStringLiteral("employeeSearchField"));
    m_search->setPlaceholderText(tr2(this, "Search by name or ID", "ابحث بالاسم أو الرقم"));
    ui::markKitField(m_search);
    connect(m_search, &QLineEdit::returnPressed, this, [this] { search(m_search->text()); });
    listBox->addWidget(m_search);
    auto* listContent = new QWidget(listPage);
    m_list = new QVBoxLayout(listContent);
    auto* area = new QScrollArea(listPage);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    area->viewport()->setAutoFillBackground(false);
    area->setWidget(listContent);
    listBox->addWidget(area, 1);
    m_stack->addWidget(listPage);

    auto* detailPage = new QWidget(this);
    auto* detailOuter = new QVBoxLayout(detailPage);
    auto* detailContent = new QWidget(detailPage);
    m_detail = new QVBoxLayout(detailContent);
    m_detail->setContentsMargins(24, 16, 24, 16);
    auto* detailArea = new QScrollArea(detailPage);
    detailArea->setWidgetResizable(true);
    detailArea->setFrameShape(QFrame::NoFrame);
    detailArea->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    detailArea->viewport()->setAutoFillBackground(false);
    detailArea->setWidget(detailContent);
    detailOuter->addWidget(detailArea);
    m_stack->addWidget(detailPage);

    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { render(); });
    render();
}

void EmployeeManagementScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ui::pageBackgroundFor(ui::themeOf(this).isDark()));
}

void EmployeeManagementScreen::search(const QString& words)
{
    m_search->setText(words);
    m_bloc->add(AttendanceManagementEvent::Search{words});
}

void EmployeeManagementScreen::openEmployee(const EmployeeEntity& employee)
{
    m_startFormOpen = false;
    m_bloc->add(AttendanceManagementEvent::SelectEmployee{employee});
    m_bloc->add(AttendanceManagementEvent::EmployeeAttendanceHistory{});
    m_stack->setCurrentIndex(1);
    render();
}

bool EmployeeManagementScreen::showsDetail() const { return m_stack->currentIndex() == 1; }

void EmployeeManagementScreen::render()
{
    // A copy: a handler this screen sets off while it builds may replace the container's state.
    const AttendanceManagementState s = m_bloc->state();
    // An outcome is shown once, then the month on view is read again.
    for (const bool start : {true, false}) {
        const ActionFlow& flow = start ? s.startFlow : s.actionFlow;
        if (flow.message() || flow.failure()) {
            const QString text = flowMessage(this, flow);
            const bool ok = flow.message() != nullptr;
            m_bloc->add(start ? AttendanceManagementEvent::Variant{AttendanceManagementEvent::ResetStartFlow{}}
                              : AttendanceManagementEvent::Variant{AttendanceManagementEvent::ResetActionFlow{}});
            if (ok)
                m_bloc->add(AttendanceManagementEvent::UpdateLastAttendance{});
            setProperty("lastMessage", text);
        }
    }
    renderList();
    if (showsDetail())
        renderDetail();
}

void EmployeeManagementScreen::renderList()
{
    // A copy: a handler this screen sets off while it builds may replace the container's state.
    const AttendanceManagementState s = m_bloc->state();
    const auto& scheme = ui::themeOf(this).scheme;
    clearLayout(m_list);
    for (const EmployeeEntity& e : s.employees.itemsOrEmpty()) {
        auto* card = new TapRow(this);
        card->setObjectName(QStringLiteral("employeeCard"));
        card->setMinimumHeight(56);
        auto* row = new QHBoxLayout(card);
        auto* avatar = styled(initialsOf(e.name), card, ui::TextRole::labelLarge, scheme.onPrimaryContainer);
        avatar->setFixedSize(36, 36);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 18px;")
                                  .arg(scheme.primaryContainer.name(), scheme.onPrimaryContainer.name()));
        row->addWidget(avatar);
        auto* text = new QVBoxLayout();
        text->addWidget(styled(e.name, card, ui::TextRole::titleSmall, scheme.onSurface));
        QStringList sub;
        if (e.role && !e.role->isEmpty())
            sub << *e.role;
        if (e.employeeId && !e.employeeId->isEmpty())
            sub << *e.employeeId;
        text->addWidget(styled(sub.join(QStringLiteral(" · ")), card, ui::TextRole::bodySmall, scheme.onSurfaceVariant));
        row->addLayout(text, 1);
        connect(card, &QAbstractButton::clicked, this, [this, e] { openEmployee(e); });
        m_list->addWidget(card);
    }
    if (s.employees.canLoadMore()) {
        auto* more = button("employeeLoadMore", tr2(this, "Load more", "تحميل المزيد"), this);
        connect(more, &QPushButton::clicked, this, [this] { m_bloc->add(AttendanceManagementEvent::LoadMore{}); });
        m_list->addWidget(more);
    }
    if (s.employees.isLoaded() && s.employees.itemsOrEmpty().isEmpty())
        m_list->addWidget(styled(tr2(this, "No employees found", "لا يوجد موظفون"), this, ui::TextRole::bodyMedium,
                                 scheme.onSurfaceVariant));
    if (const Failure* f = s.employees.failure())
        m_list->addWidget(styled(resolved(this, f->exception.message()), this, ui::TextRole::bodyMedium, scheme.error));
    m_list->addStretch();
}

void EmployeeManagementScreen::pickAndSend(std::function<void(const QString& time)> send, const QDateTime& initial)
{
    const auto picked = m_pickTime ? m_pickTime(this, initial) : std::nullopt;
    if (!picked)
        return; // dismissed: nothing is sent
    send(managerApiTime(*picked));
}

void EmployeeManagementScreen::renderDetail()
{
    // A copy: a handler this screen sets off while it builds may replace the container's state.
    const AttendanceManagementState s = m_bloc->state();
    const auto& scheme = ui::themeOf(this).scheme;
    m_calendar = nullptr;
    clearLayout(m_detail);
    if (!s.selectedEmployee)
        return;
    const EmployeeEntity employee = *s.selectedEmployee;
    auto* header = new QHBoxLayout();
    auto* back = button("employeeBack", tr2(this, "Back", "رجوع"), this);
    connect(back, &QPushButton::clicked, this, [this] { m_stack->setCurrentIndex(0); });
    header->addWidget(back);
    header->addWidget(styled(employee.name, this, ui::TextRole::headlineSmall, scheme.onSurface), 1);
    m_detail->addLayout(header);
    const QString last = property("lastMessage").toString();
    if (!last.isEmpty()) {
        auto* message = styled(last, this, ui::TextRole::bodyMedium, scheme.onSurface);
        message->setObjectName(QStringLiteral("managerMessage"));
        m_detail->addWidget(message);
    }

    // The actions on the employee's behalf, from the current month.
    const bool busy = s.startFlow.isLoading() || s.actionFlow.isLoading();
    auto* actions = new QWidget(this);
    actions->setObjectName(QStringLiteral("managerActions"));
    auto* actionBox = new QVBoxLayout(actions);
    actionBox->addWidget(styled(tr2(this, "Actions", "الإجراءات"), actions, ui::TextRole::titleMedium, scheme.onSurface));
    auto* buttons = new QHBoxLayout();
    const QDateTime now = m_now();
    const EmpAttendanceHist* month = s.currentMonthSnapshot ? &*s.currentMonthSnapshot : nullptr;
    const BaseAttendanceRecord* open = month ? month->openShiftBaseAtt(now) : nullptr;
    if (s.currentMonthSnapshot && !open) {
        auto* startBtn = button("managerStart", tr2(this, "Start attendance", "بدء الحضور"), actions);
        auto* adhoc = button("managerAdHocStart", tr2(this, "Ad-hoc start", "بدء استثنائي"), actions);
        connect(startBtn, &QPushButton::clicked, this, [this] {
            m_startFormOpen = true;
            m_startTime = m_now();
            renderDetail();
        });
        connect(adhoc, &QPushButton::clicked, this, [this] { m_bloc->add(AttendanceManagementEvent::StartAdHoc{}); });
        buttons->addWidget(startBtn);
        buttons->addWidget(adhoc);
    } else if (open) {
        const OpenShift shift = month->resolveOpenShift(now);
        const DayRecord* last = month->lastOpenedShift(now);
        const ScheduleBase* schedule = last && last->schedule ? &*last->schedule : shift.schedule;
        const QDateTime initial = month->initialTimePicker(now);
        const qint64 userId = employee.userId;
        const qint64 attendanceId = open->attendance.id;
        if (schedule && schedule->isFlexible() && schedule->allowedBreakSec > 0) {
            if (const auto running = open->openedBreak()) {
                auto* endBreak = button("managerEndBreak", tr2(this, "End Break", "إنهاء الاستراحة"), actions);
                const qint64 breakId = running->id;
                connect(endBreak, &QPushButton::clicked, this, [this, userId, breakId, initial] {
                    pickAndSend([this, userId, breakId](const QString& t) {
                        m_bloc->add(AttendanceManagementEvent::EndEmployeeBreak{{userId, t, std::nullopt, std::nullopt, breakId}});
                    }, initial);
                });
                buttons->addWidget(endBreak);
            } else {
                auto* startBreak = button("managerStartBreak", tr2(this, "Start Break", "بدء الاستراحة"), actions);
                connect(startBreak, &QPushButton::clicked, this, [this, userId, attendanceId, initial] {
                    pickAndSend([this, userId, attendanceId](const QString& t) {
                        m_bloc->add(AttendanceManagementEvent::StartEmployeeBreak{{userId, t, std::nullopt, attendanceId, std::nullopt}});
                    }, initial);
                });
                buttons->addWidget(startBreak);
            }
        }
        auto* end = button("managerEnd", tr2(this, "End attendance", "إنهاء الحضور"), actions);
        connect(end, &QPushButton::clicked, this, [this, userId, attendanceId, initial] {
            pickAndSend([this, userId, attendanceId](const QString& t) {
                m_bloc->add(AttendanceManagementEvent::EndEmployeeAttendance{{userId, t, std::nullopt, attendanceId, std::nullopt}});
            }, initial);
        });
        buttons->addWidget(end);
    }
    for (int i = 0; i < buttons->count(); ++i)
        if (auto* w = buttons->itemAt(i)->widget())
            w->setEnabled(!busy);
    buttons->addStretch();
    actionBox->addLayout(buttons);
    m_detail->addWidget(actions);

    if (m_startFormOpen) {
        auto* form = new QWidget(this);
        form->setObjectName(QStringLiteral("managerStartForm"));
        auto* box = new QVBoxLayout(form);
        box->addWidget(styled(tr2(this, "Start attendance", "بدء الحضور"), form, ui::TextRole::titleMedium, scheme.onSurface));
        auto* timeRow = new QHBoxLayout();
        auto* time = styled(managerApiTime(m_startTime), form, ui::TextRole::bodyMedium, scheme.onSurface);
        time->setObjectName(QStringLiteral("managerStartTime"));
        timeRow->addWidget(time, 1);
        auto* edit = button("managerStartEdit", tr2(this, "Edit", "تعديل"), form);
        connect(edit, &QPushButton::clicked, this, [this] {
            if (const auto picked = m_pickTime ? m_pickTime(this, m_startTime) : std::nullopt) {
                m_startTime = *picked;
                renderDetail();
            }
        });
        timeRow->addWidget(edit);
        box->addLayout(timeRow);
        box->addWidget(styled(tr2(this, "Location ID (optional)", "معرّف الموقع (اختياري)"), form, ui::TextRole::labelMedium,
                              scheme.onSurfaceVariant));
        auto* location = new QLineEdit(form);
        location->setObjectName(QStringLiteral("managerStartLocation"));
        location->setPlaceholderText(tr2(this, "Leave empty for drivers", "اتركه فارغًا للسائقين"));
        location->setValidator(new QIntValidator(0, 2147483647, location));
        ui::markKitField(location);
        box->addWidget(location);
        auto* send = button("managerStartSend", tr2(this, "Send", "إرسال"), form);
        send->setEnabled(!s.startFlow.isLoading());
        const qint64 userId = employee.userId;
        connect(send, &QPushButton::clicked, this, [this, location, userId] {
            bool ok = false;
            const qint64 id = location->text().trimmed().toLongLong(&ok);
            m_startFormOpen = false;
            m_bloc->add(AttendanceManagementEvent::StartOnBehalf{
                {userId, managerApiTime(m_startTime), ok ? std::optional(id) : std::nullopt, false}});
        });
        box->addWidget(send);
        m_detail->addWidget(form);
    }

    if (const EmpAttendanceHist* shown = s.historyFlow.value()) {
        m_calendar = new AttendanceCalendarGrid([this] { return m_now().date(); }, this);
        m_calendar->setHistory(*shown);
        m_calendar->onMonthChanged = [this](int m, int y) {
            m_bloc->add(AttendanceManagementEvent::EmployeeAttendanceHistory{m, y});
        };
        auto* dayBox = new QVBoxLayout();
        m_calendar->onDaySelected = [this, dayBox](const QString& key, const DayRecord& day) {
            clearLayout(dayBox);
            m_calendar->setSelectedDateKey(key);
            dayBox->addWidget(new DayDetailPanel(key, day, [dayBox] { clearLayout(dayBox); }, this));
        };
        m_detail->addWidget(m_calendar);
        m_detail->addLayout(dayBox);
        // The month's counts.
        auto* summary = new QWidget(this);
        summary->setObjectName(QStringLiteral("managerMonthlySummary"));
        auto* sumBox = new QVBoxLayout(summary);
        sumBox->addWidget(styled(tr2(this, "MONTHLY SUMMARY", "ملخص الشهر") + QStringLiteral(" · ")
                                     + resolved(this, localizedMonthName(m_calendar->month())),
                                 summary, ui::TextRole::titleSmall, scheme.onSurface));
        const StatusCounts& c = shown->statusCounts;
        const std::pair<const char*, qint64> rows[] = {{"complete", c.complete},   {"absent", c.absent},
                                                       {"incomplete", c.incomplete}, {"missing-checkout", c.missingCheckout},
                                                       {"holiday", c.holiday},     {"time-off", c.timeOff}};
        for (const auto& [status, count] : rows)
            sumBox->addWidget(styled(resolved(this, *attendanceStatusLabel(QString::fromLatin1(status))) + QStringLiteral("  ")
                                         + twoDigitCount(count),
                                     summary, ui::TextRole::bodyMedium, scheme.onSurface));
        m_detail->addWidget(summary);
    } else if (s.historyFlow.isLoading()) {
        m_detail->addWidget(styled(tr2(this, "Loading…", "جارٍ التحميل…"), this, ui::TextRole::bodyMedium, scheme.onSurfaceVariant));
    } else if (const Failure* f = s.historyFlow.failure()) {
        m_detail->addWidget(styled(resolved(this, f->exception.message()), this, ui::TextRole::bodyMedium, scheme.error));
        auto* retry = button("managerRetry", tr2(this, "Re-try", "إعادة المحاولة"), this);
        connect(retry, &QPushButton::clicked, this,
                [this] { m_bloc->add(AttendanceManagementEvent::EmployeeAttendanceHistory{}); });
        m_detail->addWidget(retry);
    }
    m_detail->addStretch();
}

} // namespace tavrin::attendance
