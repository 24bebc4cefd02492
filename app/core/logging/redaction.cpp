/*
 * Masks credential values in free or JSON-like text and collects them from JSON objects. Scanner
 * walks the text from name to name; where a ':' or '=' follows, isSecretName() judges the name and
 * secretValue() finds the end of the value and its masked form, while the rest is copied
 * unchanged. nameParts() makes camel case, underscores and hyphens compare alike. collectSecrets()
 * applies the same name test to parsed JSON, so both ways share one list of credential words.
 */
#include "core/logging/redaction.h"

#include <QJsonArray>
#include <QSet>
#include <QStringList>

namespace tavrin {

namespace {
// "accessToken", "access_token", "ACCESS-TOKEN" -> {"access", "token"}
QStringList nameParts(QStringView name)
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
        // A capital starts a new part only after a lower-case letter, so a run of capitals stays
        // whole: "userPIN" gives "user" and "pin", not four parts.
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

// Compares whole parts, not substrings: "userPin" matches through "pin", while "spinner" does not.
// "key" and "code" are too common alone and count by the part before them: "apiKey" and
// "verificationCode" match, "primaryKey" and "errorCode" do not.
bool isSecretName(QStringView name)
{
    // Names longer than any credential field are not looked at: it keeps odd input cheap.
    if (name.size() > 64)
        return false;
    static const QSet<QString> words{
        QStringLiteral("password"), QStringLiteral("passwd"),     QStringLiteral("pass"),   QStringLiteral("pwd"),
        QStringLiteral("passcode"), QStringLiteral("pin"),        QStringLiteral("otp"),    QStringLiteral("token"),
        QStringLiteral("secret"),   QStringLiteral("credential"), QStringLiteral("credentials"),
        QStringLiteral("jwt"),      QStringLiteral("authorization"), QStringLiteral("pan"), QStringLiteral("cvv"),
        QStringLiteral("cvc")};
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

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'); }
bool isSpace(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// One pass over the text; every position is looked at a bounded number of times.
class Scanner {
public:
    explicit Scanner(QStringView text) : t(text) {}

    QString run()
    {
        QString out;
        out.reserve(t.size());
        // Everything before `copied` is already in `out`, as it was or masked. Text is appended
        // only when a secret turns up and once at the end.
        qsizetype copied = 0;
        qsizetype i = 0;
        while (i < t.size()) {
            // A name is taken from its first character only, so the scan cannot enter a word
            // halfway and mistake its tail for a name.
            if (!isNameStart(t[i]) || (i > 0 && isNameChar(t[i - 1]))) {
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < t.size() && isNameChar(t[end]))
                ++end;
            const QStringView name = t.mid(i, end - i);
            // "Bearer <token>" wherever it stands.
            if (name == QLatin1String("Bearer") && end < t.size() && isSpace(t[end])) {
                qsizetype v = end;
                while (v < t.size() && isSpace(t[v]))
                    ++v;
                qsizetype ve = v;
                // The token ends at whitespace or at punctuation that belongs to the text around
                // it: "(Bearer abc.def)" becomes "(Bearer ****)".
                while (ve < t.size() && !t[ve].isSpace() && t[ve] != QLatin1Char('"') && t[ve] != QLatin1Char('\\')
                       && t[ve] != QLatin1Char(',') && t[ve] != QLatin1Char(')') && t[ve] != QLatin1Char('}'))
                    ++ve;
                // With no token after it, "Bearer" is treated as an ordinary name below.
                if (ve > v) {
                    out += t.mid(copied, v - copied);
                    out += QLatin1String(kSecretMask);
                    copied = ve;
                    i = ve;
                    continue;
                }
            }
            qsizetype p = end;
            // The name's closing quote, plain or escaped inside a JSON string.
            if (p + 1 < t.size() && t[p] == QLatin1Char('\\') && t[p + 1] == QLatin1Char('"'))
                p += 2;
            else if (p < t.size() && (t[p] == QLatin1Char('"') || t[p] == QLatin1Char('\'')))
                ++p;
            while (p < t.size() && isSpace(t[p]))
                ++p;
            // Without a separator this is a plain word; the scan goes on right behind it, since
            // the next word may be a field name.
            if (p >= t.size() || (t[p] != QLatin1Char(':') && t[p] != QLatin1Char('='))) {
                i = end;
                continue;
            }
            // "token=abc" is tight; "token= abc" and "token: abc" are not, and their values may
            // contain spaces.
            const bool tight = t[p] == QLatin1Char('=') && p + 1 < t.size() && !isSpace(t[p + 1]);
            ++p;
            while (p < t.size() && isSpace(t[p]))
                ++p;
            if (!isSecretName(name)) {
                i = p; // the value may hold nested fields: keep looking inside it
                continue;
            }
            const auto [valueStart, valueEnd, masked] = secretValue(p, tight);
            // Copies the name, its separator and the blanks as they stand, so only the value
            // changes.
            out += t.mid(copied, valueStart - copied);
            out += masked;
            copied = valueEnd;
            i = std::max(valueEnd, end);
        }
        out += t.mid(copied);
        return out;
    }

private:
    struct Value {
        qsizetype start, end;
        QString masked;
    };

    // Returns the range to replace and the text to put there. Quotes are kept around the mask, so
    // closed JSON strings stay strings, and an empty value stays visibly empty. A value whose
    // closing quote is absent, as after a cut, is masked to the end of the text.
    Value secretValue(qsizetype p, bool tight) const
    {
        if (p >= t.size())
            return {p, p, QString()};
        // Escaped JSON inside a string: \"value\"
        if (p + 1 < t.size() && t[p] == QLatin1Char('\\') && t[p + 1] == QLatin1Char('"')) {
            const qsizetype close = t.indexOf(QLatin1String("\\\""), p + 2);
            const qsizetype e = close < 0 ? t.size() : close + 2;
            if (close == p + 2)
                return {p, e, t.mid(p, e - p).toString()};
            return {p, e, QStringLiteral("\\\"") + QLatin1String(kSecretMask) + (close < 0 ? QString() : QStringLiteral("\\\""))};
        }
        const QChar q = t[p];
        if (q == QLatin1Char('"') || q == QLatin1Char('\'')) {
            qsizetype e = p + 1;
            while (e < t.size() && t[e] != q) {
                // Skips the escaped character, so a \" inside the value does not end it early and
                // leave the rest readable.
                if (t[e] == QLatin1Char('\\') && q == QLatin1Char('"'))
                    ++e;
                ++e;
            }
            const bool closed = e < t.size();
            if (closed && e == p + 1)
                return {p, e + 1, QString(q) + q}; // nothing to hide
            // After a trailing backslash `e` stands one past the end of the text, so an unclosed
            // value takes t.size() as its end and not `e`.
            return {p, closed ? e + 1 : t.size(), QString(q) + QLatin1String(kSecretMask) + (closed ? QString(q) : QString())};
        }
        // A bare value runs to the end of its field: a line break, a closing bracket, or a
        // separator that starts the next "name:"; spaces and commas inside it stay hidden.
        // "key=value" written tight is one word, as in "token=abc123 rejected".
        qsizetype e = p;
        while (e < t.size()) {
            const QChar c = t[e];
            if (tight && c.isSpace())
                break;
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char(')') || c == QLatin1Char('}')
                || c == QLatin1Char(']'))
                break;
            // In "password: my, secret word, email: x" the first comma is followed by words
            // without a separator and stays in the value; the second is followed by "email:" and
            // ends it. The result is "password: ****, email: x".
            if ((c == QLatin1Char(',') || c == QLatin1Char(';')) && startsField(e + 1))
                break;
            ++e;
        }
        // Blanks before the end of the field stay outside the mask and keep the text's spacing.
        qsizetype trimmed = e;
        while (trimmed > p && isSpace(t[trimmed - 1]))
            --trimmed;
        // A bare null hides nothing and tells the reader that the field was not set.
        if (t.mid(p, trimmed - p) == QLatin1String("null"))
            return {p, trimmed, QStringLiteral("null")};
        if (trimmed == p)
            return {p, p, QString()};
        return {p, trimmed, QLatin1String(kSecretMask)};
    }

    // "  name:" or "  \"name\":" follows.
    bool startsField(qsizetype p) const
    {
        while (p < t.size() && isSpace(t[p]))
            ++p;
        if (p < t.size() && (t[p] == QLatin1Char('"') || t[p] == QLatin1Char('\'')))
            ++p;
        if (p >= t.size() || !isNameStart(t[p]))
            return false;
        const qsizetype start = p;
        // Stops after 65 name characters. In a longer word the next character is again part of the
        // name and no separator, so such a word does not end the value.
        while (p < t.size() && isNameChar(t[p]) && p - start <= 64)
            ++p;
        if (p < t.size() && (t[p] == QLatin1Char('"') || t[p] == QLatin1Char('\'')))
            ++p;
        while (p < t.size() && isSpace(t[p]))
            ++p;
        return p < t.size() && (t[p] == QLatin1Char(':') || t[p] == QLatin1Char('='));
    }

    // A view, not a copy: the text must outlive the scanner.
    QStringView t;
};
} // namespace

QString redactSecrets(const QString& text) { return Scanner(text).run(); }

bool isSecretFieldName(const QString& name) { return isSecretName(name); }

namespace {
// `secret` is handed down, so everything beneath a credential name counts: {"token": {"value":
// "x", "ttl": 5}} yields "x" and "5". Booleans, nulls and empty strings are passed over.
void collectSecrets(const QJsonValue& v, bool secret, QStringList& out)
{
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            collectSecrets(it.value(), secret || isSecretName(it.key()), out);
    } else if (v.isArray()) {
        for (const QJsonValue& item : v.toArray())
            collectSecrets(item, secret, out);
    } else if (secret && v.isString() && !v.toString().isEmpty()) {
        out << v.toString();
    } else if (secret && v.isDouble()) {
        // A JSON number is a double; 17 digits write a whole number such as 123456 in full, where
        // the default of 6 would turn longer ones into exponent form.
        out << QString::number(v.toDouble(), 'g', 17);
    }
}
} // namespace

QStringList secretValuesOf(const QJsonObject& fields)
{
    QStringList out;
    collectSecrets(fields, false, out);
    out.removeDuplicates();
    return out;
}

QString redactAndCut(const QString& text, qsizetype limit)
{
    // Cutting well past the limit first keeps a huge text cheap; a value cut there is still
    // masked, since masking runs to the end of what is left.
    const qsizetype window = std::max<qsizetype>(limit * 8, 4096);
    // The limit applies to the masked text, so a long secret uses up only the four characters of
    // its mask.
    return redactSecrets(text.size() > window ? text.left(window) : text).left(limit);
}

} // namespace tavrin
