#pragma once

#include "core/app_session/domain/session_resettable.h"
#include "core/services/web_socket/realtime_targets.h"
#include "core/state/bloc.h"
#include "core/time/clock.h"
#include "features/tasks/application/tasks_use_cases.h"
#include "features/tasks/view/state/tasks_container.h"
#include "features/tasks/view/state/tasks_event.h"
#include "features/tasks/view/state/tasks_state.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tavrin::tasks {

struct TasksUseCases {
    std::shared_ptr<AddCommentUsecase> addComment;
    std::shared_ptr<FetchCommentUseCase> fetchComments;
    std::shared_ptr<ReporterTasksUsecase> reporterTasks;
    std::shared_ptr<ShowTaskUsecase> showTask;
    std::shared_ptr<TaskDropdownsUsecase> dropdowns;
    std::shared_ptr<TeamTasksUsecase> teamTasks;
    std::shared_ptr<UpdateTaskUsecase> updateTask;
    std::shared_ptr<UserTasksUsecase> userTasks;
};

// What the container reads of the session: the acting user (the active tenant's user id) and
// the reset registry it joins for its whole life.
struct TasksSession {
    std::function<std::optional<qint64>()> actorId;
    std::function<void(session::SessionResettable*)> registerResettable;
    std::function<void(session::SessionResettable*)> unregisterResettable;
};

struct LandingPriorityMeta {
    bool hasMore = false;
    std::optional<int> total;
    bool operator==(const LandingPriorityMeta&) const = default;
};

