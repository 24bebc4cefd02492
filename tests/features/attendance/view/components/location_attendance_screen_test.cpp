// The location dashboard over a scripted roster: rows follow a change in place, a short first
// page asks for the next, the tab form is decided from the screen's own width on every resize,
// the history grid's columns, the roster's order and the details sheet.
#include "features/attendance/view/components/attendance_lists.h"
#include "features/attendance/view/components/attendance_screens.h"
#include "features/attendance/view/page/attendance_pages.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/widgets/buttons/app_slide_action.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"
#include "support/look_window.h"
#include "support/wait.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace tavrin;
using namespace tavrin::attendance;
using namespace tavrin::testing;

namespace {

// Both the fake clock's reading and the moment record() counts back from, so the times on the
// cards do not depend on the day the tests run.
const QDateTime kNow(QDate(2026, 3, 18), QTime(10, 20), Qt::UTC);

// Number i runs through the whole record: it starts i minutes before kNow, and its user id, its E-
// text and its name carry i. record(5, false) starts at 10:15 as Employee 5 with E-5, so a test
// can tell which record a row came from.
AttendanceRecordEntity record(int i, bool ended, QString role = QStringLiteral("Cashier"))
{
    // A roster of 2000 reaches back 1999 minutes, to 01:01 on the day before, so a long one spans
    // two dates.
    const QDateTime start = kNow.addSecs(-60 * i);
    // An open record has no end at all; an ended one lasts exactly an hour.
    return AttendanceRecordEntity::make(start, ended ? std::optional(start.addSecs(3600)) : std::nullopt, QStringLiteral("on time"),
                                        QStringLiteral("E-%1").arg(i), i, start,
                                        {QStringLiteral("Employee %1").arg(i), {}, std::move(role), {}}, nullptr);
}

// Today's roster in pages of `pageSize`, every page but the last with a next address; the
// history, one page of the same rows.
class ScriptedRoster final : public LocationAttendanceRepository {
public:
    // Tests edit this list between reads. A request takes its rows when it is answered, so an edit
    // reaches the screen with the next read and not before.
    QList<AttendanceRecordEntity> today;
    // Large enough for the short rosters to arrive whole; the tests about paging or long rosters
    // set their own.
    int pageSize = 1000;
    int todayAsked = 0;
    QCoro::Task<Result<Paginated<AttendanceRecordEntity>>> getLocationRoster(PageRequest request) override
    {
        // A missing filter reads as 0 and so selects the history, which is capped at six rows,
        // names no next page and is left out of todayAsked.
        if (request.filters.value("today").toInt() != 1)
            co_return Paginated<AttendanceRecordEntity>{today.mid(0, 6), std::make_shared<net::UrlMeta>(std::nullopt)};
        // The page number is what follows the last equals sign of the address handed out below:
        // page=1 gives 1. A request without an address is for the first page, 0.
        const int page = request.url ? request.url->section(QLatin1Char('='), -1).toInt() : 0;
        ++todayAsked;
        const QList<AttendanceRecordEntity> rows = today.mid(page * pageSize, pageSize);
        // Eight rows in fours: page 0 has 4 < 8 and names page 1, page 1 has 8 < 8 and names none.
        // The strict comparison keeps a roster that exactly fills its pages from promising an
        // empty one.
        const bool more = (page + 1) * pageSize < today.size();
        co_return Paginated<AttendanceRecordEntity>{
            rows, std::make_shared<net::UrlMeta>(more ? std::optional(QStringLiteral("https://t.example/roster?page=%1").arg(page + 1))
                                                      : std::nullopt)};
    }
};

// Runs the real bloc and use case over the scripted roster. Members are destroyed in reverse
// order, so the window and the screen inside it go while the lease, the environment and the clock
// still exist; keep those declared first. Fill repo before open(), which reads it at once.
struct Dashboard {
    FakeTime time{kNow};
    ui::KitEnvironment env;
    ui::KitTimeLease lease{env, time, time};
    QWidget window;
    std::shared_ptr<ScriptedRoster> repo = std::make_shared<ScriptedRoster>();
    std::shared_ptr<LocationAttendanceBloc> bloc =
        std::make_shared<LocationAttendanceBloc>(std::make_shared<AttendanceHistoryUseCase>(repo));
    LocationAttendanceScreen* screen = nullptr;

