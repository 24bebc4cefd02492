#pragma once

#include <qcoro/qcorotask.h>

namespace tavrin::testing {

// Awaits `task` to its end and tells whether it threw an E. (QCoro::waitFor alone never returns
// when the awaited task throws.)
template <class E>
bool throwsWhenAwaited(QCoro::Task<> task)
{
    bool threw = false;
    auto run = [](QCoro::Task<> t, bool* out) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (const E&) {
            *out = true;
        }
    };
    QCoro::waitFor(run(std::move(task), &threw));
    return threw;
}

} // namespace tavrin::testing
