#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace tavrin::authenticate {

// The outcome of a reset-code request. The code itself never appears in the text form.
struct OtpEntity {
    QJsonObject message;
    std::optional<qint64> otp;
    bool isExpired = false;
    std::optional<QString> otpExpiresAt;
    std::optional<bool> registered;

    // Keys are the field names; "message" and "isExpired" are required, kinds are strict.
    static std::optional<OtpEntity> fromJson(const QJsonValue& v, QString* error = nullptr);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const OtpEntity&) const = default;
};

} // namespace tavrin::authenticate
