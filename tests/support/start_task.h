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

} // namespace tavrin::testing