    // Makes no screen yet, so a test can fill the roster first, or use just the dressed window.
    explicit Dashboard(int width = 1280, const char* lang = "en")
    {
        // Qt shows and lays out the window as usual but puts nothing on the display.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        dressForLook(window, env, false, QString::fromLatin1(lang));
        auto* l = new QVBoxLayout(&window);
        // Without margins the screen is exactly as wide as the window, which the resize test
        // relies on.
        l->setContentsMargins(0, 0, 0, 0);
        window.resize(width, 900);
    }
    // The body runs before any member is destroyed, so the bloc is closed while the screen, the
    // repository and the clock are still there.
    ~Dashboard() { bloc->close(); }
    // Call it once: a second call would put another screen into the same layout.
    void open()
    {
        screen = new LocationAttendanceScreen(bloc, true, &window);
        screen->setCompanyName(QStringLiteral("Acme"));
        window.layout()->addWidget(screen);
        // Shown before the first read, so the list has its real height when it decides which rows
        // need widgets.
        window.show();
        screen->refresh();
        settle();
        // Lays the rows out now, so the counters and widgets a test reads next are up to date.
        screen->roster()->layoutRows();
    }
    // Counts the cards that exist, hidden ones included. Compared with rowsMade(), it tells
    // whether a card was made and then thrown away.
    [[nodiscard]] int rosterCards() const { return int(window.findChildren<ActiveAttendanceCard*>().size()); }
};

// For a roster card only: the label has to be there, as the lookup is used directly.
QString subtitleOf(QWidget* row) { return row->findChild<QLabel*>(QStringLiteral("attendanceRosterSubtitle"))->text(); }

} // namespace

// Reads the list's counters before and after one record changes. Running the same checks at 200
// and 2000 rows shows that neither the widgets made nor the rebinding grows with the roster.
TEST(LocationDashboard, OneLiveChangeRebindsOneRowInPlaceWhateverTheRosterLength)
{
    for (const int rows : {200, 2000}) {
        SCOPED_TRACE(rows);
        Dashboard d;
        // One page holds the whole roster, so no later page adds rows while the counters are
        // compared.
        d.repo->pageSize = rows;
        for (int i = 0; i < rows; ++i)
            d.repo->today << record(i, false);
        d.open();
        RosterList* list = d.screen->roster();
        ASSERT_EQ(list->count(), rows);
        // The counters run on from the opening, so these readings are the base for what the reread
        // alone costs.
        const int made = list->rowsMade();
        const int rebound = list->rowsRebound();
        // Only the rows in view and a margin have widgets.
        EXPECT_LT(made, 60);
        EXPECT_EQ(d.rosterCards(), made);
        // The pointer is kept to show later that the row is the same widget and not a new one with
        // the same text.
        QWidget* second = list->widgetAt(1);
        ASSERT_NE(second, nullptr);

        // The roster read again with one row changed.
        d.repo->today[1] = record(1, false, QStringLiteral("Supervisor"));
        // Row 1 differs from before in its role alone; it is still open, so its place in the order
        // stays too.
        d.bloc->add(LocationAttendanceEvent::GetActiveAttendance{});
        settle();
        list->layoutRows();
        EXPECT_EQ(list->rowsMade(), made);
        EXPECT_EQ(list->rowsRebound(), rebound + 1);
        EXPECT_EQ(list->widgetAt(1), second);
        EXPECT_EQ(subtitleOf(second), QStringLiteral("Supervisor • Acme"));
        EXPECT_EQ(d.rosterCards(), made);
    }
}

