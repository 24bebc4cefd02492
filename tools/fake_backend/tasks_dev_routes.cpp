/*
 * Builds a demo task board, serves it through the fake task routes, changes it on request, and
 * saves and restores it as JSON. demoTasksBoard creates the state that installTasksDevRoutes hands
 * to the routes and returns. triggerTaskChange applies an insert, comment, update or delete to
 * such a state and pushes one payload to each of the request's channels. Attachment contents are
 * never saved: attachmentBytes makes them again from the file name, both for a new board and after
 * a restore.
 */
#include "tasks_dev_routes.h"
#include "demo_people.h"

#include <QDateTime>
#include <QJsonArray>

using tavrin::testing::TasksBackendState;

namespace {

constexpr qint64 kDemoUser = kDemoTenantUserId;

// The id, comments and attachments are left for the caller or addTask. The due date counts from
// today, so -1 gives an overdue task due yesterday at 17:00, while 0 means no due date at all, not
// today.
TasksBackendState::Task demoTask(const char* name, qint64 responsible, qint64 reporter, const char* status,
                                 const char* priority, const char* type, int dueInDays)
{
    TasksBackendState::Task t;
    t.name = QString::fromUtf8(name);
    t.description = QStringLiteral("%1 — see the notes in the back office.").arg(t.name);
    t.responsibleId = responsible;
    t.reporterId = reporter;
    t.status = QString::fromUtf8(status);
    t.priority = QString::fromUtf8(priority);
    t.type = QString::fromUtf8(type);
    if (dueInDays != 0)
        t.dueDate = QDateTime::currentDateTime().addDays(dueInDays).toString(QStringLiteral("yyyy-MM-dd 17:00:00"));
    return t;
}

// Saves only the names of the attachments. is_approved has three states, true, false and null for
// undecided, so null must not be written as false.
QJsonObject taskToJson(const TasksBackendState::Task& t)
{
    QJsonArray comments;
    for (const auto& c : t.comments) {
        QJsonArray mentioned;
        for (qint64 id : c.mentioned)
            mentioned.append(id);
        comments.append(QJsonObject{{"id", c.id}, {"author", c.authorId}, {"text", c.text}, {"mentioned", mentioned},
                                    {"created_at_ms", c.createdAtMs}});
    }
    QJsonArray files;
    for (const auto& a : t.attachments)
        files.append(a.fileName);
    return {{"id", t.id}, {"name", t.name}, {"description", t.description}, {"status", t.status},
            {"priority", t.priority}, {"type", t.type}, {"responsible", t.responsibleId}, {"reporter", t.reporterId},
            {"due_date", t.dueDate}, {"is_approval", t.isApproval},
            {"is_approved", t.isApproved ? QJsonValue(*t.isApproved) : QJsonValue()}, {"comments", comments},
            {"files", files}, {"updated_at_ms", t.updatedAtMs}};
}

// The ending alone decides, in any case: "count-sheet.pdf" and "COUNT.PDF" give a PDF, everything
// else a PNG. A restored file therefore needs nothing but its name.
QByteArray attachmentBytes(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? tavrin::testing::taskAttachmentPdf(fileName)
                                                                          : tavrin::testing::taskAttachmentPng();
}

} // namespace

