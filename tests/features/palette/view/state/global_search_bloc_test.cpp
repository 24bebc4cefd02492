/*
 * Drives the palette's bloc through its events on a fake clock and checks the state it ends up in.
 * That state is one of two steps: a filtered command list with a focused row, or the input step of
 * one chosen command with its submit status. Selecting a command leads from the list to the input
 * step, and back, a reset or the loss of the chosen command leads to the list again. The fixture's
 * verifiers answer only when a test advances the clock, so a test can act while a verification is
 * still running. An event takes effect once it has been added and settled, which the send helper
 * does in one go.
 */
#include "features/palette/view/state/global_search_bloc.h"
#include "support/fake_time.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tavrin;
using namespace tavrin::palette;
using tavrin::testing::FakeTime;
using tavrin::testing::settle;

namespace {

SearchCommand command(const char* id, const char* title, SearchVerifier verifier = {})
{
    SearchCommand c;
    c.id = QString::fromLatin1(id);
    c.title = QString::fromLatin1(title);
    c.verifier = std::move(verifier);
    return c;
}

QStringList idsOf(const SearchCommands& commands)
{
    QStringList ids;
    for (const SearchCommand& c : commands)
        ids << c.id;
    return ids;
}

class GlobalSearchBlocTest : public ::testing::Test {
protected:
    // The bloc is built from the clock, and members are built in declaration order, so the clock
    // has to stay above it.
    FakeTime time;
    GlobalSearchBloc bloc{time};
    int verifications = 0;
    int emitted = 0;

    void SetUp() override
    {
        QObject::connect(&bloc, &BlocBase::stateChanged, [this] { ++emitted; });
    }

    // A verifier that answers `answer` after `ms` of fake time.
    SearchVerifier after(int ms, SearchVerification answer)
    {
        // The captures live in the function object, not in the coroutine's frame, so the verifier
        // must stay alive until its wait is over.
        return [this, ms, answer](QString) -> QCoro::Task<SearchVerification> {
            // Counted before the wait, so a verification that has started but not answered is
            // already visible to a test.
            ++verifications;
            co_await delay(time, ms);
            co_return answer;
        };
    }

    void send(GlobalSearchEvent e)
    {
        bloc.add(std::move(e));
        settle();
    }

    void advance(qint64 ms)
    {
        time.advance(ms);
        settle();
    }

    // Throws instead of using ASSERT, which needs a function returning void. A test that expects
    // the wrong step then fails with an exception rather than reading through a null pointer. Call
    // it again after an event instead of keeping the reference.
    const CommandListStep& list() const
    {
        const CommandListStep* l = bloc.state().list();
        if (!l)
            throw std::runtime_error("not a list step");
        return *l;
    }

    const CommandInputStep& input() const
    {
        const CommandInputStep* i = bloc.state().input();
        if (!i)
            throw std::runtime_error("not an input step");
        return *i;
    }

    // The titles are picked for the filters: "one" finds a and c, "two" finds b and d, and e
    // matches neither. Changing a title shifts the expected ids and focus rows below.
    SearchCommands five()
    {
        return {command("a", "Alpha one"), command("b", "Beta two"), command("c", "Gamma one"),
                command("d", "Delta two"), command("e", "Epsilon")};
    }

    // Selecting comes first and opens a fresh input step, so this works from the list as well as
    // from an earlier command's input step.
    void typeAndSubmit(const SearchCommand& c, const QString& text)
    {
        send(GlobalSearchCommandSelected{c});
        send(GlobalSearchInputChanged{text});
        send(GlobalSearchSubmitted{});
    }
};

} // namespace

