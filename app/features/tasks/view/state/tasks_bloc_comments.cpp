/*
 * Keeps the comment thread of the open task: loads its pages, posts new comments and applies live
 * ones. A thread has two lists, the server's comments and the local messages, and a comment
 * written here is only in the second until its post succeeds. After a later page or a successful
 * post, UpdateTaskList carries the thread into the task lists, while onReceiveComment patches
 * those lists itself. Coroutines compare m_generation after waiting, so a reset discards their
 * answer.
 */
#include "features/tasks/view/state/tasks_bloc_internal.h"

#include "core/l10n/date_time_text.h"

#include <QUuid>

namespace tavrin::tasks {

namespace {

// A received comment applied to one thread; true when the thread changed.
bool applyOpt(Comments& c, const TasksEvent::ReceiveComment& e, const std::optional<QString>& actor, const QDateTime& now)
{
    if (e.opt == QLatin1String("delete")) {
        const qsizetype before = c.comments.size() + c.localeMsg.size();
        if (e.commentId) {
            c.comments.removeIf([&](const CommentEntity& k) { return k.id == *e.commentId; });
            // Local messages carry their ids as text, and a received one has the comment's number
            // there, so deleting comment 15 also removes local message "15".
            const QString id = QString::number(*e.commentId);
            c.localeMsg.removeIf([&](const LocalMessage& m) { return m.id == id; });
        }
        return c.comments.size() + c.localeMsg.size() != before;
    }
    if (e.opt != QLatin1String("insert") || !e.comment)
        return false;
    const qint64 id = e.commentId.value_or(e.comment->id);
    // A comment already in the thread, such as one onAddComment has put there, is not added twice.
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

using bloc_internal::change;
using bloc_internal::indexOfTask;
using bloc_internal::kSlotOrder;


QCoro::Task<> TasksBloc::onGetComments(const E::GetComments&, Emitter emit)
{
    // A copy, because its id is compared after the wait, when the state may hold another open
    // task.
    const std::optional<TaskEntity> selected = emit.state().selectedTask;
    if (!selected)
        co_return;
    const Comments& c = selected->comments;
    if (!c.pagination.hasMorePages)
        co_return;
    const std::optional<QString> cursor = c.pagination.nextCursor;
    // Task 42 gives /42/comments, and with cursor abc /42/comments?cursor=abc.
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
    // Received local messages make way for the page by count, not by id: with three received and a
    // page of two comments, the first two go and the third stays. Messages in another status are
    // kept.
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
    // Without a cursor the page replaces the comments; with one it goes after them.
    QList<CommentEntity> comments = cursor ? task.comments.comments + page->comments : page->comments;
    task.comments = Comments{std::move(comments), page->pagination, std::move(kept)};
    s.selectedTask = task;
    s.comment = TasksState::emptyLoaded();
    emit(std::move(s));
    // The first page asks for the next one straight away, and that call returns at once when
    // hasMorePages is false. A later page is written back to the lists instead.
    if (!cursor)
        addEvent(*this, E::GetComments{});
    else
        addEvent(*this, E::UpdateTaskList{});
}

// Takes either new text or a local message to send again. New text gets a random id, which ties
// the shown message to its answer until the server's number replaces it.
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
    // Both paths show the message through onUpdateLocaleMsg, where a new id is appended and a
    // known one changes status.
    addEvent(*this, E::UpdateLocaleMsg{local, false});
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
        // The message stays in the thread as failed, with its text there to be sent again.
        addEvent(*this, E::UpdateLocaleMsg{local.copyWith(std::nullopt, MessageStatus::failed), false});
        co_return;
    }
    TasksFeaturesState s = emit.state();
    if (!s.selectedTask)
        co_return;
    TaskEntity task = *s.selectedTask;
    // The random id gives way to the comment's number, so a live delete, which looks local
    // messages up by that number, finds this one.
    for (LocalMessage& m : task.comments.localeMsg)
        if (m.id == local.id)
            m = m.copyWith(QString::number(created->id), MessageStatus::recieved);
    task.comments.comments.prepend(*created);
    s.selectedTask = task;
    s.comment = TasksState::emptyLoaded();
    emit(std::move(s));
    addEvent(*this, E::UpdateTaskList{});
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
        // Only the status is taken over; the text and time already shown stay.
        it->status = e.localeMessage.status;
    }
    TaskEntity t2 = *selected;
    t2.comments.localeMsg = copy;
    // The selected section's list holds its own copy of the task, so it is replaced there too;
    // that list's slice is not emitted here.
    ListData& front = list(m_selectedSection);
    if (const qsizetype i = indexOfTask(front.tasks, selected->id); i >= 0)
        front.tasks.replace(i, t2);
    TasksFeaturesState s = emit.state();
    s.selectedTask = t2;
    s.taskActions = TasksState::initial();
    s.comment = TasksState::emptyLoaded();
    emit(std::move(s));
    if (e.isDelete)
        addEvent(*this, E::UpdateTaskList{});
}

// The lists and the open task hold separate copies of a thread, so the change is tried on each
// copy found: a task that is in two lists and open is patched three times.
void TasksBloc::onReceiveComment(const E::ReceiveComment& e, Emitter emit)
{
    if (!e.taskId)
        return;
    const std::optional<qint64> actor = actorId();
    const std::optional<QString> actorText = actor ? std::optional(QString::number(*actor)) : std::nullopt;
    // Read once, so the copies of one comment show the same time.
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

} // namespace tavrin::tasks
