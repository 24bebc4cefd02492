/*
 * Reads the answer to a reset-code request from JSON, writes it back and turns it into the domain
 * entity.
 */
#include "features/authenticate/data/models/otp_response.h"

#include "core/app_session/support/json_reader.h"
#include "core/app_session/support/value_text.h"

namespace tavrin::authenticate::signin {

using session::JsonReader;
using session::putOpt;
namespace text = session::text;

OtpResponse OtpResponse::fromMap(const QJsonValue& v)
{
    JsonReader r(v, QStringLiteral("OtpResponse"));
    OtpResponse o;
    o.message = r.obj("message");
    o.otp = r.optInteger("otp");
    o.isExpired = r.boolean("is_expired");
    o.otpExpiresAt = r.optText("otp_expires_at");
    o.registered = r.optBool("registered");
    // Comes after the last read, so that an answer with a bad field is never returned half filled.
    r.check();
    return o;
}

QJsonObject OtpResponse::toJson() const
{
    QJsonObject o{{"message", message}, {"is_expired", isExpired}};
    putOpt(o, "otp", otp);
    putOpt(o, "otp_expires_at", otpExpiresAt);
    putOpt(o, "registered", registered);
    return o;
}

QString OtpResponse::toString() const
{
    // The code itself is left out of this text, although toJson() and toEntity() both carry it.
    return text::Form(QStringLiteral("OtpResponse"))
        .f("message", message)
        .f("isExpired", isExpired)
        .f("otpExpiresAt", otpExpiresAt)
        .f("registered", registered)
        .str();
}

// The values are matched by position, so a change in the order of OtpEntity's fields must be
// repeated here.
OtpEntity OtpResponse::toEntity() const { return {message, otp, isExpired, otpExpiresAt, registered}; }

} // namespace tavrin::authenticate::signin
