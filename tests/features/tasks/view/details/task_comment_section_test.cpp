// The comments of the open task over the container and a scripted backend: the box's two
// heights and its empty prompt, the cards (author, initials, the user's own with their status),
// how it asks for older comments as it is scrolled, and the field with its mentions.
#include "../task_view_bench.h"

#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "features/tasks/view/details/task_comment_field.h"
#include "features/tasks/view/details/task_comment_section.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::tasks;
using namespace tavrin::tasks::testing;

namespace {

// The fixed time is what the card's date is checked against later, as "Mar 2, 2026".
LocalMessage local(const QString& id, const QString& text, MessageStatus status)
{
    return LocalMessage{id, text, QStringLiteral("2026-03-02 10:15:00.000"), true, status, {}};
}

// Server comments get ids from 100 upwards, pending ones local-0, local-1 and so on. The received
// message is added even to thread(0, 0, false), so the empty case also shows that such a message
// does not hide the prompt.
Comments thread(int serverComments, int pending, bool more)
{
    Comments c;
    for (int i = 0; i < serverComments; ++i)
        c.comments << commentFromMap(commentJson(100 + i, QStringLiteral("Comment %1").arg(i)));
    for (int i = 0; i < pending; ++i)
        c.localeMsg << local(QStringLiteral("local-%1").arg(i), QStringLiteral("Sending"), MessageStatus::pending);
    // A received one counts no more: its server copy is among the comments.
    c.localeMsg << local("900", "Confirmed", MessageStatus::recieved);
    // The scrolling test looks for this c2 in the query of the older page.
    if (more)
        c.pagination = CursorPagination{QStringLiteral("c2"), true};
    return c;
}

// A comment section in a window 480 wide, wired to the bench's bloc. The user's name is handed
// over as a function, and the stretch below takes the spare height so that the section is not
// pulled taller by the window.
struct SectionFixture : TaskViewBench {
    CommentSection* section = nullptr;
    explicit SectionFixture(std::optional<QString> me = QStringLiteral("Demo User"))
    {
        auto* l = new QVBoxLayout(&window);
        window.resize(480, 800);
        section = new CommentSection(bloc, true, [me] { return me; }, &window);
        l->addWidget(section);
        l->addStretch(1);
        window.show();
    }
    void showThread(const Comments& c)
    {
        TaskEntity t = task(7);
        t.comments = c;
        // The order matters: the first settle lets the bloc take in the event, so that
        // selectedTask is filled when it is dereferenced. The section then gets the bloc's copy of
        // the task, not the local one.
        bloc->add(TasksEvent::SelectedTask{t, false, false});
        settle();
        section->setTask(*bloc->state().selectedTask);
        settle();
    }
    QScrollBar* bar() const { return section->scrollArea()->verticalScrollBar(); }
};

// Sends the press and release straight to the widget, so a link scrolled out of sight in the box
// can still be clicked. Both events are handled before this returns, but work they start may still
// need a settle.
void click(QWidget* w)
{
    const QPoint at = w->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// The height depends on server comments and unconfirmed local ones together: 2 + 1 makes three and
// stays at 200, 3 + 1 makes four and gives 300. The received message that thread() adds is left
// out, or three server comments would already be tall.
TEST(CommentSection, ThreeCommentsFitTheLowBoxAndAFourthMakesItTall)
{
    struct Case {
        int server, pending, height;
    } cases[] = {{0, 0, 200}, {3, 0, 200}, {2, 1, 200}, {4, 0, 300}, {3, 1, 300}};
    for (const Case& c : cases) {
        SectionFixture f;
        f.showThread(thread(c.server, c.pending, false));
        EXPECT_EQ(f.section->boxHeight(), c.height) << c.server << " + " << c.pending;
        EXPECT_EQ(f.section->showsPrompt(), c.server + c.pending == 0) << c.server << " + " << c.pending;
    }
    SectionFixture f;
    f.showThread(thread(0, 0, false));
    bool prompt = false;
    // Visibility is part of the check, because a hidden label with the same text would not show
    // the user anything.
    for (QLabel* l : f.section->findChildren<QLabel*>())
        prompt = prompt || (l->isVisible() && l->text() == QStringLiteral("No comments available."));
    EXPECT_TRUE(prompt);
}

TEST(CommentSection, TheUsersOwnStandFirstLatestOnTopWithTheirStatusThenTheServersWithSystemForNoAuthor)
{
    SectionFixture f(QStringLiteral("Demo User"));
    Comments c;
    c.comments << commentFromMap(commentJson(1, "From the office", {{"commentator_name", "sara ali Haddad"}}))
               << commentFromMap(commentJson(2, "Automatic", {{"commentator_name", QJsonValue::Null}}));
    // Listed oldest first, whereas the cards are expected newest first: c, b, a.
    c.localeMsg << local("a", "first", MessageStatus::pending) << local("b", "second", MessageStatus::sending)
                << local("c", "third", MessageStatus::failed);
    f.showThread(c);
    const QList<CommentCard*> cards = f.section->cards();
    ASSERT_EQ(cards.size(), 5);
    // Initials take the first letter of the first and last word and keep its case, so "sara ali
    // Haddad" gives sH. A null author name becomes System. Of the local states only failed brings
    // the resend and delete links, and a pending one shows no status text.
    struct Row {
        const char *author, *initials, *text, *status;
        bool links;
    } rows[] = {{"Demo User", "DU", "third", "the message could not be send", true},
                {"Demo User", "DU", "second", "sending ...", false},
                {"Demo User", "DU", "first", "", false},
                {"sara ali Haddad", "sH", "From the office", "", false},
                {"System", "S", "Automatic", "", false}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cards[i]->author(), QString::fromUtf8(rows[i].author));
        EXPECT_EQ(cards[i]->initials(), QString::fromUtf8(rows[i].initials));
        EXPECT_EQ(cards[i]->text(), QString::fromUtf8(rows[i].text));
        EXPECT_EQ(cards[i]->statusText(), QString::fromUtf8(rows[i].status));
        EXPECT_EQ(cards[i]->resendLink() != nullptr, rows[i].links);
        EXPECT_EQ(cards[i]->deleteLink() != nullptr, rows[i].links);
    }
    EXPECT_EQ(cards[0]->dateText(), QStringLiteral("Mar 2, 2026"));
}

// While one comment request runs, both links of a failed comment must be without effect. The test
// holds a post open on the bench's clock, clicks both, and then repeats the resend once the post
// is answered.
TEST(CommentSection, ResendAndDeleteWaitForNoOtherCommentRequest)
{
    SectionFixture f;
    // With the delay on the bench's own time line, the post stays unanswered until the test
    // advances it by 1000 ms.
    f.repo->timers = &f.time;
    f.repo->latencyMs = 1000;
    Comments c;
    c.localeMsg << local("c", "failed one", MessageStatus::failed);
    f.showThread(c);
    // A new comment is on its way: the failed one's links do nothing meanwhile.
    f.bloc->add(TasksEvent::AddComment{CommentParams{7, QStringLiteral("another"), {}}});
    f.settle();
    ASSERT_TRUE(f.bloc->state().comment.isLoading());
    CommentCard* failed = nullptr;
    for (CommentCard* card : f.section->cards())
        if (card->text() == QStringLiteral("failed one"))
            failed = card;
    ASSERT_NE(failed, nullptr);
    // The fake records a post when it is asked, not when it answers, so the running one already
    // counts here.
    ASSERT_EQ(f.repo->posts.size(), 1);
    click(failed->resendLink());
    click(failed->deleteLink());
    // Answers the running post. Checking only afterwards also catches a resend or delete that was
    // merely put off until the request ended.
    f.time.advance(1000);
    f.settle();
    EXPECT_EQ(f.repo->posts.size(), 1) << "no resend beside the running post";
    bool kept = false;
    for (const LocalMessage& m : f.bloc->state().selectedTask->comments.localeMsg)
        kept = kept || m.text == QStringLiteral("failed one");
    EXPECT_TRUE(kept) << "no delete beside the running post";
    ASSERT_FALSE(f.bloc->state().comment.isLoading());
    // Once it is answered, Resend posts the failed one again.
    f.section->setTask(*f.bloc->state().selectedTask);
    f.settle();
    // The card is looked up again so that the click does not depend on the old card outliving
    // setTask.
    for (CommentCard* card : f.section->cards())
        if (card->text() == QStringLiteral("failed one"))
            failed = card;
    click(failed->resendLink());
    f.time.advance(1000);
    f.settle();
    ASSERT_EQ(f.repo->posts.size(), 2);
    EXPECT_EQ(f.repo->posts[1].message, QStringLiteral("failed one"));
}

// Reaching the end starts a wait of 500 ms on the bench's clock, and the older page is asked for
// when it runs out.
TEST(CommentSection, TheEndOfTheListAsksOnceForTheOlderPageHalfASecondLater)
{
    SectionFixture f;
    // Every page says another follows, so each ask would reach the backend.
    f.repo->comments = [](const QString&) {
        Comments next;
        next.pagination = CursorPagination{QStringLiteral("c3"), true};
        return Result<Comments>(next);
    };
    f.showThread(thread(30, 0, true));
    EXPECT_TRUE(f.section->showsMore());
    // With a maximum above 200, the half-way position used below lies more than 95 pixels from the
    // end, so the second fling really leaves the end and comes back.
    ASSERT_GT(f.bar()->maximum(), 200) << "long enough to scroll";
    f.bar()->setValue(f.bar()->maximum());
    f.time.advance(400);
    tavrin::testing::settleAfterInput();
    EXPECT_TRUE(f.repo->commentQueries.isEmpty()) << "not before 500 ms";
    // A second fling meanwhile adds no ask.
    f.bar()->setValue(f.bar()->maximum() / 2);
    f.bar()->setValue(f.bar()->maximum());
    // Completes 500 ms since the end was first reached. If the second fling had restarted the
    // wait, only 100 ms would have passed and no query would be there yet.
    f.time.advance(100);
    tavrin::testing::settleAfterInput();
    ASSERT_EQ(f.repo->commentQueries.size(), 1);
    EXPECT_TRUE(f.repo->commentQueries[0].contains("cursor=c2"));
    // Back at the same end, within 95 pixels of the last ask: nothing more.
    f.bar()->setValue(f.bar()->maximum() - 50);
    f.bar()->setValue(f.bar()->maximum());
    // Longer than the 500 ms wait, so an ask started by this last scroll would have gone out by
    // now.
    f.time.advance(600);
    tavrin::testing::settleAfterInput();
    EXPECT_EQ(f.repo->commentQueries.size(), 1);
}

TEST(CommentMentions, TheOfferFollowsTheLastAtAndTypedOneWordNamesAddTheirIds)
{
    MentionCandidates people;
    people.add(QStringLiteral("Sara Ali"), 12);
    people.add(QStringLiteral("omar"), 13);
    people.add(QStringLiteral("Lina"), 14);
    // The text after the last @ is looked for anywhere in a name, ignoring case: "AR" is found in
    // Sara Ali and omar, "li" in Sara Ali and Lina. A bare @ offers everybody in the order added.
    // "Sara Ali and more" is part of no name, so the offer closes once the sentence goes on.
    const struct {
        const char* text;
        QStringList offered;
    } offers[] = {{"no mention", {}},
                  {"hi @", {"Sara Ali", "omar", "Lina"}},
                  {"hi @AR", {"Sara Ali", "omar"}},
                  {"hi @Sara Ali and more", {}},
                  {"@omar then @li", {"Sara Ali", "Lina"}}};
    for (const auto& o : offers)
        EXPECT_EQ(mentionOffer(QString::fromUtf8(o.text), people), o.offered) << o.text;

    // The exclamation mark after Lina does not spoil the match. The ids come without anything
    // being chosen from the offer.
    EXPECT_EQ(typedMentions(QStringLiteral("thanks @omar and @Lina!"), people), (QList<qint64>{13, 14}));
    // Only a whole one-word name, as it is written.
    EXPECT_TRUE(typedMentions(QStringLiteral("@Omar @Sara @lin"), people).isEmpty());

    // The reporter, then the responsible user: a shared name keeps the responsible user's id.
    const TaskEntity t = task(7, {{"reporter", user(21, "Sam")}, {"responsible", user(22, "Sam")}});
    const MentionCandidates ofTask = MentionCandidates::ofTask(t);
    ASSERT_EQ(ofTask.entries().size(), 1);
    EXPECT_EQ(ofTask.idOf(QStringLiteral("Sam")), 22);
}

// A comment field with one two-word name and one single-word name. The text controller belongs to
// the fixture, so tests can read the text from outside the field.
struct FieldFixture : TaskViewBench {
    ui::TextController text;
    CommentField* field = nullptr;
    FieldFixture()
    {
        MentionCandidates people;
        people.add(QStringLiteral("Sara Ali"), 12);
        people.add(QStringLiteral("omar"), 13);
        auto* l = new QVBoxLayout(&window);
        window.resize(480, 400);
        l->addStretch(1);
        field = new CommentField(bloc, &text, 7, people, true, &window);
        l->addWidget(field);
        window.show();
        settle();
    }
    // Replaces the whole text instead of appending, so a second call stands for an edit from the
    // old text to the new. The field is told of the change explicitly, after the controller
    // already holds the new text.
    void type(const QString& t)
    {
        text.setText(t);
        field->onTextChanged(t);
    }
};

TEST(CommentField, AChosenNameReplacesWhatFollowsTheLastAtAndTravelsAsAnIdWithTheTrimmedText)
{
    FieldFixture f;
    f.type(QStringLiteral("  ping @om"));
    ASSERT_EQ(f.field->offered(), QStringList{QStringLiteral("omar")});
    EXPECT_EQ(f.field->offerRows().size(), 1);
    f.type(QStringLiteral("  ping @"));
    // The name goes in after the last @ with a space behind it, and the blanks at the start stay:
    // "  ping @" becomes "  ping @Sara Ali ".
    f.field->choose(QStringLiteral("Sara Ali"));
    EXPECT_EQ(f.text.text(), QStringLiteral("  ping @Sara Ali "));
    EXPECT_TRUE(f.field->offered().isEmpty());
    // Deleting a mention from the text keeps its id.
    f.type(QStringLiteral("  ping @omar "));
    f.type(QStringLiteral("  ping  "));
    EXPECT_EQ(f.field->mentioned(), (QList<qint64>{12, 13}));
    f.type(QStringLiteral("  ping  "));
    f.field->send();
    f.settle();
    ASSERT_EQ(f.repo->posts.size(), 1);
    // Blanks are trimmed from the message posted, while the text in the field keeps them until it
    // is cleared.
    EXPECT_EQ(f.repo->posts[0].message, QStringLiteral("ping"));
    EXPECT_EQ(f.repo->posts[0].mentionedUserIds, (QList<qint64>{12, 13}));
    EXPECT_EQ(f.text.text(), QStringLiteral("  ping  ")) << "cleared only 300 ms later";
    // Clearing runs on the bench's clock and takes the collected ids with it, so the next comment
    // starts without mentions.
    f.time.advance(CommentField::kClearAfterMs);
    f.settle();
    EXPECT_TRUE(f.text.text().isEmpty());
    EXPECT_TRUE(f.field->mentioned().isEmpty());
}

TEST(CommentField, BlanksAndTheKeyboardsSubmitKeySendNothing)
{
    FieldFixture f;
    // Three blanks trim down to nothing, so even an explicit send posts no comment.
    f.type(QStringLiteral("   "));
    f.field->send();
    f.settle();
    EXPECT_TRUE(f.repo->posts.isEmpty());
    // The text is not blank and would be posted if the key submitted it, and the bare @ opens an
    // offer for the key to close.
    f.type(QStringLiteral("hello @"));
    ASSERT_FALSE(f.field->offered().isEmpty());
    QWidget* editor = f.field->input()->editor();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The key goes directly to the inner editor, so the test does not depend on the window being
    // active.
    QCoreApplication::sendEvent(editor, &enter);
    f.settle();
    EXPECT_TRUE(f.repo->posts.isEmpty());
    EXPECT_TRUE(f.field->offered().isEmpty()) << "the submit key only closes the offer";
}

} // namespace
