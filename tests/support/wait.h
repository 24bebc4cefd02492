#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <functional>

namespace tavrin::testing {

// Spins the event loop until `done` is true or `timeoutMs` passes; returns `done`.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Runs what is already posted to the event loop, and what that posts in turn, without waiting
// on time: coroutines resumed by queued calls finish their synchronous part. Real timers and
// sockets are not waited for; use waitUntil, or fake time, for those.
inline void settle(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// What the app's event loop does once an input's handler returns: runs what is posted, and
// deletes what was handed to deleteLater(). A QTest click or key never returns to a loop, so
// without this every widget a screen replaced stays, hidden, until the test ends.
inline void settleAfterInput(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        settle(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace tavrin::testing
