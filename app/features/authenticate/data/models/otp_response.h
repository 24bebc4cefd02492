#pragma once

#include "core/app_session/domain/sign_in/otp_entity.h"

namespace tavrin::authenticate::signin {

// The answer to a reset-code request. fromMap throws DecodeError.
struct OtpResponse {
    QJsonObject message;
    std::optional<qint64> otp; // never in the text form
    bool isExpired = false;
    std::optional<QString> otpExpiresAt;
    std::optional<bool> registered;

    static OtpResponse fromMap(const QJsonValue& v);
    [[nodiscard]] QJsonObject toJson() const; // leaves out fields without a value
    [[nodiscard]] QString toString() const;
    [[nodiscard]] OtpEntity toEntity() const;
    bool operator==(const OtpResponse&) const = default;
};

} // namespace tavrin::authenticate::signin
