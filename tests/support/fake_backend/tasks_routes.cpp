/*
 * Answers the task endpoints of a fake backend out of one in-memory TasksBackendState. Apart from
 * attachment downloads, a request first passes guarded(), which records it and may answer with the
 * scripted failure, and then reaches a handler that reads the state and turns it into JSON through
 * taskJson or commentJson. Updates and new comments go into that same state, so the next read
 * shows them. Socket frames are not sent by such a change: a test changes the state, builds the
 * payload from it and then pushes it, in that order.
 */
#include "support/fake_backend/tasks_routes.h"

#include "core/networking/api_routes.h"
#include "core/services/web_socket/web_socket_manager.h"
#include "support/fake_backend/orders_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <QUrl>

#include <stdexcept>

namespace tavrin::testing {

namespace {

using net::ApiRoute;
using Task = TasksBackendState::Task;

QJsonObject labels(const QString& en, const QString& ar) { return {{"en", en}, {"ar", ar}}; }

// The shape of all refusals here, the 404 of missing() as well as the 422s: a body with nothing
// but the message in both languages.
FakeResponse refused(int status, const QString& en, const QString& ar)
{
    return FakeResponse::json(QJsonObject{{"message", labels(en, ar)}}, status);
}

// UTC with milliseconds, so the text does not depend on the machine's time zone: 0 gives
// "1970-01-01T00:00:00.000Z".
QString iso(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(Qt::ISODateWithMs); }

// Plain char pointers keep the tables below constexpr; the text becomes a QString only when it is
// used.
struct Choice {
    const char* en;
    const char* ar;
};
// The English text doubles as the stored value: apply() accepts only these, and taskJson compares
// a task's status with "Completed" to fill is_completed, so a renamed entry must be changed there
// too.
constexpr Choice kStatuses[] = {{"To Do", "قيد الانتظار"}, {"In Progress", "قيد التنفيذ"}, {"Completed", "مكتملة"}};
constexpr Choice kPriorities[] = {{"high", "عالية"}, {"normal", "متوسطة"}, {"low", "منخفضة"}};
constexpr Choice kTypes[] = {{"General", "عامة"}, {"Maintenance", "صيانة"}, {"Inventory", "مخزون"}};

// Taking the array by reference lets N follow the table, so an entry added above reaches the
// dropdowns with no other change.
template <std::size_t N>
QJsonArray choices(const Choice (&list)[N])
{
    QJsonArray out;
    for (const Choice& c : list)
        out.append(labels(QString::fromUtf8(c.en), QString::fromUtf8(c.ar)));
    return out;
}

QString routePath(ApiRoute route)
{
    const QString p = net::ApiRoutes::path(route);
    // Fails at install time. An empty path would otherwise turn the prefix routes below into "/",
    // which fits far more than task requests.
    if (p.isEmpty())
        throw std::logic_error("no configured path for " + net::routeName(route).toStdString());
    return p;
}

// "<route>/<id>..." → the id, or none.
std::optional<qint64> idAfter(const QString& path, const QString& prefix)
{
    // The slash belongs to the test, so with the prefix "/tasks" a path like "/tasksOther/5" is
    // not taken for a task.
    if (!path.startsWith(prefix + QLatin1Char('/')))
        return std::nullopt;
    bool ok = false;
    // For the prefix "/tasks", "/tasks/12/comments" leaves "12/comments", whose first section
    // gives 12. What follows the id is ignored here, so handlers that need a certain ending check
    // it themselves. "/tasks/abc" fails the number parse and gives none.
    const qint64 id = path.mid(prefix.size() + 1).section(QLatin1Char('/'), 0, 0).toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

// The handlers refer to it, so it lives as long as the backend it serves.
class TasksRoutes : public QObject {
public:
    // The QObject parent owns this object, but the state is only referenced: the caller must keep
    // it alive for as long as the backend can still answer requests.
    TasksRoutes(FakeBackend& backend, TasksBackendState& state) : QObject(&backend), m_backend(backend), m_state(state) {}

    void install()
    {
        // actorId and the members are read at each request, so a test can switch the acting user
        // after the routes are installed.
        list("tasks_user_list", ApiRoute::tasks_user_list, [this](const Task& t) { return t.responsibleId == m_state.actorId; });
        // Tasks of the other members: with actor 1 and members 1 and 2, a task for 2 is listed,
        // one for 1 is not, and neither is one for an id outside the members.
        list("tasks_team_list", ApiRoute::tasks_team_list, [this](const Task& t) {
            return t.responsibleId != m_state.actorId
                && std::ranges::any_of(m_state.members, [&](const auto& m) { return m.id == t.responsibleId; });
        });
        list("tasks_reporter_list", ApiRoute::tasks_reporter_list, [this](const Task& t) { return t.reporterId == m_state.actorId; });

        // The handlers capture this path by value, since the local is gone by the time a request
        // arrives.
        const QString show = routePath(ApiRoute::tasks_show);
        m_backend.routePrefix("GET", show + QLatin1Char('/'), guarded("tasks_show", [this, show](const RecordedRequest& r) {
            Task* t = taskAt(r.path, show);
            if (!t)
                return missing();
            return FakeResponse::json(envelope(m_state.taskJson(*t, m_backend.baseUrl())));
        }));

        // The "status" here is the boolean true, while the lists and envelope() send the text
        // "success".
        m_backend.route("GET", routePath(ApiRoute::tasks_info), guarded("tasks_info", [this](const RecordedRequest&) {
            QJsonArray members;
            for (const auto& m : m_state.members)
                members.append(QJsonObject{{"id", m.id}, {"name", m.name}});
            return FakeResponse::json(QJsonObject{
                {"status", true},
                {"message", labels("Done", "تم")},
                {"dropdowns", QJsonObject{{"statuses", choices(kStatuses)}, {"priorities", choices(kPriorities)},
                                          {"types", choices(kTypes)}, {"categories", QJsonArray{}},
                                          {"department_members", members}}}});
        }));

        const QString update = routePath(ApiRoute::tasks_update);
        m_backend.routePrefix("PUT", update + QLatin1Char('/'), guarded("tasks_update", [this, update](const RecordedRequest& r) {
            Task* t = taskAt(r.path, update);
            if (!t)
                return missing();
            // The task is passed by reference, so apply() changes the stored one and not a copy.
            return apply(*t, r.json());
        }));

        const QString comments = routePath(ApiRoute::tasks_list_comments);
        m_backend.routePrefix("GET", comments + QLatin1Char('/'),
                              guarded("tasks_list_comments", [this, comments](const RecordedRequest& r) {
                                  Task* t = taskAt(r.path, comments);
                                  // taskAt looks only at the prefix and the id, so without this
                                  // test "<route>/12" would be answered with comments too.
                                  if (!t || !r.path.endsWith(QLatin1String("/comments")))
                                      return missing();
                                  return commentPage(*t, r.query().queryItemValue("cursor", QUrl::FullyDecoded));
                              }));

        const QString post = routePath(ApiRoute::tasks_add_comment);
        m_backend.routePrefix("POST", post + QLatin1Char('/'), guarded("tasks_add_comment", [this, post](const RecordedRequest& r) {
            Task* t = taskAt(r.path, post);
            if (!t || !r.path.endsWith(QLatin1String("/comments")))
                return missing();
            const QJsonObject body = r.json();
            // A missing message, one that is not text and one of spaces alone all end up empty
            // here and are refused. What is stored is the trimmed text.
            const QString text = body.value("message").toString().trimmed();
            if (text.isEmpty())
                return refused(422, "The message field is required.", "حقل الرسالة مطلوب.");
            TasksBackendState::Comment c;
            c.authorId = m_state.actorId;
            c.text = text;
            // With no list sent the loop does nothing. The ids are kept as sent, without a look at
            // the members, and do not appear in the answer, so a test reads them from the state.
            for (const QJsonValue& id : body.value("mentioned_user_ids").toArray())
                c.mentioned << id.toInteger();
            // addComment sets the id and the time, so the answer must be built from the stored
            // comment and not from c.
            const auto& stored = m_state.addComment(t->id, c);
            return FakeResponse::json(QJsonObject{{"comment", m_state.commentJson(stored)}});
        }));

        // Not wrapped in guarded(): downloads are neither recorded in calls nor stopped by a
        // scripted failure.
        m_backend.routePrefix("GET", QLatin1String(kTaskFilesPath), [this](const RecordedRequest& r) {
            const QString rest = r.path.mid(QString::fromLatin1(kTaskFilesPath).size());
            bool ok = false;
            const qint64 id = rest.section(QLatin1Char('/'), 0, 0).toLongLong(&ok);
            // Undoes the encoding taskJson applies to the name: "my file.pdf" is put in the link
            // as "my%20file.pdf" and must match fileName again.
            const QString name = QUrl::fromPercentEncoding(rest.section(QLatin1Char('/'), 1).toUtf8());
            // An id that does not parse leads to the same 404 as an unknown task or file name.
            // When two attachments share a name, the first is served.
            if (Task* t = ok ? m_state.task(id) : nullptr)
                for (const auto& a : t->attachments)
                    if (a.fileName == name) {
                        FakeResponse f;
                        // Chosen by the name alone, whatever the bytes are: ".pdf" in any case is
                        // a PDF and everything else goes out as PNG.
                        f.contentType = name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? "application/pdf" : "image/png";
                        f.body = a.bytes;
                        return f;
                    }
            return FakeResponse::text("Not found", 404, "text/plain");
        });
    }

private:
    // Only the pointer to key is captured, so it must outlive the backend, as the string literals
    // passed here do.
    FakeHandler guarded(const char* key, FakeHandler handler)
    {
        return [this, key, handler = std::move(handler)](const RecordedRequest& r) {
            // Recorded before the failure is looked at, so a test can also count the requests that
            // failed. The failure is not used up: it answers every guarded request until the state
            // clears it.
            m_state.calls.append({r.method, QLatin1String(key), r.path, r.query(), r.json()});
            if (m_state.failure)
                return *m_state.failure;
            return handler(r);
        };
    }

    static FakeResponse missing() { return refused(404, "The task no longer available ", "المهمة لم تعد متاحة"); }

    // The pointer leads into the state's task list, so it is good for the current request only and
    // not after tasks are added.
    Task* taskAt(const QString& path, const QString& prefix)
    {
        const auto id = idAfter(path, prefix);
        return id ? m_state.task(*id) : nullptr;
    }

    static QJsonObject envelope(const QJsonObject& task)
    {
        return {{"status", "success"}, {"message", labels("Task updated", "تم تحديث المهمة")}, {"data", task}};
    }

    // Filters first and pages afterwards: belongs picks the tasks of this list, the query narrows
    // them, and the cursor is an offset into what remains.
    void list(const char* key, ApiRoute route, std::function<bool(const Task&)> belongs)
    {
        m_backend.route("GET", routePath(route), guarded(key, [this, belongs](const RecordedRequest& r) {
            const QUrlQuery q = r.query();
            // Keys compared decoded: "filters%5Bstatus%5D%5B%5D" is "filters[status][]".
            auto values = [&](const char* k) {
                QStringList out;
                for (const auto& [key, value] : q.queryItems(QUrl::FullyDecoded))
                    if (key == QLatin1String(k))
                        out << value;
                return out;
            };
            // Values of one filter are alternatives, while different filters must all hold: status
            // "To Do" and "Completed" with priority "high" gives the high tasks in either status.
            // A filter that is not sent excludes nothing. The comparison is exact, so "to do"
            // finds none.
            const QStringList statuses = values("filters[status][]");
            const QStringList priorities = values("filters[priority][]");
            const QStringList types = values("filters[type][]");
            const QStringList assigned = values("filters[assigned][]");
            const QStringList perPageValues = values("per_page");
            // A per_page that is not a number reads as 0. The lower bound of 1 in the loop below
            // then still returns one task per page; an empty page would hand out the same cursor
            // again and a client would never get to the end.
            const int perPage = perPageValues.isEmpty() ? m_state.pageSize : perPageValues.first().toInt();
            QList<const Task*> matching;
            for (const Task& t : m_state.tasks) {
                if (!belongs(t))
                    continue;
                if ((!statuses.isEmpty() && !statuses.contains(t.status)) || (!priorities.isEmpty() && !priorities.contains(t.priority))
                    || (!types.isEmpty() && !types.contains(t.type))
                    || (!assigned.isEmpty() && !assigned.contains(QString::number(t.responsibleId))))
                    continue;
                matching << &t;
            }
            const QStringList cursor = values("cursor");
            const int from = cursor.isEmpty() ? 0 : cursor.first().toInt();
            QJsonArray page;
            for (int i = from; i < matching.size() && i < from + std::max(1, perPage); ++i)
                page.append(m_state.taskJson(*matching[i], m_backend.baseUrl()));
            // With 5 matches and per_page 2 the cursors handed out are "2" and "4"; the page from
            // 4 holds one task, next becomes 5 and the cursor is null. As the matches are worked
            // out anew for each request, a client must repeat the same filters with the cursor.
            const int next = from + static_cast<int>(page.size());
            const bool more = next < matching.size();
            QJsonArray members;
            for (const auto& m : m_state.members)
                members.append(QJsonObject{{"id", m.id}, {"name", m.name}});
            return FakeResponse::json(QJsonObject{
                {"status", "success"},
                {"message", labels("Done", "تم")},
                {"data", QJsonObject{{"department_members", members},
                                     {"tasks", page},
                                     {"pagination", QJsonObject{{"per_page", perPage},
                                                                {"next_cursor", more ? QJsonValue(QString::number(next)) : QJsonValue()},
                                                                {"prev_cursor", QJsonValue()},
                                                                {"has_more_pages", more},
                                                                {"total", matching.size()}}}}}});
        }));
    }

    // All checks work on a copy, and the stored task is replaced only at the end. A body with a
    // good status and an unknown reporter is therefore refused with the status unchanged. Fields
    // that are not sent keep their value.
    FakeResponse apply(Task& t, const QJsonObject& body)
    {
        // Matches in any case but returns the table's spelling, so "in progress" is stored as "In
        // Progress". The list filters and is_completed compare exactly and rely on that. A value
        // that is not text matches nothing and is refused.
        auto choice = [](const QJsonValue& v, auto& list) -> std::optional<QString> {
            for (const Choice& c : list)
                if (QString::fromUtf8(c.en).compare(v.toString(), Qt::CaseInsensitive) == 0)
                    return QString::fromUtf8(c.en);
            return std::nullopt;
        };
        Task next = t;
        if (body.contains("status")) {
            const auto s = choice(body.value("status"), kStatuses);
            if (!s)
                return refused(422, "The selected status is invalid.", "الحالة المختارة غير صالحة.");
            next.status = *s;
        }
        if (body.contains("priority")) {
            const auto p = choice(body.value("priority"), kPriorities);
            if (!p)
                return refused(422, "The selected priority is invalid.", "الأولوية المختارة غير صالحة.");
            next.priority = *p;
        }
        if (body.contains("type")) {
            const auto ty = choice(body.value("type"), kTypes);
            if (!ty)
                return refused(422, "The selected type is invalid.", "النوع المختار غير صالح.");
            next.type = *ty;
        }
        // Both ids must belong to a member. A null reads as 0 and is refused unless a member has
        // that id, so it does not clear the person.
        for (const char* key : {"assigned_to", "reporter_id"}) {
            if (!body.contains(key))
                continue;
            const qint64 id = body.value(key).toInteger();
            if (!m_state.person(id))
                return refused(422, "The selected user is invalid.", "المستخدم المختار غير صالح.");
            (QLatin1String(key) == QLatin1String("assigned_to") ? next.responsibleId : next.reporterId) = id;
        }
        if (body.contains("description"))
            next.description = body.value("description").toString();
        // Wants date and time: "2024-05-01 09:30:00" passes, "2024-05-01" is refused, and so is
        // null or an empty text. The text is stored as sent, with no time zone attached.
        if (body.contains("due_date")) {
            const QString due = body.value("due_date").toString();
            if (!QDateTime::fromString(due, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
                return refused(422, "The due date is not a valid date.", "تاريخ الاستحقاق غير صالح.");
            next.dueDate = due;
        }
        // Once sent, the answer is true or false. A value that is not a boolean counts as false
        // and does not bring back the undecided state.
        if (body.contains("is_approved")) {
            if (!t.isApproval)
                return refused(422, "This task does not ask for an approval.", "هذه المهمة لا تتطلب موافقة.");
            next.isApproved = body.value("is_approved").toBool();
        }
        // Stamped for every accepted update, even one with an empty body.
        next.updatedAtMs = m_state.nowMs();
        t = next;
        return FakeResponse::json(envelope(m_state.taskJson(t, m_backend.baseUrl())));
    }

    // An empty cursor reads as 0, the first page. The cursor taskJson hands out with its embedded
    // comments continues here, because both use commentPageSize: with 45 comments and a size of 20
    // it gives "20", this gives "40", then the last five and null. Comments are stored newest
    // first, so one added between two requests moves the rest along and the next page repeats a
    // comment.
    FakeResponse commentPage(const Task& t, const QString& cursor)
    {
        const int from = cursor.toInt();
        QJsonArray page;
        for (int i = from; i < t.comments.size() && i < from + m_state.commentPageSize; ++i)
            page.append(m_state.commentJson(t.comments[i]));
        const int next = from + static_cast<int>(page.size());
        const bool more = next < t.comments.size();
        return FakeResponse::json(QJsonObject{
            {"data", QJsonObject{{"comments", page},
                                 {"pagination", QJsonObject{{"per_page", m_state.commentPageSize},
                                                            {"next_cursor", more ? QJsonValue(QString::number(next)) : QJsonValue()},
                                                            {"has_more_pages", more}}}}}});
    }

    FakeBackend& m_backend;
    TasksBackendState& m_state;
};

} // namespace

// An id set by the caller is overwritten, while a time other than 0 is kept. Read the id from the
// returned reference, and do not hold that reference across another addTask.
TasksBackendState::Task& TasksBackendState::addTask(Task t)
{
    t.id = nextTaskId++;
    if (t.updatedAtMs == 0)
        t.updatedAtMs = nowMs();
    tasks.append(std::move(t));
    return tasks.last();
}

TasksBackendState::Comment& TasksBackendState::addComment(qint64 taskId, Comment c)
{
    Task* t = task(taskId);
    // A test that names an unknown task stops here; the comment route has already answered 404 by
    // then.
    if (!t)
        throw std::logic_error("no task " + std::to_string(taskId));
    c.id = nextCommentId++;
    if (c.createdAtMs == 0)
        c.createdAtMs = nowMs();
    // Newest first is the order the pages are cut in. It follows the order of the calls and not
    // createdAtMs, so older comments have to be added first.
    t->comments.prepend(std::move(c));
    return t->comments.first();
}

// Null for an unknown id. The pointer leads into the list and may dangle once a task is added.
TasksBackendState::Task* TasksBackendState::task(qint64 id)
{
    for (Task& t : tasks)
        if (t.id == id)
            return &t;
    return nullptr;
}

// Null for anyone outside the members; commentJson then sends an empty name and taskJson a null
// person.
const TasksBackendState::Person* TasksBackendState::person(qint64 id) const
{
    for (const Person& p : members)
        if (p.id == id)
            return &p;
    return nullptr;
}

// Takes the key given to guarded(), such as "tasks_update", and not the URL path. The calls come
// back in the order they arrived.
QList<TasksBackendState::Call> TasksBackendState::callsTo(const QString& route) const
{
    QList<Call> out;
    for (const Call& c : calls)
        if (c.route == route)
            out << c;
    return out;
}

// A clockMs of 0 means the real clock. Any other value stands still until the test moves it, so
// several changes can carry the same time.
qint64 TasksBackendState::nowMs() const { return clockMs ? clockMs : QDateTime::currentMSecsSinceEpoch(); }

// The author's id goes out as text, while the comment's own id is a number.
QJsonObject TasksBackendState::commentJson(const Comment& c) const
{
    const Person* author = person(c.authorId);
    return {{"id", c.id},
            {"commentator_id", QString::number(c.authorId)},
            {"commentator_name", author ? author->name : QString()},
            {"original_text", c.text},
            {"is_read_web", false},
            {"is_read_app", false},
            {"created_at", iso(c.createdAtMs)},
            {"updated_at", iso(c.createdAtMs)}};
}

QJsonObject TasksBackendState::taskJson(const Task& t, const QString& host) const
{
    // An id with no member behind it becomes null, so the key stays in the JSON.
    auto ref = [this](qint64 id) -> QJsonValue {
        const Person* p = person(id);
        return p ? QJsonValue(QJsonObject{{"id", p->id}, {"name", p->name}}) : QJsonValue();
    };
    QJsonArray files;
    for (const Attachment& a : t.attachments) {
        // host, the backend's own address in the handlers, is used only while fileHost is empty.
        // The path is the one the download route takes apart again: the id, a slash, then the
        // encoded name.
        const QString url = (fileHost.isEmpty() ? host : fileHost) + QLatin1String(kTaskFilesPath) + QString::number(t.id) + QLatin1Char('/')
                          + QString::fromLatin1(QUrl::toPercentEncoding(a.fileName));
        files.append(QJsonObject{{"file_name", a.fileName}, {"view_url", url}, {"download_url", url}});
    }
    QJsonArray comments;
    // Only the first page is embedded; the cursor below is the offset of the first comment left
    // out.
    for (int i = 0; i < t.comments.size() && i < commentPageSize; ++i)
        comments.append(commentJson(t.comments[i]));
    const bool more = t.comments.size() > commentPageSize;
    // An empty due date and an approval nobody has decided are sent as null, so a client can tell
    // "not decided" from false.
    return {{"id", t.id},
            {"created_at", iso(t.updatedAtMs)},
            {"updated_at", iso(t.updatedAtMs)},
            {"name", t.name},
            {"description", t.description},
            {"due_date", t.dueDate.isEmpty() ? QJsonValue() : QJsonValue(t.dueDate)},
            {"status", t.status},
            {"reporter", ref(t.reporterId)},
            {"responsible", ref(t.responsibleId)},
            {"creator", ref(t.reporterId)},
            {"priority", t.priority},
            {"is_completed", t.status == QLatin1String("Completed")},
            {"type", t.type},
            {"has_more_comments", more},
            {"attached_file", files},
            {"comments", QJsonObject{{"data", QJsonObject{{"comments", comments},
                                                          {"pagination", QJsonObject{{"per_page", commentPageSize},
                                                                                     {"next_cursor", more ? QJsonValue(QString::number(commentPageSize)) : QJsonValue()},
                                                                                     {"has_more_pages", more}}}}}}},
            {"is_approval", t.isApproval},
            {"is_approved", t.isApproved ? QJsonValue(*t.isApproved) : QJsonValue()},
            {"can_edit", true}};
}

// The bare new is not a leak: the constructor makes the backend the parent, which deletes the
// object with itself, also when install() throws.
void installTasksRoutes(FakeBackend& backend, TasksBackendState& state) { (new TasksRoutes(backend, state))->install(); }

// The task is looked up by id in the state as it is now, so make the change before building the
// frame. An id that is not found raises no error; the payload just has no "task".
QJsonObject taskFramePayload(const TasksBackendState& state, const QString& opt, qint64 taskId, const QString& host,
                             const std::optional<QString>& relatedTo)
{
    QJsonObject payload{{"feature_type", "task-info"}, {"opt", opt}, {"task_id", QString::number(taskId)},
                        {"message", labels(QStringLiteral("A task changed"), QStringLiteral("تم تغيير مهمة"))}};
    if (relatedTo)
        payload.insert("related_to", *relatedTo);
    // A delete frame carries the id alone, even if the task is still in the state.
    if (opt != QLatin1String("delete"))
        for (const Task& t : state.tasks)
            if (t.id == taskId)
                payload.insert("task", state.taskJson(t, host));
    return payload;
}

// Here task_id is a number and comment_id is text, while the task frame above sends its task_id as
// text.
QJsonObject commentFramePayload(const TasksBackendState& state, const QString& opt, qint64 taskId, qint64 commentId)
{
    QJsonObject payload{{"feature_type", "task-comment"}, {"opt", opt}, {"task_id", taskId},
                        {"comment_id", QString::number(commentId)}};
    // Only an insert carries the comment, nested as "comment" inside "comment". Both ids must fit,
    // so a comment of another task is left out.
    if (opt == QLatin1String("insert"))
        for (const Task& t : state.tasks)
            for (const auto& c : t.comments)
                if (t.id == taskId && c.id == commentId)
                    payload.insert("comment", QJsonObject{{"comment", state.commentJson(c)}});
    return payload;
}

// Tasks share the orders' way of pushing a frame; channel and payload are handed on unchanged.
void pushTaskFrame(FakePusherServer& pusher, const QString& channel, const QJsonObject& payload)
{
    pushOrderChange(pusher, channel, payload);
}

// Give the attachment a name ending in ".pdf", or the download route serves these bytes as PNG.
QByteArray taskAttachmentPdf(const QString& title) { return waybillPdf(title, QStringLiteral("a4")); }

QByteArray taskAttachmentPng()
{
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==");
}

} // namespace tavrin::testing
