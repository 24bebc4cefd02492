// The task board as the app draws it (the wide page over the one container, fed by an
// in-process repository) beside a bare page of the same task cards, through the shared list
// bench (bench/support): open with 1,000 and 10,000 tasks on "My Tasks", one live change from
// another user, a storm of one every 10 ms, a width change and the memory. The board has no
// search of its own, so no keys are typed.
#include "fake_tasks_repository.h"

#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/app_bar/adaptive_app_bar.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "features/tasks/view/details/task_details_view.h"
#include "features/tasks/view/page/task_card.h"
#include "features/tasks/view/page/task_status_filters.h"
#include "features/tasks/view/page/task_tab_bar.h"
#include "features/tasks/view/page/tasks_page.h"
#include "features/tasks/view/page/tasks_view.h"
#include "support/list_bench.h"

#include <QApplication>
#include <QDate>
#include <QVBoxLayout>

#include <map>

using namespace tavrin;
using namespace tavrin::tasks;
using namespace tavrin::tasks::testing;

namespace {

constexpr qint64 kMe = 11;

// One of "My Tasks", due a day after the one before it, so a changed task keeps its place.
QJsonObject taskAt(qint64 id, int version)
{
    return taskJson(id, {{"name", QStringLiteral("Task %1, version %2").arg(id).arg(version)},
                         {"description", QStringLiteral("Count the shelves of aisle %1 and write what is missing.").arg(id % 40)},
                         {"priority", id % 3 == 0 ? "high" : "normal"},
                         {"responsible", user(kMe, QStringLiteral("Demo User"))},
                         {"due_date", QDate(2026, 1, 1).addDays(id).toString(Qt::ISODate)}});
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    static SystemClock wallClock;
    static QtTimerFactory wallTimers;
    ui::defaultKitEnv()->setTimeSource(&wallClock, &wallTimers);

    std::shared_ptr<FakeTasksRepository> repo;
    std::shared_ptr<TasksBloc> bloc;
    TasksPage* page = nullptr;
    const auto list = [&] { return page ? page->list(TaskTab::assigned) : nullptr; };
    // The changes land on the second to the eleventh card, in view; the first is the open task.
    const auto changedId = [](int n) { return qint64(2 + n % 10); };

    // The tasks as the repository holds them once loaded, built before any step is timed: the
    // board is measured, not the fixture writing and reading 10,000 objects.
    const bench::ListBenchConfig config{.name = QStringLiteral("tasks_board_bench")};
    std::map<int, QList<TaskEntity>> loaded;
    for (int rows : config.sizes) {
        QList<TaskEntity>& all = loaded[rows];
        all.reserve(rows);
        for (int i = 1; i <= rows; ++i)
            all << taskFromMap(taskAt(i, 0));
    }

    bench::ListSubject subject;
    subject.open = [&](QWidget* window, int rows) {
        const QList<TaskEntity> all = loaded.at(rows);
        repo = std::make_shared<FakeTasksRepository>();
        repo->user = [all](const QString&) { return FakeTasksRepository::page(all); };
        TasksSession session;
        session.actorId = [] { return std::optional<qint64>(kMe); };
        bloc = std::make_shared<TasksBloc>(useCasesOver(repo), std::move(session),
                                           std::shared_ptr<TimerFactory>(&wallTimers, [](TimerFactory*) {}),
                                           std::shared_ptr<Clock>(&wallClock, [](Clock*) {}));
        auto* l = new QVBoxLayout(window);
        l->setContentsMargins(0, 0, 0, 0);
        page = new TasksPage(TasksPageServices{bloc, [] { return false; }, {}, {}}, window);
        l->addWidget(page);
    };
    subject.opened = [&] {
        TasksView* v = list();
        TaskCard* first = v ? v->cardOf(1) : nullptr;
        return first && first->isVisible();
    };
    subject.change = [&](int n) {
        bloc->taskUpdate(changedId(n), taskAt(changedId(n), n + 1), QJsonValue(), QJsonValue());
    };
    subject.changed = [&](int n) {
        TasksView* v = list();
        TaskCard* card = v ? v->cardOf(changedId(n)) : nullptr;
        return card && card->nameText().endsWith(QStringLiteral("version %1").arg(n + 1));
    };
    subject.rowsMade = [&] { return list() ? list()->rowsMade() : 0; };
    subject.close = [&] {
        if (bloc)
            bloc->closeTasks();
        page = nullptr;
    };

    // The same card, bound directly, as the list would show it.
    TaskCardContext context;
    context.languageCode = QStringLiteral("en");
    context.wide = true;
    context.mine = true;
    context.today = QDate(2026, 12, 29);
    bench::BareRows bare;
    bare.make = [](QWidget* parent) { return new TaskCard({}, {}, parent); };
    bare.bind = [context](QWidget* w, int index, int version) {
        static_cast<TaskCard*>(w)->bind(taskFromMap(taskAt(index + 1, version)), context, false);
    };

    // The board's widgets around its cards, made plainly and stacked above them: the wide bar,
    // the two tabs, the status chips, the open task's details (over a container of its own that
    // holds that task) and the footer. The board lays the details beside the list; here they
    // stand above it, the same widgets built and painted.
    auto detailsRepo = std::make_shared<FakeTasksRepository>();
    auto detailsBloc = std::make_shared<TasksBloc>(useCasesOver(detailsRepo), TasksSession{[] { return std::optional<qint64>(kMe); }, {}, {}},
                                                   std::shared_ptr<TimerFactory>(&wallTimers, [](TimerFactory*) {}),
                                                   std::shared_ptr<Clock>(&wallClock, [](Clock*) {}));
    detailsBloc->add(TasksEvent::SelectedTask{taskFromMap(taskAt(1, 0)), false, false});
    bench::spinUntil([&] { return detailsBloc->state().selectedTask.has_value(); });
    bare.chrome = [detailsBloc](QWidget* parent) -> QWidget* {
        auto* top = new QWidget(parent);
        auto* column = new QVBoxLayout(top);
        // The bar as the board asks for it, at the bench window's width.
        column->addWidget(ui::AdaptiveAppBar::of(top, 1440, QStringLiteral("Tasks"),
                                                 {.onFilter = [] {}, .showDarkMode = true, .showLanguage = true, .showSearch = true}));
        column->addWidget(new TaskTabBar({{QStringLiteral("My Tasks"), TaskGlyph::myTasks, true, {}},
                                          {QStringLiteral("Reporter View"), TaskGlyph::reporter, false, {}}},
                                         false, top));
        column->addWidget(new TaskStatusFilters(litStatusChip(TaskFilter{}), [](TaskStatusEnum) {}, false, top));
        column->addWidget(new TaskDetailsView(TaskDetailsServices{detailsBloc, {}, {}}, true, top));
        column->addWidget(new ui::AppWideFooter({}, {}, {}, top));
        return top;
    };

    const int code = bench::runListBench(config, subject, bare, argc, argv);
    detailsBloc->closeTasks();
    return code;
}
