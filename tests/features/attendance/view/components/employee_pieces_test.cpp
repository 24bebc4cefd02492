// The manager's smaller pieces: the backend message in the active language, the viewed month,
// and the monthly summary's rows, counts and tones in either look.
#include "features/attendance/view/components/employee_management_screen.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"
#include "support/gate.h"
#include "support/wait.h"
#include "support/look_window.h"
#include "features/attendance/view/components/attendance_widgets.h"
#include "features/attendance/view/components/attendance_screens.h"
#include "core/utils/extensions/context_extension.h"


#include <QAbstractButton>
#include <QApplication>

#include <QLabel>
#include <QTimer>
#include "core/utils/widgets/date_picker/app_date_picker_dialog.h"
#include "core/utils/widgets/date_picker/app_month_calendar.h"
#include "core/utils/widgets/date_picker/app_time_picker_dialog.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::attendance;

// The fallback runs from the active language to English to the first entry. A QVariantMap is
// sorted by key, so "first" means the lowest language code, not the order in which the backend
// sent them. An empty message gives empty text.
TEST(ManagerMessage, TheActiveLanguageElseEnglishElseTheFirstEntry)
{
    const struct {
        QVariantMap message;
        const char* language;
        const char* shown;
    } rows[] = {
        {{{"en", "Started"}, {"ar", "بدأ"}}, "ar", "بدأ"},
        {{{"en", "Started"}, {"ar", "بدأ"}}, "en", "Started"},
        // Only Arabic: shown in English too.
        {{{"ar", "بدأ"}}, "en", "بدأ"},
        {{{"fr", "Commencé"}}, "ar", "Commencé"},
        {{}, "en", ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(messageIn(r.message, QString::fromLatin1(r.language)), QString::fromUtf8(r.shown)) << r.language;
}

// The month comes from the last entry in the history, because a loaded range may begin in the
// month before.
TEST(ManagerMonthlySummary, TheMonthOnViewIsTheLastDayKeysElseToday)
{
    const QDate today(2026, 3, 18);
    EmpAttendanceHist none;
    EXPECT_EQ(viewedMonth(none, today), 3);
    EmpAttendanceHist feb;
    // January comes first and February last, and the answer is 2.
    feb.days.emplace_back(QStringLiteral("2026-01-31"), DayRecord{});
    feb.days.emplace_back(QStringLiteral("2026-02-28"), DayRecord{});
    EXPECT_EQ(viewedMonth(feb, today), 2);
    EmpAttendanceHist unreadable;
    // A key that is not an ISO date cannot be read as one, so today's month, 3, is used as for an
    // empty history.
    unreadable.days.emplace_back(QStringLiteral("28/02/2026"), DayRecord{});
    EXPECT_EQ(viewedMonth(unreadable, today), 3);
}

namespace {

// A dressed window for one look and language. Many tests below use it just for that and never call
// rows(). The environment is declared before the window so that it outlives the window and the
// widgets parented to it.
struct Summary {
    ui::KitEnvironment env;
    QWidget window;
    Summary(bool dark, const char* lang)
    {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        tavrin::testing::dressForLook(window, env, dark, QString::fromLatin1(lang));
    }
    // Each row's label, count text and count colour.
    std::vector<std::tuple<QString, QString, QColor>> rows(const StatusCounts& counts)
    {
        // The block is built from a history with counts and no days, so what it shows comes from
        // the counts alone.
        EmpAttendanceHist month;
        month.statusCounts = counts;
        // The month is passed in as 2, which is why the title names February. The window owns the
        // block.
        auto* block = new ManagerMonthlySummaryBlock(month, 2, &window);
        std::vector<std::tuple<QString, QString, QColor>> out;
        for (QWidget* row : block->findChildren<QWidget*>(QStringLiteral("managerSummaryRow"))) {
            QString label;
            // The row's name label has no object name, and that is how it is told from the count
            // label. Giving it a name would leave the label text here empty.
            for (auto* l : row->findChildren<QLabel*>())
                if (l->objectName().isEmpty() && !l->text().isEmpty())
                    label = l->text();
            auto* count = row->findChild<QLabel*>(QStringLiteral("managerSummaryCount"));
            out.emplace_back(label, count->text(), count->palette().color(QPalette::WindowText));
        }
        // The title is taken to be the block's first label, so a label added before it would be
        // read instead.
        title = block->findChildren<QLabel*>().value(0)->text();
        return out;
    }
    // Empty until rows() has run.
    QString title;
};

} // namespace

TEST(ManagerMonthlySummary, SixRowsInOrderEachCountInItsToneFromOneAndMutedAtZero)
{
    // Both looks are checked because each tone has its own light and dark value.
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Summary s(dark, "en");
        StatusCounts c;
        // Three statuses get a count and three stay at zero. The values cover three digits, one
        // digit and the smallest count that takes a tone.
        c.complete = 123;
        c.timeOff = 7;
        c.holiday = 1;
        const auto rows = s.rows(c);
        EXPECT_EQ(s.title, QStringLiteral("MONTHLY SUMMARY February"));
        // The loop below indexes the expected table by row, so a different number of rows has to
        // stop the test here.
        ASSERT_EQ(rows.size(), 6u);
        // Read from the theme of the dressed window, so the muted colour follows the look under
        // test.
        const QColor muted = ui::themeOf(&s.window).scheme.outlineVariant;
        const struct {
            const char* label;
            // Counts are padded to two digits: 1 shows as "01" and 0 as "00", while 123 is left
            // whole.
            const char* count;
            quint32 light, dark; // 0: muted
        } expected[] = {
            {"Complete", "123", 0xFF067A53, 0xFF3DD68C}, {"Absent", "00", 0, 0},
            {"Incomplete", "00", 0, 0},                  {"Missing Checkout", "00", 0, 0},
            {"Holiday", "01", 0xFF1A4FCC, 0xFF6DA9FF},   {"Day Off", "07", 0xFF5A6070, 0xFF5A6480},
        };
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& [label, count, colour] = rows[i];
            EXPECT_EQ(label, QString::fromLatin1(expected[i].label));
            EXPECT_EQ(count, QString::fromLatin1(expected[i].count)) << expected[i].label;
            // A zero in the table cannot be mistaken for a real tone, since the tones listed carry
            // full alpha in their top byte.
            const quint32 tone = dark ? expected[i].dark : expected[i].light;
            EXPECT_EQ(colour, tone ? QColor::fromRgba(tone) : muted) << expected[i].label;
        }
    }
}

