#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace tavrin::testing {

// Starts a task without waiting for it; the value appears once it has finished, so a test can
// move fake time or release a held answer in between.
template <class T>
std::shared_ptr<std::optional<T>> startTask(QCoro::Task<T> task)
{
    auto out = std::make_shared<std::optional<T>>();
    auto keep = [](QCoro::Task<T> t, std::shared_ptr<std::optional<T>> o) -> QCoro::Task<> { *o = co_await std::move(t); };
    keep(std::move(task), out);
    return out;
}

// The same for a task without a value: true once it has finished.
inline std::shared_ptr<bool> startTask(QCoro::Task<> task)
{
    auto done = std::make_shared<bool>(false);
    auto keep = [](QCoro::Task<> t, std::shared_ptr<bool> d) -> QCoro::Task<> {
        co_await std::move(t);
        *d = true;
    };
    keep(std::move(task), done);
    return done;
}

} // namespace tavrin::testing
