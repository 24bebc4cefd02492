#pragma once

#include "core/failures/rest_client_exception.h"

#include <QJsonObject>
#include <QString>
#include <expected>
#include <optional>

namespace tavrin {

enum class FailureIcon { NetworkCheck, Error, ErrorOutline, Other };

// The left side of every repository result.
struct Failure {
    RestClientException exception;
    std::optional<QString> message;
    FailureIcon icon = FailureIcon::Error;
    std::optional<QJsonObject> errorBody;

    // The icon follows the exception: network-check for connection failures.
    static Failure fromException(RestClientException e, std::optional<QJsonObject> errorBody = std::nullopt);
    static Failure serverError();
    // A remote call that failed in transport or at the backend: network-check for connection
    // failures, error-outline otherwise, the backend's JSON answer as the error body.
    static Failure ofRemoteCall(RestClientException e);
    // An answer that does not decode: the server-error text, the decoder's detail as the cause,
    // so no caller stays loading.
    static Failure undecodable(const QString& detail);
    // A local operation (storage, a session rule) that failed: the server-error text, the
    // operation's own error as the cause.
    static Failure local(const QString& cause);

    [[nodiscard]] QString toString() const;
    bool operator==(const Failure&) const = default;
};

template <class T>
using Result = std::expected<T, Failure>;

inline std::unexpected<Failure> fail(Failure f) { return std::unexpected<Failure>(std::move(f)); }

} // namespace tavrin