TEST(ManagerMonthlySummary, ArabicWords)
{
    Summary s(false, "ar");
    // Default counts are enough here, because the rows are drawn even when nothing was counted.
    const auto rows = s.rows({});
    EXPECT_EQ(s.title, QStringLiteral("ملخص الشهر فبراير"));
    ASSERT_EQ(rows.size(), 6u);
    // Positions 3 and 5 hold the same statuses as in the English table, so the order does not
    // change with the language.
    EXPECT_EQ(std::get<0>(rows[3]), QStringLiteral("تسجيل خروج مفقود"));
    EXPECT_EQ(std::get<0>(rows[5]), QStringLiteral("يوم عطلة"));
}

TEST(DayDetailPanel, AFlexibleDayShowsItsProgressAndBreaksAFixedDayDoesNot)
{
    Summary dressed(false, "en");
    ScheduleBase flexible;
    flexible.kind = ScheduleKind::flexible;
    // 27,000 seconds is 7h:30m, and 27,000 / 28,800 gives the ratio 0.9375 expected below. The
    // records have no start time, so nothing is added to this total.
    flexible.totalAttendedSec = 27000;
    flexible.requiredAttendanceSec = 28800;
    flexible.allowedBreakSec = 1800;
    BaseAttendanceRecord r;
    r.kind = RecordKind::flexible;
    r.attendance.kind = AttendanceKind::flexible;
    r.attendance.usedBreakSec = 600;
    r.attendance.exceededBreakSec = 120;
    // The second record begins as a copy of the first, then gets a smaller break and no exceeded
    // time at all.
    BaseAttendanceRecord second = r;
    second.attendance.usedBreakSec = 300;
    second.attendance.exceededBreakSec.reset();
    DayRecord day;
    day.schedule = flexible;
    day.attendanceRecords = {r, second};
    auto* panel = new DayDetailPanel(QStringLiteral("2026-03-16"), day, QDateTime(QDate(2026, 3, 18), QTime(9, 0)), {}, &dressed.window);
    auto* box = panel->findChild<QWidget*>(QStringLiteral("attendanceFlexProgress"));
    ASSERT_NE(box, nullptr);
    // Compared with its direction marks included: U+202A opens a left-to-right run and U+202C
    // closes it, which keeps the two values in order in a right-to-left layout.
    EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("attendanceFlexHours"))->text(),
              QString(QChar(0x202A)) + QStringLiteral("7h:30m / 8h:00m") + QString(QChar(0x202C)));
    // Used and exceeded break seconds are summed over both records: 600 + 120 + 300 = 1,020
    // seconds, or 17 minutes. The missing exceeded value counts as zero.
    EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("attendanceFlexUsed"))->text(), QStringLiteral("Used: 17m"));
    auto* bar = box->findChild<ThinBar*>(QStringLiteral("attendanceFlexBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_DOUBLE_EQ(bar->ratio(), 0.9375);
    EXPECT_EQ(bar->tone(), QColor::fromRgba(0xFF9B5A00));
    bool limit = false;
    // This label is found by its wording among the box's labels, not by an object name.
    for (auto* l : box->findChildren<QLabel*>())
        limit = limit || l->text() == QStringLiteral("Break limit: 30m");
    EXPECT_TRUE(limit);

    // The weekday is the date key's, in the screen's language, whatever word the backend sent.
    day.dayOfWeek = QStringLiteral("Tuesday");
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("attendanceDayTitle"))->text(), QStringLiteral("Monday · 16 March 2026"));
    // Arabic gets its own environment and window, so the English one stays as it was for the last
    // panel.
    Summary arabic(false, "ar");
    auto* mirrored = new DayDetailPanel(QStringLiteral("2026-03-17"), day, QDateTime(QDate(2026, 3, 18), QTime(9, 0)), {}, &arabic.window);
    // The day still carries the English word "Tuesday", yet the title is in Arabic throughout.
    EXPECT_EQ(mirrored->findChild<QLabel*>(QStringLiteral("attendanceDayTitle"))->text(), QStringLiteral("الثلاثاء · 17 مارس 2026"));

    // Just the schedule's kind changes. The records are still flexible ones, so it is the schedule
    // that decides whether the progress box is built.
    day.schedule->kind = ScheduleKind::fixed;
    auto* fixed = new DayDetailPanel(QStringLiteral("2026-03-16"), day, QDateTime(QDate(2026, 3, 18), QTime(9, 0)), {}, &dressed.window);
    EXPECT_EQ(fixed->findChild<QWidget*>(QStringLiteral("attendanceFlexProgress")), nullptr);
}

