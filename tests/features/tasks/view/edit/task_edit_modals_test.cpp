// The edit modals and the approval over the container and a scripted backend: each sends its own
// change and closes only on that change's outcome.
#include "../task_view_bench.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/tasks/view/edit/task_edit_modals.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::tasks;
using namespace tavrin::tasks::testing;

namespace {

// "High" is capitalised while the tests' tasks hold "high", so finding the current row depends on
// a comparison that ignores case.
const QJsonArray kPriorities{QJsonObject{{"en", "High"}, {"ar", "عالية"}}, QJsonObject{{"en", "low"}, {"ar", "منخفضة"}}};
const QList<User> kMembers{User{12, "Sara Ali"}, User{13, "omar"}, User{14, "Lina Haddad"}};

// Holds one open modal. A test that needs a second one builds a second fixture, so that its list
// of sent updates starts empty again.
struct EditFixture : TaskViewBench {
    // Becomes null by itself when the route is destroyed, which lets closing() be asked after the
    // modal has gone.
    QPointer<ui::ModalRoute> route;

    EditFixture()
    {
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QWidget);
        window.resize(1440, 900);
        // Answers come 100 ms late on the hand-driven clock. Until a test advances it, a sent
        // change stays on its way, and the waiting state can be looked at.
        repo->timers = &time;
        repo->latencyMs = 100;
        window.show();
    }
    // The answer the backend gives an update: the task as changed, or a refusal.
    void answerUpdates(bool ok)
    {
        // A success answers with a bare task of the same id, without the change that was sent.
        // Tests therefore read the change from repo->updates, not from the answer.
        if (ok)
            repo->update = [](const TaskParams& p) {
                return Result<UpdateTaskResult>(UpdateTaskResult{MessageMap{{"en", "ok"}}, task(p.taskId)});
            };
        else
            repo->update = [](const TaskParams&) {
                return Result<UpdateTaskResult>(fail(Failure::serverError()));
            };
        // Answers with task 7 whatever id is asked for, and also when updates are refused, so
        // tests here keep to task 7.
        repo->show = [](const QString&) { return Result<ShowTaskEntity>(ShowTaskEntity{task(7)}); };
    }
    // A template so that the caller gets its own content type back and can go on to call rowOf(),
    // text() or pickDay() on it.
    template <class C>
    C* open(C* content)
    {
        route = showModificationModal(&window, content, TwoPaneModificationModalType::dialog);
        settle();
        return content;
    }
    // Two rounds, because a request sent in reply to the first answer would itself take another
    // 100 ms. The first advance brings the update's outcome, the second whatever that outcome set
    // off.
    void answer()
    {
        time.advance(100);
        settle();
        time.advance(100);
        settle();
    }
    // A route that is gone, still closing or already popped counts as closing. A null route does
    // too, so route must be set before this is asked, or the result is true with no modal ever
    // shown.
    [[nodiscard]] bool closing() const { return !route || route->isClosing() || route->isPopped(); }
};

// Words between the first and the last are skipped: "Sara Ali Hassan" gives S and H. Letters come
// out in upper case, outer blanks do not count, and a blank name gives two dashes.
TEST(TaskEditModals, InitialsTakeTheFirstAndLastWord)
{
    struct Case {
        QString name, initials;
    } cases[] = {{"  sara  ", "S"}, {"Sara Ali Hassan", "SH"}, {"omar khan", "OK"}, {"   ", "--"}};
    for (const Case& c : cases)
        EXPECT_EQ(nameInitials(c.name), c.initials) << c.name.toStdString();
}

// Two fixtures for the two ways out: picking the value the task already has closes with nothing
// sent, picking another one closes only after the backend's answer.
TEST(TaskEditModals, AListRowSendsItsValueAndTheModalClosesOnItsOwnSuccess)
{
    EditFixture f;
    f.answerUpdates(true);
    auto* list = f.open(new ListEditContent(f.bloc, task(7, {{"priority", "high"}}), ListEditContent::Field::priority,
                                            kPriorities, &f.window));
    ASSERT_NE(list->rowOf("High"), nullptr);
    EXPECT_TRUE(list->rowOf("High")->property("ticked").toBool()) << "ticked ignoring case";
    // The task's "high" and the row's "High" are the same choice. The modal closes here without
    // the clock being moved, as there is no answer to wait for.
    QTest::mouseClick(list->rowOf("High"), Qt::LeftButton);
    f.settle();
    EXPECT_TRUE(f.repo->updates.isEmpty()) << "the current value in another case changes nothing";
    EXPECT_TRUE(f.closing());

    EditFixture g;
    g.answerUpdates(true);
    list = g.open(new ListEditContent(g.bloc, task(7, {{"priority", "high"}}), ListEditContent::Field::priority, kPriorities,
                                      &g.window));
    QTest::mouseClick(list->rowOf("low"), Qt::LeftButton);
    g.settle();
    ASSERT_EQ(g.repo->updates.size(), 1);
    // The exact key list shows that the change goes out alone: an update carrying the task's other
    // fields as well would fail here.
    EXPECT_EQ(g.repo->updates[0].keys(), (QStringList{"task_id", "priority"}));
    EXPECT_EQ(g.repo->updates[0].priority, QStringLiteral("low"));
    // The 100 ms have not passed, so the modal must be busy and still open. Closing at the click
    // would leave no place to show a refusal.
    EXPECT_TRUE(list->isBusy());
    EXPECT_FALSE(g.closing());
    g.answer();
    EXPECT_TRUE(g.closing());
}

