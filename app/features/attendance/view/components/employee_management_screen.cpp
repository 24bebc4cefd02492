/*
 * Lets a manager find an employee, read that person's month and send attendance actions on their
 * behalf. Input goes to the bloc as events, and its state changes come back through render, which
 * rebuilds the search list and, while it is in front, the detail page. The two pages share one
 * stack, the list at index 0 and the detail at index 1. Times come from a picker that waits for
 * its panels in nested event loops, so widgets can disappear during a pick and have to be checked
 * afterwards. The outcome of a sent action is read from the state's flows, shown as a snack bar
 * and then reset by another event.
 */
#include "features/attendance/view/components/employee_management_screen.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/app_modal_shell.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/date_picker/app_date_picker_dialog.h"
#include "core/utils/widgets/date_picker/app_time_picker_dialog.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/attendance/support/attendance_texts.h"
#include "features/attendance/view/components/attendance_lists.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QPainter>
#include <QIntValidator>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavrin::attendance {

namespace {

ui::AppActionButton* button(const char* name, const QString& text, std::optional<ui::AppIcon> icon, QWidget* parent,
                            bool filled = true)
{
    return kitButton(QString::fromLatin1(name), text, icon, parent, filled);
}

// The start form's time row: a bordered box with a calendar icon, the time and "Edit".
class TimeRow : public TapRow {
public:
    using TapRow::TapRow;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        {
            // The inner braces end this painter before the base class paints: a widget can have
            // just one active painter at a time, so a painter still open here would stop the hover
            // tint from being drawn.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(ui::themeOf(this).scheme.outlineVariant, 1));
            p.setBrush(Qt::NoBrush);
            // The half pixel inset puts the centre of the one pixel pen inside the widget, so the
            // outline is neither clipped at the edges nor smeared over two pixel rows.
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        }
        TapRow::paintEvent(e);
    }
};

ui::AppIcon iconOf(const Failure& f) { return f.icon == FailureIcon::NetworkCheck ? ui::AppIcon::wifi : ui::AppIcon::errorCircle; }

} // namespace

// Picks a text by falling back from the wanted language to English and then to whatever there is.
// With {"en": "Saved", "fr": "Enregistré"} and "ar" it gives "Saved"; an empty map gives a null
// string.
QString messageIn(const QVariantMap& message, const QString& language)
{
    // The test is for the key, not for a text: an entry that is present but empty is returned as
    // it is and does not fall through to English.
    if (message.contains(language))
        return message.value(language).toString();
    if (message.contains(QStringLiteral("en")))
        return message.value(QStringLiteral("en")).toString();
    // QVariantMap is sorted by key, so the first entry is the one with the smallest key, not the
    // one inserted first: with "fr" and "de" alone, the text under "de" is used.
    return message.isEmpty() ? QString() : message.first().toString();
}

namespace {

// The text for a flow's outcome, with a message taking precedence over a failure. A widget without
// a kit environment gets the English message, and a flow with neither outcome gives an empty
// string.
QString flowMessage(const QWidget* w, const ActionFlow& flow)
{
    if (const auto* m = flow.message())
        return messageIn(*m, ui::kitEnv(w) && ui::kitEnv(w)->isAr() ? QStringLiteral("ar") : QStringLiteral("en"));
    if (const auto* f = flow.failure())
        return resolved(w, f->exception.message());
    return {};
}

} // namespace

namespace {

// The detail's shape while its month loads: three blocks and six lines.
QWidget* detailSkeleton(QWidget* parent)
{
    auto* box = new QWidget;
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    for (const double h : {150.0, 44.0, 300.0, 18.0, 18.0, 18.0, 18.0, 18.0, 18.0})
        l->addWidget(ui::AppSkeleton::box(h));
    ui::SkeletonShimmer* shimmer = ui::AppSkeleton::wrap(parent, box);
    shimmer->setObjectName(QStringLiteral("employeeDetailLoading"));
    return shimmer;
}

} // namespace

// Takes the month from the key of the last day in the history, read as an ISO date: "2024-03-31"
// gives 3. An empty history, or a last key that is not a valid date, falls back to today's month,
// so the heading always has a month to name.
int viewedMonth(const EmpAttendanceHist& month, const QDate& today)
{
    if (month.days.empty())
        return today.month();
    const QDate last = QDate::fromString(month.days.back().first, Qt::ISODate);
    return last.isValid() ? last.month() : today.month();
}

