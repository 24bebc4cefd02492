#pragma once

#include "core/failures/failure.h"

#include <QString>

#include <stdexcept>
#include <type_traits>

namespace tavrin {

// An answer or stored text that does not have the expected shape. Never a RestClientException:
// the one way to the backend turns it into the undecodable-answer failure.
class DecodeError : public std::runtime_error {
public:
    explicit DecodeError(const QString& message) : std::runtime_error(message.toStdString()) {}
    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
};

// Runs a decoding step (a model's fromMap, a model's toEntity) and gives its value, or the
// undecodable-answer failure when it throws DecodeError.
template <class F>
auto decoding(F&& step) -> Result<std::invoke_result_t<F>>
{
    std::optional<QString> detail;
    try {
        return std::forward<F>(step)();
    } catch (const DecodeError& e) {
        detail = e.message();
    }
    return fail(Failure::undecodable(*detail));
}

} // namespace tavrin
