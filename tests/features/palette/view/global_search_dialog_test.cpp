// The palette dialog over its container on fake time: keys, rows, the input step, its toasts and
// the jumps a chosen command makes.
#include "core/failures/failure.h"
#include "core/routing/global_search_prefill.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/palette/domain/search_command_registry.h"
#include "features/palette/view/global_search_modal.h"
#include "support/flash_titles.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"
#include "support/wait.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::palette;
using tavrin::testing::settle;

namespace {

// One navigation the dialog asked for, recorded by the callbacks that open() installs. A go()
// keeps the payload it was given, while a push() leaves the extra empty, so a test can check both
// the route and what travelled with it.
struct Jump {
    AppRoute route;
    std::any extra;
};

// Builds a bare command whose group label equals its group id. Neither action nor verifier is set
// here; callers add them. Texts go through fromLatin1, so they must stay within Latin-1.
SearchCommand command(const char* id, const char* group, const char* title, bool quick = false)
{
    SearchCommand c;
    c.id = QString::fromLatin1(id);
    c.groupId = QString::fromLatin1(group);
    c.groupLabel = QString::fromLatin1(group);
    c.title = QString::fromLatin1(title);
    c.isQuickAction = quick;
    return c;
}

// Sends a lone press straight to the widget, whether or not it has the focus. The event carries no
// text, so it suits keys such as Enter, arrows and Backspace but types no characters;
// QTest::keyClicks does that. The repeat flag imitates a key being held down.
void key(QWidget* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, bool repeat = false)
{
    QKeyEvent press(QEvent::KeyPress, k, mods, QString(), repeat);
    QApplication::sendEvent(w, &press);
    settle();
}

// The clock is declared before the lease and the bloc because both refer to it: members are built
// in order and destroyed in reverse, so it outlives them. The bloc belongs to the fixture rather
// than to a dialog, so several openings within one test share its state.
class GlobalSearchDialogTest : public ::testing::Test {
protected:
    tavrin::testing::FakeTime kit;
    ui::KitTimeLease kitLease{*ui::defaultKitEnv(), kit, kit};
    std::shared_ptr<GlobalSearchBloc> bloc = std::make_shared<GlobalSearchBloc>(kit);
    QWidget window;
    SearchCommands commands;
    std::vector<Jump> jumps;
    int supportChats = 0;
    int verifications = 0;

    // Three commands cover both kinds: two that ask for a text first and one quick action that
    // runs at once. They are plain data until open(), so a test may still alter them before
    // opening.
    void SetUp() override
    {
        window.resize(1280, 800);
        window.show();
        SearchCommand orders = command("orders", "ORDERS", "Go to order");
        orders.action = [](const SearchNavigation& nav, const QString& text, const std::any& entity) {
            goWithQuery(AppRoute::orders, nav, text, entity);
        };
        SearchCommand tasks = command("tasks", "TASKS", "Go to task");
        // Tasks borrow the orders action, so a finished tasks command would also be recorded as a
        // jump to AppRoute::orders.
        tasks.action = orders.action;
        SearchCommand ticket = command("qa-create-ticket", "QUICK_ACTIONS", "Create Ticket", true);
        ticket.action = [](const SearchNavigation& nav, const QString&, const std::any&) { nav.openSupportChat(); };
        commands = {orders, tasks, ticket};
    }

    // A check answering `answer` after `ms` of fake time.
    void checkOrders(int ms, SearchVerification answer)
    {
        // Set this before open(), since the dialog is handed a copy of the commands. The count
        // rises when a check starts, not when it answers, so a second check still waiting would
        // show up too. The answer is read from the closure after the delay, so the closure has to
        // outlive the running check.
        commands[0].verifier = [this, ms, answer](QString) -> QCoro::Task<SearchVerification> {
            ++verifications;
            co_await delay(kit, ms);
            co_return answer;
        };
    }

