/*
 * Reads a two-language text from JSON, picks the side for a language and writes the pair out
 * again. Reading and writing keep each text as it came, blank or "null" included; cleaning happens
 * only when a side is picked. A model can therefore still write out a text that valueFor treats as
 * missing.
 */
#include "core/l10n/localized_text_model.h"

#include "core/l10n/localization.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace tavrin {

namespace {

// The result is trimmed. The word is compared after trimming and with its case, so " null " counts
// as missing while "Null" is kept.
std::optional<QString> cleaned(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    if (t.isEmpty() || t == QLatin1String("null"))
        return std::nullopt;
    return t;
}

std::optional<QString> textField(const QJsonObject& o, QLatin1String key)
{
    // An absent key gives an undefined value, which fails the string test just as null or a number
    // does; 5 is not turned into "5".
    const QJsonValue v = o.value(key);
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

} // namespace

std::optional<QString> LocalizedTextModel::valueFor(const QString& languageCode) const
{
    const auto e = cleaned(en);
    const auto a = cleaned(ar);
    // With a blank English text and an Arabic one, "en" yields the Arabic; with neither, the
    // result is empty. The match is exact, so "ar_EG" prefers English.
    if (languageCode == QLatin1String("ar"))
        return a ? a : e;
    return e ? e : a;
}

std::optional<QString> LocalizedTextModel::forActiveLanguage() const
{
    return valueFor(Localization::instance().languageCode());
}

std::optional<LocalizedTextModel> LocalizedTextModel::fromJson(const QJsonValue& json, QString* error)
{
    // An empty object passes and gives a model with both texts missing. The error text is written
    // only on failure and otherwise left as it was.
    if (!json.isObject()) {
        if (error)
            *error = QStringLiteral("LocalizedTextModel: expected an object");
        return std::nullopt;
    }
    const QJsonObject o = json.toObject();
    return LocalizedTextModel{textField(o, QLatin1String("en")), textField(o, QLatin1String("ar"))};
}

QJsonObject LocalizedTextModel::toJson() const
{
    QJsonObject o;
    if (en)
        o.insert(QStringLiteral("en"), *en);
    if (ar)
        o.insert(QStringLiteral("ar"), *ar);
    return o;
}

QString LocalizedTextModel::toJsonText() const
{
    // Written by hand: QJsonObject sorts its keys, the text keeps "en" before "ar".
    const auto quoted = [](const QString& text) {
        // A one-element array borrows Qt's JSON escaping: a"b becomes ["a\"b"], and cutting off
        // the two brackets leaves the quoted string.
        const QByteArray a = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
        return QString::fromUtf8(a.mid(1, a.size() - 2));
    };
    QStringList parts;
    if (en)
        parts << QStringLiteral("\"en\":") + quoted(*en);
    if (ar)
        parts << QStringLiteral("\"ar\":") + quoted(*ar);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString LocalizedTextModel::toString() const
{
    return QStringLiteral("LocalizedTextModel(en: %1, ar: %2)")
        .arg(en.value_or(QStringLiteral("null")), ar.value_or(QStringLiteral("null")));
}

size_t qHash(const LocalizedTextModel& model, size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    // Hashes the raw fields, the same ones operator== compares, so equal models hash alike. A
    // missing text adds a fixed number, different for each side, instead of the hash of an empty
    // text.
    seed = combine(seed, model.en.has_value() ? qHash(*model.en) : size_t(0x9e37));
    seed = combine(seed, model.ar.has_value() ? qHash(*model.ar) : size_t(0x79b9));
    return seed;
}

} // namespace tavrin
