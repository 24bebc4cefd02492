#include "core/error_tracking/sentry_rate_limiter.h"
#include "support/fake_time.h"

#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::testing::FakeTime;

namespace {
// One step: at `atMs` after the start, `signature` asks; `allowed` is the expected answer.
struct Step {
    qint64 atMs;
    QString signature;
    bool allowed;
};
struct Case {
    const char* name;
    std::vector<Step> steps;
};

std::vector<Step> fifteenThen(std::vector<Step> tail)
{
    std::vector<Step> steps;
    for (int i = 0; i < 15; ++i)
        steps.push_back({i * 1000, QStringLiteral("sig-%1").arg(i), true});
    steps.insert(steps.end(), tail.begin(), tail.end());
    return steps;
}
} // namespace

TEST(SentryRateLimiter, Cases)
{
    const std::vector<Case> cases{
        {"same signature within 30 s is dropped", {{0, "A", true}, {29'900, "A", false}}},
        {"same signature after exactly 30 s goes", {{0, "A", true}, {30'000, "A", true}}},
        {"a dropped event does not refresh its time",
         {{0, "A", true}, {20'000, "A", false}, {30'000, "A", true}}},
        {"other signatures are independent", {{0, "A", true}, {1, "B", true}, {2, "A", false}}},
        {"sixteenth in a minute is dropped until the oldest is 60 s old",
         fifteenThen({{20'000, "new", false}, {59'999, "new", false}, {60'000, "new", true}, {60'001, "other", false}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTime time;
        const QDateTime start = time.now();
        SentryRateLimiter limiter;
        for (const auto& s : c.steps)
            EXPECT_EQ(limiter.allow(s.signature, start.addMSecs(s.atMs)), s.allowed)
                << s.signature.toStdString() << " at " << s.atMs;
    }
}

TEST(SentryRateLimiter, SignatureTableIsPrunedOnlyPast256)
{
    FakeTime time;
    SentryRateLimiter limiter;
    // 256 signatures, 15 a minute (the window's limit), spread over time.
    int sent = 0;
    qint64 at = 0;
    while (sent < 256) {
        for (int i = 0; i < 15 && sent < 256; ++i, ++sent)
            ASSERT_TRUE(limiter.allow(QStringLiteral("s%1").arg(sent), time.now().addMSecs(at + i)));
        at += 60'000;
    }
    EXPECT_EQ(limiter.signatureCount(), 256); // never scanned below the limit
    // The 257th prunes every signature last let through 30 s or more ago: only itself stays
    // with the ones sent in the last 30 s.
    ASSERT_TRUE(limiter.allow(QStringLiteral("s256"), time.now().addMSecs(at)));
    EXPECT_EQ(limiter.signatureCount(), 1);
    EXPECT_LE(limiter.windowSize(), SentryRateLimiter::kMaxPerWindow);
}