// The opacity moves between 1.0 and 0.25. The given duration covers one direction, so a full fade
// out and back takes twice as long.
TEST(PulsingDot, FadesOutAndBackInEachHalfOfItsCycleAndStaysSteadyWithReducedMotion)
{
    Summary dressed(false, "en");
    tavrin::testing::FakeTime time;
    // From here the environment's time is the fake one, which lets the test place the dot at exact
    // points of its fade.
    ui::KitTimeLease timeLease{dressed.env, time, time};
    auto* dot = new PulsingDot(8, QColor(0xF5, 0xC5, 0x18), 1900, &dressed.window);
    // The dot is shown and pending events are handled before the clock first moves.
    dressed.window.show();
    QApplication::processEvents();
    const struct {
        qint64 advance;
        // With 1,900 ms each way, 950 ms is halfway, at (1.0 + 0.25) / 2 = 0.625. The low point is
        // reached at 1,900 ms and full opacity returns at 3,800 ms.
        double opacity;
    } beats[] = {{0, 1.0}, {950, 0.625}, {950, 0.25}, {950, 0.625}, {950, 1.0}};
    for (const auto& b : beats) {
        time.advance(b.advance);
        EXPECT_NEAR(dot->opacity(), b.opacity, 0.02) << b.advance;
    }
    EXPECT_EQ(dot->size(), QSize(8, 8));

    // Set before the second dot is created, so that dot starts out under reduced motion.
    dressed.env.setReduceMotion(true);
    auto* steady = new PulsingDot(5, Qt::blue, 1000, &dressed.window);
    steady->show();
    // Halfway through its 1,000 ms a moving dot would have faded to about 0.625.
    time.advance(500);
    EXPECT_DOUBLE_EQ(steady->opacity(), 1.0);
}