// A reread compares what each card shows: a change there rebinds that card, a change to the rest
// of a record rebinds none, and the card's details read the record as read again.
TEST(LocationDashboard, ARereadRebindsACardOnlyForWhatItShows)
{
    // One field of a record and where its new value must turn up: on the card if rebinds is true,
    // otherwise in the details sheet.
    struct Case {
        const char* name;
        std::function<void(AttendanceRecordEntity&)> change;
        bool rebinds;
        QString shown; // on the card, or in its details when it is not rebound
    };
    const Case cases[] = {
        {"name", [](AttendanceRecordEntity& r) { r.userDetails.name = QStringLiteral("Noura"); }, true, QStringLiteral("Noura")},
        {"role", [](AttendanceRecordEntity& r) { r.userDetails.role = QStringLiteral("Supervisor"); }, true,
         QStringLiteral("Supervisor • Acme")},
        {"ended", [](AttendanceRecordEntity& r) { r.end = r.start.addSecs(1800); }, true, QStringLiteral("ENDED")},
        {"status", [](AttendanceRecordEntity& r) { r.status = QStringLiteral("late"); }, false, QStringLiteral("late")},
        {"contact", [](AttendanceRecordEntity& r) { r.userDetails.contact = QStringLiteral("0551234567"); }, false,
         QStringLiteral("0551234567")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dashboard for each case, so one case's change does not count in the next.
        Dashboard d;
        for (int i = 0; i < 5; ++i)
            d.repo->today << record(i, false);
        d.open();
        RosterList* list = d.screen->roster();
        const int rebound = list->rowsRebound();
        // The last row, which stays last when it ends.
        QWidget* row = list->widgetAt(4);
        ASSERT_NE(row, nullptr);

        // Alters the repository's record. The screen learns of it from the reread that follows.
        c.change(d.repo->today[4]);
        d.bloc->add(LocationAttendanceEvent::GetActiveAttendance{});
        settle();
        list->layoutRows();
        EXPECT_EQ(list->rowsRebound(), rebound + (c.rebinds ? 1 : 0));
        ASSERT_EQ(list->widgetAt(4), row);
        // Collects whole label texts. The checks below look for an equal entry, so late is found
        // only as a label of its own, not inside a longer text.
        const auto textsOf = [](const QWidget* w) {
            QStringList out;
            for (const QLabel* l : w->findChildren<QLabel*>())
                out << l->text();
            return out;
        };
        if (c.rebinds) {
            EXPECT_TRUE(textsOf(row).contains(c.shown)) << textsOf(row).join(QLatin1Char('|')).toStdString();
        } else {
            // The untouched card must still open the new record: its details show the changed
            // field although nothing on the card was rebound.
            static_cast<QAbstractButton*>(row)->click();
            settle();
            auto* details = d.window.findChild<QWidget*>(QStringLiteral("attendanceRecordDetails"));
            ASSERT_NE(details, nullptr);
            EXPECT_TRUE(textsOf(details).contains(c.shown)) << textsOf(details).join(QLatin1Char('|')).toStdString();
        }
    }
}

// Four cards do not fill a window 900 high, so the list has to ask for page 1 without any
// scrolling.
TEST(LocationDashboard, AFirstPageThatFitsItsViewAsksForTheNextAndAddsOnlyItsRows)
{
    Dashboard d;
    for (int i = 0; i < 8; ++i)
        d.repo->today << record(i, false);
    d.repo->pageSize = 4;
    d.open();
    ASSERT_TRUE(waitUntil([&] {
        // The layout pass is repeated in the wait, so rows that arrive between two polls are laid
        // out before the count is read.
        d.screen->roster()->layoutRows();
        return d.screen->roster()->count() == 8;
    }));
    EXPECT_EQ(d.repo->todayAsked, 2);
    // Two pages of four: four rows made for each, none made again.
    EXPECT_EQ(d.screen->roster()->rowsMade(), 8);
    EXPECT_FALSE(d.screen->roster()->spinnerShown());
    // Gives a third request the time to appear; the second page named no next one, so the count
    // must stay at 2.
    settle();
    EXPECT_EQ(d.repo->todayAsked, 2);
}

TEST(LocationDashboard, TheTabFormIsDecidedFromTheScreensOwnWidthOnEveryResize)
{
    // Opens one pixel below the limit, so the compact form is also tried as the first one shown.
    Dashboard d(639);
    for (int i = 0; i < 3; ++i)
        d.repo->today << record(i, false);
    d.open();
    // The limit is 640: 639 is compact, 640 is not. The steps cross it in both directions, by a
    // pixel and by a wide margin, so a form decided just once would fail.
    const struct {
        int width;
        bool compact;
    } steps[] = {{639, true}, {640, false}, {1200, false}, {600, true}, {639, true}, {641, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.width);
        d.window.resize(s.width, 900);
        settle();
        // Makes sure the width under test is the screen's own before its form is judged.
        EXPECT_EQ(d.screen->width(), s.width);
        EXPECT_EQ(d.screen->isCompact(), s.compact);
        auto* tabs = d.screen->findChild<QWidget*>(QStringLiteral("attendanceTabs"));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->isVisibleTo(&d.window), s.compact);
        // The roster is the same list whichever form shows it.
        EXPECT_TRUE(d.screen->roster()->isVisibleTo(&d.window));
        // Still the three cards made on opening: changing form moves the list and does not build
        // its rows again.
        EXPECT_EQ(d.screen->roster()->rowsMade(), 3);
    }
    // In the tab form the history is the second tab.
    d.window.resize(600, 900);
    settle();
    d.screen->setCurrentTab(1);
    EXPECT_TRUE(d.screen->history()->isVisibleTo(&d.window));
    EXPECT_FALSE(d.screen->roster()->isVisibleTo(&d.window));
}