    // Opens the palette over the window at the given window width and returns the dialog, or null
    // if none is open; callers assert on it before use. Commands and navigation are handed over as
    // callbacks that read the fixture when called.
    GlobalSearchDialog* open(int width = 1280)
    {
        window.resize(width, 800);
        PaletteEnv env;
        env.bloc = bloc;
        env.commands = [this] { return commands; };
        env.navigation = [this] {
            SearchNavigation n;
            n.go = [this](AppRoute r, std::any extra) { jumps.push_back({r, std::move(extra)}); };
            n.push = [this](AppRoute r) { jumps.push_back({r, {}}); };
            n.openSupportChat = [this] { ++supportChats; };
            return n;
        };
        GlobalSearchModal::show(&window, env);
        settle();
        // Time stands still unless a test moves it. These 400 ms let what the opening runs on the
        // kit's clock proceed before the test looks at the dialog.
        kit.advance(400);
        settle();
        return GlobalSearchModal::openIn(&window);
    }

    bool isOpen() { return GlobalSearchModal::openIn(&window) != nullptr; }

    void advance(int ms)
    {
        kit.advance(ms);
        settle();
    }

    // Chooses "Go to order" and types `text`.
    QLineEdit* inputFor(GlobalSearchDialog* d, const QString& text)
    {
        // Enter takes the focused row, which is "Go to order" only while the focus is still on the
        // first row of the full list. Call this right after open().
        key(d->filterField(), Qt::Key_Return);
        QLineEdit* field = d->inputField();
        // Without an input step there is nothing to type into. The null is passed back so that the
        // caller's assertion reports it.
        if (field)
            QTest::keyClicks(field, text);
        settle();
        return field;
    }

    static QStringList rowTitles(const GlobalSearchDialog* d)
    {
        QStringList out;
        for (QWidget* r : d->rows())
            out << r->accessibleName();
        return out;
    }
    // Reads the focus from the row widgets' own property, not from the bloc, so a test can check
    // that the view follows the state. Gives -1 when no row is marked.
    static int focusedRow(const GlobalSearchDialog* d)
    {
        const auto rows = d->rows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i]->property("focused").toBool())
                return i;
        return -1;
    }
};

