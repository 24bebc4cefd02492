/*
 * Builds the two attendance screens and the sheet with one record's details. Each screen shares a
 * bloc with its owner: the action and refresh buttons add events to it, and the answer comes back
 * through stateChanged to render(), which reads the whole state and decides what shows. The self
 * screen pairs a live shift block and its actions with a month calendar and a panel for the chosen
 * day. The location screen holds a roster list and a history list in two cards, which arrange()
 * moves between a side by side row and a tabbed stack. Its first resize does that arranging, so
 * until then neither holder is visible.
 */
#include "features/attendance/view/components/attendance_screens.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/theme.h"
#include "core/utils/layout/wrap_layout.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "features/attendance/support/attendance_texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace tavrin::attendance {

namespace {

// The width of the location screen under which it takes its tabbed form: 639 gives tabs, 640 the
// two columns. The self screen's resizeEvent compares with a 640 of its own, so a change here does
// not reach it.
constexpr int kCompactWidth = 640;
// The self screen's texts are a fifth larger than the theme's: a size of 15 becomes 18.
constexpr double kOwnTextScale = 1.2;

// Every text of `body` (labels, buttons, the painted pieces) reads the theme's sizes times
// `factor`: the theme under it is the one above with its sizes scaled, and so is its font.
void scaleTexts(QWidget* body, double factor)
{
    // The scaling works on a copy, so widgets outside `body` keep the sizes of the theme they
    // share.
    auto theme = std::make_shared<ui::Theme>(ui::themeOf(body));
    for (ui::TextStyle& style : theme->text.styles)
        style.size *= factor;
    // The font is taken before the next line moves the theme pointer away; after the move `theme`
    // is null.
    body->setFont(theme->font(ui::TextRole::bodyMedium));
    ui::setThemeOverride(body, std::move(theme));
}

QString failureText(const QWidget* w, const Failure& f) { return resolved(w, f.exception.message()); }

// "Mar 18, 9:20 AM", the month's name in the widget's language.
QString detailTime(const QWidget* w, const QDateTime& t)
{
    // Without a kit environment the text falls back to the non-Arabic form.
    const bool arabic = ui::kitEnv(w) && ui::kitEnv(w)->isAr();
    // QString::left returns the whole string for a negative count, so -1 keeps an Arabic month's
    // full name, while 3 cuts "March" to "Mar".
    const QString month = resolved(w, localizedMonthName(t.date().month())).left(arabic ? -1 : 3);
    // The day half in the screen's language too ("ص" / "م" in Arabic).
    QString time = fmtTime(t.toString(Qt::ISODate));
    if (arabic)
        time.replace(QStringLiteral("AM"), QStringLiteral("ص")).replace(QStringLiteral("PM"), QStringLiteral("م"));
    return month + QStringLiteral(" ") + QString::number(t.date().day()) + QStringLiteral(", ") + time;
}

// Shared by both screens' offerEmployees(). The button is only made here; the caller puts it in a
// layout.
ui::AppActionButton* findEmployeeButton(QWidget* parent, std::function<void()> open)
{
    auto* b = kitButton(QStringLiteral("attendanceFindEmployee"), tr2(parent, "Find employee", "البحث عن موظف"), ui::AppIcon::search,
                        parent);
    b->setOnPressed(std::move(open));
    return b;
}

} // namespace