std::shared_ptr<TasksBackendState> demoTasksBoard()
{
    auto s = std::make_shared<TasksBackendState>();
    s->actorId = kDemoUser;
    for (qint64 id : {kDemoUser, kDemoSara, kDemoOmar, kDemoLina})
        s->members.append({id, demoPersonName(id)});
    // This reference points into the board, and a later addTask may move the tasks in memory.
    // Finish the attachments and comments of this task before adding the next one; the same goes
    // for approval below.
    auto& count = s->addTask(demoTask("Count the cold-room stock", kDemoUser, 12, "To Do", "high", "Inventory", 1));
    count.attachments = {{QStringLiteral("count-sheet.pdf"), {}}, {QStringLiteral("shelf-photo.png"), {}}};
    s->addComment(count.id, {0, 12, QStringLiteral("Please finish before the evening delivery."), {kDemoUser}, 0});
    s->addComment(count.id, {0, kDemoUser, QStringLiteral("On it, starting with the dairy shelves."), {}, 0});
    s->addTask(demoTask("Fix the shelf labels in aisle 4", kDemoUser, 13, "In Progress", "normal", "Maintenance", 3));
    s->addTask(demoTask("Clean the till area", kDemoUser, 12, "Completed", "low", "General", -1));
    auto& approval = s->addTask(demoTask("Approve the weekend rota", kDemoUser, 14, "To Do", "normal", "General", 2));
    approval.isApproval = true;
    s->addTask(demoTask("Order new price tags", 12, kDemoUser, "To Do", "normal", "Inventory", 5));
    s->addTask(demoTask("Check the freezer alarm", 13, kDemoUser, "In Progress", "high", "Maintenance", 0));
    s->addTask(demoTask("Restock the snacks display", 14, 12, "To Do", "low", "Inventory", 4));
    // Runs after the last task has been added, so it fills the contents of every attachment on the
    // board, which are empty until here.
    for (auto& t : s->tasks)
        for (auto& a : t.attachments)
            a.bytes = attachmentBytes(a.fileName);
    return s;
}

// Also changes the session it is given, so that session must already hold its permissions;
// replacing them later would drop the one added here. The routes get the board itself and not the
// shared pointer, so keep the returned pointer while the backend may answer.
std::shared_ptr<TasksBackendState> installTasksDevRoutes(tavrin::testing::FakeBackend& backend,
                                                         tavrin::testing::SessionBackend& session)
{
    // value() returns a copy of the list, so it has to be put back with insert() below. The check
    // keeps the permission from being listed twice.
    QJsonArray permissions = session.permissions.value("permissions").toArray();
    if (!permissions.contains(QLatin1String("manage my team tasks")))
        permissions.append(QLatin1String("manage my team tasks"));
    session.permissions.insert("permissions", permissions);
    auto state = demoTasksBoard();
    // Attachments are links to the file-storage host the default configuration lists (and maps
    // onto this backend), as a deployment's storage host serves them.
    state->fileHost = QStringLiteral("https://files.tavrin.test");
    tavrin::testing::installTasksRoutes(backend, *state);
    return state;
}

QJsonObject tasksDayToJson(const TasksBackendState& state)
{
    QJsonArray tasks;
    for (const auto& t : state.tasks)
        tasks.append(taskToJson(t));
    return {{"tasks", tasks}, {"next_task_id", state.nextTaskId}, {"next_comment_id", state.nextCommentId}};
}

// Fills a new list and swaps it in at the end, so the old tasks are replaced, not merged, and a
// saved object without "tasks" empties the board. Members, actor and file host stay as they are,
// so pass a state that already has them.
void tasksDayFromJson(const QJsonObject& saved, TasksBackendState& state)
{
    QList<TasksBackendState::Task> tasks;
    for (const QJsonValue& v : saved.value("tasks").toArray()) {
        const QJsonObject o = v.toObject();
        TasksBackendState::Task t;
        t.id = o.value("id").toInteger();
        t.name = o.value("name").toString();
        t.description = o.value("description").toString();
        t.status = o.value("status").toString();
        t.priority = o.value("priority").toString();
        t.type = o.value("type").toString();
        t.responsibleId = o.value("responsible").toInteger();
        t.reporterId = o.value("reporter").toInteger();
        t.dueDate = o.value("due_date").toString();
        t.isApproval = o.value("is_approval").toBool();
        // Leaves isApproved unset for null or a missing key. A plain toBool() would turn an
        // undecided approval into a refused one.
        if (o.value("is_approved").isBool())
            t.isApproved = o.value("is_approved").toBool();
        t.updatedAtMs = o.value("updated_at_ms").toInteger();
        for (const QJsonValue& c : o.value("comments").toArray()) {
            const QJsonObject co = c.toObject();
            TasksBackendState::Comment comment{co.value("id").toInteger(), co.value("author").toInteger(),
                                               co.value("text").toString(), {}, co.value("created_at_ms").toInteger()};
            for (const QJsonValue& id : co.value("mentioned").toArray())
                comment.mentioned << id.toInteger();
            t.comments << comment;
        }
        for (const QJsonValue& f : o.value("files").toArray())
            t.attachments << TasksBackendState::Attachment{f.toString(), attachmentBytes(f.toString())};
        tasks << t;
    }
    state.tasks = tasks;
    // A missing counter keeps its current value. It must lie above the loaded ids, or new tasks
    // and comments could repeat them.
    state.nextTaskId = saved.value("next_task_id").toInteger(state.nextTaskId);
    state.nextCommentId = saved.value("next_comment_id").toInteger(state.nextCommentId);
}

