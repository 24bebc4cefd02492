/*
 * Stands in for the notification backend, with the test deciding when each page arrives. A page
 * request is recorded, then its coroutine parks on a gate in a queue; releasing a page fills the
 * oldest gate and resumes that coroutine. Answers to notifications go straight through unless they
 * are held, in which case they wait on gates of their own. Both release calls let the event loop
 * settle, so the test sees the effects when they return.
 */
#pragma once

#include "features/notifications/data/models/notification_wire.h"
#include "features/notifications/domain/repositories/notifications_repository.h"

#include "support/wait.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin::notifications::testing {

using tavrin::testing::settle;

// A backend of two lists: pages are answered when released, in order, and every call is kept.
class ScriptedRepository final : public NotificationsRepository {
public:
    // One pending call. The queue and the suspended coroutine share it, so it outlives its removal
    // from the queue.
    struct Gate {
        std::optional<Result<NotificationResponseEntity>> value;
        std::coroutine_handle<> waiter;
    };
    struct GateAwaiter {
        std::shared_ptr<Gate> gate;
        // If the value is already there the coroutine goes on without suspending, and waiter stays
        // null.
        bool await_ready() const { return gate->value.has_value(); }
        void await_suspend(std::coroutine_handle<> h) { gate->waiter = h; }
        void await_resume() const {}
    };
    std::vector<PageQuery> pageCalls;
    std::vector<SendNotificationResponseParams> answers;
    // Replies are used up from the front, one per answer; once none are left, each answer succeeds
    // with "Done".
    std::deque<Result<L10nText>> answerResults;

    // Answers the oldest waiting page request.
    void release(Result<NotificationResponseEntity> page)
    {
        // A fatal assertion returns from the function, so an empty queue is never popped.
        ASSERT_FALSE(m_waiting.empty());
        auto gate = m_waiting.front();
        m_waiting.pop_front();
        // The value has to be set before the resume, because the coroutine reads it as soon as it
        // runs. The gate has already left the queue, so a request made during the resume waits for
        // a later release.
        gate->value = std::move(page);
        if (gate->waiter)
            gate->waiter.resume();
        settle();
    }
    [[nodiscard]] std::size_t waiting() const { return m_waiting.size(); }

    QCoro::Task<Result<NotificationResponseEntity>> getNotifications(PageQuery query) override
    {
        // Recorded before the wait, so a test can look at the query while the page is still
        // pending.
        pageCalls.push_back(query);
        auto gate = std::make_shared<Gate>();
        m_waiting.push_back(gate);
        GateAwaiter awaiter{gate};
        co_await awaiter;
        Result<NotificationResponseEntity> page = *gate->value;
        co_return page;
    }
    // What an answered upload holds; none listed when empty.
    QList<UploadedFile> uploadedFiles;
    QCoro::Task<Result<std::optional<QList<UploadedFile>>>> getUserFile(QString) override
    {
        // A success that holds no list, which is different from a success with an empty list.
        Result<std::optional<QList<UploadedFile>>> listed = std::optional<QList<UploadedFile>>();
        if (!uploadedFiles.isEmpty())
            listed = std::optional<QList<UploadedFile>>(uploadedFiles);
        co_return listed;
    }
    // With holdAnswers, each answer waits for releaseAnswer.
    bool holdAnswers = false;
    void releaseAnswer()
    {
        ASSERT_FALSE(m_heldAnswers.empty());
        auto gate = m_heldAnswers.front();
        m_heldAnswers.pop_front();
        // This value only opens the gate; sendResponse never reads it and takes its reply from
        // answerResults.
        gate->value = pageOfNothing();
        if (gate->waiter)
            gate->waiter.resume();
        settle();
    }
    QCoro::Task<Result<L10nText>> sendResponse(SendNotificationResponseParams params) override
    {
        // Kept before any hold, so answers grows even while the reply is outstanding.
        answers.push_back(params);
        if (holdAnswers) {
            auto gate = std::make_shared<Gate>();
            m_heldAnswers.push_back(gate);
            GateAwaiter awaiter{gate};
            co_await awaiter;
        }
        Result<L10nText> r = L10nText{"Done", "تم"};
        if (!answerResults.empty()) {
            r = answerResults.front();
            answerResults.pop_front();
        }
        co_return r;
    }
    // Succeeds at once with an empty text and keeps no record of the call.
    QCoro::Task<Result<L10nText>> markAllAsRead() override
    {
        Result<L10nText> r = L10nText{};
        co_return r;
    }

private:
    static Result<NotificationResponseEntity> pageOfNothing() { return NotificationResponseEntity{}; }
    std::deque<std::shared_ptr<Gate>> m_waiting;
    std::deque<std::shared_ptr<Gate>> m_heldAnswers;
};

inline NotificationResponseEntity pageOf(QList<NotificationPtr> items, std::optional<QString> next, qint64 unread)
{
    return NotificationResponseEntity{NotificationsListEntity{std::move(items), std::move(next)}, unread};
}

inline NotificationPtr note(const QJsonObject& o) { return notificationFromMap(o); }

} // namespace tavrin::notifications::testing