// Makes every widget once, and render() later only shows, hides or fills them. The constructor
// adds no event to the bloc, so a first load has to be asked for from outside, for example through
// refresh().
SelfAttendanceScreen::SelfAttendanceScreen(std::shared_ptr<SelfAttendanceBloc> bloc, std::function<QDateTime()> now,
                                           TimerFactory& timers, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_now(std::move(now))
{
    setObjectName(QStringLiteral("selfAttendanceScreen"));
    const auto& scheme = ui::themeOf(this).scheme;
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("selfAttendanceBody"));
    // Done before any child is made, so that labels and buttons that take their font or sizes from
    // the theme when built already find the scaled ones.
    scaleTexts(content, kOwnTextScale);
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
    m_checkIn = kitButton(QStringLiteral("attendanceCheckIn"), tr2(this, "Check in", "تسجيل الحضور"), ui::AppIcon::logIn, content);
    m_startBreak = kitButton(QStringLiteral("attendanceStartBreak"), tr2(this, "Start Break", "بدء الاستراحة"), ui::AppIcon::cup,
                             content);
    m_endBreak = kitButton(QStringLiteral("attendanceEndBreak"), tr2(this, "End Break", "إنهاء الاستراحة"), ui::AppIcon::cup,
                           content);
    m_checkOut = kitButton(QStringLiteral("attendanceCheckOut"), tr2(this, "Check out", "تسجيل الانصراف"), ui::AppIcon::logOut, content);
    auto* refresh = kitButton(QStringLiteral("attendanceRefresh"), tr2(this, "Refresh", "تحديث"), ui::AppIcon::reload, content);
    for (auto* b : {m_checkIn, m_startBreak, m_endBreak, m_checkOut, refresh})
        actions->addWidget(b);
    // Kept so that offerEmployees() can append its button after Refresh.
    m_actions = actions;
    root->addWidget(actionRow);
    // The presses change nothing on the screen themselves. Each adds its event, and the buttons,
    // notice and message follow when the bloc's state changes.
    m_checkIn->setOnPressed([this] { m_bloc->add(SelfAttendanceEvent::CheckIn{}); });
    m_startBreak->setOnPressed([this] { m_bloc->add(SelfAttendanceEvent::StartBreak{}); });
    m_endBreak->setOnPressed([this] { m_bloc->add(SelfAttendanceEvent::EndBreak{}); });
    m_checkOut->setOnPressed([this] { m_bloc->add(SelfAttendanceEvent::CheckOut{}); });
    // The local button `refresh` hides the method of the same name, so the call has to go through
    // `this->`.
    refresh->setOnPressed([this] { this->refresh(); });

    m_message = styled(QString(), content, ui::TextRole::bodyMedium, scheme.onSurface);
    m_message->setObjectName(QStringLiteral("attendanceMessage"));
    root->addWidget(m_message);
    // The month's shape while it first loads.
    auto* shape = new QWidget;
    auto* shapeBox = new QVBoxLayout(shape);
    shapeBox->setContentsMargins(0, 0, 0, 0);
    shapeBox->setSpacing(8);
    for (const double h : {32.0, 300.0})
        shapeBox->addWidget(ui::AppSkeleton::box(h));
    m_loading = ui::AppSkeleton::wrap(content, shape);
    m_loading->setObjectName(QStringLiteral("attendanceMonthLoading"));
    // Stays hidden until render() finds a load under way with no history to show yet.
    m_loading->hide();
    root->addWidget(m_loading);

    auto* month = new QBoxLayout(QBoxLayout::LeftToRight);
    m_monthBox = month;
    // The calendar is given a way to ask for today's date, not a fixed date, so a screen left open
    // past midnight answers with the new day.
    m_calendar = new AttendanceCalendarGrid([this] { return m_now().date(); }, content);
    m_calendar->onDaySelected = [this](const QString& key, const DayRecord& day) { showDay(key, day); };
    // The open day belongs to the month being left, so its panel and selection are cleared before
    // the new month is asked for. The empty key is what tells showDay() to close.
    m_calendar->onMonthChanged = [this](int m, int y) {
        showDay({}, {});
        m_bloc->add(SelfAttendanceEvent::GetEmployeeAttendanceHistory{m, y});
    };
    // Side by side, the month and the day's panel share the width 3 to 2 as far as their own size
    // limits allow: about 600 and 400 of 1000.
    month->addWidget(m_calendar, 3);
    m_dayBox = new QVBoxLayout();
    month->addLayout(m_dayBox, 2);
    root->addLayout(month);
    root->addStretch();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(transparentScroll(content, this));

    // With `this` as the context the connection ends with the screen, even if another owner keeps
    // the shared bloc alive. The direct call after it shows the state the bloc already holds, for
    // which no signal will come.
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { render(); });
    render();
}