// The table drives the summary block: each row holds a member pointer into StatusCounts, so a new
// status needs a new row and a larger array size but no new drawing code. The order here is the
// order on screen, and the static storage keeps the returned reference valid.
const std::array<SummaryRow, 6>& summaryRows()
{
    static const std::array<SummaryRow, 6> rows{{
        {{"Complete", "مكتمل"}, &StatusCounts::complete, 0xFF067A53, 0xFF3DD68C},
        {{"Absent", "غياب"}, &StatusCounts::absent, 0xFFCC2233, 0xFFF0566A},
        {{"Incomplete", "غير مكتمل"}, &StatusCounts::incomplete, 0xFF9B5A00, 0xFFF5C518},
        {{"Missing Checkout", "تسجيل خروج مفقود"}, &StatusCounts::missingCheckout, 0xFFB83E00, 0xFFF87A32},
        {{"Holiday", "إجازة رسمية"}, &StatusCounts::holiday, 0xFF1A4FCC, 0xFF6DA9FF},
        {{"Day Off", "يوم عطلة"}, &StatusCounts::timeOff, 0xFF5A6070, 0xFF5A6480},
    }};
    return rows;
}

// Reads the counts once while it is built and has no way to update them. renderDetail makes a new
// block whenever the detail is drawn again, so fresh counts arrive with a new widget.
ManagerMonthlySummaryBlock::ManagerMonthlySummaryBlock(const EmpAttendanceHist& month, int monthNumber, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("managerMonthlySummary"));
    const auto& scheme = ui::themeOf(this).scheme;
    const bool dark = isDarkFor(parent ? parent : this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 8, 0, 8);
    box->setSpacing(0);
    box->addWidget(styled(tr2(this, "MONTHLY SUMMARY", "ملخص الشهر") + QStringLiteral(" ")
                              + resolved(this, localizedMonthName(monthNumber)),
                          this, ui::TextRole::labelMedium, scheme.onSurfaceVariant));
    for (const SummaryRow& r : summaryRows()) {
        // The member pointer of the row selects the counter, so the absent row reads
        // month.statusCounts.absent without a switch.
        const qint64 count = month.statusCounts.*(r.count);
        const QColor tone = QColor::fromRgba(dark ? r.dark : r.light);
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("managerSummaryRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 8, 0, 8);
        auto clear = [](const ui::Theme&) { return QColor(Qt::transparent); };
        line->addWidget(new ui::IconBox(ui::AppIcon::none, 8, 0, clear, [tone](const ui::Theme&) { return tone; }, -1, row));
        line->addWidget(styled(resolved(this, L10nText{QString::fromUtf8(r.label.en), QString::fromUtf8(r.label.ar)}), row,
                               ui::TextRole::bodyMedium, scheme.onSurface),
                        1);
        // A count of zero is drawn as "00" in the faint outline colour, so the statuses that did
        // occur stand out in their own tone.
        QLabel* n = styled(twoDigitCount(count), row, ui::TextRole::titleSmall, count >= 1 ? tone : scheme.outlineVariant);
        n->setObjectName(QStringLiteral("managerSummaryCount"));
        QFont mono = n->font();
        mono.setFamily(QStringLiteral("monospace"));
        mono.setWeight(QFont::DemiBold);
        n->setFont(mono);
        line->addWidget(n);
        box->addWidget(row);
    }
}

