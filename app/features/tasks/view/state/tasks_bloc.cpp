#include "features/tasks/view/state/tasks_bloc.h"

#include "core/failures/decode_error.h"
#include "core/l10n/date_time_text.h"
#include "core/logging/zone.h"
#include "core/utils/json_reader.h"
#include "features/tasks/data/models/task_models.h"

#include <QPointer>
#include <QScopeGuard>
#include <QUuid>

namespace tavrin::tasks {

namespace {

// The state as it is when the change is made, with the change.
template <class Emitter, class F>
void change(Emitter& emit, F&& apply)
{
    TasksFeaturesState s = emit.state();
    apply(s);
    emit(std::move(s));
}

constexpr std::array<TaskTab, 3> kSlotOrder{TaskTab::assigned, TaskTab::leader, TaskTab::reporter};

qsizetype indexOfTask(const TaskList& list, qint64 id) { return list.indexOf(id); }

std::optional<MessageMap> messageOf(const QJsonValue& v)
{
    return v.isObject() ? std::optional(v.toObject()) : std::nullopt;
}

std::optional<QString> relatedOf(const QJsonValue& v)
{
    return v.isString() ? std::optional(v.toString()) : std::nullopt;
}

// A received comment applied to one thread; true when the thread changed.
bool applyOpt(Comments& c, const TasksEvent::ReceiveComment& e, const std::optional<QString>& actor, const QDateTime& now)
{
    if (e.opt == QLatin1String("delete")) {
        const qsizetype before = c.comments.size() + c.localeMsg.size();
        if (e.commentId) {
            c.comments.removeIf([&](const CommentEntity& k) { return k.id == *e.commentId; });
            const QString id = QString::number(*e.commentId);
            c.localeMsg.removeIf([&](const LocalMessage& m) { return m.id == id; });
        }
        return c.comments.size() + c.localeMsg.size() != before;
    }
    if (e.opt != QLatin1String("insert") || !e.comment)
        return false;
    const qint64 id = e.commentId.value_or(e.comment->id);
    if (std::ranges::any_of(c.comments, [&](const CommentEntity& k) { return k.id == id; }))
        return false;
    c.comments.prepend(*e.comment);
    LocalMessage m;
    m.id = QString::number(id);
    m.text = e.comment->originalText;
    m.createdAt = dateTimeText(now, DateTimeForm::monthDayTime);
    m.isSender = actor && e.comment->commentatorId == actor;
    m.status = MessageStatus::recieved;
    c.localeMsg.prepend(m);
    return true;
}

} // namespace

QString TasksBloc::landingQuery()
{
    return QStringLiteral("?filters[status][]=To Do&filters[status][]=In Progress&per_page=%1").arg(kLandingSize);
}

TasksBloc::TasksBloc(TasksUseCases useCases, TasksSession session, std::shared_ptr<TimerFactory> timers,
                     std::shared_ptr<Clock> clock, QObject* parent)
    : Bloc(TasksFeaturesState{}, QStringLiteral("TasksBloc"), parent), m_useCases(std::move(useCases)),
      m_session(std::move(session)), m_timers(std::move(timers)), m_clock(std::move(clock))
{
    using P = EventPolicy;
    // An error escaping a handler fails that handler's own slice; whatever else is loading
    // finishes as it would.
    const auto fails = [](TasksState TasksFeaturesState::*slice) -> FailSlot {
        return [slice](TasksFeaturesState s, const Failure& f) {
            s.*slice = TasksState::error(f, (s.*slice).requestId());
            return s;
        };
    };
    on<E::InitialEvent>([this](const E::InitialEvent& e, Emitter emit) { onInitial(e, emit); });
    on<E::GetUserTasks>(
        [this](const E::GetUserTasks& e, Emitter emit) { return loadList(TaskTab::assigned, e.query, e.isNextPage, emit); },
        P::Sequential, fails(&TasksFeaturesState::userTasks));
    on<E::GetReporterTasks>(
        [this](const E::GetReporterTasks& e, Emitter emit) { return loadList(TaskTab::reporter, e.query, e.isNextPage, emit); },
        P::Sequential, fails(&TasksFeaturesState::reporterTasks));
    on<E::GetTeamTasks>(
        [this](const E::GetTeamTasks& e, Emitter emit) { return loadList(TaskTab::leader, e.query, e.isNextPage, emit); },
        P::Sequential, fails(&TasksFeaturesState::teamTasks));
    on<E::UpdateLocaleMsg>([this](const E::UpdateLocaleMsg& e, Emitter emit) { onUpdateLocaleMsg(e, emit); }, std::nullopt,
                           fails(&TasksFeaturesState::comment));
    on<E::GetComments>([this](const E::GetComments& e, Emitter emit) { return onGetComments(e, emit); }, std::nullopt,
                       fails(&TasksFeaturesState::comment));
    on<E::AddComment>([this](const E::AddComment& e, Emitter emit) { return onAddComment(e, emit); }, std::nullopt,
                      fails(&TasksFeaturesState::comment));
    // A live change or a write-back shows a list loading only for a moment: its slot is the edit
    // slice, and a list it left loading shows what the container holds (unless a page of that
    // list is on its way).
    const FailSlot liveFails = [this, fails](TasksFeaturesState s, const Failure& f) {
        s = fails(&TasksFeaturesState::taskActions)(std::move(s), f);
        for (TaskTab tab : kSlotOrder) {
            const ListData& data = list(tab);
            if ((s.*sliceOf(tab)).isLoading() && data.pagesInFlight == 0)
                s.*sliceOf(tab) = TasksState::loaded(std::nullopt, data.tasks, std::nullopt, data.cursor.has_value());
        }
        return s;
    };
    on<E::ReceiveComment>([this](const E::ReceiveComment& e, Emitter emit) { onReceiveComment(e, emit); }, std::nullopt,
                          liveFails);
    on<E::UpdateTaskList>([this](const E::UpdateTaskList& e, Emitter emit) { onUpdateTaskList(e, emit); }, std::nullopt,
                          liveFails);
    on<E::TaskInsert>([this](const E::TaskInsert& e, Emitter emit) { onTaskInsert(e, emit); }, std::nullopt, liveFails);
    on<E::TaskDelete>([this](const E::TaskDelete& e, Emitter emit) { onTaskDelete(e, emit); }, std::nullopt, liveFails);
    on<E::TaskUpdate>([this](const E::TaskUpdate& e, Emitter emit) { onTaskUpdate(e, emit); }, std::nullopt, liveFails);
    on<E::SelectedTask>([this](const E::SelectedTask& e, Emitter emit) { onSelectedTask(e, emit); });
    on<E::UnSelectTask>([this](const E::UnSelectTask& e, Emitter emit) { onUnSelectTask(e, emit); });
    on<E::SelectedSection>([this](const E::SelectedSection& e, Emitter) { m_selectedSection = e.selectedSection; });
    on<E::UpdateFilter>([this](const E::UpdateFilter& e, Emitter emit) { onUpdateFilter(e, emit); });
    on<E::EditTask>([this](const E::EditTask& e, Emitter emit) { return onEditTask(e, emit); }, P::Sequential,
                    fails(&TasksFeaturesState::taskActions));
    on<E::GetDropdownValues>([this](const E::GetDropdownValues& e, Emitter emit) { return onDropdowns(e, emit); },
                             P::Restartable, fails(&TasksFeaturesState::taskDropdowns));

    if (m_session.registerResettable) {
        m_registered = true;
        m_session.registerResettable(this);
    }
}

TasksBloc::~TasksBloc()
{
    if (m_registered && m_session.unregisterResettable)
        m_session.unregisterResettable(this);
}

std::optional<qint64> TasksBloc::actorId() const
{
    return m_session.actorId ? m_session.actorId() : std::nullopt;
}

TasksBloc::ListData& TasksBloc::list(TaskTab tab)
{
    return tab == TaskTab::assigned ? m_user : tab == TaskTab::leader ? m_team : m_reporter;
}

const TasksBloc::ListData& TasksBloc::list(TaskTab tab) const
{
    return tab == TaskTab::assigned ? m_user : tab == TaskTab::leader ? m_team : m_reporter;
}

TasksState TasksFeaturesState::* TasksBloc::sliceOf(TaskTab tab)
{
    return tab == TaskTab::assigned ? &TasksFeaturesState::userTasks
         : tab == TaskTab::leader   ? &TasksFeaturesState::teamTasks
                                    : &TasksFeaturesState::reporterTasks;
}

// --- session, landing

void TasksBloc::onSessionReset(bool hasActiveSession)
{
    // Whatever is in flight now belongs to the session that ended.
    ++m_generation;
    add(E::InitialEvent{});
    if (hasActiveSession) {
        QPointer<TasksBloc> self(this);
        QMetaObject::invokeMethod(
            this, [self] { if (self && !self->isClosed()) self->refreshLandingPriority(); }, Qt::QueuedConnection);
    }
}

void TasksBloc::closeTasks()
{
    if (m_registered && m_session.unregisterResettable)
        m_session.unregisterResettable(this);
    m_registered = false;
    if (m_landingTimer)
        m_landingTimer->stop();
    m_landingListeners.clear();
    close();
}

int TasksBloc::watchLanding(std::function<void()> listener)
{
    const int id = ++m_nextListener;
    m_landingListeners.emplace(id, std::move(listener));
    return id;
}

void TasksBloc::unwatchLanding(int id) { m_landingListeners.erase(id); }

bool TasksBloc::landingTimerPending() const { return m_landingTimer && m_landingTimer->isActive(); }

void TasksBloc::setLanding(std::optional<QList<TaskEntity>> tasks, std::optional<bool> loading,
                           std::optional<LandingPriorityMeta> meta)
{
    if (tasks)
        m_landingTasks = std::move(*tasks);
    if (loading)
        m_landingLoading = *loading;
    if (meta)
        m_landingMeta = *meta;
    const auto listeners = m_landingListeners;
    for (const auto& [_, listener] : listeners)
        listener();
}

void TasksBloc::refreshLandingPriority()
{
    if (isClosed())
        return;
    setLanding(std::nullopt, true, std::nullopt);
    if (!m_landingTimer) {
        m_landingTimer = m_timers->create();
        m_landingTimer->setSingleShot(true);
        connect(m_landingTimer.get(), &Timer::timeout, this, [this] { runDetached(doRefreshLandingPriority()); });
    }
    m_landingTimer->stop();
    m_landingTimer->start(kLandingDebounceMs);
}

QCoro::Task<> TasksBloc::doRefreshLandingPriority()
{
    QPointer<TasksBloc> self(this);
    const quint64 generation = m_generation;
    auto call = m_useCases.userTasks;
    QCoro::Task<Result<TasksResult>> pending = (*call)(ApiPaginationParams{landingQuery()});
    Result<TasksResult> page = co_await std::move(pending);
    if (!self || self->isClosed())
        co_return;
    if (generation != m_generation) {
        setLanding(std::nullopt, landingTimerPending(), std::nullopt);
        co_return;
    }
    if (page) {
        QList<TaskEntity> first = page->tasksList.tasks.mid(0, kLandingSize);
        setLanding(std::move(first), landingTimerPending(),
                   LandingPriorityMeta{page->tasksList.pagination.hasMorePages, std::nullopt});
    } else {
        setLanding(std::nullopt, landingTimerPending(), std::nullopt);
    }
}

bool TasksBloc::landingHolds(qint64 taskId) const { return indexOfTask(m_landingTasks, taskId) >= 0; }

void TasksBloc::patchLandingPriority(const TaskEntity& task)
{
    const qsizetype i = indexOfTask(m_landingTasks, task.id);
    if (i < 0)
        return;
    QList<TaskEntity> copy = m_landingTasks;
    if (task.status.toLower() == QLatin1String("completed"))
        copy.removeAt(i);
    else
        copy[i] = task;
    setLanding(std::move(copy), std::nullopt, std::nullopt);
}

void TasksBloc::removeFromLandingPriority(qint64 taskId)
{
    QList<TaskEntity> copy = m_landingTasks;
    copy.removeIf([&](const TaskEntity& t) { return t.id == taskId; });
    setLanding(std::move(copy), std::nullopt, std::nullopt);
}

// --- board

void TasksBloc::onInitial(const E::InitialEvent&, Emitter emit)
{
    ++m_generation;
    // A refresh that will no longer run is not loading.
    const bool cancelled = landingTimerPending();
    if (m_landingTimer)
        m_landingTimer->stop();
    setLanding(QList<TaskEntity>{}, cancelled ? std::optional(false) : std::nullopt, std::nullopt);
    for (ListData* data : {&m_user, &m_team, &m_reporter})
        *data = ListData{{}, std::nullopt, std::nullopt, TaskFilter{}, data->pagesInFlight};
    m_selectedSection = TaskTab::assigned;
    m_emitFetchOnUnselect = false;
    TasksFeaturesState fresh;
    fresh.openTaskDeleted = emit.state().openTaskDeleted;
    emit(std::move(fresh));
    add(E::GetDropdownValues{});
}

QCoro::Task<> TasksBloc::loadList(TaskTab tab, std::optional<QString> query, bool isNextPage, Emitter emit)
{
    auto slice = sliceOf(tab);
    ListData& data = list(tab);
    const bool firstPage = !isNextPage || (emit.state().*slice).isInitial();
    if (firstPage) {
        TasksFeaturesState s = emit.state();
        s.*slice = TasksState::loading();
        emit(std::move(s));
        data.cursor.reset();
        data.tasks.clear();
        data.query = query;
    } else if (!data.cursor) {
        co_return;
    }

    const QString q = data.query.value_or(QString());
    QString text;
    if (tab == TaskTab::reporter) {
        text = firstPage ? QStringLiteral("?is_reporter=true") : QStringLiteral("?is_reporter=true&cursor=") + *data.cursor;
    } else if (!firstPage) {
        text = QStringLiteral("?cursor=") + *data.cursor;
    }
    if (!q.isEmpty())
        text += (text.isEmpty() ? QStringLiteral("?") : QStringLiteral("&")) + q;

    const quint64 generation = m_generation;
    const ApiPaginationParams request{text};
    std::function<QCoro::Task<Result<TasksResult>>()> call;
    if (tab == TaskTab::assigned)
        call = [c = m_useCases.userTasks, request] { return (*c)(request); };
    else if (tab == TaskTab::leader)
        call = [c = m_useCases.teamTasks, request] { return (*c)(request); };
    else
        call = [c = m_useCases.reporterTasks, request] { return (*c)(request); };
    QCoro::Task<Result<TasksResult>> pending = call();
    Result<TasksResult> page;
    {
        // Counted while it waits, however it ends (a reset keeps the count).
        ++data.pagesInFlight;
        const auto done = qScopeGuard([this, tab] { --list(tab).pagesInFlight; });
        page = co_await std::move(pending);
    }
    if (emit.isDone() || generation != m_generation)
        co_return;
    ListData& after = list(tab);
    TasksFeaturesState s = emit.state();
    if (!page) {
        s.*slice = TasksState::error(page.error());
        emit(std::move(s));
        co_return;
    }
    after.cursor = page->tasksList.pagination.nextCursor;
    after.tasks += page->tasksList.tasks;
    if (tab == TaskTab::assigned)
        refreshLandingPriority();
    s = emit.state();
    s.*slice = TasksState::loaded(page->message, after.tasks, std::nullopt, after.cursor.has_value());
    emit(std::move(s));
}

void TasksBloc::onUpdateFilter(const E::UpdateFilter& e, Emitter)
{
    const std::optional<QString> query = e.filter.query();
    if (e.isLeader) {
        m_team.filter = e.filter;
        add(E::GetTeamTasks{query, false});
    } else if (e.isReporter) {
        m_reporter.filter = e.filter;
        add(E::GetReporterTasks{query, false});
    } else {
        m_user.filter = e.filter;
        add(E::GetUserTasks{query, false, true});
    }
}

void TasksBloc::onSelectedTask(const E::SelectedTask& e, Emitter emit)
{
    m_emitFetchOnUnselect = e.emitFetch;
    TasksFeaturesState s = emit.state();
    s.selectedTask = e.task;
    s.taskSelection = TasksState::emptyLoaded();
    emit(std::move(s));
}

void TasksBloc::onUnSelectTask(const E::UnSelectTask&, Emitter emit)
{
    if (m_emitFetchOnUnselect)
        refreshLandingPriority();
    m_emitFetchOnUnselect = false;
    TasksFeaturesState s = emit.state();
    s.selectedTask.reset();
    s.taskActions = TasksState::initial();
    s.taskSelection = TasksState::initial();
    emit(std::move(s));
}

QCoro::Task<> TasksBloc::onEditTask(const E::EditTask& e, Emitter emit)
{
    const std::optional<quint64> requestId = e.requestId;
    const TaskParams params = e.params;
    change(emit, [&](TasksFeaturesState& s) {
        s.taskActions = TasksState::loading(requestId);
    });
    const quint64 generation = m_generation;
    auto update = m_useCases.updateTask;
    QCoro::Task<Result<UpdateTaskResult>> pendingUpdate = (*update)(params);
    Result<UpdateTaskResult> updated = co_await std::move(pendingUpdate);
    if (emit.isDone() || generation != m_generation)
        co_return;
    if (!updated) {
        change(emit, [&](TasksFeaturesState& s) {
            s.taskActions = TasksState::error(updated.error(), requestId);
        });
        co_return;
    }
    const std::optional<TaskEntity>& selected = emit.state().selectedTask;
    const qint64 taskId = selected ? selected->id : params.taskId;
    const std::optional<bool> canEdit =
        selected && selected->canEdit ? selected->canEdit : updated->task.canEdit;
    TaskEntity fresh = updated->task;
    auto show = m_useCases.showTask;
    QCoro::Task<Result<ShowTaskEntity>> pendingShow = (*show)(QStringLiteral("/%1").arg(taskId));
    Result<ShowTaskEntity> shown = co_await std::move(pendingShow);
    if (emit.isDone() || generation != m_generation)
        co_return;
    if (shown) {
        fresh = shown->task;
        fresh.canEdit = canEdit;
    }
    change(emit, [&](TasksFeaturesState& s) {
        s.selectedTask = fresh;
        s.taskActions = TasksState::loaded(updated->message, QList<TaskEntity>{}, std::nullopt, std::nullopt, requestId);
    });
    add(E::UpdateTaskList{});
}

QCoro::Task<> TasksBloc::onDropdowns(const E::GetDropdownValues&, Emitter emit)
{
    change(emit, [&](TasksFeaturesState& s) {
        s.taskDropdowns = TasksState::loading();
    });
    const quint64 generation = m_generation;
    auto call = m_useCases.dropdowns;
    QCoro::Task<Result<TaskDropdownResults>> pending = (*call)();
    Result<TaskDropdownResults> r = co_await std::move(pending);
    if (emit.isDone() || generation != m_generation)
        co_return;
    TasksFeaturesState s = emit.state();
    s.taskDropdowns = r ? TasksState::loaded(r->message, std::nullopt, r->dropdowns) : TasksState::error(r.error());
    emit(std::move(s));
}

void TasksBloc::onUpdateTaskList(const E::UpdateTaskList&, Emitter emit)
{
    const std::optional<TaskEntity> selected = emit.state().selectedTask;
    if (!selected)
        return;
    const std::optional<qint64> actor = actorId();
    const auto has = [&](const std::optional<User>& u) { return actor && u && u->id == actor; };
    const bool own = has(selected->responsible);
    const bool reported = has(selected->reporter);
    bool team = false;
    if (selected->responsible && selected->responsible->id)
        for (const User& m : emit.state().dropdownsLists().departmentMembers)
            if (m.id && m.id != actor && m.id == selected->responsible->id)
                team = true;
    writeBack(team, TaskTab::leader, *selected, emit);
    writeBack(own, TaskTab::assigned, *selected, emit);
    writeBack(reported, TaskTab::reporter, *selected, emit);
    if (own)
        refreshLandingPriority();
}

void TasksBloc::writeBack(bool condition, TaskTab tab, const TaskEntity& selected, Emitter& emit)
{
    if (!condition)
        return;
    ListData& data = list(tab);
    const bool hasNext = data.cursor.has_value();
    const qsizetype i = indexOfTask(data.tasks, selected.id);
    if (i >= 0) {
        TaskEntity entry = data.tasks.at(i).iteratedWith(selected);
        entry.comments = selected.comments;
        data.tasks.removeAt(i);
        if (!data.filter || data.filter->matchesFilter(entry)) {
            const qsizetype p = findTaskInsertIndex(data.tasks, entry);
            // Past the loaded end of a paged list it belongs to a page not loaded yet.
            if (!(p == data.tasks.size() && hasNext && !data.tasks.isEmpty()))
                data.tasks.insert(p, entry);
        }
    }
    auto slice = sliceOf(tab);
    TasksFeaturesState s = emit.state();
    s.*slice = TasksState::loading();
    emit(s);
    s = emit.state();
    s.*slice = TasksState::loaded(std::nullopt, data.tasks, std::nullopt, hasNext);
    emit(std::move(s));
}

// --- live changes

bool TasksBloc::taskBelongsTo(TaskTab tab, const TaskEntity& task) const
{
    const std::optional<qint64> actor = actorId();
    if (!actor)
        return false;
    switch (tab) {
    case TaskTab::reporter:
        return task.reporter && task.reporter->id == actor;
    case TaskTab::assigned:
        return task.responsible && task.responsible->id == actor;
    case TaskTab::leader:
        if (!task.responsible || !task.responsible->id)
            return false;
        for (const User& m : state().dropdownsLists().departmentMembers)
            if (m.id && m.id != actor && m.id == task.responsible->id)
                return true;
        return false;
    }
    return false;
}

TasksFeaturesState TasksBloc::forAffected(const QList<TaskTab>& affected, const AffectedOptions& o,
                                          const TasksFeaturesState& current) const
{
    TasksFeaturesState s = current;
    for (TaskTab tab : kSlotOrder) {
        if (!affected.contains(tab))
            continue;
        const ListData& data = list(tab);
        s.*sliceOf(tab) = o.makeLoading ? TasksState::loading()
                                        : TasksState::loaded(std::nullopt, data.tasks, std::nullopt, data.cursor.has_value());
    }
    if (o.clearSelectedTask)
        s.selectedTask.reset();
    else if (o.selectedTask)
        s.selectedTask = o.selectedTask;
    if (o.taskActionsLoaded)
        s.taskActions = TasksState::emptyLoaded();
    else if (o.makeLoading)
        s.taskActions = TasksState::loading();
    return s;
}

void TasksBloc::onTaskInsert(const E::TaskInsert& e, Emitter emit)
{
    if (taskBelongsTo(TaskTab::assigned, e.task))
        refreshLandingPriority();
    QList<TaskTab> affected;
    for (TaskTab tab : kSlotOrder) {
        if (!taskBelongsTo(tab, e.task))
            continue;
        ListData& data = list(tab);
        if (indexOfTask(data.tasks, e.task.id) >= 0)
            continue;
        if (!data.filter.value_or(TaskFilter{}).matchesFilter(e.task))
            continue;
        data.tasks.insert(findTaskInsertIndex(data.tasks, e.task), e.task);
        affected << tab;
    }
    if (!affected.isEmpty())
        emit(forAffected(affected, AffectedOptions{false, false, std::nullopt, true}, emit.state()));
}

void TasksBloc::onTaskUpdate(const E::TaskUpdate& e, Emitter emit)
{
    if (!e.taskId)
        return;
    const qint64 id = *e.taskId;
    if (taskBelongsTo(TaskTab::assigned, e.task) || landingHolds(id)) {
        patchLandingPriority(e.task);
        refreshLandingPriority();
    }
    QList<TaskTab> affected;
    for (TaskTab tab : kSlotOrder) {
        if (!taskBelongsTo(tab, e.task))
            continue;
        ListData& data = list(tab);
        const qsizetype i = indexOfTask(data.tasks, id);
        if (i < 0)
            continue;
        const TaskEntity entry = data.tasks.at(i).iteratedWith(e.task);
        data.tasks.removeAt(i);
        if (data.filter.value_or(TaskFilter{}).matchesFilter(entry)) {
            const qsizetype p = findTaskInsertIndex(data.tasks, entry);
            if (!(p == data.tasks.size() && data.cursor && !data.tasks.isEmpty()))
                data.tasks.insert(p, entry);
        }
        affected << tab;
    }
    std::optional<TaskEntity> selected;
    if (const auto& open = emit.state().selectedTask; open && open->id == id)
        selected = open->iteratedWith(e.task);
    TasksFeaturesState loading = emit.state();
    loading.taskActions = TasksState::loading();
    emit(std::move(loading));
    emit(forAffected(affected, AffectedOptions{false, false, selected, true}, emit.state()));
}

void TasksBloc::onTaskDelete(const E::TaskDelete& e, Emitter emit)
{
    if (!e.taskId)
        return;
    const qint64 id = *e.taskId;
    const std::optional<TaskEntity>& open = emit.state().selectedTask;
    const bool openDeleted = open && open->id == id;
    if (openDeleted && (!e.related_to || *e.related_to == taskTabValue(m_selectedSection))) {
        TasksFeaturesState s = emit.state();
        s.openTaskDeleted = OpenTaskDeleted{++m_deletions, id, e.message.value_or(MessageMap{})};
        emit(std::move(s));
    }
    if (landingHolds(id)) {
        removeFromLandingPriority(id);
        refreshLandingPriority();
    }
    QList<TaskTab> affected;
    for (TaskTab tab : kSlotOrder) {
        if (e.related_to && *e.related_to != taskTabValue(tab))
            continue;
        ListData& data = list(tab);
        if (data.tasks.removeIf([&](const TaskEntity& t) { return t.id == id; }) > 0)
            affected << tab;
    }
    if (affected.isEmpty())
        return;
    emit(forAffected(affected, AffectedOptions{false, true, std::nullopt, false}, emit.state()));
    emit(forAffected(affected, AffectedOptions{openDeleted, false, std::nullopt, true},
                     emit.state()));
}

// --- comments

QCoro::Task<> TasksBloc::onGetComments(const E::GetComments&, Emitter emit)
{
    const std::optional<TaskEntity> selected = emit.state().selectedTask;
    if (!selected)
        co_return;
    const Comments& c = selected->comments;
    if (!c.pagination.hasMorePages)
        co_return;
    const std::optional<QString> cursor = c.pagination.nextCursor;
    QString text = QStringLiteral("/%1/comments").arg(selected->id);
    if (cursor)
        text += QStringLiteral("?cursor=") + *cursor;
    change(emit, [&](TasksFeaturesState& s) {
        s.taskActions = TasksState::initial();
        s.comment = TasksState::loading();
    });
    const quint64 generation = m_generation;
    auto fetch = m_useCases.fetchComments;
    QCoro::Task<Result<Comments>> pending = (*fetch)(ApiPaginationParams{text});
    Result<Comments> page = co_await std::move(pending);
    if (emit.isDone() || generation != m_generation)
        co_return;
    TasksFeaturesState s = emit.state();
    if (!page) {
        // The thread shows the failure and then takes comments again.
        s.comment = TasksState::error(page.error());
        emit(s);
        s = emit.state();
        s.comment = TasksState::emptyLoaded();
        emit(std::move(s));
        co_return;
    }
    if (!s.selectedTask || s.selectedTask->id != selected->id)
        co_return;
    TaskEntity task = *s.selectedTask;
    const qsizetype received = std::ranges::count_if(task.comments.localeMsg, [](const LocalMessage& m) {
        return m.status == MessageStatus::recieved;
    });
    qsizetype drop = std::min<qsizetype>(received, page->comments.size());
    QList<LocalMessage> kept;
    for (const LocalMessage& m : task.comments.localeMsg) {
        if (drop > 0 && m.status == MessageStatus::recieved) {
            --drop;
            continue;
        }
        kept << m;
    }
    QList<CommentEntity> comments = cursor ? task.comments.comments + page->comments : page->comments;
    task.comments = Comments{std::move(comments), page->pagination, std::move(kept)};
    s.selectedTask = task;
    s.comment = TasksState::emptyLoaded();
    emit(std::move(s));
    if (!cursor)
        add(E::GetComments{});
    else
        add(E::UpdateTaskList{});
}

QCoro::Task<> TasksBloc::onAddComment(const E::AddComment& e, Emitter emit)
{
    CommentParams request;
    LocalMessage local;
    if (const auto* params = std::get_if<CommentParams>(&e.params)) {
        request = *params;
        local.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        local.text = params->message;
        local.notifiedUsers = params->mentionedUserIds;
        local.isSender = true;
        local.status = MessageStatus::pending;
        local.createdAt = m_clock->now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    } else {
        const auto& again = std::get<LocalMessage>(e.params);
        const std::optional<TaskEntity>& selected = emit.state().selectedTask;
        if (!selected)
            co_return;
        request = CommentParams{selected->id, again.text, again.notifiedUsers};
        local = again.copyWith(std::nullopt, MessageStatus::sending);
    }
    add(E::UpdateLocaleMsg{local, false});
    change(emit, [&](TasksFeaturesState& s) {
        s.taskActions = TasksState::initial();
        s.comment = TasksState::loading();
    });
    const quint64 generation = m_generation;
    auto post = m_useCases.addComment;
    QCoro::Task<Result<CommentEntity>> pending = (*post)(request);
    Result<CommentEntity> created = co_await std::move(pending);
    if (emit.isDone() || generation != m_generation)
        co_return;
    if (!created) {
        change(emit, [&](TasksFeaturesState& s) {
            s.comment = TasksState::error(created.error());
        });
        add(E::UpdateLocaleMsg{local.copyWith(std::nullopt, MessageStatus::failed), false});
        co_return;
    }
    TasksFeaturesState s = emit.state();
    if (!s.selectedTask)
        co_return;
    TaskEntity task = *s.selectedTask;
    for (LocalMessage& m : task.comments.localeMsg)
        if (m.id == local.id)
            m = m.copyWith(QString::number(created->id), MessageStatus::recieved);
    task.comments.comments.prepend(*created);
    s.selectedTask = task;
    s.comment = TasksState::emptyLoaded();
    emit(std::move(s));
    add(E::UpdateTaskList{});
}

void TasksBloc::onUpdateLocaleMsg(const E::UpdateLocaleMsg& e, Emitter emit)
{
    const std::optional<TaskEntity> selected = emit.state().selectedTask;
    if (!selected)
        return;
    QList<LocalMessage> copy = selected->comments.localeMsg;
    const auto it = std::ranges::find_if(copy, [&](const LocalMessage& m) { return m.id == e.localeMessage.id; });
    if (it == copy.end()) {
        copy << e.localeMessage;
    } else if (e.isDelete) {
        TasksFeaturesState s = emit.state();
        s.taskActions = TasksState::initial();
        s.comment = TasksState::loading();
        emit(std::move(s));
        copy.erase(it);
    } else {
        it->status = e.localeMessage.status;
    }
    TaskEntity t2 = *selected;
    t2.comments.localeMsg = copy;
    ListData& front = list(m_selectedSection);
    if (const qsizetype i = indexOfTask(front.tasks, selected->id); i >= 0)
        front.tasks.replace(i, t2);
    TasksFeaturesState s = emit.state();
    s.selectedTask = t2;
    s.taskActions = TasksState::initial();
    s.comment = TasksState::emptyLoaded();
    emit(std::move(s));
    if (e.isDelete)
        add(E::UpdateTaskList{});
}

void TasksBloc::onReceiveComment(const E::ReceiveComment& e, Emitter emit)
{
    if (!e.taskId)
        return;
    const std::optional<qint64> actor = actorId();
    const std::optional<QString> actorText = actor ? std::optional(QString::number(*actor)) : std::nullopt;
    const QDateTime now = m_clock->now();
    QList<TaskTab> affected;
    for (TaskTab tab : kSlotOrder) {
        ListData& data = list(tab);
        const qsizetype i = indexOfTask(data.tasks, *e.taskId);
        if (i >= 0 && applyOpt(data.tasks.edit(i).comments, e, actorText, now))
            affected << tab;
    }
    std::optional<TaskEntity> changed;
    if (const auto& open = emit.state().selectedTask; open && open->id == *e.taskId) {
        TaskEntity copy = *open;
        if (applyOpt(copy.comments, e, actorText, now))
            changed = std::move(copy);
    }
    if (affected.isEmpty() && !changed)
        return;
    TasksFeaturesState s = forAffected(affected, AffectedOptions{false, false, changed, false}, emit.state());
    emit(std::move(s));
}

// --- realtime sink

void TasksBloc::taskInsert(std::optional<qint64> taskId, const QJsonObject& task, const QJsonValue& message)
{
    Result<TaskEntity> decoded = decoding([&] { return taskFromMap(task); });
    if (decoded)
        add(E::TaskInsert{taskId, std::move(*decoded), messageOf(message)});
}

void TasksBloc::taskUpdate(std::optional<qint64> taskId, const QJsonObject& task, const QJsonValue& message,
                           const QJsonValue& relatedTo)
{
    Result<TaskEntity> decoded = decoding([&] { return taskFromMap(task); });
    if (decoded)
        add(E::TaskUpdate{taskId, std::move(*decoded), messageOf(message), relatedOf(relatedTo)});
}

void TasksBloc::taskDelete(std::optional<qint64> taskId, const QJsonValue& message, const QJsonValue& relatedTo)
{
    add(E::TaskDelete{taskId, messageOf(message), relatedOf(relatedTo)});
}

void TasksBloc::receiveComment(const QJsonValue& taskId, std::optional<qint64> commentId,
                               const std::optional<QJsonObject>& comment, const QString& opt, const QJsonValue& message)
{
    std::optional<CommentEntity> decoded;
    if (comment) {
        Result<CommentEntity> c = decoding([&] { return commentFromMap(*comment); });
        if (!c)
            return;
        decoded = std::move(*c);
    }
    add(E::ReceiveComment{json::toInt(taskId), commentId, std::move(decoded), opt, messageOf(message)});
}

} // namespace tavrin::tasks
