/*
 * Builds the request path and JSON body for a task change and for a new comment. Unset optional
 * fields of a task change are left out of the body and of the key list alike, so toJson and keys
 * must be extended together and in the same order.
 */
#include "features/tasks/domain/entities/task_params.h"

#include <QJsonArray>

namespace tavrin::tasks {

QString TaskParams::urlPath() const { return QStringLiteral("/%1").arg(taskId); }

QStringList TaskParams::keys() const
{
    // QJsonObject stores its keys sorted, so the insertion order of toJson survives only in this
    // list.
    QStringList k{QStringLiteral("task_id")};
    auto add = [&](bool set, const char* key) {
        if (set)
            k << QLatin1String(key);
    };
    add(status.has_value(), "status");
    add(priority.has_value(), "priority");
    add(assignedTo.has_value(), "assigned_to");
    add(reporterId.has_value(), "reporter_id");
    add(description.has_value(), "description");
    add(type.has_value(), "type");
    add(dueDate.has_value(), "due_date");
    add(isApproved.has_value(), "is_approved");
    return k;
}

QJsonObject TaskParams::toJson() const
{
    QJsonObject o{{QStringLiteral("task_id"), taskId}};
    // The test is for presence, not content: an empty description or an approval of false is still
    // sent.
    if (status)
        o.insert(QStringLiteral("status"), *status);
    if (priority)
        o.insert(QStringLiteral("priority"), *priority);
    if (assignedTo)
        o.insert(QStringLiteral("assigned_to"), *assignedTo);
    if (reporterId)
        o.insert(QStringLiteral("reporter_id"), *reporterId);
    if (description)
        o.insert(QStringLiteral("description"), *description);
    if (type)
        o.insert(QStringLiteral("type"), *type);
    if (dueDate)
        o.insert(QStringLiteral("due_date"), *dueDate);
    if (isApproved)
        o.insert(QStringLiteral("is_approved"), *isApproved);
    return o;
}

QString CommentParams::urlPath() const { return QStringLiteral("/%1/comments").arg(taskId); }

QJsonObject CommentParams::toJson() const
{
    // Without mentions the key is still sent, with an empty array.
    QJsonArray ids;
    for (qint64 id : mentionedUserIds)
        ids.append(id);
    return {{QStringLiteral("task_id"), taskId}, {QStringLiteral("message"), message},
            {QStringLiteral("mentioned_user_ids"), ids}};
}

} // namespace tavrin::tasks