TEST(LocationDashboard, AfterNarrowingTheHistoryTabsLinesAndTilesFillItsWidth)
{
    Dashboard d(1400);
    // The history answers with the first six of these twelve. In two columns that is three full
    // lines, so each line checked below has two tiles.
    for (int i = 0; i < 12; ++i)
        d.repo->today << record(i, true);
    d.open();
    d.window.resize(600, 900);
    settle();
    ASSERT_TRUE(d.screen->isCompact());
    // In the compact form the history is hidden until its tab is chosen, and a hidden list gives
    // no widths worth measuring.
    d.screen->setCurrentTab(1);
    settle();
    HistoryList* history = d.screen->history();
    const int width = history->viewport()->width();
    int lines = 0;
    for (auto* line : history->findChildren<HistoryLineRow*>()) {
        if (!line->isVisibleTo(&d.window))
            continue;
        ++lines;
        // Two pixels of slack allow for rounding. A line still laid out for the wide window, or
        // never stretched, falls outside it.
        EXPECT_GE(line->width(), width - 2) << "line at " << line->y();
        const auto cards = line->cards();
        ASSERT_EQ(cards.size(), 2);
        // Two tiles and the spacing between them take the line's width.
        EXPECT_GE(cards[0]->width() + cards[1]->width() + 5, line->width() - 2) << "line at " << line->y();
    }
    EXPECT_GE(lines, 2);
}

TEST(LocationDashboard, HistoryColumnsAreThreeInTheLargeSizesElseTwo)
{
    // The limits come from the size table, so the rows below follow it if it changes.
    const double large = ui::windowSizeBegin(ui::WindowSize::large);
    const double extraLarge = ui::windowSizeBegin(ui::WindowSize::extraLarge);
    const struct {
        double width;
        // The pixel before large still gives two columns and large itself gives three; from there
        // on the number stays at three, even at 4000.
        int columns;
    } rows[] = {{400, 2}, {large - 1, 2}, {large, 3}, {extraLarge, 3}, {4000, 3}};
    for (const auto& r : rows)
        EXPECT_EQ(historyColumns(r.width), r.columns) << r.width;
    // A line holds as many tiles as the grid has columns, each 1.6 times as wide as it is high.
    const QList<HistoryLine> lines = historyLines({record(0, true), record(1, true), record(2, true), record(3, true)}, 3);
    // Four records in three columns make a full line of three and a second line with the one left
    // over.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].records.size(), 1);
    HistoryLineRow row(3, 5, {});
    // A width of 970 less two gaps of 5 leaves 960, or 320 for each of three tiles; 320 / 1.6 is
    // 200.
    EXPECT_EQ(row.heightForWidth(3 * 320 + 10), 200);
}

TEST(LocationDashboard, ThePresentComeFirstInTheOrderReceived)
{
    // a and b ended, c open: c, then a and b.
    const QList<AttendanceRecordEntity> ordered = rosterOrder({record(1, true), record(2, true), record(3, false)});
    // The open record came last and started earliest, so nothing but its being open can put it
    // first. The ended two keep the order they came in.
    ASSERT_EQ(ordered.size(), 3);
    EXPECT_EQ(ordered[0].userId, 3);
    EXPECT_EQ(ordered[1].userId, 1);
    EXPECT_EQ(ordered[2].userId, 2);
}

TEST(LocationDashboard, HistoryDateRowReadsDayMonthYearThenTheTime)
{
    // Neither dashboard is opened. They supply windows dressed in two languages at once, and the
    // text follows the widget passed in.
    Dashboard en;
    Dashboard ar(1280, "ar");
    const QDateTime t(QDate(2026, 3, 8), QTime(21, 5));
    // Neither the day nor the hour is padded: 21:05 on the 8th reads 8 and 9:05, with a line break
    // before the time.
    EXPECT_EQ(historyDateText(&en.window, t), QStringLiteral("8 Mar 2026,\n 9:05 PM"));
    EXPECT_EQ(historyDateText(&ar.window, t), QStringLiteral("8 مارس 2026,\n 9:05 م"));
}