// Each error returns before the push loop, so a failed request sends nothing and leaves the board
// unchanged. Without "opt" the request counts as an update.
TasksTriggerResult triggerTaskChange(TasksBackendState& state, tavrin::testing::FakePusherServer& pusher,
                                     const QJsonObject& request, const QString& host)
{
    const QStringList channels = demoPersonalChannels(request);
    const QString opt = request.value("opt").toString(QStringLiteral("update"));
    qint64 id = request.value("id").toInteger();
    QJsonObject payload;
    if (opt == QLatin1String("insert")) {
        auto t = demoTask("New task", kDemoUser, 12, "To Do", "normal", "General", 2);
        t.name = request.value("name").toString(t.name);
        // Replaces any id from the request, so the payload and the answer both carry the id of the
        // stored task.
        id = state.addTask(t).id;
        payload = tavrin::testing::taskFramePayload(state, opt, id, host, QStringLiteral("assigned"));
    } else if (opt == QLatin1String("comment")) {
        // Checked first because addComment is given only the id and needs a task to attach the
        // comment to.
        if (!state.task(id))
            return {QStringLiteral("no task %1").arg(id), {}};
        const auto& c = state.addComment(id, {0, 12, request.value("text").toString(QStringLiteral("Any news?")), {}, 0});
        payload = tavrin::testing::commentFramePayload(state, QStringLiteral("insert"), id, c.id);
    } else {
        // The lookup comes before the opt is checked, so an unknown opt with an unknown id is
        // reported as a missing task.
        auto* t = state.task(id);
        if (!t)
            return {QStringLiteral("no task %1").arg(id), {}};
        std::optional<QString> related;
        if (request.value("related_to").isString())
            related = request.value("related_to").toString();
        if (opt == QLatin1String("delete")) {
            // The payload is made from the state and the id, so it must be built while the task is
            // still there. After the removal t no longer points to a valid task and must not be
            // used.
            payload = tavrin::testing::taskFramePayload(state, opt, id, host, related);
            state.tasks.removeIf([id](const TasksBackendState::Task& x) { return x.id == id; });
        } else if (opt == QLatin1String("update")) {
            // Changes only the keys that are present as text; the nested condition picks the field
            // to assign. {"status": "Completed"} sets the status and leaves priority and name
            // alone. The update time moves even if no key matched.
            for (const char* key : {"status", "priority", "name"})
                if (request.value(key).isString())
                    (QLatin1String(key) == QLatin1String("status") ? t->status
                     : QLatin1String(key) == QLatin1String("priority") ? t->priority
                                                                       : t->name) = request.value(key).toString();
            t->updatedAtMs = state.nowMs();
            payload = tavrin::testing::taskFramePayload(state, opt, id, host, related);
        } else {
            return {QStringLiteral("unknown opt ") + opt, {}};
        }
    }
    for (const QString& channel : channels)
        tavrin::testing::pushTaskFrame(pusher, channel, payload);
    return {std::nullopt, QJsonObject{{"ok", true}, {"channels", QJsonArray::fromStringList(channels)}, {"opt", opt}, {"id", id}}};
}
