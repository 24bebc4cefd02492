/*
 * Defines the messages that screens and the realtime sink send to the task container. Each event
 * is a plain aggregate with value equality and a short text form, and Variant joins them into the
 * one type that addEvent accepts, so a new event has to be listed there before it can be sent. The
 * live events at the end are filled by the TasksBloc sink methods and consumed by its onTask
 * handlers. Callers fill the structs by position, which makes the order of the fields part of
 * their interface.
 */
#pragma once

#include "core/constant/enums/api_constants_enum.h"
#include "features/tasks/domain/entities/task_filter.h"
#include "features/tasks/domain/entities/task_params.h"

#include <QJsonValue>

#include <optional>
#include <variant>

namespace tavrin::tasks {

namespace detail {
// The multi-argument QString::arg used below takes strings only, so flags and ids are turned into
// text first.
inline QString flag(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
// An absent text prints as null and an empty one as nothing, so the two can be told apart in the
// output.
inline QString opt(const std::optional<QString>& t) { return t ? *t : QStringLiteral("null"); }
inline QString opt(const std::optional<qint64>& n) { return n ? QString::number(*n) : QStringLiteral("null"); }
} // namespace detail

// The text forms name the fields that steer the board; texts a user wrote stay out of the log.
struct TasksEvent {
    // Carries no data, so two of these compare equal. The landing feed sends it before it opens
    // the whole board.
    struct InitialEvent {
        [[nodiscard]] QString toString() const { return QStringLiteral("TasksEvent.initialEvent()"); }
        bool operator==(const InitialEvent&) const = default;
    };
    struct GetUserTasks {
        std::optional<QString> query;
        bool isNextPage = false;
        bool emitLoading = true;
        [[nodiscard]] QString toString() const
        {
            // One arg() call with all the values fills the places in a single pass. A query such
            // as "50%2" therefore prints unchanged; with chained calls the next value would be
            // written into its %2.
            return QStringLiteral("TasksEvent.getUserTasks(query: %1, isNextPage: %2, emitLoading: %3)")
                .arg(detail::opt(query), detail::flag(isNextPage), detail::flag(emitLoading));
        }
        bool operator==(const GetUserTasks&) const = default;
    };
    struct GetTeamTasks {
        std::optional<QString> query;
        bool isNextPage = false;
        [[nodiscard]] QString toString() const
        {
            return QStringLiteral("TasksEvent.getTeamTasks(query: %1, isNextPage: %2)")
                .arg(detail::opt(query), detail::flag(isNextPage));
        }
        bool operator==(const GetTeamTasks&) const = default;
    };
    struct GetReporterTasks {
        std::optional<QString> query;
        bool isNextPage = false;
        [[nodiscard]] QString toString() const
        {
            return QStringLiteral("TasksEvent.getReporterTasks(query: %1, isNextPage: %2)")
                .arg(detail::opt(query), detail::flag(isNextPage));
        }
        bool operator==(const GetReporterTasks&) const = default;
    };
    struct UpdateFilter {
        TaskFilter filter;
        bool isLeader = false;
        bool isReporter = false;
        [[nodiscard]] QString toString() const
        {
            // Of the filter only its query is printed, so two events that differ elsewhere in the
            // filter can have the same text and still be unequal.
            return QStringLiteral("TasksEvent.updateFilter(filter: %1, isLeader: %2, isReporter: %3)")
                .arg(detail::opt(filter.query()), detail::flag(isLeader), detail::flag(isReporter));
        }
        bool operator==(const UpdateFilter&) const = default;
    };
    // Holds the whole task by value, while the text gives only its id. The two flags are adjacent
    // bools, and a landing card fills them by position as {t, false, true}: not from a deep link,
    // but with emitFetch. Swapping the fields would still compile and reverse that meaning.
    struct SelectedTask {
        TaskEntity task;
        bool fromDeepLink = false;
        bool emitFetch = false;
        [[nodiscard]] QString toString() const
        {
            return QStringLiteral("TasksEvent.selectTask(task: %1, fromDeepLink: %2, emitFetch: %3)")
                .arg(QString::number(task.id), detail::flag(fromDeepLink), detail::flag(emitFetch));
        }
        bool operator==(const SelectedTask&) const = default;
    };
    struct UnSelectTask {
        bool emitFetch = false;
        [[nodiscard]] QString toString() const
        {
            return QStringLiteral("TasksEvent.unSelectTask(emitFetch: %1)").arg(detail::flag(emitFetch));
        }
        bool operator==(const UnSelectTask&) const = default;
    };
    struct SelectedSection {
        TaskTab selectedSection = TaskTab::assigned;
        [[nodiscard]] QString toString() const
        {
            // The namespace is needed: inside the struct a plain toString finds the member
            // function without parameters, and lookup stops there.
            return QStringLiteral("TasksEvent.selectedSection(selectedSection: %1)").arg(tavrin::toString(selectedSection));
        }
        bool operator==(const SelectedSection&) const = default;
    };
    // `requestId` names this edit, so an editor closes only on its own outcome.
    struct EditTask {
        TaskParams params;
        QString keyToChange;
        // Takes part in equality, so the same change sent under two ids gives two unequal events.
        // It is not printed. TasksState has a requestId as well, which lets an outcome name the
        // edit it answers.
        std::optional<quint64> requestId;
        [[nodiscard]] QString toString() const
        {
            // Prints the names from keys() and leaves out the values: task 12 with the keys a and
            // b gives "params: #12 a,b".
            return QStringLiteral("TasksEvent.editTask(params: #%1 %2, keyToChange: %3)")
                .arg(QString::number(params.taskId), params.keys().join(QLatin1Char(',')), keyToChange);
        }
        bool operator==(const EditTask&) const = default;
    };
    struct GetDropdownValues {
        [[nodiscard]] QString toString() const { return QStringLiteral("TasksEvent.getDropdownValues()"); }
        bool operator==(const GetDropdownValues&) const = default;
    };
    struct GetComments {
        [[nodiscard]] QString toString() const { return QStringLiteral("TasksEvent.getComments()"); }
        bool operator==(const GetComments&) const = default;
    };
    // A new comment, or a failed local message sent again.
    struct AddComment {
        // The alternative held tells a new comment from a repeated one, so no separate flag has to
        // be kept in step. The text names the alternative and nothing of its content.
        std::variant<CommentParams, LocalMessage> params;
        [[nodiscard]] QString toString() const
        {
            return std::holds_alternative<CommentParams>(params)
                       ? QStringLiteral("TasksEvent.addComment(params: CommentParams)")
                       : QStringLiteral("TasksEvent.addComment(params: LocalMessage)");
        }
        bool operator==(const AddComment&) const = default;
    };
    struct UpdateLocaleMsg {
        LocalMessage localeMessage;
        bool isDelete = false;
        [[nodiscard]] QString toString() const
        {
            // Only the id and status of the message are printed. tasks:: is required here because
            // the member toString hides the function of the same name in the namespace.
            return QStringLiteral("TasksEvent.updateLocaleMsg(localeMessage: %1 %2, isDelete: %3)")
                .arg(localeMessage.id, tasks::toString(localeMessage.status), detail::flag(isDelete));
        }
        bool operator==(const UpdateLocaleMsg&) const = default;
    };
    struct UpdateTaskList {
        [[nodiscard]] QString toString() const { return QStringLiteral("TasksEvent.updateTaskList()"); }
        bool operator==(const UpdateTaskList&) const = default;
    };
    // onTaskInsert finds duplicates and places the row by task.id; taskId serves the text form and
    // may be absent without stopping the insert.
    struct TaskInsert {
        std::optional<qint64> taskId;
        TaskEntity task;
        std::optional<MessageMap> message;
        [[nodiscard]] QString toString() const
        {
            return QStringLiteral("TasksEvent.taskInsert(taskId: %1)").arg(detail::opt(taskId));
        }
        bool operator==(const TaskInsert&) const = default;
    };
    // Here taskId is required: onTaskUpdate returns at once without it, and uses it to find the
    // row that `task` is merged into. The tabs are chosen from the people on `task`.
    struct TaskUpdate {
        std::optional<qint64> taskId;
        TaskEntity task;
        std::optional<MessageMap> message;
        std::optional<QString> related_to;
        [[nodiscard]] QString toString() const
        {
            return QStringLiteral("TasksEvent.taskUpdate(taskId: %1, related_to: %2)")
                .arg(detail::opt(taskId), detail::opt(related_to));
        }
        bool operator==(const TaskUpdate&) const = default;
    };
    // Has no task, so rows are found by taskId alone, and an event without that id changes
    // nothing. An absent related_to means the task goes from every tab, a present one limits the
    // removal to the tab with that value.
    struct TaskDelete {
        std::optional<qint64> taskId;
        std::optional<MessageMap> message;
        std::optional<QString> related_to;
        [[nodiscard]] QString toString() const
        {
            return QStringLiteral("TasksEvent.taskDelete(taskId: %1, related_to: %2)")
                .arg(detail::opt(taskId), detail::opt(related_to));
        }
        bool operator==(const TaskDelete&) const = default;
    };
    // `comment` is empty when the message brought none; one that could not be decoded never gets
    // this far.
    struct ReceiveComment {
        std::optional<qint64> taskId;
        std::optional<qint64> commentId;
        std::optional<CommentEntity> comment;
        QString opt;
        std::optional<MessageMap> message;
        [[nodiscard]] QString toString() const
        {
            // The helper must be called as detail::opt, since a plain `opt` here is the field.
            // Whether a comment or message came along is not shown.
            return QStringLiteral("TasksEvent.receiveComment(taskId: %1, commentId: %2, opt: %3)")
                .arg(detail::opt(taskId), detail::opt(commentId), opt);
        }
        bool operator==(const ReceiveComment&) const = default;
    };

    using Variant = std::variant<InitialEvent, GetUserTasks, GetTeamTasks, GetReporterTasks, UpdateFilter, SelectedTask,
                                 UnSelectTask, SelectedSection, EditTask, GetDropdownValues, GetComments, AddComment,
                                 UpdateLocaleMsg, UpdateTaskList, TaskInsert, TaskUpdate, TaskDelete, ReceiveComment>;
};

} // namespace tavrin::tasks