// Pads to two digits and never cuts: 7 gives "07", 0 gives "00" and 123 stays "123".
QString twoDigitCount(qint64 n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

namespace {

// Shows `panel` over the window of `over` until it reports `finished`, and hands back what it
// reported; none when the barrier closes it or the window goes meanwhile.
template <class Panel, class Value>
std::optional<Value> awaitPanel(QWidget* over, Panel* panel, std::function<QRect(QSize)> place)
{
    // Makes an overlay look like a blocking call: it opens the panel, runs a local event loop and
    // returns once that loop is told to quit. Other events are still handled meanwhile, so the
    // caller must expect its own widgets and the bloc's state to have changed on return.
    QWidget* window = over->window();
    auto* overlay = new ui::KitOverlay(window, ui::withOpacity(Qt::black, 0.3));
    overlay->setPanel(panel, std::move(place));
    std::optional<Value> out;
    QEventLoop loop;
    // The loop is the context object, so this connection ends with it and the references to locals
    // cannot be used after the function returns. The value is stored before the overlay is
    // dismissed, so a close signal caused by the dismissal finds the result already in place.
    QObject::connect(panel, &Panel::finished, &loop, [&out, &loop, overlay](std::optional<Value> v) {
        out = std::move(v);
        overlay->dismiss();
        loop.quit();
    });
    // These two connections only end the wait and leave the result empty. Without them, closing by
    // the barrier or destroying the overlay along with its window would leave the loop running and
    // the caller would never return.
    QObject::connect(overlay, &ui::KitOverlay::closed, &loop, &QEventLoop::quit);
    QObject::connect(overlay, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    return out;
}

// Shrinks the wanted size to the window and centres what is left. A 400 by 620 card in a 1000 by
// 600 window becomes 400 by 600 at x 300, y 0, so the position never turns negative.
QRect centred(QSize window, int width, int height)
{
    const int w = std::min(width, window.width());
    const int h = std::min(height, window.height());
    return {(window.width() - w) / 2, (window.height() - h) / 2, w, h};
}

} // namespace

// Builds the picker as a closure that asks for the day first and the time second. Dismissing
// either panel gives no result at all, so a chosen day is dropped when the time is not confirmed.
ManagerTimePicker dialogTimePicker(std::function<QDateTime()> now)
{
    return [now = std::move(now)](QWidget* over, const QDateTime& initial) -> std::optional<QDateTime> {
        // The screen may be deleted while a panel waits. This guarded pointer turns null then, and
        // the empty result makes pickAndSend return before it touches the screen again.
        QPointer<QWidget> screen(over);
        const QDate today = now().date();
        // A day from 1 January of the year before the initial time's to today.
        const QDate first(initial.date().year() - 1, 1, 1);
        // An initial time outside the selectable days is moved to the nearest end, so a day after
        // today opens on today. std::clamp needs the first day not to be later than today, which
        // holds for an initial time up to the end of next year.
        const QDate shown = std::clamp(initial.date(), first, today);
        // Today marked by the app's clock, as the rest of the kit reads it.
        auto* datePanel = new ui::AppDatePickerDialog(ui::AppDateMode::single, QDateTime(shown, QTime(0, 0)), std::nullopt, false,
                                                      nullptr, &ui::kitEnv(over)->clock());
        datePanel->setObjectName(QStringLiteral("managerDatePicker"));
        datePanel->setSelectableDays(first, today);
        const auto day = awaitPanel<ui::AppDatePickerDialog, ui::DatePickerResult>(over, datePanel, [](QSize s) {
            return centred(s, ui::AppDatePickerDialog::kCardWidth + 40, 620);
        });
        // The screen is tested first because the next panel opens over it. A result can also
        // arrive without a start day, and that counts as a dismissal.
        if (!screen || !day || !day->start)
            return std::nullopt;
        auto* timePanel = new ui::AppTimePickerDialog(QTime(initial.time().hour(), initial.time().minute()));
        timePanel->setObjectName(QStringLiteral("managerTimePicker"));
        const auto time = awaitPanel<ui::AppTimePickerDialog, QTime>(over, timePanel, [timePanel](QSize s) {
            return centred(s, ui::AppTimePickerDialog::kCardWidth, timePanel->sizeHint().height());
        });
        if (!screen || !time)
            return std::nullopt;
        // The picked time is a whole minute: opening on 14:07:32 and confirming unchanged gives
        // 14:07:00 on the chosen day.
        return QDateTime(day->start->date(), QTime(time->hour(), time->minute(), 0));
    };
}

// Builds both pages once; later renders replace just the contents of their two inner layouts. The
// pages must be added in this order, because openEmployee, showSearch and showsDetail address them
// by index.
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
    listBox->addWidget(styled(tr2(this, "Find employee", "البحث عن موظف"), listPage, ui::TextRole::headlineSmall, scheme.onSurface));
    m_search = new QLineEdit(listPage);
    m_search->setObjectName(QStringLiteral("employeeSearchField"));
    m_search->setPlaceholderText(tr2(this, "Search by name or ID", "ابحث بالاسم أو المعرّف"));
    m_search->setClearButtonEnabled(true);
    ui::markKitField(m_search);
    // Every change searches at once; the container lets the newest search win.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_settingText)
            m_bloc->add(AttendanceManagementEvent::Search{text});
    });
    // Return repeats the search even when the text has not changed, which textChanged alone would
    // not do.
    connect(m_search, &QLineEdit::returnPressed, this, [this] { search(m_search->text()); });
    listBox->addWidget(m_search);
    auto* listContent = new QWidget(listPage);
    m_list = new QVBoxLayout(listContent);
    QScrollArea* area = transparentScroll(listContent, listPage);
    area->setObjectName(QStringLiteral("employeeSearchList"));
    m_listArea = area;
    listBox->addWidget(area, 1);
    // Each move of the scroll bar checks whether the end is near, which is how longer lists get
    // their next page.
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { loadMoreNearTheEnd(); });
    m_stack->addWidget(listPage);

    auto* detailPage = new QWidget(this);
    auto* detailOuter = new QVBoxLayout(detailPage);
    auto* detailContent = new QWidget(detailPage);
    m_detail = new QVBoxLayout(detailContent);
    m_detail->setContentsMargins(24, 16, 24, 16);
    QScrollArea* detailArea = transparentScroll(detailContent, detailPage);
    detailOuter->addWidget(detailArea);
    m_stack->addWidget(detailPage);

    // With the screen as context the connection ends when the screen is destroyed, even if the
    // shared bloc lives on elsewhere.
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { render(); });
    // The signal reports later changes only, so the state the bloc already holds has to be drawn
    // once here.
    render();
}

void EmployeeManagementScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ui::pageBackgroundFor(ui::themeOf(this).isDark()));
}

// Puts the words in the field and sends one search for them. The flag silences the textChanged
// handler during setText, as otherwise new words would be searched twice, while unchanged words,
// for which Qt emits no signal, are still searched here.
void EmployeeManagementScreen::search(const QString& words)
{
    m_settingText = true;
    m_search->setText(words);
    m_settingText = false;
    m_bloc->add(AttendanceManagementEvent::Search{words});
}

// The selection is sent before the history request, because that request names no employee. The
// page is switched before render is called, since render draws the detail only while that page is
// in front; a state change that came in before the switch would have left it undrawn.
void EmployeeManagementScreen::openEmployee(const EmployeeEntity& employee)
{
    m_bloc->add(AttendanceManagementEvent::SelectEmployee{employee});
    m_bloc->add(AttendanceManagementEvent::EmployeeAttendanceHistory{});
    m_stack->setCurrentIndex(1);
    render();
}

void EmployeeManagementScreen::openStartForm(const EmployeeEntity& employee)
{
    const auto& scheme = ui::themeOf(this).scheme;
    // The time the form opened with, seconds included, until the manager picks another.
    auto chosen = std::make_shared<QDateTime>(m_now());
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("managerStartForm"));
    // The form has no parent yet, so it cannot inherit the direction of the screen and is given it
    // directly.
    form->setLayoutDirection(layoutDirection());
    auto* box = new QVBoxLayout(form);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(10);
    auto* timeRow = new TimeRow(form);
    timeRow->setObjectName(QStringLiteral("managerStartEdit"));
    auto* timeLine = new QHBoxLayout(timeRow);
    timeLine->setContentsMargins(12, 10, 12, 10);
    auto muted = [](const ui::Theme& t) { return t.scheme.onSurfaceVariant; };
    timeLine->addWidget(new ui::IconBox(ui::AppIcon::calendar, 20, 18, muted, {}, -1, timeRow));
    auto* time = styled(managerApiTime(*chosen), timeRow, ui::TextRole::bodyMedium, scheme.onSurface);
    time->setObjectName(QStringLiteral("managerStartTime"));
    time->setWordWrap(false);
    timeLine->addWidget(time, 1);
    timeLine->addWidget(styled(tr2(this, "Edit", "تعديل"), timeRow, ui::TextRole::labelLarge, scheme.primary));
    // The picker runs a nested event loop, so the form can be closed while it is open. The label
    // belongs to the form, which is why the guard is checked before the text is set; a dismissed
    // pick keeps the earlier time.
    connect(timeRow, &QAbstractButton::clicked, form, [this, chosen, time, guard = QPointer<QWidget>(form)] {
        const auto picked = m_pickTime ? m_pickTime(this, *chosen) : std::nullopt;
        // A pick that ends after the form closed changes nothing.
        if (picked && guard) {
            *chosen = *picked;
            time->setText(managerApiTime(*chosen));
        }
    });
    box->addWidget(timeRow);
    box->addWidget(styled(tr2(this, "Location ID (optional)", "معرّف الموقع (اختياري)"), form, ui::TextRole::labelMedium,
                          scheme.onSurfaceVariant));
    auto* location = new QLineEdit(form);
    location->setObjectName(QStringLiteral("managerStartLocation"));
    location->setPlaceholderText(tr2(this, "Leave empty for drivers", "اتركه فارغًا للسائقين"));
    location->setValidator(new QIntValidator(0, 2147483647, location));
    ui::markKitField(location);
    location->setMinimumHeight(40);
    box->addWidget(location);
    auto* send = button("managerStartSend", tr2(this, "Send", "إرسال"), ui::AppIcon::check, form);
    // Read once when the form opens; later changes of the flow do not reach this button.
    send->setBusy(m_bloc->state().startFlow.isLoading());
    const qint64 userId = employee.userId;
    // Sends the event and closes the form at once without waiting for the answer. Success or
    // failure shows up later through startFlow in render.
    send->setOnPressed([this, form, location, userId, chosen] {
        bool ok = false;
        // An empty field fails to parse, so ok stays false and no location is sent, whereas "0"
        // parses and is sent as the location 0.
        const qint64 id = location->text().trimmed().toLongLong(&ok);
        m_bloc->add(AttendanceManagementEvent::StartOnBehalf{
            {userId, managerApiTime(*chosen), ok ? std::optional(id) : std::nullopt, false}});
        ui::closeModalOf(form);
    });
    // The shell heads the form with its clock, the title and the employee; the one action sits
    // at the end of its foot.
    ui::ModalShellOptions shell;
    shell.title = tr2(this, "Start attendance", "بدء الحضور");
    shell.subtitle = employee.name;
    shell.icon = ui::AppIcon::clock;
    shell.actions = {send};
    shell.intrinsicBody = true;
    auto* modal = new ui::AppModalShell(form, std::move(shell));
    modal->setObjectName(QStringLiteral("managerStartShell"));
    modal->setLayoutDirection(layoutDirection());
    // A bottom sheet on small windows, a side sheet elsewhere: never narrower than the time row
    // and the hint need.
    ui::AdaptiveOptions options;
    // The sheet takes 40 percent of the window, or more when that would be under 380 pixels: at
    // 800 wide the fraction is 0.475, at 1200 it is 0.4, and the two meet at 950. The inner
    // maximum avoids dividing by a zero width.
    options.widthFraction = std::max(0.4, 380.0 / std::max(1, window()->width()));
    ui::AppModal::adaptive(this, modal, options);
}

