#pragma once

#include "features/tasks/domain/entities/task_entities.h"

#include <QJsonValue>

namespace tavrin::tasks {

// The task board's answers, read whole or not at all: a required key that is missing or null, or
// a value of the wrong kind, throws a DecodeError naming the model and key. Each gives the
// entity the screens use.

// A task; its own "has_more_comments" decides whether more comments can be loaded, and a next
// cursor survives only with it.
[[nodiscard]] TaskEntity taskFromMap(const QJsonValue& value);
// A comment, bare or wrapped as {"comment": {...}}.
[[nodiscard]] CommentEntity commentFromMap(const QJsonValue& value);
// A comment page: {"comments", "pagination"}, wrapped under "data", or a bare list of comments
// (then no further page, page size 10).
[[nodiscard]] Comments commentsResponseFromMap(const QJsonValue& value);
[[nodiscard]] TasksResult tasksResponseFromMap(const QJsonValue& value);
[[nodiscard]] ShowTaskEntity showTaskResponseFromMap(const QJsonValue& value);
[[nodiscard]] UpdateTaskResult updateTaskResponseFromMap(const QJsonValue& value);
[[nodiscard]] TaskDropdownResults taskDropdownResponseFromMap(const QJsonValue& value);

// The page size a comment page made of a bare list announces.
inline constexpr int kBareCommentPageSize = 10;

} // namespace tavrin::tasks