// The one task board container of the run: the three lists, the open task with its comments, the
// dropdown lists, the progress of edits, and the landing's short list of open tasks. Live frames
// arrive through the realtime sink. Answers begun before a session reset are dropped.
class TasksBloc : public Bloc<TasksEvent::Variant, TasksFeaturesState>,
                  public session::SessionResettable,
                  public realtime::TasksRealtimeSink {
public:
    static constexpr int kLandingDebounceMs = 500;
    static constexpr int kLandingSize = 5;
    // The landing's query: the user's open tasks, one page of five.
    static QString landingQuery();

    TasksBloc(TasksUseCases useCases, TasksSession session, std::shared_ptr<TimerFactory> timers,
              std::shared_ptr<Clock> clock, QObject* parent = nullptr);
    ~TasksBloc() override;

    // Collapses calls less than 500 ms apart into one fetch, 500 ms after the last.
    void refreshLandingPriority();
    void onSessionReset(bool hasActiveSession) override;
    // Leaves the session's registry, stops the landing timer, drops the landing listeners, closes.
    void closeTasks();

    // A fresh id for an EditTask, so its editor knows its own outcome.
    [[nodiscard]] quint64 nextRequestId() { return ++m_requestIds; }

    [[nodiscard]] TaskTab selectedSection() const { return m_selectedSection; }
    [[nodiscard]] std::optional<QString> queryOf(TaskTab tab) const { return list(tab).query; }
    [[nodiscard]] TaskFilter filterOf(TaskTab tab) const { return list(tab).filter.value_or(TaskFilter{}); }
    [[nodiscard]] std::optional<QString> cursorOf(TaskTab tab) const { return list(tab).cursor; }
    [[nodiscard]] std::optional<qint64> actorId() const;

    [[nodiscard]] const QList<TaskEntity>& landingPriorityTasks() const { return m_landingTasks; }
    [[nodiscard]] bool landingPriorityLoading() const { return m_landingLoading; }
    [[nodiscard]] const LandingPriorityMeta& landingPriorityMeta() const { return m_landingMeta; }
    [[nodiscard]] bool landingTimerPending() const;
    // Called on every assignment of the three landing values; the id removes it again.
    int watchLanding(std::function<void()> listener);
    void unwatchLanding(int id);

    // The realtime sink: decoded frames become the live events.
    void taskInsert(std::optional<qint64> taskId, const QJsonObject& task, const QJsonValue& message) override;
    void taskUpdate(std::optional<qint64> taskId, const QJsonObject& task, const QJsonValue& message,
                    const QJsonValue& relatedTo) override;
    void taskDelete(std::optional<qint64> taskId, const QJsonValue& message, const QJsonValue& relatedTo) override;
    void receiveComment(const QJsonValue& taskId, std::optional<qint64> commentId,
                        const std::optional<QJsonObject>& comment, const QString& opt,
                        const QJsonValue& message) override;

private:
    using E = TasksEvent;
    struct ListData {
        TaskList tasks;
        std::optional<QString> cursor;
        std::optional<QString> query;
        std::optional<TaskFilter> filter;
        int pagesInFlight = 0;
    };
    [[nodiscard]] ListData& list(TaskTab tab);
    [[nodiscard]] const ListData& list(TaskTab tab) const;
    [[nodiscard]] static TasksState TasksFeaturesState::*sliceOf(TaskTab tab);

    // Every on<E> of the container, called once by the constructor.
    void registerHandlers();

    void onInitial(const E::InitialEvent&, Emitter emit);
    QCoro::Task<> loadList(TaskTab tab, std::optional<QString> query, bool isNextPage, Emitter emit);
    void onUpdateFilter(const E::UpdateFilter&, Emitter emit);
    void onSelectedTask(const E::SelectedTask&, Emitter emit);
    void onUnSelectTask(const E::UnSelectTask&, Emitter emit);
    QCoro::Task<> onEditTask(const E::EditTask&, Emitter emit);
    QCoro::Task<> onDropdowns(const E::GetDropdownValues&, Emitter emit);
    void onUpdateTaskList(const E::UpdateTaskList&, Emitter emit);
    void writeBack(bool condition, TaskTab tab, const TaskEntity& selected, Emitter& emit);

    // Live changes.
    [[nodiscard]] bool taskBelongsTo(TaskTab tab, const TaskEntity& task) const;
    void onTaskInsert(const E::TaskInsert&, Emitter emit);
    void onTaskUpdate(const E::TaskUpdate&, Emitter emit);
    void onTaskDelete(const E::TaskDelete&, Emitter emit);
    struct AffectedOptions {
        bool clearSelectedTask = false;
        bool makeLoading = false;
        std::optional<TaskEntity> selectedTask;
        bool taskActionsLoaded = false;
    };
    [[nodiscard]] TasksFeaturesState forAffected(const QList<TaskTab>& affected, const AffectedOptions& options,
                                                 const TasksFeaturesState& current) const;
    void patchLandingPriority(const TaskEntity& task);
    void removeFromLandingPriority(qint64 taskId);
    [[nodiscard]] bool landingHolds(qint64 taskId) const;

    // Comments.
    QCoro::Task<> onGetComments(const E::GetComments&, Emitter emit);
    QCoro::Task<> onAddComment(const E::AddComment&, Emitter emit);
    void onUpdateLocaleMsg(const E::UpdateLocaleMsg&, Emitter emit);
    void onReceiveComment(const E::ReceiveComment&, Emitter emit);

    QCoro::Task<> doRefreshLandingPriority();
    void setLanding(std::optional<QList<TaskEntity>> tasks, std::optional<bool> loading,
                    std::optional<LandingPriorityMeta> meta);

    TasksUseCases m_useCases;
    TasksSession m_session;
    std::shared_ptr<TimerFactory> m_timers;
    std::shared_ptr<Clock> m_clock;
    TaskTab m_selectedSection = TaskTab::assigned;
    bool m_emitFetchOnUnselect = false;
    ListData m_user;
    ListData m_team;
    ListData m_reporter;
    // Bumped by every reset: an answer begun under an older one is dropped.
    quint64 m_generation = 0;
    quint64 m_requestIds = 0;
    quint64 m_deletions = 0;
    QList<TaskEntity> m_landingTasks;
    bool m_landingLoading = false;
    LandingPriorityMeta m_landingMeta;
    std::unique_ptr<Timer> m_landingTimer;
    std::map<int, std::function<void()>> m_landingListeners;
    int m_nextListener = 0;
    bool m_registered = false;
};

} // namespace tavrin::tasks
