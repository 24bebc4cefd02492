#include "core/app_session/domain/sign_in/auth_params.h"

#include "core/app_session/support/value_text.h"

#include <QRegularExpression>

namespace tavrin::authenticate {

namespace text = session::text;

QJsonObject LoginParams::toJson() const
{
    const char* key = identifierType == IdentifierType::phone ? "phone_number" : "email";
    return {{QLatin1String(key), identifier}, {"password", password}};
}

QString LoginParams::toString() const
{
    return QStringLiteral("LoginParams(") + identifier + QStringLiteral(" \u2014 ") + identifierTypeName(identifierType)
        + QLatin1Char(')');
}

IdentifierType detectIdentifierType(const QString& identifier)
{
    static const QRegularExpression phoneStart(QStringLiteral("^[\\d+]"));
    const QString t = identifier.trimmed();
    if (t.contains(QLatin1Char('@')))
        return IdentifierType::email;
    return phoneStart.match(t).hasMatch() ? IdentifierType::phone : IdentifierType::email;
}

QJsonObject SendOtpRequestParams::toJson() const
{
    return {{"phone_number", phoneNumber}, {"type", type}, {"locale", locale}};
}

QString SendOtpRequestParams::toString() const
{
    return text::Form(QStringLiteral("SendOtpRequestParams"))
        .f("phoneNumber", phoneNumber)
        .f("type", type)
        .f("locale", locale)
        .str();
}

} // namespace tavrin::authenticate