// Until timers are given, an open shift gets no live block, so a detail page already in front is
// drawn again to add it. The screen does not own the factory, and it hands a reference to it to
// each live block.
void EmployeeManagementScreen::setTimers(TimerFactory* timers)
{
    m_timers = timers;
    if (showsDetail())
        renderDetail();
}

bool EmployeeManagementScreen::showsDetail() const { return m_stack->currentIndex() == 1; }

void EmployeeManagementScreen::render()
{
    // A copy: a handler this screen sets off while it builds may replace the container's state.
    const AttendanceManagementState s = m_bloc->state();
    // An outcome is shown once, then the month on view is read again.
    for (const bool start : {true, false}) {
        // The start flow is handled first, then the action flow, each with its own snack bar and
        // its own reset. The reference points into the local copy, so it stays valid while the
        // events below are added.
        const ActionFlow& flow = start ? s.startFlow : s.actionFlow;
        if (flow.message() || flow.failure()) {
            const QString text = flowMessage(this, flow);
            const bool ok = flow.message() != nullptr;
            ui::Ctx::showSnackBarMessage(this, ok ? ui::AppIcon::checkCircle : iconOf(*flow.failure()), text, !ok);
            // A refresh follows success alone, as a failed action gives no new attendance to read.
            if (ok)
                m_bloc->add(AttendanceManagementEvent::UpdateLastAttendance{});
            // The reset is what makes an outcome appear once: without it, each later state change
            // would show the same snack bar again. Both branches are wrapped in Variant because
            // the two event types differ and a conditional expression needs a common type.
            m_bloc->add(start ? AttendanceManagementEvent::Variant{AttendanceManagementEvent::ResetStartFlow{}}
                              : AttendanceManagementEvent::Variant{AttendanceManagementEvent::ResetActionFlow{}});
        }
    }
    // The list is kept current even behind the detail page, so going back needs no drawing. The
    // detail is skipped while hidden, and openEmployee makes up for that.
    renderList();
    if (showsDetail())
        renderDetail();
}

