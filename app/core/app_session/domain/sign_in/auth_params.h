#pragma once

#include "core/app_session/domain/sign_in/cached_credentials.h"

#include <QJsonObject>
#include <QString>

namespace tavrin::authenticate {

// The sign-in request. Events carry it by pointer: it has no value equality, and its text form
// never holds the password.
struct LoginParams {
    QString identifier;
    IdentifierType identifierType = IdentifierType::email;
    QString password;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
};

// E-mail when the text holds an "@"; a phone number when it starts with a digit or "+";
// e-mail otherwise, as the sign-in form decides.
[[nodiscard]] IdentifierType detectIdentifierType(const QString& identifier);

struct SendOtpRequestParams {
    QString phoneNumber;
    QString type = QStringLiteral("login");
    QString locale;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const SendOtpRequestParams& o) const { return phoneNumber == o.phoneNumber && locale == o.locale; }
};

struct OtpVerifyParams {
    QString phoneNumber;
    QString otp;
    [[nodiscard]] QJsonObject toJson() const { return {{"phone_number", phoneNumber}, {"otp", otp}}; }
};

struct CreatePasswordParams {
    QString phoneNumber;
    QString newPassword;
    QString otp;
    [[nodiscard]] QJsonObject toJson() const
    {
        return {{"phone_number", phoneNumber}, {"new_password", newPassword}, {"otp", otp}};
    }
};

} // namespace tavrin::authenticate