TEST(PaletteTexts, TheFailureToastNamesTheTextOrTheFailure)
{
    // Both failures carry the same kind and the same 503; only the texts differ. That isolates the
    // rule under test: a failure's own text wins, and an empty one falls back to the general
    // message.
    Failure own = Failure::serverError();
    own.exception = RestClientException(RestClientException::Kind::CustomBackend,
                                        L10nText{QStringLiteral("Order service down"), QStringLiteral("الخدمة متوقفة")}, 503);
    Failure silent = Failure::serverError();
    silent.exception = RestClientException(RestClientException::Kind::CustomBackend, L10nText{}, 503);
    struct Case {
        const char* name;
        SubmitFailure failure;
        const char* lang;
        QString expected;
    };
    // The first member of SubmitFailure marks "not found" and the second holds the failure, if
    // there is one. Each case gets the text "  1001 ", so the not-found messages also prove the
    // trimming by quoting "1001" without blanks.
    const Case cases[] = {
        {"not found, trimmed", {true, std::nullopt}, "en", QStringLiteral("No results for \"1001\"")},
        {"not found in Arabic", {true, std::nullopt}, "ar", QStringLiteral("لا توجد نتائج لـ \"1001\"")},
        {"the failure's own text", {false, own}, "en", QStringLiteral("Order service down")},
        {"the failure's own Arabic text", {false, own}, "ar", QStringLiteral("الخدمة متوقفة")},
        {"a failure without text", {false, silent}, "en", QStringLiteral("Something went wrong!")},
        {"no failure at all, Arabic", {false, std::nullopt}, "ar", QStringLiteral("حدث خطأ ما !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureMessage(c.failure, QStringLiteral("  1001 "), QString::fromLatin1(c.lang)), c.expected);
    }
}

TEST(PaletteTexts, GroupsTakeTheirOwnColoursAndTheRestThePrimary)
{
    // The value is read as alpha, red, green, blue: 0xFF3B82F6 is opaque with red 59, green 130
    // and blue 246.
    EXPECT_EQ(groupColor(QStringLiteral("ORDERS")), QColor::fromRgba(0xFF3B82F6));
    EXPECT_EQ(groupColor(QStringLiteral("TASKS")), QColor::fromRgba(0xFFF59E0B));
    EXPECT_EQ(groupColor(QStringLiteral("QUICK_ACTIONS")), QColor::fromRgba(0xFF8B5CF6));
    EXPECT_EQ(groupColor(QStringLiteral("INVENTORY")), QColor::fromRgba(0xFF10B981));
    EXPECT_EQ(groupColor(QStringLiteral("ATTENDANCE")), QColor::fromRgba(0xFF145270));
    // An empty result means the group has no colour of its own. Only that emptiness is checked
    // here, not the colour used in its place.
    EXPECT_FALSE(groupColor(QStringLiteral("CUSTOMERS")));
    EXPECT_FALSE(groupColor(QStringLiteral("orders"))); // letter case counts
}

TEST_F(GlobalSearchDialogTest, TheListGroupsItsRowsAndTheBarNamesItsKeys)
{
    GlobalSearchDialog* d = open();
    ASSERT_TRUE(d);
    EXPECT_EQ(rowTitles(d), (QStringList{"Go to order", "Go to task", "Create Ticket"}));
    QStringList sections;
    // Section headings are found by object name and compared in child order, so renaming the
    // object or dropping its groupId property breaks this check even if the dialog looks the same.
    for (QWidget* s : d->findChildren<QWidget*>(QStringLiteral("paletteSection")))
        sections << s->property("groupId").toString();
    EXPECT_EQ(sections, (QStringList{"ORDERS", "TASKS", "QUICK_ACTIONS"}));
    EXPECT_TRUE(d->hintChip(QStringLiteral("Jump")));
    EXPECT_FALSE(d->hintChip(QStringLiteral("Commands"))); // only in the input step
    QStringList texts;
    // Labels that exist but are hidden inside the dialog are skipped, so the checks below speak of
    // what a user could read.
    for (QLabel* l : d->findChildren<QLabel*>())
        if (l->isVisibleTo(d))
            texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("⏎")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Jump")));
    EXPECT_TRUE(texts.contains(QStringLiteral("esc to close")));
    EXPECT_FALSE(d->emptyLabel()->isVisibleTo(d));
    EXPECT_TRUE(d->filterField()->hasFocus());
}

TEST_F(GlobalSearchDialogTest, TheDialogIsAtMostSixHundredWide)
{
    // From 632 up the panel must be exactly 600, which covers 1280 and 700. At 420 only the upper
    // bounds apply, so the panel may not exceed the 420 of the window.
    for (int width : {1280, 700, 420}) {
        SCOPED_TRACE(width);
        ASSERT_TRUE(open(width));
        ui::ModalRoute* route = ui::ModalNavigator::of(&window)->top();
        route->relayout();
        EXPECT_LE(route->panel()->width(), 600);
        EXPECT_LE(route->panel()->width(), width);
        if (width >= 632) {
            EXPECT_EQ(route->panel()->width(), 600);
        }
        // The route is fetched before the pop, because afterwards it is no longer the top one. The
        // exit must be complete before the next round, or open() would meet the old dialog; the
        // assertion below stops the loop in that case.
        ui::ModalNavigator::of(&window)->pop();
        ui::finishModalExit(route);
        advance(400);
        ASSERT_FALSE(isOpen());
    }
}

TEST_F(GlobalSearchDialogTest, ArrowsMoveTheFocusAndStopAtBothEnds)
{
    GlobalSearchDialog* d = open();
    ASSERT_TRUE(d);
    QLineEdit* f = d->filterField();
    key(f, Qt::Key_Up);
    EXPECT_EQ(bloc->state().list()->focusedIndex, 0);
    // Three presses over three rows go 0, 1, 2 and stay at 2. A list that wrapped around would end
    // at 0.
    key(f, Qt::Key_Down);
    key(f, Qt::Key_Down);
    key(f, Qt::Key_Down);
    EXPECT_EQ(bloc->state().list()->focusedIndex, 2);
    // A held key's repeats move nothing.
    key(f, Qt::Key_Up, Qt::NoModifier, true);
    EXPECT_EQ(bloc->state().list()->focusedIndex, 2);
    key(f, Qt::Key_Up);
    EXPECT_EQ(bloc->state().list()->focusedIndex, 1);
    EXPECT_EQ(focusedRow(d), 1);
}

TEST_F(GlobalSearchDialogTest, TypingTicketLeavesTheQuickActionAndEnterRunsItAndCloses)
{
    GlobalSearchDialog* d = open();
    ASSERT_TRUE(d);
    // The lower-case text has to match the title "Create Ticket", so the filter ignores letter
    // case. The remaining row takes the focus at index 0, which is what Enter then runs.
    QTest::keyClicks(d->filterField(), QStringLiteral("ticket"));
    settle();
    ASSERT_EQ(rowTitles(d), QStringList{"Create Ticket"});
    EXPECT_EQ(focusedRow(d), 0);
    key(d->filterField(), Qt::Key_Return);
    EXPECT_EQ(supportChats, 1);
    advance(400);
    EXPECT_FALSE(isOpen());
}

TEST_F(GlobalSearchDialogTest, WithoutCommandsTheListSaysSoAndEnterDoesNothing)
{
    // Cleared before opening, so the dialog starts with no commands at all rather than with a
    // filter that matches none.
    commands.clear();
    GlobalSearchDialog* d = open();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->emptyLabel()->isVisibleTo(d));
    EXPECT_EQ(d->emptyLabel()->text(), QStringLiteral("No commands found"));
    key(d->filterField(), Qt::Key_Return);
    key(d->filterField(), Qt::Key_Enter, Qt::ControlModifier);
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(bloc->state().list());
    EXPECT_TRUE(jumps.empty());
}

TEST_F(GlobalSearchDialogTest, TheJumpChipChoosesTheFocusedCommandLikeEnter)
{
    GlobalSearchDialog* d = open();
    ASSERT_TRUE(d);
    // Moving off the first row makes the outcome telling: a chip that simply took the first
    // command would give "orders" instead of "tasks".
    key(d->filterField(), Qt::Key_Down);
    QWidget* chip = d->hintChip(QStringLiteral("Jump"));
    ASSERT_TRUE(chip);
    QTest::mouseClick(chip, Qt::LeftButton);
    settle();
    ASSERT_TRUE(bloc->state().input());
    EXPECT_EQ(bloc->state().input()->command.id, QStringLiteral("tasks"));
    ASSERT_TRUE(d->inputField());
    EXPECT_TRUE(d->inputField()->hasFocus());
}

TEST_F(GlobalSearchDialogTest, BackspaceInAnEmptyFieldReturnsToTheListWithTextItDeletes)
{
    GlobalSearchDialog* d = open();
    ASSERT_TRUE(d);
    // With "12" typed, the first Backspace leaves "1" and the second leaves an empty field, still
    // in the input step. Only the third, which finds nothing to delete, goes back to the list.
    QLineEdit* field = inputFor(d, QStringLiteral("12"));
    ASSERT_TRUE(field);
    QTest::keyClick(field, Qt::Key_Backspace);
    settle();
    ASSERT_TRUE(bloc->state().input());
    EXPECT_EQ(field->text(), QStringLiteral("1"));
    EXPECT_EQ(bloc->state().input()->input, QStringLiteral("1"));
    QTest::keyClick(field, Qt::Key_Backspace);
    settle();
    ASSERT_TRUE(bloc->state().input());
    QTest::keyClick(field, Qt::Key_Backspace);
    settle();
    ASSERT_TRUE(bloc->state().list());
    // Back on the full list with an empty filter, the first row focused.
    ASSERT_TRUE(d->filterField());
    EXPECT_TRUE(d->filterField()->text().isEmpty());
    EXPECT_EQ(rowTitles(d).size(), 3);
    EXPECT_EQ(bloc->state().list()->focusedIndex, 0);
}

TEST_F(GlobalSearchDialogTest, TheCommandsChipGoesBackToTheList)
{
    GlobalSearchDialog* d = open();
    ASSERT_TRUE(d);
    // The field holds text on purpose: unlike Backspace, the chip goes back without the field
    // being emptied first.
    ASSERT_TRUE(inputFor(d, QStringLiteral("7")));
    QWidget* chip = d->hintChip(QStringLiteral("Commands"));
    ASSERT_TRUE(chip);
    QTest::mouseClick(chip, Qt::LeftButton);
    settle();
    EXPECT_TRUE(bloc->state().list());
    EXPECT_TRUE(d->filterField());
}

TEST_F(GlobalSearchDialogTest, ANumberNotFoundShowsTheProgressThenTheToastAndGivesTheFocusBack)
{
    checkOrders(800, SearchVerificationNotFound{});
    GlobalSearchDialog* d = open();
    ASSERT_TRUE(d);
    QLineEdit* field = inputFor(d, QStringLiteral("999"));
    ASSERT_TRUE(field);
    key(field, Qt::Key_Return);
    // No fake time has passed since Enter, so the check is still waiting and the busy state can be
    // examined.
    ASSERT_TRUE(std::holds_alternative<SubmitVerifying>(bloc->state().input()->submit));
    EXPECT_TRUE(d->progressLine()->property("running").toBool());
    EXPECT_TRUE(field->isReadOnly());
    // Enter again while the check runs starts nothing.
    key(field, Qt::Key_Return);
    key(field, Qt::Key_Enter, Qt::ShiftModifier);
    // Exactly the length of the check, so it answers now. The count of 1 after three presses of
    // Enter shows that the two later ones were ignored.
    advance(800);
    EXPECT_EQ(verifications, 1);
    ASSERT_TRUE(std::holds_alternative<SubmitFailure>(bloc->state().input()->submit));
    EXPECT_TRUE(tavrin::testing::toastTextsOn(&window).contains(QStringLiteral("No results for \"999\"")));
    EXPECT_FALSE(d->progressLine()->property("running").toBool());
    EXPECT_FALSE(field->isReadOnly());
    // The rejected number stays in the field, editable and focused, so that it can be corrected
    // and sent again.
    EXPECT_EQ(field->text(), QStringLiteral("999"));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(jumps.empty());
}

TEST_F(GlobalSearchDialogTest, AFailedCheckSaysSomethingWentWrong)
{
    // An error without a failure inside, so the toast has no text of its own to show and uses the
    // general message.
    checkOrders(10, SearchVerificationError{std::nullopt});
    GlobalSearchDialog* d = open();
    ASSERT_TRUE(d);
    QLineEdit* field = inputFor(d, QStringLiteral("5"));
    ASSERT_TRUE(field);
    key(field, Qt::Key_Return);
    advance(20);
    EXPECT_TRUE(tavrin::testing::toastTextsOn(&window).contains(QStringLiteral("Something went wrong!")));
    EXPECT_TRUE(field->hasFocus());
}

// Edits after a failure carry the failure along in the state: they show nothing, and the next
// check's toast names what that check was given.
TEST_F(GlobalSearchDialogTest, TheFailureToastShowsOnceForEachCheckWithTheTextItChecked)
{
    checkOrders(10, SearchVerificationNotFound{});
    GlobalSearchDialog* d = open();
    ASSERT_TRUE(d);
    QLineEdit* field = inputFor(d, QStringLiteral(" 999 "));
    ASSERT_TRUE(field);
    key(field, Qt::Key_Return);
    advance(20);
    // Reads the window's toasts afresh on each call. Comparing the whole list, not just looking
    // for one text, is what exposes a toast shown twice.
    const auto toasts = [&] { return tavrin::testing::toastTextsOn(&window); };
    ASSERT_EQ(toasts(), QStringList{QStringLiteral("No results for \"999\"")});

    // The field goes from " 999 " to " 999 12" and, after the Backspace, to " 999 1". The inner
    // blank survives, so the second toast names "999 1" once the ends are trimmed.
    QTest::keyClicks(field, QStringLiteral("12"));
    key(field, Qt::Key_Backspace);
    settle();
    EXPECT_EQ(field->text(), QStringLiteral(" 999 1"));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("No results for \"999\"")}) << "an edit is no new check";

    key(field, Qt::Key_Return);
    advance(20);
    EXPECT_EQ(verifications, 2);
    EXPECT_EQ(toasts(), (QStringList{QStringLiteral("No results for \"999\""), QStringLiteral("No results for \"999 1\"")}));
}