// Builds the sheet's content from the record as passed in, so a later reread does not change an
// open sheet. A value that is absent has its own form: an empty text for email and contact, N/A
// for the slot and its notes, "--" for the end time.
ui::ModalRoute* showRecordDetails(QWidget* over, const AttendanceRecordEntity& r, const QString& companyName)
{
    const auto& scheme = ui::themeOf(over).scheme;
    const bool dark = isDarkFor(over);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("attendanceRecordDetails"));
    // The content has no parent yet, so it cannot inherit the direction and takes it from `over`.
    content->setLayoutDirection(over->layoutDirection());
    auto* box = new QVBoxLayout(content);
    box->setContentsMargins(24, 20, 24, 24);
    box->setSpacing(10);
    // Measured on the whole window, not on `over`, which may be a small part of it: a window 1000
    // wide gives a sheet of 420.
    const double width = over->window()->width() * 0.42;
    QLabel* title = styled(tr2(over, "Attendance Details of ", "تفاصيل الحضور لـ ") + r.userDetails.name, content,
                           ui::TextRole::titleLarge, scheme.onSurface);
    title->setObjectName(QStringLiteral("attendanceRecordTitle"));
    box->addWidget(title);
    box->addWidget(ui::AppDivider::standard(false, scheme.outlineVariant, 0, 0, content));
    // Each label above its value; the first of a row takes 4 parts, the second 5.
    auto value = [&](const QString& text) {
        QLabel* l = plainLabel(text, content);
        ui::setLabelColor(l, scheme.onSurface);
        l->setWordWrap(true);
        return static_cast<QWidget*>(l);
    };
    auto cell = [&](const QString& label, QWidget* v) {
        auto* w = new QWidget(content);
        auto* col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(2);
        col->addWidget(styled(label, w, ui::TextRole::labelMedium, scheme.onSurfaceVariant));
        v->setParent(w);
        col->addWidget(v);
        // The stretch keeps label and value at the top of the cell when its neighbour in the row
        // wraps to more lines.
        col->addStretch();
        return w;
    };
    auto line = [&](QWidget* first, QWidget* second) {
        auto* row = new QHBoxLayout();
        row->setSpacing(16);
        row->addWidget(first, 4);
        row->addWidget(second, 5);
        box->addLayout(row);
    };
    const QString none = tr2(over, "N/A", "غير متاح");
    box->addWidget(styled(tr2(over, "Employee Details", "تفاصيل الموظف"), content, ui::TextRole::titleMedium, scheme.onSurface));
    line(cell(tr2(over, "name", "الإسم"), value(r.userDetails.name)),
         cell(tr2(over, "Email", "الإيميل"), value(r.userDetails.email.value_or(QString()))));
    QWidget* company = value(companyName);
    company->setObjectName(QStringLiteral("attendanceRecordCompany"));
    line(cell(tr2(over, "Company", "الشركة"), company),
         cell(tr2(over, "Contact info :", "معلومات التواصل :"), value(r.userDetails.contact.value_or(QString()))));
    box->addWidget(ui::AppDivider::hairline(false, scheme.outlineVariant, 0, 0, content));
    box->addWidget(styled(tr2(over, "Shift Details", "تفاصيل الوردية"), content, ui::TextRole::titleMedium, scheme.onSurface));
    // The slot as start › end, read left to right in either language.
    QWidget* schedule = value(r.slot ? formatLtrTimeRange(formatToAmPm(r.slot->startTime), formatToAmPm(r.slot->endTime)) : none);
    schedule->setObjectName(QStringLiteral("attendanceRecordSchedule"));
    // N/A stands for three cases: no slot, a slot without notes, and notes that are empty. The
    // slot is tested first because the later tests read through it.
    QString notes = none;
    if (r.slot && r.slot->notes && !r.slot->notes->isEmpty())
        notes = *r.slot->notes;
    line(cell(tr2(over, "Schedule", "الجدول : "), schedule), cell(tr2(over, "Notes", "ملاحظات"), value(notes)));
    // fromRgba keeps the alpha of the packed colour; the QColor constructor that takes a QRgb
    // would make it opaque.
    const QColor tone = QColor::fromRgba(r.colorArgb(dark));
    auto* chip = new ToneChip(content);
    chip->setObjectName(QStringLiteral("attendanceRecordStatus"));
    chip->setText(r.status.isEmpty() ? tr2(over, "Attended", "حاضر") : r.status);
    chip->setTone(tone, 0.2);
    // setTone() colours the text too, so this has to come after it. The tone then remains only in
    // the border and the 20 % fill.
    ui::setLabelColor(chip, scheme.onSurface);
    auto* chipRow = new QWidget(content);
    auto* chipBox = new QHBoxLayout(chipRow);
    chipBox->setContentsMargins(0, 0, 0, 0);
    chipBox->addWidget(chip);
    chipBox->addStretch();
    QWidget* out = value(r.end ? detailTime(over, *r.end) : QStringLiteral("--"));
    out->setObjectName(QStringLiteral("attendanceRecordOut"));
    // The check-out time and the status share the second place of the row. Of its 9 parts the
    // check-in takes 4 and these two about 2.5 each, gaps aside.
    auto* pair = new QWidget(content);
    auto* pairBox = new QHBoxLayout(pair);
    pairBox->setContentsMargins(0, 0, 0, 0);
    pairBox->setSpacing(16);
    pairBox->addWidget(cell(tr2(over, "Checked out at", "وقت الخروج"), out), 1);
    pairBox->addWidget(cell(tr2(over, "Attendance Status", "حالة الحضور"), chipRow), 1);
    line(cell(tr2(over, "Checked in at", "وقت الدخول"), value(detailTime(over, r.start))), pair);
    box->addStretch();
    ui::FloatingBottomSheetType type{width, true};
    // The leading byte is the alpha: 0x1A is 26 of 255, about 10 % white over a dark theme, and
    // 0x61 is 97 of 255, about 38 % black over a light one.
    const QColor barrier = dark ? QColor::fromRgba(0x1AFFFFFF) : QColor::fromRgba(0x61000000);
    return ui::AppModal::floatingSheet(over, content, type, barrier);
}

