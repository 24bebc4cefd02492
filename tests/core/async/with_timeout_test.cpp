/*
 * Checks withTimeout against a fake clock: an answer within the limit is returned, a late one
 * becomes an empty result, and an exception from the call passes through. The awaited call and the
 * limit share one clock, so advancing it decides which comes first.
 */
#include "core/async/with_timeout.h"

#include "support/fake_time.h"
#include "support/start_task.h"

#include <qcoro/qcorosignal.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tavrin;
using tavrin::testing::FakeTime;

namespace {

// An answer `ms` of fake time from now; `fails` throws it instead.
QCoro::Task<int> answerAfter(FakeTime& time, int ms, int value, bool fails = false)
{
    // The coroutine frame owns the timer, so it goes away when the coroutine ends and no longer
    // counts as active.
    std::unique_ptr<Timer> timer = time.create();
    timer->setSingleShot(true);
    timer->start(ms);
    co_await qCoro(timer.get(), &Timer::timeout);
    if (fails)
        throw std::runtime_error("the call failed");
    co_return value;
}

TEST(WithTimeout, TheAnswerInTimeElseNoneAndALateAnswerIsDropped)
{
    struct Case {
        const char* name;
        int answerMs;
        int limitMs;
        std::optional<int> result;
    };
    for (const Case& c : {Case{"in time", 100, 200, 7}, Case{"late", 300, 200, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        FakeTime time;
        auto out = tavrin::testing::startTask(withTimeout(answerAfter(time, c.answerMs, 7), c.limitMs, time));
        time.advance(c.limitMs - 1);
        // The outer optional tells whether the task has finished, the inner one whether an answer
        // came. At 199 ms the 100 ms answer is in, while the 300 ms one is still pending.
        EXPECT_EQ(out->has_value(), c.answerMs < c.limitMs);
        time.advance(1);
        ASSERT_TRUE(out->has_value()) << "settled once the limit has passed";
        EXPECT_EQ(**out, c.result);
        time.advance(c.answerMs);
        EXPECT_EQ(**out, c.result) << "an answer after the limit changes nothing";
        EXPECT_EQ(time.activeTimers(), 0);
    }
}

TEST(WithTimeout, AFailureOfTheCallReachesTheCaller)
{
    FakeTime time;
    auto caught = std::make_shared<QString>();
    // State comes in as parameters because a coroutine keeps its parameters in its frame, whereas
    // captures would stay in the lambda object.
    auto run = [](FakeTime& t, std::shared_ptr<QString> out) -> QCoro::Task<> {
        try {
            (void)co_await withTimeout(answerAfter(t, 50, 7, true), 200, t);
            *out = QStringLiteral("no failure");
        } catch (const std::runtime_error& e) {
            *out = QString::fromUtf8(e.what());
        }
    };
    auto done = tavrin::testing::startTask(run(time, caught));
    time.advance(50);
    EXPECT_TRUE(*done);
    EXPECT_EQ(*caught, QStringLiteral("the call failed"));
}

} // namespace