TEST_F(GlobalSearchDialogTest, AFoundOrderClosesTheDialogAndJumpsWithTheFoundEntity)
{
    checkOrders(50, SearchVerificationFound{std::any(QStringLiteral("the first page"))});
    GlobalSearchDialog* d = open();
    ASSERT_TRUE(d);
    QLineEdit* field = inputFor(d, QStringLiteral(" 1001 "));
    ASSERT_TRUE(field);
    key(field, Qt::Key_Enter, Qt::ControlModifier); // Enter counts with any modifier
    advance(60);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].route, AppRoute::orders);
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // payload fails the assertion. The found entity is itself a std::any inside the prefill and is
    // checked the same way before its value is read.
    const auto* prefill = std::any_cast<GlobalSearchPrefill>(&jumps[0].extra);
    ASSERT_TRUE(prefill);
    EXPECT_EQ(prefill->query, QStringLiteral("1001"));
    ASSERT_TRUE(std::any_cast<QString>(&prefill->entity));
    EXPECT_EQ(std::any_cast<QString>(prefill->entity), QStringLiteral("the first page"));
    advance(400);
    EXPECT_FALSE(isOpen());
}

TEST_F(GlobalSearchDialogTest, EachOpeningStartsOnTheFullListWithAnEmptyFilter)
{
    GlobalSearchDialog* d = open();
    ASSERT_TRUE(d);
    // Leaves the shared bloc in the input step with "3" typed. The second opening has to reset
    // that state, not just build a new dialog.
    ASSERT_TRUE(inputFor(d, QStringLiteral("3")));
    ui::ModalRoute* route = ui::ModalNavigator::of(&window)->top();
    route->tapBarrier();
    ui::finishModalExit(route);
    advance(400);
    ASSERT_FALSE(isOpen());
    GlobalSearchDialog* again = open();
    ASSERT_TRUE(again);
    ASSERT_TRUE(again->filterField());
    EXPECT_TRUE(again->filterField()->text().isEmpty());
    EXPECT_EQ(rowTitles(again).size(), 3);
    EXPECT_TRUE(again->filterField()->hasFocus());
}

} // namespace