namespace {

// A backend that finds the same employees whatever is searched for, and answers the other calls at
// once with empty successes. A test fills the list before it searches.
class Found final : public AttendanceManagementRepository {
public:
    QList<EmployeeEntity> employees;
    QCoro::Task<Result<EmployeeSearchResult>> searchEmployee(EmployeeSearchRequest) override
    {
        co_return EmployeeSearchResult{employees, std::nullopt};
    }
    QCoro::Task<Result<EmpAttendanceHist>> getAttendanceHistory(std::optional<QJsonObject>) override { co_return EmpAttendanceHist{}; }
    QCoro::Task<Result<L10nText>> startAttendance(EmployeeStartParams) override { co_return L10nText{}; }
    QCoro::Task<Result<L10nText>> endAttendance(EmployeeAttendanceParams) override { co_return L10nText{}; }
    QCoro::Task<Result<L10nText>> startBreak(EmployeeAttendanceParams) override { co_return L10nText{}; }
    QCoro::Task<Result<L10nText>> endBreak(EmployeeAttendanceParams) override { co_return L10nText{}; }
};

// Builds the bloc with its six use cases over one repository, so that what a test puts into that
// repository is what the bloc sees. Today is fixed at 18 March 2026 and does not follow the
// machine's clock.
std::shared_ptr<AttendanceManagementBloc> managementOver(const std::shared_ptr<Found>& repo)
{
    return std::make_shared<AttendanceManagementBloc>(
        AttendanceManagementUseCases{std::make_shared<EmployeeSearchUseCase>(repo), std::make_shared<ManagerStartAttendanceUseCase>(repo),
                                     std::make_shared<ManagerEndAttendanceUseCase>(repo), std::make_shared<ManagerStartBreakUseCase>(repo),
                                     std::make_shared<ManagerEndBreakUseCase>(repo), std::make_shared<ManagerAttendanceHistoryUseCase>(repo)},
        [] { return QDate(2026, 3, 18); });
}

} // namespace

TEST(EmployeeCard, TheSubtitleLeavesOutWhatIsMissingAndABlankNameShowsAQuestionMark)
{
    Summary dressed(false, "en");
    auto repo = std::make_shared<Found>();
    // The three employees cover both details present, one detail as empty text, and both unset
    // with a name of just spaces. Empty and unset are treated alike.
    repo->employees = {EmployeeEntity{1, QStringLiteral("Huda Al-Harbi"), {}, {}, QStringLiteral("Cashier"), QStringLiteral("EMP-1")},
                       EmployeeEntity{2, QStringLiteral("Omar"), {}, {}, QStringLiteral("Stock"), QString()},
                       EmployeeEntity{3, QStringLiteral("  "), {}, {}, std::nullopt, std::nullopt}};
    auto bloc = managementOver(repo);
    auto* screen = new EmployeeManagementScreen(bloc, [] { return QDateTime(QDate(2026, 3, 18), QTime(9, 0)); }, {}, &dressed.window);
    EXPECT_NE(screen->findChild<QLabel*>(QStringLiteral("employeeSearchIdle")), nullptr) << "idle before a search";
    // The fake ignores the query, so any text brings back the three employees.
    screen->search(QStringLiteral("a"));
    // The answer comes through the bloc asynchronously, so the cards are awaited before they are
    // read.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return screen->findChildren<QAbstractButton*>(QStringLiteral("employeeCard")).size() == 3; }));
    QStringList subtitles;
    QStringList avatars;
    for (auto* card : screen->findChildren<QAbstractButton*>(QStringLiteral("employeeCard"))) {
        auto* sub = card->findChild<QLabel*>(QStringLiteral("employeeCardSubtitle"));
        subtitles << (sub ? sub->text() : QStringLiteral("<none>"));
        // The avatar's initials are expected in the card's first label.
        avatars << card->findChildren<QLabel*>().value(0)->text();
    }
    // The dot stands just between two present parts, so "Stock" has no trailing separator.
    EXPECT_EQ(subtitles, (QStringList{QStringLiteral("Cashier · EMP-1"), QStringLiteral("Stock"), QStringLiteral("<none>")}));
    EXPECT_EQ(avatars, (QStringList{QStringLiteral("HA"), QStringLiteral("OM"), QStringLiteral("?")}));
    bloc->close();
}