// Clears the rows and builds them again from the state. The sections are separate checks rather
// than one chain, so employees already found can stand above the spinner of the next page or above
// an error banner.
void EmployeeManagementScreen::renderList()
{
    // A copy: a handler this screen sets off while it builds may replace the container's state.
    const AttendanceManagementState s = m_bloc->state();
    const auto& scheme = ui::themeOf(this).scheme;
    clearLayout(m_list);
    if (s.employees.isLoading()) {
        auto* spinner = new ui::AppSpinner(32, 3, {}, this);
        spinner->setObjectName(QStringLiteral("employeeSearchLoading"));
        // Together with the stretch at the end of the function this centres the spinner vertically
        // when there are no rows.
        m_list->addStretch();
        m_list->addWidget(spinner, 0, Qt::AlignCenter);
    }
    for (const EmployeeEntity& e : s.employees.itemsOrEmpty()) {
        auto* card = new TapRow(this);
        card->setObjectName(QStringLiteral("employeeCard"));
        card->setMinimumHeight(56);
        auto* row = new QHBoxLayout(card);
        auto* avatar = new ToneChip(card);
        avatar->setText(employeeInitials(e.name));
        avatar->setFont(ui::themeOf(card).font(ui::TextRole::labelLarge));
        avatar->setFixedSize(36, 36);
        avatar->setContentsMargins(0, 0, 0, 0);
        avatar->setColors(scheme.onPrimaryContainer, scheme.primaryContainer, Qt::transparent);
        row->addWidget(avatar);
        auto* text = new QVBoxLayout();
        text->addWidget(styled(e.name, card, ui::TextRole::titleSmall, scheme.onSurface));
        QStringList sub;
        if (e.role && !e.role->isEmpty())
            sub << *e.role;
        if (e.employeeId && !e.employeeId->isEmpty())
            sub << *e.employeeId;
        // Without a role and an employee id the name stands alone.
        if (!sub.isEmpty()) {
            QLabel* subtitle = styled(sub.join(QStringLiteral(" · ")), card, ui::TextRole::bodySmall, scheme.onSurfaceVariant);
            subtitle->setObjectName(QStringLiteral("employeeCardSubtitle"));
            text->addWidget(subtitle);
        }
        row->addLayout(text, 1);
        // A chevron pointing forward in the reading direction.
        row->addWidget(styled(layoutDirection() == Qt::RightToLeft ? QStringLiteral("‹") : QStringLiteral("›"), card,
                              ui::TextRole::titleMedium, scheme.outline));
        // The employee is captured by value, because the state copy the loop runs over is gone by
        // the time a card is tapped.
        connect(card, &QAbstractButton::clicked, this, [this, e] { openEmployee(e); });
        m_list->addWidget(card);
    }
    // While the next page loads, one more row under the list turns.
    if (s.employees.isLoadingMore()) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("employeeLoadingMore"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 12, 0, 12);
        line->addWidget(new ui::AppSpinner(20, 2, {}, row), 0, Qt::AlignCenter);
        m_list->addWidget(row);
    }
    // Idle asks for a search, while the check below needs a finished load without items; keeping
    // them apart avoids saying that nobody was found before anyone has searched.
    if (s.employees.isIdle()) {
        auto* idle = styled(tr2(this, "Search by name or ID", "ابحث بالاسم أو المعرّف"), this, ui::TextRole::bodyMedium,
                            scheme.onSurfaceVariant);
        idle->setObjectName(QStringLiteral("employeeSearchIdle"));
        idle->setAlignment(Qt::AlignCenter);
        m_list->addWidget(idle);
    }
    if (s.employees.isLoaded() && s.employees.itemsOrEmpty().isEmpty())
        m_list->addWidget(styled(tr2(this, "No employees found", "لا يوجد موظفون"), this, ui::TextRole::bodyMedium,
                                 scheme.onSurfaceVariant));
    if (const Failure* f = s.employees.failure()) {
        auto* banner = new ui::KavErrorBanner(resolved(this, f->exception.message()), nullptr, this);
        banner->setObjectName(QStringLiteral("employeeSearchError"));
        m_list->addWidget(banner);
    }
    m_list->addStretch();
    // A list too short to scroll never moves its bar. Measured once the new rows show (they are
    // shown a turn after they join the layout).
    if (s.employees.canLoadMore())
        QMetaObject::invokeMethod(this, &EmployeeManagementScreen::loadMoreNearTheEnd, Qt::QueuedConnection);
}

// Runs on scrolling and once after each render that leaves more to load. Because new state draws
// the list again, a list too short to scroll keeps asking for pages until it reaches far enough
// past the viewport or nothing more can be loaded.
void EmployeeManagementScreen::loadMoreNearTheEnd()
{
    // Measured on the rows themselves: the bar's range follows the layout later still.
    const int seen = m_listArea->viewport()->height();
    // The pixels still hidden below the viewport: 1000 of content, 600 visible and scrolled by 250
    // leaves 150, which is within the limit of 200 and loads. Content shorter than the viewport
    // gives a negative number and loads too.
    const int left = m_list->sizeHint().height() - seen - m_listArea->verticalScrollBar()->value();
    // A viewport without height has not been laid out, so nothing is measured against it. The
    // state is asked again because the queued call may run after it has changed.
    if (seen > 0 && left <= 200 && m_bloc->state().employees.canLoadMore())
        m_bloc->add(AttendanceManagementEvent::LoadMore{});
}

// Only switches the page: the words, the found employees and the selected employee all stay as
// they were.
void EmployeeManagementScreen::showSearch() { m_stack->setCurrentIndex(0); }

// Expects a calendar to exist, which holds because the calendar's own day callback is the caller.
void EmployeeManagementScreen::showDaySheet(const QString& key, const DayRecord& day)
{
    // The open day is marked on the calendar while its sheet shows.
    m_calendar->setSelectedDateKey(key);
    // A state change while the sheet is open makes renderDetail replace the calendar. The guarded
    // pointer then turns null once the old one is deleted, and closing the sheet leaves the new
    // calendar alone.
    QPointer<AttendanceCalendarGrid> calendar(m_calendar);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("managerDaySheet"));
    holder->setLayoutDirection(layoutDirection());
    // With the 0.9 limit below, the sheet in a 900 pixel high window is at least 540 and at most
    // 810 high.
    holder->setMinimumHeight(int(window()->height() * 0.6));
    auto* col = new QVBoxLayout(holder);
    col->setContentsMargins(0, 0, 0, 0);
    // The close callback keeps a plain pointer to the holder, which is the panel's parent and
    // therefore outlives it.
    auto* panel = new DayDetailPanel(key, day, m_now(), [holder] { ui::closeModalOf(holder); }, holder);
    col->addWidget(panel);
    ui::SheetOptions options;
    options.maxHeightFraction = 0.9;
    options.backgroundColor = QColor(Qt::transparent);
    ui::ModalRoute* route = ui::AppModal::sheet(this, holder, options);
    // Closed by its button, a drag or a tap outside: the day is no longer marked.
    if (route)
        route->onPopped([calendar](const std::optional<QVariant>&) {
            if (calendar)
                calendar->setSelectedDateKey(std::nullopt);
        });
}

