/*
 * Decides which links may leave the app and builds them from stored phone numbers. Both builders
 * go through dialableNumber, so a number that does not dial yields no link of either sort.
 */
#include "core/platform/url_launcher.h"

namespace tavrin {

bool isLaunchableLink(const QUrl& url)
{
    if (!url.isValid())
        return false;
    // QUrl keeps the scheme in lower case, so "TEL:" matches too.
    if (url.scheme() == QLatin1String("tel"))
        return !url.path().isEmpty();
    return url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

std::optional<QString> dialableNumber(const QString& stored)
{
    const QString t = stored.trimmed();
    if (t.startsWith(QLatin1String("++")))
        return std::nullopt;
    QString digits;
    // Only ASCII digits are kept: "+1 (555) 010-99" gives "+155501099", and digits of other
    // scripts are dropped.
    for (const QChar c : t)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    if (digits.isEmpty())
        return std::nullopt;
    return QLatin1Char('+') + digits;
}

std::optional<QUrl> telephoneLink(const QString& stored)
{
    const auto number = dialableNumber(stored);
    if (!number)
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(*number);
    return url;
}

std::optional<QUrl> messagingLink(const QString& stored, const QString& message)
{
    const auto number = dialableNumber(stored);
    if (!number)
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("api.whatsapp.com"));
    url.setPath(QStringLiteral("/send"));
    // Encoded by hand: a bare "+" in a query reads as a blank.
    const QByteArray query = "phone=" + QUrl::toPercentEncoding(*number) + "&text=" + QUrl::toPercentEncoding(message);
    // The query is already encoded: "+20" stands in it as "phone=%2B20".
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

} // namespace tavrin