// Each case is a language and the form title expected in it.
class StartFormShell : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(StartFormShell, IsHeadedByTheTitleOverTheEmployeeWithSendAloneAtItsFoot)
{
    const auto [lang, title] = GetParam();
    Summary dressed(false, lang);
    dressed.window.resize(1280, 800);
    dressed.window.show();
    auto repo = std::make_shared<Found>();
    auto bloc = managementOver(repo);
    auto* screen = new EmployeeManagementScreen(bloc, [] { return QDateTime(QDate(2026, 3, 18), QTime(9, 0)); }, {}, &dressed.window);
    screen->resize(1280, 800);
    screen->show();
    // The employee is opened directly, without a search, so the empty repository is no obstacle.
    screen->openEmployee(EmployeeEntity{1, QStringLiteral("Huda Al-Harbi"), {}, {}, QStringLiteral("Cashier"), QStringLiteral("EMP-1")});
    QAbstractButton* start = nullptr;
    ASSERT_TRUE(tavrin::testing::waitUntil([&] {
        // The button is looked up again on each poll, and it must also be visible before it is
        // clicked.
        start = screen->findChild<QAbstractButton*>(QStringLiteral("managerStart"));
        return start && start->isVisible();
    }));
    start->click();
    QWidget* shell = nullptr;
    // The assignment doubles as the condition: a null result keeps the wait going, and the first
    // match ends it. The search starts at the window, so the shell need not sit inside the screen.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return (shell = dressed.window.findChild<QWidget*>(QStringLiteral("managerStartShell"))); }));
    QStringList texts;
    // Labels whose direct parent has a name starting with "managerStart" are skipped, which leaves
    // the heading's texts without those belonging to the shell's own named parts.
    for (auto* l : shell->findChildren<QLabel*>())
        if (!l->text().isEmpty() && !l->parentWidget()->objectName().startsWith(QLatin1String("managerStart")))
            texts << l->text();
    // The title over the employee's name, each on its own; nothing joins them into one line.
    EXPECT_TRUE(texts.contains(QString::fromUtf8(title))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Huda Al-Harbi"))) << texts.join(QLatin1Char('|')).toStdString();
    // The separator would appear if the title and the name had been joined into one text.
    for (const QString& t : texts)
        EXPECT_FALSE(t.contains(QStringLiteral(" · "))) << t.toStdString();
    // Send is the shell's one action, outside the form's body.
    auto* form = shell->findChild<QWidget*>(QStringLiteral("managerStartForm"));
    auto* send = shell->findChild<QAbstractButton*>(QStringLiteral("managerStartSend"));
    ASSERT_NE(form, nullptr);
    ASSERT_NE(send, nullptr);
    // Send is found inside the shell but not under the form.
    EXPECT_FALSE(form->isAncestorOf(send));
    bloc->close();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, StartFormShell,
                         ::testing::Values(std::make_tuple("en", "Start attendance"), std::make_tuple("ar", "بدء الحضور")));

TEST(EmployeeCard, Initials)
{
    // Two or more words give the first letters of the first two, so "ahmed ali salem" is "AA" and
    // not "AS". A single word gives up to its first two letters. A hyphen does not split a word,
    // extra spaces are ignored, and a blank name gives "?".
    const struct {
        const char* name;
        const char* initials;
    } rows[] = {{"huda al-harbi", "HA"}, {"ahmed ali salem", "AA"}, {"omar", "OM"}, {"o", "O"},
                {"  sara   qahtani  ", "SQ"}, {"   ", "?"}, {"", "?"}};
    for (const auto& r : rows)
        EXPECT_EQ(employeeInitials(QString::fromUtf8(r.name)), QString::fromUtf8(r.initials)) << r.name;
}

namespace {

// The roster's backend: who is present fails or never answers; the history is empty.
class PresentFails final : public LocationAttendanceRepository {
public:
    // When set, a request for who is present is counted and then waits at the gate, which keeps
    // the list in its loading state.
    bool hang = false;
    tavrin::testing::Gate gate;
    // Counts the requests for who is present and leaves out those for the history.
    int asked = 0;
    QCoro::Task<Result<Paginated<AttendanceRecordEntity>>> getLocationRoster(PageRequest request) override
    {
        // Both lists come through this one method, and the "today" filter tells them apart. A
        // request without that filter reads as 0 and gets the empty history page.
        if (request.filters.value("today").toInt() != 1)
            co_return Paginated<AttendanceRecordEntity>{{}, std::make_shared<net::UrlMeta>(std::nullopt)};
        ++asked;
        if (hang)
            co_await gate.wait();
        // Reached straight away without hang, or once the gate opens with it.
        co_return std::unexpected(Failure::local(QStringLiteral("roster down")));
    }
};

} // namespace

TEST(LocationRoster, AFailedPageIsToldOnceAsAToastAndTheCardSaysNoneArePresent)
{
    Summary dressed(false, "en");
    dressed.window.resize(1280, 800);
    auto repo = std::make_shared<PresentFails>();
    auto bloc = std::make_shared<LocationAttendanceBloc>(std::make_shared<AttendanceHistoryUseCase>(repo));
    auto* screen = new LocationAttendanceScreen(bloc, true, &dressed.window);
    dressed.window.show();
    screen->refresh();
    // The failure has to be in the bloc's state before the toasts are counted.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return bloc->state().active.isError(); }));
    // Toasts are looked for among the window's direct children, so similar widgets deeper in the
    // screen are not counted.
    auto toasts = [&] { return dressed.window.findChildren<QWidget*>(QStringLiteral("tavrinToast"), Qt::FindDirectChildrenOnly).size(); };
    EXPECT_EQ(toasts(), 1);
    // Later states of the same failure add no second toast.
    bloc->add(LocationAttendanceEvent::GetAttendanceHistory{});
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return bloc->state().history.isLoaded(); }));
    EXPECT_EQ(toasts(), 1);
    // The card falls back to its empty text after the failure.
    EXPECT_NE(screen->findChild<QLabel*>(QStringLiteral("attendanceRosterEmpty")), nullptr);
    bloc->close();
}