TEST(TaskEditModals, AFailedChangeTicksTheFormerRowAgainAndShowsWhy)
{
    EditFixture f;
    f.answerUpdates(false);
    auto* list = f.open(new ListEditContent(f.bloc, task(7, {{"priority", "high"}}), ListEditContent::Field::priority,
                                            kPriorities, &f.window));
    QTest::mouseClick(list->rowOf("low"), Qt::LeftButton);
    f.settle();
    // The tick does not wait for the backend, which is why a refusal has something to undo.
    EXPECT_TRUE(list->rowOf("low")->property("ticked").toBool()) << "the tick moves at once";
    f.answer();
    EXPECT_FALSE(f.closing());
    // The former value returns in the task's own spelling, "high", while the row ticked for it is
    // the list's "High".
    EXPECT_EQ(list->selectedValue(), QStringLiteral("high"));
    EXPECT_TRUE(list->rowOf("High")->property("ticked").toBool());
    EXPECT_FALSE(list->errorText().isEmpty());
}

TEST(TaskEditModals, AnotherEditsOutcomeNeitherClosesTheModalNorDropsWhatWasTyped)
{
    EditFixture f;
    f.answerUpdates(true);
    auto* text = f.open(new TextEditContent(f.bloc, task(7, {{"description", "Old"}}), &f.window));
    text->text()->setText("Half typed");
    f.settle();
    // Someone else's change passes through the container's edit slice.
    TaskParams other;
    // The same task id as the modal's, so the task alone cannot tell the two changes apart. The
    // event is sent with a fresh request id and changes the status, not the description.
    other.taskId = 7;
    other.status = "Completed";
    f.bloc->add(TasksEvent::EditTask{other, "status", f.bloc->nextRequestId()});
    f.answer();
    // Makes sure the other change's success really passed through the shared slice. Without it the
    // two checks below would also hold if nothing had arrived.
    ASSERT_TRUE(f.bloc->state().taskActions.isLoaded());
    EXPECT_FALSE(f.closing());
    EXPECT_EQ(text->text()->text(), QStringLiteral("Half typed"));
}

// Only an empty text blocks sending. Three blanks enable the button and reach the backend as three
// blanks, untrimmed.
TEST(TaskEditModals, TheDescriptionSendsBlanksAsTheyAreButNotNothing)
{
    EditFixture f;
    f.answerUpdates(true);
    auto* text = f.open(new TextEditContent(f.bloc, task(7), &f.window));
    EXPECT_FALSE(text->sendButton()->isEnabled()) << "no description: nothing to send";
    text->text()->setText("   ");
    EXPECT_TRUE(text->sendButton()->isEnabled());
    text->sendButton()->click();
    f.settle();
    ASSERT_EQ(f.repo->updates.size(), 1);
    EXPECT_EQ(f.repo->updates[0].description, QStringLiteral("   "));
    text->text()->setText("");
    EXPECT_FALSE(text->sendButton()->isEnabled());
}

TEST(TaskEditModals, MembersAreSearchedByNameAndTheChosenOneClosesWithoutAChange)
{
    EditFixture f;
    f.answerUpdates(true);
    auto* users = f.open(new UsersEditContent(f.bloc, task(7, {{"responsible", user(13, "omar")}}),
                                              UsersEditContent::Field::assignee, kMembers, &f.window));
    // "AL" against the three names ignores case and fits "Sara Ali" alone, hence the single member
    // with id 12.
    users->search()->setText("AL");
    f.settle();
    ASSERT_EQ(users->shownMembers().size(), 1);
    EXPECT_EQ(users->shownMembers()[0].id, 12);
    users->search()->setText("  ");
    EXPECT_EQ(users->shownMembers().size(), 3) << "blanks search nothing";
    users->search()->setText("zz");
    f.settle();
    // The message is looked for among the labels of that object name by its text, so one match is
    // enough.
    bool none = false;
    for (QLabel* l : users->findChildren<QLabel*>("taskNoMembers"))
        none = none || l->text() == QStringLiteral("No Results Found");
    EXPECT_TRUE(none);
    users->search()->setText("");
    // choose() is called directly instead of clicking a row; the search is emptied first so that
    // the full list is back.
    users->choose(User{12, "Sara Ali"});
    f.settle();
    ASSERT_EQ(f.repo->updates.size(), 1);
    EXPECT_EQ(f.repo->updates[0].assignedTo, 12);
    EXPECT_EQ(f.repo->updates[0].keys(), (QStringList{"task_id", "assigned_to"}));

    // The field decides which person counts as current: for the reporter it is the task's
    // reporter, 13. Choosing 13 again sends nothing and closes at once.
    EditFixture g;
    users = g.open(new UsersEditContent(g.bloc, task(7, {{"reporter", user(13, "omar")}}), UsersEditContent::Field::reporter,
                                        kMembers, &g.window));
    users->choose(User{13, "omar"});
    g.settle();
    EXPECT_TRUE(g.repo->updates.isEmpty());
    EXPECT_TRUE(g.closing());
}

