// The board's list over the container and a scripted backend: a live change rebinds the one card
// it touches, a next page makes only its own cards, the list pages as it is scrolled near its end
// (once per 500 ms and per 95 pixels), and a first page that fits asks for the next by itself.
#include "../task_view_bench.h"

#include "features/tasks/view/page/task_card.h"
#include "features/tasks/view/page/tasks_page.h"
#include "features/tasks/view/page/tasks_view.h"

#include <QDate>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::tasks;
using namespace tavrin::tasks::testing;

namespace {

// Due one day after another, so a changed task keeps its place in the list.
QJsonObject mineJson(qint64 id, const QString& name)
{
    return taskJson(id, {{"name", name},
                         {"responsible", user(11, "Demo User")},
                         {"due_date", QDate(2026, 1, 1).addDays(id).toString(Qt::ISODate)}});
}

QList<TaskEntity> mine(qint64 from, qint64 count)
{
    QList<TaskEntity> out;
    for (qint64 id = from; id < from + count; ++id)
        out << taskFromMap(mineJson(id, QStringLiteral("Task %1").arg(id)));
    return out;
}

struct Board : TaskViewBench {
    TasksPage* page = nullptr;
    void open(QSize size)
    {
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        window.resize(size);
        page = new TasksPage(TasksPageServices{bloc, [] { return false; }, {}, {}}, &window);
        l->addWidget(page);
        window.show();
        settleMotion(3);
    }
    [[nodiscard]] TasksView* list() const { return page->list(TaskTab::assigned); }
    [[nodiscard]] QScrollBar* bar() const { return list()->verticalScrollBar(); }
    [[nodiscard]] QStringList nextPageAsks() const { return repo->userQueries.filter(QStringLiteral("cursor=")); }
};

TEST(TasksBoard, OneLiveChangeRebindsOneRowInPlaceWhateverTheListsLength)
{
    for (bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        Board b;
        b.repo->user = [](const QString&) { return FakeTasksRepository::page(mine(1, 1000)); };
        b.open(wide ? QSize(1440, 900) : QSize(600, 900));
        ASSERT_EQ(b.bloc->state().userTasks.tasksOrEmpty().size(), 1000);
        const int made = b.list()->rowsMade();
        const int rebound = b.list()->rowsRebound();
        ASSERT_GT(made, 0);
        EXPECT_LT(made, 40) << "cards for what is in view and a margin, not for a thousand tasks";

        // The second card, in view, is renamed by another user.
        b.bloc->taskUpdate(2, mineJson(2, QStringLiteral("Renamed live")), QJsonValue(), QJsonValue());
        b.settle();
        ASSERT_NE(b.list()->cardOf(2), nullptr);
        EXPECT_EQ(b.list()->cardOf(2)->nameText(), QStringLiteral("Renamed live"));
        EXPECT_EQ(b.list()->rowsMade(), made) << "no card made for a change";
        EXPECT_EQ(b.list()->rowsRebound(), rebound + 1) << "the one card it touches is shown again";

        // A change far below the view touches no card at all.
        b.bloc->taskUpdate(900, mineJson(900, QStringLiteral("Far away")), QJsonValue(), QJsonValue());
        b.settle();
        EXPECT_EQ(b.list()->rowsMade(), made);
        EXPECT_EQ(b.list()->rowsRebound(), rebound + 1);
    }
}

TEST(TasksBoard, ScrolledNearItsEndTheListAsksOnceHalfASecondLaterAndTheNextPageMakesOnlyItsOwnRows)
{
    Board b;
    b.repo->user = [](const QString& q) {
        if (q.contains(QStringLiteral("cursor=c2")))
            return FakeTasksRepository::page(mine(101, 30));
        return FakeTasksRepository::page(mine(1, 30), QStringLiteral("c2"));
    };
    b.open(QSize(1440, 900));
    ASSERT_GT(b.bar()->maximum(), 300) << "thirty cards scroll";
    EXPECT_TRUE(b.nextPageAsks().isEmpty()) << "a page that does not fit waits for the reader";
    const int made = b.list()->rowsMade();

    b.bar()->setValue(b.bar()->maximum());
    b.time.advance(400);
    b.settle();
    EXPECT_TRUE(b.nextPageAsks().isEmpty()) << "not before 500 ms";
    // A second fling meanwhile adds no ask.
    b.bar()->setValue(b.bar()->maximum() / 2);
    b.bar()->setValue(b.bar()->maximum());
    b.time.advance(100);
    b.settle();
    ASSERT_EQ(b.nextPageAsks().size(), 1);
    b.settleMotion(2);
    ASSERT_EQ(b.bloc->state().userTasks.tasksOrEmpty().size(), 60);
    EXPECT_LT(b.list()->rowsMade() - made, 30) << "cards for the next page's rows in view only, none made again";

    // Back and forth within 95 pixels of the last ask: nothing more.
    const int asked = b.bar()->value();
    b.bar()->setValue(asked - 50);
    b.bar()->setValue(asked);
    b.time.advance(600);
    b.settle();
    EXPECT_EQ(b.nextPageAsks().size(), 1);
}

TEST(TasksBoard, AFirstPageThatFitsItsViewAsksForTheNextByItself)
{
    Board b;
    b.repo->user = [](const QString& q) {
        if (q.contains(QStringLiteral("cursor=c2")))
            return FakeTasksRepository::page(mine(11, 2));
        return FakeTasksRepository::page(mine(1, 2), QStringLiteral("c2"));
    };
    b.open(QSize(1440, 900));
    b.time.advance(600);
    b.settleMotion(3);
    EXPECT_EQ(b.nextPageAsks().size(), 1);
    EXPECT_EQ(b.bloc->state().userTasks.tasksOrEmpty().size(), 4);
}

} // namespace