TEST(LocationDashboard, TheDetailsSheetNamesTheEmployeeAndTheCompany)
{
    Dashboard d;
    d.repo->today << record(0, false);
    d.open();
    auto* row = d.screen->roster()->widgetAt(0);
    ASSERT_NE(row, nullptr);
    static_cast<QAbstractButton*>(row)->click();
    settle();
    auto* title = d.window.findChild<QLabel*>(QStringLiteral("attendanceRecordTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Attendance Details of Employee 0"));
    auto* company = d.window.findChild<QLabel*>(QStringLiteral("attendanceRecordCompany"));
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(company->text(), QStringLiteral("Acme"));
    auto* out = d.window.findChild<QLabel*>(QStringLiteral("attendanceRecordOut"));
    ASSERT_NE(out, nullptr);
    // The record is open, so there is no check-out time to show.
    EXPECT_EQ(out->text(), QStringLiteral("--"));
}

TEST(LocationDashboard, TheDetailsSheetTellsTheCheckInTimeInTheScreensLanguage)
{
    // The expected texts are UTF-8 bytes, hence fromUtf8 below. Record 0 starts at kNow itself,
    // which gives 10:20.
    for (const auto& [lang, shown] : {std::pair{"en", "Mar 18, 10:20 AM"}, std::pair{"ar", "مارس 18, 10:20 ص"}}) {
        Dashboard d(1280, lang);
        d.repo->today << record(0, false);
        d.open();
        static_cast<QAbstractButton*>(d.screen->roster()->widgetAt(0))->click();
        settle();
        bool found = false;
        for (auto* l : d.window.findChildren<QLabel*>())
            found = found || l->text() == QString::fromUtf8(shown);
        // Gathered for the failure message, to show what the sheet said instead.
        QStringList texts;
        for (auto* l : d.window.findChildren<QLabel*>())
            texts << l->text();
        EXPECT_TRUE(found) << lang << " " << texts.join(QStringLiteral(" / ")).toStdString();
    }
}

// Sets up the page by hand instead of using Dashboard, because what counts here is how often the
// page asks for its container.
TEST(LocationDashboard, ALanguageSwitchBuildsThePageAgainInTheNewLanguageKeepingItsContainer)
{
    FakeTime time(kNow);
    ui::KitEnvironment env;
    ui::KitTimeLease lease(env, time, time);
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    dressForLook(window, env, false, QStringLiteral("en"));
    auto* l = new QVBoxLayout(&window);
    l->setContentsMargins(0, 0, 0, 0);
    auto repo = std::make_shared<ScriptedRoster>();
    repo->today << record(0, false);
    auto bloc = std::make_shared<LocationAttendanceBloc>(std::make_shared<AttendanceHistoryUseCase>(repo));
    int made = 0;
    AttendancePageServices s;
    // Hands back the same bloc every time, so the counter is what reveals a second request for
    // one.
    s.makeLocation = [&] {
        ++made;
        return bloc;
    };
    s.now = [&] { return time.now(); };
    s.timers = &time;
    auto* page = new AttendancePage(s);
    l->addWidget(page);
    window.resize(1280, 900);
    window.show();
    settle();
    // Skips hidden labels and compares whole texts, so a leftover label that is no longer shown
    // does not count.
    auto shows = [&](const char* text) {
        for (auto* label : window.findChildren<QLabel*>())
            if (label->isVisibleTo(&window) && label->text() == QString::fromUtf8(text))
                return true;
        return false;
    };
    EXPECT_TRUE(shows("Attendance Dashboard"));
    // Taken before the switch; an equal count afterwards means the new page was filled from the
    // bloc's state.
    const int asked = repo->todayAsked;
    env.setLanguage(QStringLiteral("ar"));
    window.setLayoutDirection(Qt::RightToLeft); // as the root follows the language
    settle();
    EXPECT_TRUE(shows("لوحة معلومات الحضور"));
    EXPECT_TRUE(shows("الحضور النشط"));
    EXPECT_FALSE(shows("Attendance Dashboard"));
    // The same container, asked nothing again: the rows are the ones it holds.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(repo->todayAsked, asked);
    auto* screen = page->findChild<LocationAttendanceScreen*>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->roster()->count(), 1);
    // The floating buttons of the page built again show over it, at its start corner now.
    const auto floating = page->findChildren<ui::FloatingActionButtons*>(Qt::FindDirectChildrenOnly);
    // Exactly one set directly under the page: the buttons of the page before the switch are gone.
    ASSERT_EQ(floating.size(), 1);
    EXPECT_TRUE(floating[0]->isVisibleTo(&window));
    EXPECT_LT(floating[0]->x(), page->width() / 2);
    bloc->close();
}
