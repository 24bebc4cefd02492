/*
 * Decodes the task board's JSON into entities. The response functions open the outer object and
 * hand the nested parts to the task, comment and pagination decoders, each of which reads through
 * its own Fields. A problem throws at once, so one bad element in a list fails the whole answer.
 * Reads cast to void are checks: the entity drops the value, but removing such a line would widen
 * what is accepted.
 */
#include "features/tasks/data/models/task_models.h"

#include "core/failures/decode_error.h"
#include "core/utils/json_reader.h"

namespace tavrin::tasks {

namespace {

// The model name given here is the one a decoding error reports, so nested objects get a reader of
// their own.
class Fields : public JsonReader {
public:
    Fields(const QJsonValue& v, const char* model) : JsonReader(v, QLatin1String(model), OnProblem::throwAtOnce) {}

    // An ISO-8601 text, or milliseconds since the epoch; anything else fails the decoding.
    QDateTime timestamp(const char* key) { return time(key, json::TimeForms::isoTextOrMilliseconds); }
    QJsonArray list(const char* key) { return array(key); }
};

// An absent user is allowed, but one that is there must decode, or the task around it fails too.
std::optional<User> userAt(Fields& f, const char* key)
{
    if (!f.has(key))
        return std::nullopt;
    return UserModel::fromMap(f.need(key)).toEntity();
}

// Only the next cursor and the has-more flag are kept; the page size is still required.
CursorPagination paginationFromMap(const QJsonValue& value)
{
    Fields f(value, "CursorPaginationModel");
    (void)f.integer("per_page");
    CursorPagination p;
    p.nextCursor = f.optText("next_cursor");
    (void)f.optText("prev_cursor");
    p.hasMorePages = f.boolean("has_more_pages");
    (void)f.optInteger("total");
    return p;
}

FileEntity fileFromMap(const QJsonValue& value)
{
    Fields f(value, "FileModel");
    FileEntity file;
    file.fileName = f.text("file_name");
    file.viewUrl = f.text("view_url");
    (void)f.text("download_url");
    return file;
}

MessageMap messageAt(Fields& f) { return f.obj("message"); }

} // namespace

// The presence of the "comment" key decides, not its value: {"comment": {"id": 7}} is read from
// the inner object, and a null under that key is not replaced by the outer one.
CommentEntity commentFromMap(const QJsonValue& raw)
{
    QJsonValue value = raw;
    if (raw.isObject() && raw.toObject().contains(QLatin1String("comment")))
        value = raw.toObject().value(QLatin1String("comment"));
    Fields f(value, "CommentModel");
    CommentEntity c;
    c.id = f.integer("id");
    c.commentatorId = f.optText("commentator_id");
    c.commentatorName = f.optText("commentator_name");
    c.originalText = f.text("original_text");
    c.isReadWeb = f.optBool("is_read_web");
    c.isReadApp = f.optBool("is_read_app");
    // Both times are read strictly here, unlike a task's, so a comment with a bad time fails.
    c.createdAt = f.timestamp("created_at");
    c.updatedAt = f.timestamp("updated_at");
    return c;
}

Comments commentsResponseFromMap(const QJsonValue& raw)
{
    Comments page;
    if (raw.isArray()) {
        for (const QJsonValue& c : raw.toArray())
            page.comments << commentFromMap(c);
        // A bare list says nothing about paging, so it counts as the last page. A task that
        // contains it may overrule this with its own flag.
        page.pagination = CursorPagination{std::nullopt, false};
        return page;
    }
    QJsonValue value = raw;
    if (raw.isObject() && raw.toObject().contains(QLatin1String("data")))
        value = raw.toObject().value(QLatin1String("data"));
    Fields f(value, "CommentsResponse");
    for (const QJsonValue& c : f.list("comments"))
        page.comments << commentFromMap(c);
    page.pagination = paginationFromMap(f.need("pagination"));
    return page;
}

TaskEntity taskFromMap(const QJsonValue& value)
{
    Fields f(value, "TaskModel");
    TaskEntity t;
    t.id = f.integer("id");
    // A missing time reaches parseTaskTime as empty text, so the reader doesn't reject the task
    // for it. The deletion and completion times are kept as plain text instead.
    t.createdAt = parseTaskTime(f.optText("created_at").value_or(QString()));
    t.updatedAt = parseTaskTime(f.optText("updated_at").value_or(QString()));
    t.deletedAt = f.optText("deleted_at");
    t.name = f.text("name");
    t.description = f.optText("description");
    t.dueDate = parseTaskTime(f.optText("due_date").value_or(QString()));
    t.status = f.text("status");
    t.reporter = userAt(f, "reporter");
    t.responsible = userAt(f, "responsible");
    t.creator = userAt(f, "creator");
    t.referenceableType = f.optText("referenceable_type");
    t.referenceableId = f.optInteger("referenceable_id");
    t.priority = f.text("priority");
    t.isCompleted = f.boolean("is_completed");
    t.completedAt = f.optText("completed_at");
    t.type = f.text("type");
    t.category = f.optText("category");
    t.completionActionDone = f.optBool("completion_action_done");
    t.hasMoreComments = f.optBool("has_more_comments");
    // No file list means no attachments; in a list that is present, each entry must decode.
    if (const auto files = f.optArray("attached_file"))
        for (const QJsonValue& file : *files)
            t.attachedFile << fileFromMap(file);
    // Required, as a page or as a bare list. It has to be read before the flag is applied below,
    // since this assignment replaces the pagination.
    t.comments = commentsResponseFromMap(f.need("comments"));
    t.isApproval = f.boolean("is_approval");
    t.isApproved = f.optBool("is_approved");
    t.canEdit = f.optBool("can_edit");
    // The task's own flag decides; a cursor is kept only with it.
    const bool more = t.hasMoreComments.value_or(false);
    // If the page says has_more_pages with cursor "abc" but the task's flag is false or missing,
    // the result is no more pages and no cursor. If the flag is true over a bare list, more pages
    // are announced without a cursor.
    t.comments.pagination.hasMorePages = more;
    if (!more)
        t.comments.pagination.nextCursor.reset();
    t.comments.localeMsg.clear();
    return t;
}

TasksResult tasksResponseFromMap(const QJsonValue& value)
{
    Fields f(value, "TasksResponse");
    (void)f.anyText("status");
    TasksResult r;
    r.message = messageAt(f);
    // The list sits one level down, while the message is read from the outer object.
    Fields data(f.need("data"), "TasksListModel");
    if (const auto members = data.optArray("department_members")) {
        for (const QJsonValue& m : *members) {
            Fields member(m, "DepartmentMembersModel");
            // Only the id is kept, yet the name must be there as well.
            r.tasksList.departmentMembers << DepartmentMembers{member.integer("id")};
            (void)member.text("name");
        }
    }
    for (const QJsonValue& t : data.list("tasks"))
        r.tasksList.tasks << taskFromMap(t);
    r.tasksList.pagination = paginationFromMap(data.need("pagination"));
    return r;
}

// The message is checked and then dropped, because the result holds just the task.
ShowTaskEntity showTaskResponseFromMap(const QJsonValue& value)
{
    Fields f(value, "ShowTaskResponse");
    (void)f.anyText("status");
    (void)messageAt(f);
    return ShowTaskEntity{taskFromMap(f.need("data"))};
}

UpdateTaskResult updateTaskResponseFromMap(const QJsonValue& value)
{
    Fields f(value, "UpdateTaskResponse");
    (void)f.anyText("status");
    UpdateTaskResult r;
    r.message = messageAt(f);
    // The answer must carry a complete task, comments included, as it goes through the same
    // decoder as the lists.
    r.task = taskFromMap(f.need("data"));
    return r;
}

// The status must be a boolean here, whereas the other responses read it with anyText.
TaskDropdownResults taskDropdownResponseFromMap(const QJsonValue& value)
{
    Fields f(value, "TaskDropdownResponse");
    (void)f.boolean("status");
    TaskDropdownResults r;
    r.message = messageAt(f);
    Fields d(f.need("dropdowns"), "Dropdowns");
    r.dropdowns.statuses = d.list("statuses");
    r.dropdowns.priorities = d.list("priorities");
    r.dropdowns.types = d.list("types");
    (void)d.list("categories");
    // These members are decoded as full users, unlike those of the task list, which keep an id
    // alone.
    for (const QJsonValue& u : d.list("department_members"))
        r.dropdowns.departmentMembers << UserModel::fromMap(u).toEntity();
    return r;
}

} // namespace tavrin::tasks
