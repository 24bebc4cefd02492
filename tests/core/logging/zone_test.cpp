/*
 * Starts detached coroutines that end in an error and checks the text that reaches the installed
 * zone handler. ZoneCapture collects these texts, so it has to exist before runDetached is called
 * and stay until the failure has been delivered. One test fails after a timer has suspended the
 * task, the other before any suspension.
 */
#include "core/logging/zone.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <stdexcept>

using namespace tavrin;
using namespace std::chrono_literals;

namespace {

struct ZoneCapture {
    QStringList errors;
    ZoneCapture()
    {
        // The handler keeps a raw this, so it must be taken out before the object goes; the
        // destructor does that with an empty handler.
        setZoneErrorHandler([this](const QString& e, const std::optional<QString>&) { errors << e; });
    }
    ~ZoneCapture() { setZoneErrorHandler({}); }
};

QCoro::Task<int> later(std::function<int()> body)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(1ms);
    co_await timer;
    co_return body();
}

} // namespace

TEST(Zone, AnErrorEscapingADetachedTaskReachesTheHandlerWithItsText)
{
    struct Case {
        const char* name;
        std::function<int()> body;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {"std::exception", [] { return (throw std::runtime_error("socket went away"), 0); }, {"socket went away"}},
        {"anything else", [] { return (throw 42, 0); }, {"unknown error"}},
        {"no error", [] { return 7; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneCapture zone;
        bool ran = false;
        runDetached(later([&] {
            ran = true;
            return c.body();
        }));
        // The lambda refers to ran and c, which the wait below keeps alive until the body has run.
        EXPECT_FALSE(ran); // it runs on without the caller
        ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }, 2000));
        QCoreApplication::processEvents();
        EXPECT_EQ(zone.errors, c.expected);
    }
}

TEST(Zone, AnErrorThrownBeforeTheFirstSuspensionIsNotLostEither)
{
    ZoneCapture zone;
    runDetached([]() -> QCoro::Task<> {
        throw std::logic_error("bad argument");
        co_return;
    }());
    EXPECT_EQ(zone.errors, QStringList{"bad argument"});
}