// The outer spaces are dropped for matching only, while the state keeps the text as typed. Inner
// spaces count: "a t" finds "Beta two" and "Delta two" across the word break. A query of blanks
// filters nothing out.
TEST_F(GlobalSearchBlocTest, FilterIsTrimmedAndCaseFreeButKeepsTheQueryAsTyped)
{
    send(GlobalSearchReset{five()});
    struct Case {
        QString query;
        QStringList ids;
    } cases[] = {
        {QStringLiteral("  BETA "), {"b"}},
        {QStringLiteral("One"), {"a", "c"}},
        {QStringLiteral("   "), {"a", "b", "c", "d", "e"}},
        {QStringLiteral("a t"), {"b", "d"}},
        {QStringLiteral("zeta"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        send(GlobalSearchFilterChanged{c.query});
        EXPECT_EQ(list().query, c.query);
        EXPECT_EQ(idsOf(list().commands), c.ids);
    }
}

// Starting from row 3 of five, "TWO" leaves two rows and the focus falls to 1, the last of them.
// With no rows left it rests at 0, and an empty filter leaves it at 3.
TEST_F(GlobalSearchBlocTest, FocusClampsToWhatTheFilterLeavesAndStopsAtTheEnds)
{
    struct Case {
        const char* filter;
        qsizetype rows;
        int focus;
    } cases[] = {
        {"TWO", 2, 1},
        {"zeta", 0, 0},
        {"", 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        // The reset also puts the focus back to 0. Without that, the three moves would start from
        // the row the previous case left and not end at 3.
        send(GlobalSearchReset{five()});
        for (int i = 0; i < 3; ++i)
            send(GlobalSearchFocusMoved{+1});
        ASSERT_EQ(list().focusedIndex, 3);
        send(GlobalSearchFilterChanged{QString::fromLatin1(c.filter)});
        EXPECT_EQ(list().commands.size(), c.rows);
        EXPECT_EQ(list().focusedIndex, c.focus);
    }

    send(GlobalSearchReset{five()});
    send(GlobalSearchFocusMoved{-1});
    EXPECT_EQ(list().focusedIndex, 0);
    for (int i = 0; i < 7; ++i)
        send(GlobalSearchFocusMoved{+1});
    EXPECT_EQ(list().focusedIndex, 4);

    send(GlobalSearchFilterChanged{QStringLiteral("zeta")});
    // Taken after the filter event, so the emission of the filter itself is not counted against
    // the move.
    const int before = emitted;
    send(GlobalSearchFocusMoved{+1});
    EXPECT_EQ(emitted, before) << "moving in an empty list emits nothing";
}

TEST_F(GlobalSearchBlocTest, BackAndResetReturnToTheFullList)
{
    send(GlobalSearchReset{five()});
    send(GlobalSearchFilterChanged{QStringLiteral("two")});
    send(GlobalSearchCommandSelected{five()[1]});
    EXPECT_EQ(input().command.id, QStringLiteral("b"));
    EXPECT_TRUE(std::holds_alternative<SubmitIdle>(input().submit));
    send(GlobalSearchBack{});
    EXPECT_EQ(list().query, QString());
    EXPECT_EQ(list().commands.size(), 5);

    send(GlobalSearchReset{{command("x", "Only one")}});
    // Command "a" is not in the list just given. The event carries the command itself, so the
    // input step opens anyway, and going back must show "x" and not the list "a" came from.
    send(GlobalSearchCommandSelected{five()[0]});
    send(GlobalSearchBack{});
    EXPECT_EQ(idsOf(list().commands), QStringList{QStringLiteral("x")}) << "back starts from the latest opening";
}

// The highlight belongs to a command, not to a row number. Only when that command is gone does the
// old row count, limited to the rows that are left.
TEST_F(GlobalSearchBlocTest, CommandsThatChangeWhileOpenKeepTheFilterAndTheHighlightedCommand)
{
    send(GlobalSearchReset{five()});
    send(GlobalSearchFilterChanged{QStringLiteral("two")});
    send(GlobalSearchFocusMoved{+1});
    ASSERT_EQ(idsOf(list().commands), (QStringList{"b", "d"}));
    ASSERT_EQ(list().focusedIndex, 1);

    // A command that matches comes before the highlighted one: the highlight follows "d".
    SearchCommands more = five();
    // "Quick two" passes the filter and lands in front, so "d" moves from row 1 to row 2. A focus
    // kept by number would now point at "b".
    more.insert(0, command("q", "Quick two"));
    send(GlobalSearchCommandsChanged{more});
    EXPECT_EQ(list().query, QStringLiteral("two"));
    EXPECT_EQ(idsOf(list().commands), (QStringList{"q", "b", "d"}));
    EXPECT_EQ(list().focusedIndex, 2);

    // The highlighted command goes: the highlight stays in the list.
    SearchCommands fewer = more;
    // With "d" gone, row 2 no longer exists among the two matches, so the focus drops to 1.
    fewer.removeIf([](const SearchCommand& c) { return c.id == QLatin1String("d"); });
    send(GlobalSearchCommandsChanged{fewer});
    EXPECT_EQ(idsOf(list().commands), (QStringList{"q", "b"}));
    EXPECT_EQ(list().focusedIndex, 1);

    // The full list is the new one: clearing the filter shows it, and so does going back.
    send(GlobalSearchFilterChanged{QString()});
    EXPECT_EQ(idsOf(list().commands), (QStringList{"q", "a", "b", "c", "e"}));
}

TEST_F(GlobalSearchBlocTest, AChosenCommandStaysWhileOfferedAndGoesBackToTheListWhenNot)
{
    const SearchCommand orders = command("orders", "Go to order");
    const SearchCommand tasks = command("tasks", "Go to task");
    send(GlobalSearchReset{{orders, tasks}});
    send(GlobalSearchCommandSelected{orders});
    send(GlobalSearchInputChanged{QStringLiteral("1001")});

    // The chosen command moves from first to second place here, so its position cannot be what
    // keeps the step open. The typed text has to survive the change too.
    send(GlobalSearchCommandsChanged{{command("qa", "Quick"), orders}});
    ASSERT_TRUE(bloc.state().input());
    EXPECT_EQ(input().command.id, QStringLiteral("orders"));
    EXPECT_EQ(input().input, QStringLiteral("1001"));

    // The return to the list uses the new commands and an empty query, and the typed "1001" is
    // gone with the input step.
    send(GlobalSearchCommandsChanged{{tasks}});
    ASSERT_TRUE(bloc.state().list()) << "a command the session no longer offers is not kept";
    EXPECT_EQ(idsOf(list().commands), QStringList{"tasks"});
    EXPECT_TRUE(list().query.isEmpty());
}

// Two ways to succeed without waiting: text that is empty once trimmed, even when the command has
// a verifier, and a command with no verifier at all. The success carries the trimmed text, so "
// fix door " becomes "fix door".
TEST_F(GlobalSearchBlocTest, AnEmptyTextOrAnUncheckedCommandSucceedsAtOnce)
{
    const SearchCommand checked = command("a", "Alpha", after(1000, SearchVerificationFound{}));
    send(GlobalSearchReset{{checked}});
    typeAndSubmit(checked, QStringLiteral("   "));
    ASSERT_TRUE(std::holds_alternative<SubmitSuccess>(input().submit));
    EXPECT_EQ(std::get<SubmitSuccess>(input().submit).text, QString());
    EXPECT_EQ(verifications, 0);

    typeAndSubmit(command("t", "Tasks"), QStringLiteral("  fix door "));
    ASSERT_TRUE(std::holds_alternative<SubmitSuccess>(input().submit));
    EXPECT_EQ(std::get<SubmitSuccess>(input().submit).text, QStringLiteral("fix door"));
}

// A failure tells its causes apart: not found sets the flag and carries no failure, while an error
// carries the verifier's failure and leaves the flag off.
TEST_F(GlobalSearchBlocTest, TheVerifierDecidesSuccessOrFailure)
{
    // Stands for whatever a verifier found. The state holds it as std::any, so reading it back
    // needs exactly this type; another one makes any_cast throw.
    struct Page {
        int orders;
    };
    const Failure down = Failure::serverError();
    struct Case {
        const char* name;
        SearchVerification answer;
        bool success;
        bool notFound;
        bool hasFailure;
    } cases[] = {
        {"found", SearchVerificationFound{Page{4}}, true, false, false},
        {"not found", SearchVerificationNotFound{}, false, true, false},
        {"error", SearchVerificationError{down}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SearchCommand cmd = command("o", "Orders", after(500, c.answer));
        typeAndSubmit(cmd, QStringLiteral(" 1042 "));
        EXPECT_TRUE(std::holds_alternative<SubmitVerifying>(input().submit));
        // Editing while the check runs must neither cancel it nor be overwritten by it. The
        // success still reports "1042", the text that was submitted, beside the edited input.
        send(GlobalSearchInputChanged{QStringLiteral("1042 edited")});
        advance(500);
        EXPECT_EQ(input().input, QStringLiteral("1042 edited")) << "the result keeps the current input";
        if (c.success) {
            ASSERT_TRUE(std::holds_alternative<SubmitSuccess>(input().submit));
            const auto& ok = std::get<SubmitSuccess>(input().submit);
            EXPECT_EQ(ok.text, QStringLiteral("1042"));
            EXPECT_EQ(std::any_cast<Page>(ok.entity).orders, 4);
        } else {
            ASSERT_TRUE(std::holds_alternative<SubmitFailure>(input().submit));
            const auto& failed = std::get<SubmitFailure>(input().submit);
            EXPECT_EQ(failed.notFound, c.notFound);
            EXPECT_EQ(failed.failure.has_value(), c.hasFailure);
            if (c.hasFailure) {
                EXPECT_EQ(*failed.failure, down);
            }
        }
    }
}

// The limit is exact: still verifying at 11,999 ms, failed at 12,000. A timeout is neither "not
// found" nor an error from the verifier, so both fields stay empty.
TEST_F(GlobalSearchBlocTest, AVerifierPastTwelveSecondsFailsAndItsLateAnswerIsIgnored)
{
    const SearchCommand slow = command("o", "Orders", after(13'000, SearchVerificationFound{}));
    typeAndSubmit(slow, QStringLiteral("1042"));
    advance(11'999);
    EXPECT_TRUE(std::holds_alternative<SubmitVerifying>(input().submit));
    advance(1);
    ASSERT_TRUE(std::holds_alternative<SubmitFailure>(input().submit));
    EXPECT_FALSE(std::get<SubmitFailure>(input().submit).notFound);
    EXPECT_FALSE(std::get<SubmitFailure>(input().submit).failure.has_value());

    const int before = emitted;
    // Brings the clock to 13,000 ms, when the verifier answers "found". The failure must stand and
    // nothing may be emitted.
    advance(1000);
    EXPECT_EQ(emitted, before);
    EXPECT_TRUE(std::holds_alternative<SubmitFailure>(input().submit));
}

TEST_F(GlobalSearchBlocTest, AThrowingVerifierFailsWithoutAFailure)
{
    const SearchCommand broken = command("o", "Orders", [](QString) -> QCoro::Task<SearchVerification> {
        throw std::runtime_error("boom");
        // Never reached, but it makes the lambda a coroutine. The exception is then stored in the
        // task and surfaces when that is awaited, instead of leaving the call itself.
        co_return SearchVerificationNotFound{};
    });
    typeAndSubmit(broken, QStringLiteral("1042"));
    ASSERT_TRUE(std::holds_alternative<SubmitFailure>(input().submit));
    EXPECT_FALSE(std::get<SubmitFailure>(input().submit).notFound);
}

TEST_F(GlobalSearchBlocTest, TwoQuickEntersStartOneVerification)
{
    const SearchCommand cmd = command("o", "Orders", after(1000, SearchVerificationNotFound{}));
    send(GlobalSearchCommandSelected{cmd});
    send(GlobalSearchInputChanged{QStringLiteral("1042")});
    // Both submits are added before anything settles, as with a double press of Enter. The third,
    // sent below, arrives while the check is already running.
    bloc.add(GlobalSearchSubmitted{});
    bloc.add(GlobalSearchSubmitted{});
    settle();
    send(GlobalSearchSubmitted{});
    EXPECT_EQ(verifications, 1);
    advance(1000);
    EXPECT_TRUE(std::holds_alternative<SubmitFailure>(input().submit));

    send(GlobalSearchSubmitted{});
    EXPECT_EQ(verifications, 2) << "after a failure the user may submit again";
}

// An answer counts only for the input step that asked for it. Choosing the same command again is
// the sharpest case, since its id matches and yet the old answer has to be dropped.
TEST_F(GlobalSearchBlocTest, AResultAfterLeavingTheCommandIsDropped)
{
    const SearchCommand orders = command("o", "Orders", after(1000, SearchVerificationFound{}));
    const SearchCommand other = command("c", "Customers");
    struct Case {
        const char* name;
        std::function<void()> leave;
        bool listStep;
    } cases[] = {
        {"back to the list", [&] { send(GlobalSearchBack{}); }, true},
        {"palette reopened", [&] { send(GlobalSearchReset{{orders, other}}); }, true},
        {"another command", [&] { send(GlobalSearchCommandSelected{other}); }, false},
        {"the same command chosen again", [&] { send(GlobalSearchCommandSelected{orders}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeAndSubmit(orders, QStringLiteral("1042"));
        ASSERT_TRUE(std::holds_alternative<SubmitVerifying>(input().submit));
        c.leave();
        // Counted after leaving, whose own emission is expected. From here the late answer at
        // 1,000 ms must add none.
        const int before = emitted;
        advance(1000);
        EXPECT_EQ(emitted, before);
        EXPECT_EQ(bloc.state().list() != nullptr, c.listStep);
        if (!c.listStep) {
            // Idle shows that the step is a new one, neither still verifying nor completed by the
            // old answer.
            EXPECT_TRUE(std::holds_alternative<SubmitIdle>(input().submit));
        }
    }
}
