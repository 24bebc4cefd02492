// The comment section over the container and a scripted backend: its two heights, its empty
// prompt and how it asks for older comments as it is scrolled.
#include "../task_view_bench.h"

#include "features/tasks/view/details/task_comment_section.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::tasks;
using namespace tavrin::tasks::testing;

namespace {

Comments thread(int serverComments, int pending, bool more)
{
    Comments c;
    for (int i = 0; i < serverComments; ++i)
        c.comments << commentFromMap(commentJson(100 + i, QStringLiteral("Comment %1").arg(i)));
    for (int i = 0; i < pending; ++i)
        c.localeMsg << LocalMessage{QStringLiteral("local-%1").arg(i), "Sending", "", true, MessageStatus::pending, {}};
    // A received one counts no more: its server copy is among the comments.
    c.localeMsg << LocalMessage{"900", "Confirmed", "", true, MessageStatus::recieved, {}};
    if (more)
        c.pagination = CursorPagination{QStringLiteral("c2"), true};
    return c;
}

struct SectionFixture : TaskViewBench {
    TaskCommentSection* section = nullptr;
    SectionFixture()
    {
        auto* l = new QVBoxLayout(&window);
        section = new TaskCommentSection(bloc, &window);
        l->addWidget(section);
        l->addStretch(1);
        window.resize(480, 800);
        window.show();
    }
    void showThread(const Comments& c)
    {
        TaskEntity t = task(7);
        t.comments = c;
        bloc->add(TasksEvent::SelectedTask{t, false, false});
        section->setComments(c);
        settle();
    }
    QScrollBar* bar() const { return section->scrollArea()->verticalScrollBar(); }
};

TEST(TaskCommentSection, ThreeCommentsFitTheLowBoxAndAFourthMakesItTall)
{
    struct Case {
        int server, pending, height;
    } cases[] = {{0, 0, 200}, {3, 0, 200}, {2, 1, 200}, {4, 0, 300}, {3, 1, 300}};
    for (const Case& c : cases) {
        SectionFixture f;
        f.showThread(thread(c.server, c.pending, false));
        EXPECT_EQ(f.section->height(), c.height) << c.server << " + " << c.pending;
    }
    SectionFixture f;
    f.showThread(thread(0, 0, false));
    bool prompt = false;
    for (QLabel* l : f.section->findChildren<QLabel*>())
        prompt = prompt || (l->isVisible() && l->text() == QStringLiteral("No comments available."));
    EXPECT_TRUE(prompt);
}

TEST(TaskCommentSection, TheEndOfTheListAsksOnceForTheOlderPageHalfASecondLater)
{
    SectionFixture f;
    // Every page says another follows, so each ask would reach the backend.
    f.repo->comments = [](const QString&) {
        Comments next;
        next.pagination = CursorPagination{QStringLiteral("c3"), true};
        return Result<Comments>(next);
    };
    f.showThread(thread(30, 0, true));
    ASSERT_GT(f.bar()->maximum(), 200) << "long enough to scroll";
    f.bar()->setValue(f.bar()->maximum());
    f.time.advance(400);
    tavrin::testing::settleAfterInput();
    EXPECT_TRUE(f.repo->commentQueries.isEmpty()) << "not before 500 ms";
    // A second fling meanwhile adds no ask.
    f.bar()->setValue(f.bar()->maximum() / 2);
    f.bar()->setValue(f.bar()->maximum());
    f.time.advance(100);
    tavrin::testing::settleAfterInput();
    ASSERT_EQ(f.repo->commentQueries.size(), 1);
    EXPECT_TRUE(f.repo->commentQueries[0].contains("cursor=c2"));
    // Back at the same end, within 95 pixels of the last ask: nothing more.
    f.bar()->setValue(f.bar()->maximum() - 50);
    f.bar()->setValue(f.bar()->maximum());
    f.time.advance(600);
    tavrin::testing::settleAfterInput();
    EXPECT_EQ(f.repo->commentQueries.size(), 1);
}

} // namespace