// Each step sizes the dialog to itself: the input step is not left at the list's height with its
// bar stretched over the space, and the way back fits the list again.
TEST_F(GlobalSearchDialogTest, EachStepSizesTheDialogToItsOwnContent)
{
    GlobalSearchDialog* d = open();
    ASSERT_TRUE(d);
    const int listHeight = d->height();
    // An empty text enters the input step without typing, which also lets the single Backspace
    // further down return to the list.
    ASSERT_TRUE(inputFor(d, QString()));
    advance(400);
    QWidget* bar = d->findChild<QWidget*>(QStringLiteral("paletteBottomBar"));
    ASSERT_TRUE(bar && bar->isVisible());
    // The bar must not be stretched beyond its own hint, and the dialog must be taller than the
    // bar, so the field has room. Matching the dialog's size hint rules out height left over from
    // the list.
    EXPECT_LE(bar->height(), bar->sizeHint().height());
    EXPECT_GT(d->height(), bar->height()) << "the input step shows nothing but its bar";
    EXPECT_LT(d->height(), listHeight);
    EXPECT_EQ(d->height(), d->sizeHint().height());
    key(d->inputField(), Qt::Key_Backspace);
    advance(400);
    ASSERT_TRUE(d->filterField());
    EXPECT_EQ(d->height(), d->sizeHint().height());
}