namespace {

// Both lists answer, empty, once the gate opens.
class Gated final : public LocationAttendanceRepository {
public:
    // One gate holds back both lists, so a single open() lets both answer.
    tavrin::testing::Gate gate;
    // Counts requests for either list, so 2 means that both are waiting at the gate.
    int asked = 0;
    QCoro::Task<Result<Paginated<AttendanceRecordEntity>>> getLocationRoster(PageRequest) override
    {
        ++asked;
        co_await gate.wait();
        co_return Paginated<AttendanceRecordEntity>{{}, std::make_shared<net::UrlMeta>(std::nullopt)};
    }
};

} // namespace

TEST(LocationRoster, TheCardsClearTheMessageBarsLeftOnScreenOnceTheyShow)
{
    Summary dressed(false, "en");
    dressed.window.resize(1280, 800);
    dressed.window.show();
    auto* messenger = ui::SnackBarMessenger::of(&dressed.window);
    auto repo = std::make_shared<Gated>();
    auto bloc = std::make_shared<LocationAttendanceBloc>(std::make_shared<AttendanceHistoryUseCase>(repo));
    // Both loads are started before the screen exists, so the screen opens on a state that is
    // already loading.
    bloc->add(LocationAttendanceEvent::GetAttendanceHistory{});
    bloc->add(LocationAttendanceEvent::GetActiveAttendance{});
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return repo->asked == 2; }));
    ui::Ctx::showSnackBarMessage(&dressed.window, ui::AppIcon::checkCircle, QStringLiteral("Signed in"));
    ASSERT_NE(messenger->current(), nullptr);
    // Both lists under their skeletons: the bar stays.
    auto* screen = new LocationAttendanceScreen(bloc, true, &dressed.window);
    screen->show();
    // Building and showing the screen must not clear the message by itself, because its lists are
    // not there yet.
    EXPECT_NE(messenger->current(), nullptr);
    repo->gate.open();
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return bloc->state().history.isLoaded() && bloc->state().active.isLoaded(); }));
    // Nothing may be left waiting either, or a queued message would come up over the cards next.
    EXPECT_EQ(messenger->current(), nullptr);
    EXPECT_EQ(messenger->queued(), 0);
    bloc->close();
}