// Asks for a time, formats it and hands it to the given sender. A screen built without a picker
// behaves as if the pick had been dismissed.
void EmployeeManagementScreen::pickAndSend(std::function<void(const QString& time)> send, const QDateTime& initial)
{
    const auto picked = m_pickTime ? m_pickTime(this, initial) : std::nullopt;
    if (!picked)
        return; // dismissed: nothing is sent
    send(managerApiTime(*picked));
}

// Rebuilds the whole detail page. The live shift and the actions come from the current month's
// snapshot, while the calendar and the summary come from historyFlow, so paging to another month
// does not change which actions are offered.
void EmployeeManagementScreen::renderDetail()
{
    // A copy: a handler this screen sets off while it builds may replace the container's state.
    const AttendanceManagementState s = m_bloc->state();
    const auto& scheme = ui::themeOf(this).scheme;
    // Forgotten before the layout is emptied, because the calendar it points to is among the
    // widgets being removed and a new one is made only if there is a history to show.
    m_calendar = nullptr;
    clearLayout(m_detail);
    if (!s.selectedEmployee)
        return;
    const EmployeeEntity employee = *s.selectedEmployee;
    // The app bar's back returns to the search; no second one here.
    auto* header = new QHBoxLayout();
    auto* title = new QVBoxLayout();
    title->addWidget(styled(employee.name, this, ui::TextRole::headlineSmall, scheme.onSurface));
    if (employee.role && !employee.role->isEmpty()) {
        QLabel* role = styled(*employee.role, this, ui::TextRole::bodySmall, scheme.onSurfaceVariant);
        role->setObjectName(QStringLiteral("employeeDetailRole"));
        title->addWidget(role);
    }
    header->addLayout(title, 1);
    m_detail->addLayout(header);

    // The running shift of the current month, or that there is none.
    const QDateTime now = m_now();
    const EmpAttendanceHist* month = s.currentMonthSnapshot ? &*s.currentMonthSnapshot : nullptr;
    const BaseAttendanceRecord* open = month ? month->openShiftBaseAtt(now) : nullptr;
    // There are three cases: an open shift with timers gets the ticking block, no open shift gets
    // the note, and an open shift without timers gets neither, so the note never contradicts a
    // running shift.
    if (open && m_timers) {
        auto* live = new LiveShiftBlock(m_now, *m_timers, this);
        live->setHistory(*month);
        m_detail->addWidget(live);
    } else if (!open) {
        auto* notIn = new QWidget(this);
        notIn->setObjectName(QStringLiteral("managerNotClockedIn"));
        auto* row = new QHBoxLayout(notIn);
        auto muted = [](const ui::Theme& t) { return t.scheme.onSurfaceVariant; };
        row->addWidget(new ui::IconBox(ui::AppIcon::clock, 28, 20, muted, {}, -1, notIn));
        row->addWidget(styled(tr2(this, "Not clocked in", "لم يسجّل الحضور"), notIn, ui::TextRole::titleSmall, scheme.onSurfaceVariant),
                       1);
        m_detail->addWidget(notIn);
    }

    // The actions on the employee's behalf, from the current month.
    const bool busy = s.startFlow.isLoading() || s.actionFlow.isLoading();
    auto* actions = new QWidget(this);
    actions->setObjectName(QStringLiteral("managerActions"));
    auto* actionBox = new QVBoxLayout(actions);
    actionBox->addWidget(styled(tr2(this, "Actions", "الإجراءات"), actions, ui::TextRole::titleMedium, scheme.onSurface));
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(8);
    if (!open) {
        auto* startBtn = button("managerStart", tr2(this, "Start attendance", "بدء الحضور"), ui::AppIcon::clock, actions);
        auto* adhoc = button("managerAdHocStart", tr2(this, "Ad-hoc start", "بدء استثنائي"), ui::AppIcon::bolt, actions, false);
        startBtn->setBusy(busy);
        adhoc->setEnabled(!busy);
        startBtn->setOnPressed([this, employee] { openStartForm(employee); });
        adhoc->setOnPressed([this] { m_bloc->add(AttendanceManagementEvent::StartAdHoc{}); });
        buttons->addWidget(startBtn, 1);
        buttons->addWidget(adhoc, 1);
    } else {
        // The break button follows the schedule of the current day, whatever the record's kind.
        const DayRecord current = month->currentShift(now);
        // Points into the local copy of the current day, so it must not be captured by the
        // handlers below; they take ids and the initial time by value instead.
        const ScheduleBase* schedule = current.schedule ? &*current.schedule : nullptr;
        const QDateTime initial = month->initialTimePicker(now);
        const qint64 userId = employee.userId;
        const qint64 attendanceId = open->attendance.id;
        // An open break is looked for on flexible records only; other kinds count as having none
        // running.
        const std::optional<Break> running = open->isFlexible() ? open->openedBreak() : std::nullopt;
        // A break button needs a flexible schedule with some break time allowed. With
        // allowedBreakSec at 0 the row offers just the end of attendance, and a running break
        // turns the start button into an end button.
        if (schedule && schedule->isFlexible() && schedule->allowedBreakSec > 0) {
            if (running) {
                auto* endBreak = button("managerEndBreak", tr2(this, "End Break", "إنهاء الاستراحة"), ui::AppIcon::cup, actions, false);
                const qint64 breakId = running->id;
                endBreak->setBusy(busy);
                endBreak->setOnPressed([this, userId, breakId, initial] {
                    pickAndSend([this, userId, breakId](const QString& t) {
                        // Ending names the break by its own id in the last field, whereas starting
                        // a break and ending attendance name the attendance record in the field
                        // before it. The values are positional, so their order matters.
                        m_bloc->add(AttendanceManagementEvent::EndEmployeeBreak{{userId, t, std::nullopt, std::nullopt, breakId}});
                    }, initial);
                });
                buttons->addWidget(endBreak, 1);
            } else {
                auto* startBreak = button("managerStartBreak", tr2(this, "Start Break", "بدء الاستراحة"), ui::AppIcon::cup, actions, false);
                startBreak->setBusy(busy);
                startBreak->setOnPressed([this, userId, attendanceId, initial] {
                    pickAndSend([this, userId, attendanceId](const QString& t) {
                        m_bloc->add(AttendanceManagementEvent::StartEmployeeBreak{{userId, t, std::nullopt, attendanceId, std::nullopt}});
                    }, initial);
                });
                buttons->addWidget(startBreak, 1);
            }
        }
        auto* end = button("managerEnd", tr2(this, "End attendance", "إنهاء الحضور"), ui::AppIcon::logOut, actions);
        end->setBusy(busy);
        end->setOnPressed([this, userId, attendanceId, initial] {
            pickAndSend([this, userId, attendanceId](const QString& t) {
                m_bloc->add(AttendanceManagementEvent::EndEmployeeAttendance{{userId, t, std::nullopt, attendanceId, std::nullopt}});
            }, initial);
        });
        buttons->addWidget(end, 1);
    }
    // The buttons share the row's width equally.
    for (int i = 0; i < buttons->count(); ++i)
        if (QWidget* w = buttons->itemAt(i)->widget())
            w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    actionBox->addLayout(buttons);
    m_detail->addWidget(actions);

    // A history that is present comes first; the skeleton and the error with its retry button
    // stand in only when the flow holds no value.
    if (const EmpAttendanceHist* shown = s.historyFlow.value()) {
        m_calendar = new AttendanceCalendarGrid([this] { return m_now().date(); }, this);
        // Filled before the callbacks are set, so nothing this call does can come back as a
        // request for another month.
        m_calendar->setHistory(*shown);
        // The calendar does not load anything itself: the new month goes to the bloc, and the
        // state that follows brings a new calendar through render.
        m_calendar->onMonthChanged = [this](int m, int y) {
            m_bloc->add(AttendanceManagementEvent::EmployeeAttendanceHistory{m, y});
        };
        m_calendar->onDaySelected = [this](const QString& key, const DayRecord& day) { showDaySheet(key, day); };
        m_detail->addWidget(m_calendar);
        // The heading's month is taken from the history on show, not from today, so it names the
        // month whose counts are listed after paging.
        m_detail->addWidget(new ManagerMonthlySummaryBlock(*shown, viewedMonth(*shown, m_now().date()), this));
    } else if (s.historyFlow.isLoading() || s.historyFlow.isInitial()) {
        m_detail->addWidget(detailSkeleton(this));
    } else if (const Failure* f = s.historyFlow.failure()) {
        m_detail->addWidget(styled(resolved(this, f->exception.message()), this, ui::TextRole::bodyMedium, scheme.error));
        auto* retry = button("managerRetry", tr2(this, "Re-try", "إعادة المحاولة"), ui::AppIcon::reload, this);
        retry->setOnPressed([this] { m_bloc->add(AttendanceManagementEvent::EmployeeAttendanceHistory{}); });
        m_detail->addWidget(retry);
    }
    // Takes up the spare height, so that short content stays at the top of the page.
    m_detail->addStretch();
}

} // namespace tavrin::attendance
