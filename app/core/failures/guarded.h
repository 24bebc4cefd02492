#pragma once

#include "core/failures/failure.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>

namespace tavrin {

// Where a layer that throws (the stores, the database) meets one that answers Result: the
// value, or the error as a local failure carrying its text.
template <class T>
QCoro::Task<Result<T>> guarded(QCoro::Task<T> task)
{
    std::optional<QString> error;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            co_return Result<void>{};
        } else {
            co_return co_await std::move(task);
        }
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("unknown error");
    }
    co_return fail(Failure::local(*error));
}

} // namespace tavrin
