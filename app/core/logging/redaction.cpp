#include "core/logging/redaction.h"

#include <QRegularExpression>
#include <QSet>

namespace tavrin {

namespace {
// "accessToken", "access_token", "ACCESS-TOKEN" -> {"access", "token"}
QStringList nameParts(const QString& name)
{
    QStringList parts;
    QString cur;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('_') || c == QLatin1Char('-')) {
            if (!cur.isEmpty())
                parts << cur.toLower();
            cur.clear();
            continue;
        }
        if (c.isUpper() && !cur.isEmpty() && i > 0 && name.at(i - 1).isLower()) {
            parts << cur.toLower();
            cur.clear();
        }
        cur += c;
    }
    if (!cur.isEmpty())
        parts << cur.toLower();
    return parts;
}

bool isSecretName(const QString& name)
{
    static const QSet<QString> words{QStringLiteral("password"), QStringLiteral("passwd"), QStringLiteral("pass"),
                                     QStringLiteral("pwd"),      QStringLiteral("passcode"), QStringLiteral("pin"),
                                     QStringLiteral("otp"),      QStringLiteral("token"),  QStringLiteral("secret"),
                                     QStringLiteral("credential"), QStringLiteral("credentials")};
    static const QSet<QString> keyed{QStringLiteral("api"), QStringLiteral("terminal"), QStringLiteral("auth"),
                                     QStringLiteral("private"), QStringLiteral("access"), QStringLiteral("secret")};
    const QStringList parts = nameParts(name);
    if (parts.size() == 1 && parts.front() == QLatin1String("code"))
        return true; // a bare "code" is a one-time code in the sign-in and hand-over events
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (words.contains(parts[i]))
            return true;
        if (parts[i] == QLatin1String("key") && i > 0 && keyed.contains(parts[i - 1]))
            return true;
        if (parts[i] == QLatin1String("code") && i > 0
            && (parts[i - 1] == QLatin1String("time") || parts[i - 1] == QLatin1String("verification")))
            return true;
    }
    return false;
}
} // namespace

QString redactSecrets(const QString& text)
{
    // A field name (optionally quoted), ":" or "=", then a quoted or bare value.
    static const QRegularExpression field(
        QStringLiteral(R"((["']?)([A-Za-z_][A-Za-z0-9_-]*)\1\s*[:=]\s*("(?:[^"\\]|\\.)*"|'[^']*'|[^,;)}\]\s]+))"));
    QString out;
    qsizetype last = 0;
    auto it = field.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        if (!isSecretName(m.captured(2)))
            continue;
        const QString value = m.captured(3);
        out += QStringView(text).mid(last, m.capturedStart(3) - last);
        if (value == QLatin1String("null") || value == QLatin1String("\"\"")) {
            out += value; // nothing to hide
        } else if (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\''))) {
            out += value.front() + QString::fromLatin1(kSecretMask) + value.front();
        } else {
            out += QString::fromLatin1(kSecretMask);
        }
        last = m.capturedEnd(3);
    }
    out += QStringView(text).mid(last);
    return out;
}

} // namespace tavrin