// The parent of Check in becomes the new button's parent, so it lies under the scaled theme like
// the other actions. Each call adds one more button.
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
    // Index 2 is the place after the accent bar (0) and the title (1), which puts the button
    // before Refresh. A change to the header's first items has to change this number too.
    m_header->insertWidget(2, findEmployeeButton(this, std::move(open)));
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

// Only the direction of the one box is switched, so an open day's panel and the calendar's
// selection survive the resize. At exactly 640 the two are side by side.
void SelfAttendanceScreen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Below 640 the day's panel goes under the month.
    m_monthBox->setDirection(width() < 640 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void SelfAttendanceScreen::refresh()
{
    // The read after the reset names no month or year, unlike the one the calendar sends, so the
    // event's own defaults decide which month is read.
    m_bloc->add(SelfAttendanceEvent::Reset{});
    m_bloc->add(SelfAttendanceEvent::GetEmployeeAttendanceHistory{});
}

// Opens the panel for `key`, replacing the one on show, or only closes it when the key is empty.
// The calendar's selection is set in the same call, so panel and marked day stay in step.
void SelfAttendanceScreen::showDay(const QString& key, const DayRecord& day)
{
    if (m_dayPanel) {
        // The panel's own close callback leads here, so the panel may still be running its
        // handler; deleteLater() lets that finish first. The pointer is cleared at once so that
        // the next call does not touch the old panel.
        m_dayPanel->deleteLater();
        m_dayPanel = nullptr;
    }
    m_dayKey = key.isEmpty() ? std::nullopt : std::optional(key);
    m_calendar->setSelectedDateKey(m_dayKey);
    if (!m_dayKey)
        return;
    // The panel gets the time at which it was opened. Adding it to the layout then moves it from
    // the screen to the scaled content, as a Qt layout makes its own widget the parent.
    m_dayPanel = new DayDetailPanel(key, day, m_now(), [this] { showDay({}, {}); }, this);
    m_dayBox->addWidget(m_dayPanel);
}

void SelfAttendanceScreen::render()
{
    const SelfAttendanceState& s = m_bloc->state();
    // Read once, so that the open record and the resolved shift are judged at the same instant.
    const QDateTime now = m_now();
    // Null both without a history and without an open shift; each use below is guarded by a test
    // of `open` or by `breaks`, which implies it.
    const BaseAttendanceRecord* open = s.history ? s.history->openShiftBaseAtt(now) : nullptr;
    const OpenShift shift = s.history ? s.history->resolveOpenShift(now) : OpenShift{};
    // Breaks are offered only when the open record and its resolved schedule are both flexible and
    // the schedule allows some break time. With an allowance of 0 seconds neither break button
    // shows.
    const bool breaks = open && open->isFlexible() && shift.schedule && shift.schedule->isFlexible()
                        && shift.schedule->allowedBreakSec > 0;
    const bool loaded = s.historyStatus == SelfAttendanceState::Load::loaded;
    // Check in waits for a loaded history, since before that it is not known whether a shift is
    // open. Check out needs only an open shift in the history held, so it stays during a reread
    // that keeps the history.
    m_checkIn->setVisible(loaded && !open);
    m_checkOut->setVisible(open != nullptr);
    // At most one of the two break buttons shows: with a break running it is End Break beside
    // Check out, otherwise Start Break.
    m_startBreak->setVisible(breaks && !open->openedBreak());
    m_endBreak->setVisible(breaks && open->openedBreak().has_value());
    // Disabled, not hidden, while the bloc is busy, so the row keeps its shape and a second press
    // cannot add the same event again.
    for (auto* b : {m_checkIn, m_checkOut, m_startBreak, m_endBreak})
        b->setEnabled(!s.isBusy());
    m_notice->setVisible(loaded && !open);
    // The live block is given the history even when there is none, while the calendar further down
    // is only updated when there is one and otherwise keeps what it last showed.
    m_live->setHistory(s.history);

    // One message at a time, in this order: a failed load, a failed action, then the message of an
    // action. With both a failed load and a failed action, only the load's text appears.
    QString message;
    if (s.historyStatus == SelfAttendanceState::Load::failed && s.historyFailure)
        message = failureText(this, *s.historyFailure);
    else if (s.actionFailure)
        message = failureText(this, *s.actionFailure);
    else if (s.actionMessage)
        message = resolved(this, *s.actionMessage);
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
    m_loading->setVisible(s.historyStatus == SelfAttendanceState::Load::loading && !s.history);
    if (s.history)
        m_calendar->setHistory(*s.history);
}

// The compact form's two tabs, painted: the selected one in the primary colour over its bar.
class DashboardTabs : public QWidget {
public:
    DashboardTabs(QStringList labels, QWidget* parent) : QWidget(parent), m_labels(std::move(labels))
    {
        setObjectName(QStringLiteral("attendanceTabs"));
        // Set on the widget itself so that sizeHint() measures with the same font paintEvent()
        // draws with.
        setFont(ui::themeOf(parent).font(ui::TextRole::labelLarge));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    [[nodiscard]] int current() const { return m_current; }
    // Taps and setCurrentTab() both come through here. The same or an out-of-range index is
    // ignored, so onChanged runs only for a real change, and after m_current is set, so a handler
    // that reads current() gets the new tab.
    void setCurrent(int i)
    {
        if (i == m_current || i < 0 || i >= m_labels.size())
            return;
        m_current = i;
        update();
        if (onChanged)
            onChanged(i);
    }
    [[nodiscard]] int count() const { return int(m_labels.size()); }
    [[nodiscard]] QString label(int i) const { return m_labels.value(i); }
    [[nodiscard]] QSize sizeHint() const override { return {320, QFontMetrics(font()).height() + 24}; }
    std::function<void(int)> onChanged;

protected:
    [[nodiscard]] QRect tabRect(int i) const
    {
        // Whole-number division can leave pixels at the right edge that belong to no tab: at a
        // width of 321 two tabs take 160 each and the last pixel is free.
        const int w = width() / int(m_labels.size());
        // In a right-to-left layout the places are mirrored: of two tabs, tab 0 takes place 1, the
        // right half. Hit test and painting both use this rectangle, so they agree.
        const int visual = layoutDirection() == Qt::RightToLeft ? int(m_labels.size()) - 1 - i : i;
        return {visual * w, 0, w, height()};
    }
    // The tab is chosen by where the button is let go; letting go outside the tabs changes
    // nothing.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        for (int i = 0; i < m_labels.size(); ++i)
            if (tabRect(i).contains(e->position().toPoint()))
                setCurrent(i);
    }
    void paintEvent(QPaintEvent*) override
    {
        const auto& scheme = ui::themeOf(this).scheme;
        QPainter p(this);
        // Painted first, so that the selected tab's 3 pixel bar covers this line.
        p.fillRect(QRect(0, height() - 1, width(), 1), scheme.outlineVariant);
        for (int i = 0; i < m_labels.size(); ++i) {
            const QRect r = tabRect(i);
            const bool on = i == m_current;
            p.setPen(on ? scheme.primary : scheme.onSurfaceVariant);
            // The text is centred in what is left above the bar's 3 pixels, with 4 free on each
            // side.
            p.drawText(r.adjusted(4, 0, -4, -3), Qt::AlignCenter, m_labels[i]);
            if (on)
                p.fillRect(QRect(r.left(), height() - 3, r.width(), 3), scheme.primary);
        }
    }

private:
    QStringList m_labels;
    int m_current = 0;
};

namespace {

// A card of the dashboard: a short accent bar and its title, the subtitle, a divider, its body.
QWidget* dashboardCard(QWidget* parent, const QString& title, const QString& subtitle, QWidget* body)
{
    const auto& scheme = ui::themeOf(parent).scheme;
    auto* card = new QWidget(parent);
    auto* box = new QVBoxLayout(card);
    box->setContentsMargins(8, 8, 8, 8);
    box->setSpacing(6);
    auto* head = new QHBoxLayout();
    auto* accent = new ui::AppDivider(4, true, 1.0, scheme.primary, 0, 0, card);
    accent->setFixedHeight(22);
    head->addWidget(accent);
    head->addWidget(styled(title, card, ui::TextRole::titleMedium, scheme.onSurface), 1);
    box->addLayout(head);
    if (!subtitle.isEmpty())
        box->addWidget(styled(subtitle, card, ui::TextRole::bodySmall, scheme.onSurfaceVariant));
    box->addWidget(ui::AppDivider::standard(false, scheme.outlineVariant, 0, 0, card));
    // The body gets all the spare height, and the layout makes the card its parent, so a list made
    // under the screen moves in here.
    box->addWidget(body, 1);
    return card;
}

// The object name is more than a label for lookups: render() compares it to tell whether this text
// is already on show, so the name passed here and the one compared there must match.
QWidget* emptyText(QWidget* parent, const QString& text, const char* name)
{
    QLabel* none = styled(text, parent, ui::TextRole::bodyMedium, ui::themeOf(parent).scheme.onSurfaceVariant);
    none->setObjectName(QString::fromLatin1(name));
    none->setAlignment(Qt::AlignCenter);
    return none;
}

// The history's loading shape: fifteen tiles, three to a line.
QWidget* historySkeleton(QWidget* parent)
{
    auto* tiles = new QWidget;
    auto* grid = new QGridLayout(tiles);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(5);
    // Row and column follow from the index: tile 7 lands in row 2, column 1, both counted from 0.
    for (int i = 0; i < 15; ++i)
        grid->addWidget(ui::AppSkeleton::box(96), i / 3, i % 3);
    auto* holder = new QWidget;
    auto* col = new QVBoxLayout(holder);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(tiles);
    // Takes the spare height, so the tiles stay at the top instead of spreading over the page.
    col->addStretch(1);
    ui::SkeletonShimmer* shimmer = ui::AppSkeleton::wrap(parent, holder);
    shimmer->setObjectName(QStringLiteral("attendanceHistoryLoading"));
    return shimmer;
}

} // namespace

// `rowsOpenDetails` governs the roster alone: a history tile opens its record's details whatever
// its value. Both lists and both holders are made here once and kept for every width.
LocationAttendanceScreen::LocationAttendanceScreen(std::shared_ptr<LocationAttendanceBloc> bloc, bool rowsOpenDetails,
                                                   QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_rowsOpenDetails(rowsOpenDetails)
{
    setObjectName(QStringLiteral("locationAttendanceScreen"));
    const auto& scheme = ui::themeOf(this).scheme;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    root->setSpacing(10);

    // The header card: an accent bar and the title, then the page's actions.
    auto* header = new QHBoxLayout();
    auto* accent = new ui::AppDivider(4, true, 1.0, scheme.primary, 0, 0, this);
    accent->setFixedHeight(28);
    header->addWidget(accent);
    header->addWidget(styled(tr2(this, "Attendance Dashboard", "لوحة معلومات الحضور"), this, ui::TextRole::headlineSmall,
                             scheme.onSurface),
                      1);
    auto* refresh = kitButton(QStringLiteral("attendanceRefresh"), tr2(this, "Refresh", "تحديث"), ui::AppIcon::reload, this);
    refresh->setOnPressed([this] { this->refresh(); });
    header->addWidget(refresh);
    m_header = header;
    root->addLayout(header);

    RosterList::Binding rb;
    rb.key = [](const AttendanceRecordEntity& r) { return recordKey(r); };
    rb.same = sameRosterCard;
    rb.create = [this](int, QWidget* parent) {
        auto* card = new ActiveAttendanceCard(parent);
        // The row is looked up by the card's key at the moment of the click, because a card can be
        // bound to another record after it is made. A key no longer in the list gives a negative
        // row and the click does nothing.
        connect(card, &QAbstractButton::clicked, this, [this, card] {
            const int row = m_roster->rowOf(card->key());
            if (row >= 0 && m_rowsOpenDetails)
                openDetails(m_roster->entries().at(row));
        });
        return card;
    };
    // The cast holds because rb.create makes no other kind of widget.
    rb.bind = [this](QWidget* w, const AttendanceRecordEntity& r, const ui::ListRowState&) {
        static_cast<ActiveAttendanceCard*>(w)->bind(r, m_companyName);
    };
    ui::RowListView::Options ro;
    ro.spacing = 6;
    ro.estimatedHeight = 62;
    m_roster = new RosterList(rb, ro, this);
    m_roster->setObjectName(QStringLiteral("attendanceRoster"));
    // The list's request is checked against the bloc's current state, so one that comes when no
    // further page can be loaded adds no event.
    m_roster->setOnLoadMore([this] {
        if (m_bloc->state().active.canLoadMore())
            m_bloc->add(LocationAttendanceEvent::LoadMoreActive{});
    });

    HistoryList::Binding hb;
    hb.key = [](const HistoryLine& l) { return l.index; };
    // A line's widget holds as many tiles as the grid has columns: another count, other widgets.
    hb.kind = [](const HistoryLine& l) { return l.columns; };
    hb.create = [this](int columns, QWidget* parent) {
        return new HistoryLineRow(columns, 5, [this](const AttendanceRecordEntity& r) { openDetails(r); }, parent);
    };
    hb.bind = [](QWidget* w, const HistoryLine& l, const ui::ListRowState&) { static_cast<HistoryLineRow*>(w)->bind(l); };
    ui::RowListView::Options ho;
    // The same 5 that the line's tiles get as their spacing, so the grid's gaps match in both
    // directions.
    ho.spacing = 5;
    ho.estimatedHeight = 140;
    m_history = new HistoryList(hb, ho, this);
    m_history->setObjectName(QStringLiteral("attendanceHistory"));
    m_history->setOnLoadMore([this] {
        if (m_bloc->state().history.canLoadMore())
            m_bloc->add(LocationAttendanceEvent::LoadMoreHistory{});
    });

    // Both cards start under the screen itself; arrange() later gives them to one of the two
    // holders.
    m_historyCard = dashboardCard(this, tr2(this, "History", "السجل"),
                                  tr2(this, "All attendance records are listed below", "جميع سجلات الحضور مدرجه أدناه"), m_history);
    m_rosterCard = dashboardCard(this, tr2(this, "Active Attendance", "الحضور النشط"),
                                 tr2(this, "All active attendees are listed below", "جميع الحاضرين النشطين مدرجين أدناه"), m_roster);

    m_side = new QWidget(this);
    auto* row = new QHBoxLayout(m_side);
    row->setContentsMargins(0, 0, 0, 0);
    m_tabbed = new QWidget(this);
    auto* tabbed = new QVBoxLayout(m_tabbed);
    tabbed->setContentsMargins(0, 0, 0, 0);
    // The labels' order is the order in which arrange() adds the pages: 0 is the roster, 1 the
    // history. Changing one without the other would show the wrong page under a tab.
    m_tabs = new DashboardTabs({tr2(this, "AT LOCATION NOW", "في الموقع الآن"), tr2(this, "History", "السجل")}, m_tabbed);
    tabbed->addWidget(m_tabs);
    m_pages = new QStackedLayout();
    tabbed->addLayout(m_pages, 1);
    m_tabs->onChanged = [this](int i) { m_pages->setCurrentIndex(i); };
    root->addWidget(m_side, 1);
    root->addWidget(m_tabbed, 1);
    // Arranged by its first resize, when its width is known: a guess now would be moved again.
    m_side->hide();
    m_tabbed->hide();

    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { render(); });
    render();
}

int LocationAttendanceScreen::currentTab() const { return m_tabs->current(); }

// In the wide form the stack holds no pages, so the choice is only remembered by the tabs and
// takes effect when arrange() next turns compact.
void LocationAttendanceScreen::setCurrentTab(int tab) { m_tabs->setCurrent(tab); }

void LocationAttendanceScreen::arrange(bool compact)
{
    // m_arranged lets the first call through even when m_compact already has the wanted value;
    // after that only a change of form moves the cards.
    if (m_arranged && compact == m_compact)
        return;
    m_arranged = true;
    m_compact = compact;
    if (compact) {
        m_pages->addWidget(m_rosterCard);
        m_pages->addWidget(m_historyCard);
        // The tab may have been chosen while the stack was empty, so the page is set again from
        // the tabs.
        m_pages->setCurrentIndex(m_tabs->current());
    } else {
        auto* row = static_cast<QHBoxLayout*>(m_side->layout());
        // Changing the parent takes the card out of the stacked layout, but it also hides it, as
        // the stack does with the page that is not current. That is why both cards are shown
        // explicitly below.
        m_historyCard->setParent(m_side);
        m_rosterCard->setParent(m_side);
        // The history takes 7 parts and the roster 3: about 700 and 300 of 1000.
        row->addWidget(m_historyCard, 7);
        row->addWidget(m_rosterCard, 3);
        m_historyCard->show();
        m_rosterCard->show();
    }
    m_side->setVisible(!compact);
    m_tabbed->setVisible(compact);
}

void LocationAttendanceScreen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Decided from this screen's own width, and again on every resize.
    arrange(width() < kCompactWidth);
    // The column count follows the window's width, while the form above follows the screen's own.
    // A new count only regroups the records already shown, without asking the bloc: ten records
    // fill four lines of three, the last with one, or five lines of two.
    if (const int columns = attendance::historyColumns(ui::windowWidth(this)); columns != m_columns) {
        m_columns = columns;
        m_history->setEntries(historyLines(m_historyShown, m_columns));
    }
}