TEST(TaskEditModals, TheDueDateStartsTodayOrAtAnEarlierDueDayAndSendsTheShownTime)
{
    EditFixture f;
    f.answerUpdates(true);
    // Read from the fixture's clock, not the system's. The sent text is compared down to the
    // second, so the clock must stand still until the send.
    const QDateTime now = f.env.clock().now();
    auto* none = f.open(new DateEditContent(f.bloc, task(7), &f.window));
    EXPECT_EQ(none->firstAllowedDay(), now.date());
    // The range ends on 31 December of the following year: any day in 2026 gives 2027-12-31.
    EXPECT_EQ(none->lastAllowedDay(), QDate(now.date().year() + 1, 12, 31));
    none->sendButton()->click();
    f.settle();
    ASSERT_EQ(f.repo->updates.size(), 1);
    EXPECT_EQ(f.repo->updates[0].dueDate, now.toString("yyyy-MM-dd HH:mm:ss")) << "untouched: the current time";

    EditFixture g;
    g.answerUpdates(true);
    // Three days overdue, so the first allowed day moves back from today to the due day. Otherwise
    // the task's own date would lie outside the range.
    const QDateTime due = g.env.clock().now().addDays(-3);
    auto* late = g.open(new DateEditContent(
        g.bloc, task(7, {{"due_date", due.toString("yyyy-MM-dd HH:mm:ss")}}), &g.window));
    EXPECT_EQ(late->firstAllowedDay(), due.date());
    // A day before the first allowed one leaves the value as it was; it does not clear it.
    late->pickDay(due.date().addDays(-1));
    EXPECT_EQ(late->value().date(), due.date()) << "the day before is refused";
    // Three days ago plus five is two days from now. Picking a day replaces the date only: the
    // sent text keeps the due time's hours, minutes and seconds.
    late->pickDay(due.date().addDays(5));
    late->sendButton()->click();
    g.settle();
    ASSERT_EQ(g.repo->updates.size(), 1);
    EXPECT_EQ(g.repo->updates[0].dueDate, due.addDays(5).toString("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(g.repo->updates[0].keys(), (QStringList{"task_id", "due_date"}));
}

TEST(TaskEditModals, RejectSendsFalseAndBothAnswersWaitForTheOutcome)
{
    EditFixture f;
    // Refused on purpose: a success would close the modal, and the buttons could not be seen
    // coming back.
    f.answerUpdates(false);
    // This function builds its content itself, so open() cannot be used. The route is stored by
    // hand for closing() to read.
    f.route = showApprovalModal(&f.window, f.bloc, task(7, {{"is_approval", true}}));
    f.settle();
    ApprovalContent* shown = nullptr;
    // No meta-object of its own: found by its C++ type.
    for (QWidget* w : f.window.findChildren<QWidget*>())
        if (auto* c = dynamic_cast<ApprovalContent*>(w))
            shown = c;
    ASSERT_NE(shown, nullptr);
    EXPECT_LE(shown->width(), 460);
    shown->rejectButton()->click();
    f.settle();
    ASSERT_EQ(f.repo->updates.size(), 1);
    EXPECT_EQ(f.repo->updates[0].isApproved, false);
    EXPECT_FALSE(shown->approveButton()->isEnabled());
    EXPECT_FALSE(shown->rejectButton()->isEnabled());
    // Goes past the disabled buttons, so answer() itself has to refuse a second decision while the
    // first is waiting.
    shown->answer(true);
    EXPECT_EQ(f.repo->updates.size(), 1) << "no second answer while one is on its way";
    f.answer();
    EXPECT_FALSE(f.closing());
    EXPECT_TRUE(shown->approveButton()->isEnabled());
    EXPECT_FALSE(shown->errorText().isEmpty());
}

} // namespace