TEST(LocationRoster, ItsFirstPageLoadsUnderASkeleton)
{
    Summary dressed(false, "en");
    auto repo = std::make_shared<PresentFails>();
    // Must be set before the refresh, since the repository checks it as the request comes in.
    repo->hang = true;
    auto bloc = std::make_shared<LocationAttendanceBloc>(std::make_shared<AttendanceHistoryUseCase>(repo));
    auto* screen = new LocationAttendanceScreen(bloc, true, &dressed.window);
    screen->refresh();
    // The count goes up just before the request stops at the gate, so from here the first page is
    // known to be pending.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return repo->asked == 1; }));
    // A widget handed to deleteLater can still be found by name until its deferred delete is
    // handled, and could be mistaken for part of the present state.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the rows of earlier states
    EXPECT_NE(screen->findChild<QWidget*>(QStringLiteral("attendanceRosterLoading")), nullptr);
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("attendanceRosterEmpty")), nullptr);
    bloc->close();
    // Lets the waiting request run to its end instead of leaving its coroutine suspended.
    repo->gate.open();
}

namespace {

// Each status label of a calendar laid out `width` wide: its text as shown, its tooltip, and
// whether every line of it fits inside the label and the label inside its cell.
struct ShownStatus {
    // Holds a line break when the label is spread over two lines.
    QString text;
    QString tooltip;
    bool fits = false;
};

// Lays out a March 2026 calendar at the given width and returns the status labels by date key.
// Days 2 to 5 get the four statuses in the order listed, so "missing-checkout" is on 2026-03-03
// and "time-off" on 2026-03-05.
std::map<QString, ShownStatus> calendarStatuses(const char* lang, int width)
{
    Summary dressed(false, lang);
    auto* grid = new AttendanceCalendarGrid([] { return QDate(2026, 3, 20); }, &dressed.window);
    EmpAttendanceHist month;
    const char* statuses[] = {"incomplete", "missing-checkout", "complete", "time-off"};
    for (int i = 0; i < 4; ++i) {
        DayRecord d;
        d.status = QString::fromLatin1(statuses[i]);
        month.days.emplace_back(QDate(2026, 3, 2 + i).toString(Qt::ISODate), d);
    }
    grid->setHistory(month);
    dressed.window.resize(width, 700);
    // The grid is sized by hand because no layout in the window does it. The pending events are
    // then handled, so the labels have their final text and place when measured.
    grid->setGeometry(0, 0, width, 700);
    dressed.window.show();
    QApplication::processEvents();
    std::map<QString, ShownStatus> out;
    for (auto* cell : grid->findChildren<QAbstractButton*>(QStringLiteral("attendanceDayCell"))) {
        auto* l = cell->findChild<QLabel*>(QStringLiteral("attendanceDayStatus"));
        // Days without a status have no such label and stay out of the map.
        if (!l)
            continue;
        const QFontMetrics fm(l->font());
        // The label's geometry is relative to its parent, so this comparison relies on the label
        // sitting directly in the cell.
        bool fits = cell->rect().contains(l->geometry());
        const QStringList lines = l->text().split(QLatin1Char('\n'));
        // The height may run over by two pixels, while the width check below gives no such slack.
        fits = fits && lines.size() * fm.height() <= l->contentsRect().height() + 2;
        for (const QString& line : lines)
            fits = fits && fm.horizontalAdvance(line) <= l->contentsRect().width();
        out[cell->property("dateKey").toString()] = {l->text(), l->toolTip(), fits};
    }
    return out;
}

} // namespace