void LocationAttendanceScreen::openDetails(const AttendanceRecordEntity& r) { showRecordDetails(this, r, m_companyName); }

void LocationAttendanceScreen::refresh()
{
    m_bloc->add(LocationAttendanceEvent::Reset{});
    m_bloc->add(LocationAttendanceEvent::GetAttendanceHistory{});
    m_bloc->add(LocationAttendanceEvent::GetActiveAttendance{});
}

// The only place that replaces the shown records. m_historyShown keeps them as a flat list because
// the list's own entries are grid lines, and resizeEvent() needs the records to group them anew.
void LocationAttendanceScreen::showHistory(const LocationAttendanceState& s)
{
    if (s.history.isLoading() && !m_history->entries().isEmpty())
        return;
    m_historyShown = s.history.itemsOrEmpty();
    m_history->setEntries(historyLines(m_historyShown, m_columns));
    m_history->setPaging(s.history.isLoaded() && !s.history.hasReachedMax(), s.history.isLoadingMore());
}

void LocationAttendanceScreen::render()
{
    // A copy: a handler this screen sets off while it shows may replace the container's state.
    const LocationAttendanceState s = m_bloc->state();

    // A list whose value did not change (the other list's page came in) is not looked at again:
    // a long roster is neither ordered nor compared row by row for the history's sake.
    const bool activeChanged = !m_renderedActive || !(*m_renderedActive == s.active);
    const bool historyChanged = !m_renderedHistory || !(*m_renderedHistory == s.history);
    // Remembered before the lists are touched, so a render() set off from within this one compares
    // with this state and not with the one before.
    m_renderedActive = s.active;
    m_renderedHistory = s.history;

    // A list read again keeps its rows until the new page is in, so rows that did not change stay.
    const bool rosterRefresh = s.active.isLoading() && !m_roster->entries().isEmpty();
    // The rows by which emptiness is judged below: those on screen while a reread runs or nothing
    // changed, otherwise the new ones in roster order.
    const QList<AttendanceRecordEntity> present = rosterRefresh || !activeChanged ? m_roster->entries()
                                                                                  : rosterOrder(s.active.itemsOrEmpty());
    if (!rosterRefresh && activeChanged) {
        m_roster->setEntries(present);
        m_roster->setPaging(s.active.isLoaded() && !s.active.hasReachedMax(), s.active.isLoadingMore());
    }
    if (present.isEmpty() && s.active.isLoading()) {
        // Of the three cases, this is an empty roster still loading. The name test keeps the
        // skeleton already on show, which would otherwise be built anew at each state change.
        if (!m_roster->region() || m_roster->region()->objectName() != QLatin1String("attendanceRosterLoading")) {
            ui::SkeletonListOptions rows;
            rows.itemCount = 10;
            ui::SkeletonShimmer* loading = ui::AppSkeleton::list(this, rows);
            loading->setObjectName(QStringLiteral("attendanceRosterLoading"));
            m_roster->showRegion(loading);
        }
    } else if (present.isEmpty()) {
        // Any other empty roster comes here, so a failed first load that leaves no records shows
        // this text together with its toast.
        if (!m_roster->region() || m_roster->region()->objectName() != QLatin1String("attendanceRosterEmpty"))
            m_roster->showRegion(emptyText(this, tr2(this, "No Active Attendees", "لا يوجد حضور نشط"), "attendanceRosterEmpty"));
    } else if (m_roster->region()) {
        m_roster->showRegion(nullptr);
    }

    const bool historyRefresh = s.history.isLoading() && !m_history->entries().isEmpty();
    // Taken from m_historyShown and not from the list, whose entries are lines of several records.
    const QList<AttendanceRecordEntity> history = historyRefresh || !historyChanged ? m_historyShown : s.history.itemsOrEmpty();
    if (!historyRefresh && historyChanged)
        showHistory(s);
    if (history.isEmpty() && s.history.isLoading()) {
        if (!m_history->region() || m_history->region()->objectName() != QLatin1String("attendanceHistoryLoading"))
            m_history->showRegion(historySkeleton(this));
    } else if (history.isEmpty()) {
        if (!m_history->region() || m_history->region()->objectName() != QLatin1String("attendanceHistoryEmpty"))
            m_history->showRegion(emptyText(this, tr2(this, "No Attendance History", "لا يوجد سجل حضور"), "attendanceHistoryEmpty"));
    } else if (m_history->region()) {
        m_history->showRegion(nullptr);
    }

    // A failed page is told once, as a toast over the window (which the clearing below leaves);
    // a connection failure is not styled as an error.
    auto tell = [this](const Failure* f, bool& told) {
        // The flag holds for as long as the failure stays in the state and falls once it is gone.
        // Failed, failed, loading, failed therefore gives two toasts. Each list has its own flag,
        // so one list's failure does not silence the other's.
        if (f && !told)
            ui::showCustomSnackBarOverlay(this, failureText(this, *f), f->icon != FailureIcon::NetworkCheck);
        told = f != nullptr;
    };
    tell(s.active.failure(), m_rosterFailed);
    tell(s.history.failure(), m_historyFailed);

    // A card shown takes the place of the message bars left on screen (a sign-in's, an earlier
    // page's).
    const bool rosterCard = !(present.isEmpty() && s.active.isLoading());
    // A card counts as shown once it is past its skeleton, the empty text included. Only while
    // both lists are still on their first load do the old bars stay.
    const bool historyCard = !(history.isEmpty() && s.history.isLoading());
    if (rosterCard || historyCard)
        ui::Ctx::clearSnackBarStack(this);
}

} // namespace tavrin::attendance
