#pragma once

#include "core/common/user_model.h"

#include <QColor>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin::tasks {

// The backend's bilingual message, {"en": …, "ar": …}.
using MessageMap = QJsonObject;

struct CommentEntity {
    qint64 id = 0;
    std::optional<QString> commentatorId;
    std::optional<QString> commentatorName;
    QString originalText;
    std::optional<bool> isReadWeb;
    std::optional<bool> isReadApp;
    QDateTime createdAt;
    QDateTime updatedAt;

    bool operator==(const CommentEntity&) const = default;
};

struct FileEntity {
    QString fileName;
    QString viewUrl;

    bool operator==(const FileEntity&) const = default;
};

// Where the next page of a cursor list starts.
struct CursorPagination {
    std::optional<QString> nextCursor;
    bool hasMorePages = false;

    bool operator==(const CursorPagination&) const = default;
};

// The spelling of `recieved` is the one the comment thread has always used.
enum class MessageStatus { pending, sending, recieved, failed };
[[nodiscard]] QString toString(MessageStatus status);

// A comment as the thread shows it before (or beside) the server's copy.
struct LocalMessage {
    QString id;        // a UUID while local; the server's comment id once confirmed or received
    QString text;
    QString createdAt; // as shown; read back by the comment card
    bool isSender = false;
    MessageStatus status = MessageStatus::pending;
    QList<qint64> notifiedUsers;

    [[nodiscard]] LocalMessage copyWith(std::optional<QString> newId, MessageStatus newStatus) const;
    bool operator==(const LocalMessage&) const = default;
};

// A task's comment thread: the server's comments (newest first), where the next page starts and
// the messages shown locally.
struct Comments {
    QList<CommentEntity> comments;
    CursorPagination pagination;
    QList<LocalMessage> localeMsg;

    bool operator==(const Comments&) const = default;
};

// Which theme colour a status is drawn in; the screens map it to the scheme.
enum class StatusTone { onSurfaceVariant, tertiary, primary };

struct TaskEntity {
    qint64 id = 0;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<QString> deletedAt;
    QString name;
    std::optional<QString> description;
    std::optional<QDateTime> dueDate;
    QString status;
    std::optional<User> reporter;
    std::optional<User> responsible;
    std::optional<User> creator;
    std::optional<QString> referenceableType;
    std::optional<qint64> referenceableId;
    QString priority;
    bool isCompleted = false;
    std::optional<QString> completedAt;
    QString type;
    std::optional<QString> category;
    std::optional<bool> completionActionDone;
    std::optional<bool> hasMoreComments;
    std::optional<bool> canEdit;
    Comments comments;
    QList<FileEntity> attachedFile;
    bool isApproval = false;
    std::optional<bool> isApproved;

    // The label of `value` in `languageCode` from a dropdown list of {"en", "ar"} entries,
    // matched case-insensitively on "en"; `fallback` when no entry or label is there.
    [[nodiscard]] static QString getLocalizedValue(const QString& value, const QJsonArray& list, const QString& fallback,
                                                   const QString& languageCode);
    // The colour of a priority (the task's own without an argument) in the light or dark theme.
    [[nodiscard]] QColor priorityColorFor(bool dark, const std::optional<QString>& priority = std::nullopt) const;
    [[nodiscard]] StatusTone statusTone() const;
    // "Mar 1, 2025"; Arabic month names in Arabic. Only asked while a due date is set.
    [[nodiscard]] QString dueDateLocalized(const QString& languageCode) const;

    // The stored task with the fields a live or written-back change carries; a field the
    // incoming task leaves unset keeps the stored value.
    [[nodiscard]] TaskEntity iteratedWith(const TaskEntity& incoming) const;

    // Every field but the edit right.
    bool operator==(const TaskEntity& o) const;
};

} // namespace tavrin::tasks

// Only Qt's implicitly shared values and plain ones: moved as bytes when a list grows or shifts.
Q_DECLARE_TYPEINFO(tavrin::tasks::TaskEntity, Q_RELOCATABLE_TYPE);

namespace tavrin::tasks {

struct DropdownsLists {
    QJsonArray statuses;
    QJsonArray priorities;
    QJsonArray types;
    QList<User> departmentMembers;

    bool operator==(const DropdownsLists&) const = default;
};

struct DepartmentMembers {
    qint64 id = 0;
    bool operator==(const DepartmentMembers&) const = default;
};

struct TasksList {
    QList<TaskEntity> tasks;
    CursorPagination pagination;
    QList<DepartmentMembers> departmentMembers;
};

struct TasksResult {
    MessageMap message;
    TasksList tasksList;
};

struct ShowTaskEntity {
    TaskEntity task;
};

struct UpdateTaskResult {
    MessageMap message;
    TaskEntity task;
};

struct TaskDropdownResults {
    MessageMap message;
    DropdownsLists dropdowns;
};

// The lenient reading of a task's times: a date, or a date and time (T or a space between, optional
// fraction and zone); anything else is no time.
[[nodiscard]] std::optional<QDateTime> parseTaskTime(const QString& text);

} // namespace tavrin::tasks