// The status label of a day fits its cell at every width: smaller text on one line, a second
// line for a label of several words, an ellipsis (the whole label in the tooltip) last.
TEST(AttendanceCalendarGrid, EachStatusLabelFitsItsCell)
{
    // Seven columns leave a cell at most about 182 pixels at 1280, 85 at 600 and 47 at 330.
    // "Missing Checkout" goes from one line to two to an ellipsis over those widths.
    const struct {
        const char* lang;
        int width;
        const char* key;
        const char* shown; // "…" for a text ending in an ellipsis
        const char* tooltip;
    } rows[] = {
        {"en", 600, "2026-03-02", "Incomplete", ""},
        {"en", 600, "2026-03-03", "Missing\nCheckout", ""},
        {"en", 600, "2026-03-05", "Day Off", ""},
        {"en", 1280, "2026-03-03", "Missing Checkout", ""},
        {"ar", 600, "2026-03-02", "غير مكتمل", ""},
        {"en", 330, "2026-03-02", "…", "Incomplete"},
        {"en", 330, "2026-03-03", "…", "Missing Checkout"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.lang) + " " + std::to_string(r.width) + " " + r.key);
        const auto shown = calendarStatuses(r.lang, r.width);
        // Checked first because at() throws on a missing key.
        ASSERT_TRUE(shown.contains(QString::fromLatin1(r.key)));
        const ShownStatus& s = shown.at(QString::fromLatin1(r.key));
        EXPECT_TRUE(s.fits) << s.text.toStdString();
        // Where the text is cut depends on the font's measurements, so for these rows just the
        // ending is compared.
        if (QString::fromUtf8(r.shown) == QStringLiteral("…")) {
            EXPECT_TRUE(s.text.endsWith(QChar(0x2026))) << s.text.toStdString();
        } else {
            EXPECT_EQ(s.text, QString::fromUtf8(r.shown));
        }
        // A label shown in full has an empty tooltip, including one broken over two lines.
        EXPECT_EQ(s.tooltip, QString::fromUtf8(r.tooltip));
        // The other days at this width must fit too, not just the one the row names.
        for (const auto& [key, other] : shown)
            EXPECT_TRUE(other.fits) << key.toStdString() << " " << other.text.toStdString();
    }
}

TEST(ManagerTimePicker, ADayFromTheFirstOfLastYearToTodayThenAnHourAndMinuteWithSecondZero)
{
    Summary dressed(false, "en");
    dressed.window.resize(1280, 900);
    dressed.window.show();
    const QDateTime now(QDate(2026, 3, 18), QTime(10, 20, 5));
    // The picker is a function that shows the day dialog, then the time dialog, and returns the
    // chosen moment or nothing.
    const ManagerTimePicker pick = dialogTimePicker([now] { return now; });
    QDate first, last;
    // Each picker is answered from the event loop it runs.
    QTimer::singleShot(0, &dressed.window, [&] {
        auto* date = dressed.window.findChild<ui::AppDatePickerDialog*>(QStringLiteral("managerDatePicker"));
        ASSERT_NE(date, nullptr);
        first = date->firstDay().date();
        last = date->lastDay().date();
        date->calendar()->tapDay(QDate(2026, 3, 2));
        // Queued before the day is confirmed, because the time dialog opens as a result of that
        // and then runs a loop of its own.
        QTimer::singleShot(0, &dressed.window, [&] {
            auto* time = dressed.window.findChild<ui::AppTimePickerDialog*>(QStringLiteral("managerTimePicker"));
            ASSERT_NE(time, nullptr);
            // The time dialog opens on the hour and minute of the value passed in, not on the
            // present time.
            EXPECT_EQ(time->time(), QTime(9, 45));
            // Five minutes on from 9:45 gives the 9:50 expected below.
            time->stepMinute(5);
            time->confirm();
        });
        date->confirm();
    });
    const auto chosen = pick(&dressed.window, QDateTime(QDate(2026, 3, 10), QTime(9, 45, 33)));
    // The range starts on 1 January of the year before now and ends on now's own day.
    EXPECT_EQ(first, QDate(2025, 1, 1));
    EXPECT_EQ(last, QDate(2026, 3, 18));
    ASSERT_TRUE(chosen.has_value());
    // The tapped 2 March replaces the initial 10 March, and the initial 33 seconds are dropped.
    EXPECT_EQ(*chosen, QDateTime(QDate(2026, 3, 2), QTime(9, 50, 0)));

    // Dismissing the day sends nothing further.
    QTimer::singleShot(0, &dressed.window, [&] {
        if (auto* date = dressed.window.findChild<ui::AppDatePickerDialog*>(QStringLiteral("managerDatePicker")))
            date->close();
    });
    // Closing the day dialog ends the choice with no value, and no answer is queued for a time
    // dialog.
    EXPECT_FALSE(pick(&dressed.window, now).has_value());
}
