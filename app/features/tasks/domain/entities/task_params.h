#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin::tasks {

// One change of a task; the screens set one field per request.
struct TaskParams {
    qint64 taskId = 0;
    std::optional<QString> status;
    std::optional<QString> priority;
    std::optional<qint64> assignedTo;
    std::optional<qint64> reporterId;
    std::optional<QString> description;
    std::optional<QString> type;
    std::optional<QString> dueDate; // local "yyyy-MM-dd HH:mm:ss"
    std::optional<bool> isApproved;

    [[nodiscard]] QString urlPath() const;
    // "task_id" first, then only the fields that are set, in the backend's order.
    [[nodiscard]] QJsonObject toJson() const;
    // The key order of toJson, for readers that compare texts.
    [[nodiscard]] QStringList keys() const;
    bool operator==(const TaskParams&) const = default;
};

struct CommentParams {
    qint64 taskId = 0;
    QString message; // already trimmed
    QList<qint64> mentionedUserIds;

    [[nodiscard]] QString urlPath() const;
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const CommentParams&) const = default;
};

} // namespace tavrin::tasks
