#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace tavrin {

// Where errors go that escape work nobody awaits (the start and every fire-and-forget task):
// (error text, stack trace). The boot points it at Logger::logZoneError; until then such an
// error is written as a critical "Zone error: " line.
using ZoneErrorHandler = std::function<void(const QString& error, const std::optional<QString>& stackTrace)>;

void setZoneErrorHandler(ZoneErrorHandler handler);

// Hands the exception to the zone's handler.
void reportZoneError(const std::exception_ptr& error);

// The text of an exception: what() for a std::exception, "unknown error" otherwise.
[[nodiscard]] QString describeException(const std::exception_ptr& error);

namespace detail {
template <class T>
QCoro::Task<> guardDetached(QCoro::Task<T> task)
{
    std::exception_ptr error;
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        reportZoneError(error);
}
} // namespace detail

// Starts nothing new: the task already runs (tasks start eagerly). It lets the task go on on
// its own and sends an error escaping it to the zone's handler instead of losing it.
template <class T>
void runDetached(QCoro::Task<T> task)
{
    // The returned task is dropped on purpose: the frame frees itself when it finishes.
    (void)detail::guardDetached(std::move(task));
}

} // namespace tavrin
