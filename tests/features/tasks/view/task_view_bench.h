#pragma once
// The board container over a scripted backend on fake time, with a window dressed for a look:
// what the tasks' screen tests build their screens in.

#include "fake_tasks_repository.h"

#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"
#include "support/kit_motion.h"
#include "support/look_window.h"
#include "support/wait.h"

#include <QWidget>

#include <memory>

namespace tavrin::tasks::testing {

struct TaskViewBench {
    tavrin::testing::FakeTime time;
    ui::KitEnvironment env;
    ui::KitTimeLease kitTime{env, time, time}; // one time line for the container and the kit
    std::shared_ptr<FakeTasksRepository> repo = std::make_shared<FakeTasksRepository>();
    std::shared_ptr<TasksBloc> bloc;
    QWidget window;

    explicit TaskViewBench(bool dark = false, const QString& lang = QStringLiteral("en"))
    {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        tavrin::testing::dressForLook(window, env, dark, lang);
        TasksSession s;
        s.actorId = [] { return std::optional<qint64>(11); };
        bloc = std::make_shared<TasksBloc>(useCasesOver(repo), std::move(s),
                                           std::shared_ptr<TimerFactory>(&time, [](TimerFactory*) {}),
                                           std::shared_ptr<Clock>(&time, [](Clock*) {}));
    }
    ~TaskViewBench() { bloc->closeTasks(); }
    TaskViewBench(const TaskViewBench&) = delete;
    TaskViewBench& operator=(const TaskViewBench&) = delete;

    // What is queued runs; the time stands.
    void settle(int rounds = 4)
    {
        for (int i = 0; i < rounds; ++i)
            tavrin::testing::settleAfterInput();
    }
    // The same, with the kit's motion (sheets, fades) run out on the one time.
    void settleMotion(int rounds = 4)
    {
        for (int i = 0; i < rounds; ++i) {
            tavrin::testing::settleAfterInput();
            time.advance(tavrin::testing::kPageMoveMs);
        }
    }
};

} // namespace tavrin::tasks::testing
