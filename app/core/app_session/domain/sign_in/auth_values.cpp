#include "core/app_session/support/json_reader.h"
#include "core/app_session/support/value_text.h"
#include "core/utils/json_number.h"
#include "core/app_session/domain/sign_in/cached_credentials.h"
#include "core/app_session/domain/sign_in/otp_entity.h"

namespace tavrin::authenticate {

using session::JsonReader;
using session::putOpt;
namespace text = session::text;

std::optional<OtpEntity> OtpEntity::fromJson(const QJsonValue& v, QString* error)
{
    JsonReader r(v, QStringLiteral("OtpEntity"));
    OtpEntity e;
    e.message = r.obj("message");
    if (r.has("otp")) {
        const QJsonValue otp = r.object().value(QLatin1String("otp"));
        // A whole number a qint64 holds; anything else (2^63 or more included) does not decode.
        if (const auto code = otp.isDouble() ? exactInt64(otp.toDouble()) : std::nullopt)
            e.otp = *code;
        else
            r.failWith(QStringLiteral("\"otp\" is not an integer"));
    }
    e.isExpired = r.strictBool("isExpired");
    if (r.has("otpExpiresAt"))
        e.otpExpiresAt = r.strictText("otpExpiresAt");
    if (r.has("registered"))
        e.registered = r.strictBool("registered");
    if (!r.report(error))
        return std::nullopt;
    return e;
}

QJsonObject OtpEntity::toJson() const
{
    QJsonObject o{{"message", message}, {"isExpired", isExpired}};
    putOpt(o, "otp", otp);
    putOpt(o, "otpExpiresAt", otpExpiresAt);
    putOpt(o, "registered", registered);
    return o;
}

QString OtpEntity::toString() const
{
    return text::Form(QStringLiteral("OtpEntity"))
        .f("message", message)
        .f("isExpired", isExpired)
        .f("otpExpiresAt", otpExpiresAt)
        .f("registered", registered)
        .str();
}

QString identifierTypeName(IdentifierType t) { return t == IdentifierType::phone ? QStringLiteral("phone") : QStringLiteral("email"); }

std::optional<IdentifierType> identifierTypeFromName(const QString& name)
{
    if (name == QLatin1String("email"))
        return IdentifierType::email;
    if (name == QLatin1String("phone"))
        return IdentifierType::phone;
    return std::nullopt;
}

std::optional<CachedCredentials> CachedCredentials::fromJson(const QJsonValue& v, QString* error)
{
    JsonReader r(v, QStringLiteral("CachedCredentials"));
    CachedCredentials c;
    c.identifier = r.strictText("identifier");
    const QString type = r.strictText("type");
    c.password = r.strictText("password");
    if (r.ok()) {
        const auto t = identifierTypeFromName(type);
        t ? void(c.type = *t) : r.failWith(QStringLiteral("\"type\" names no identifier type"));
    }
    if (!r.report(error))
        return std::nullopt;
    return c;
}

QJsonObject CachedCredentials::toJson() const
{
    return {{"identifier", identifier}, {"type", identifierTypeName(type)}, {"password", password}};
}

QString CachedCredentials::toString() const
{
    return text::Form(QStringLiteral("CachedCredentials")).f("identifier", identifier).f("type", identifierTypeName(type)).str();
}

} // namespace tavrin::authenticate
