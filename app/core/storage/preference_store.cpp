/*
 * Stores preferences under text keys, either in an INI file or in memory. The file store turns
 * each value into JSON text on the way in and parses it on the way out, so "5" and 5 stay
 * different. The typed getters build on the virtual value() and give nothing for a wrong type.
 * Every change to the file store ends in flush(), so its result tells whether the file was
 * written.
 */
#include "core/storage/preference_store.h"
#include "core/storage/preferences_dao.h"
#include "core/logging/log.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QStandardPaths>

namespace tavrin {

std::optional<QString> PreferenceStore::getString(const QString& key) const
{
    const auto v = value(key);
    return v && v->isString() ? std::optional(v->toString()) : std::nullopt;
}

std::optional<bool> PreferenceStore::getBool(const QString& key) const
{
    const auto v = value(key);
    return v && v->isBool() ? std::optional(v->toBool()) : std::nullopt;
}

std::optional<qint64> PreferenceStore::getInt(const QString& key) const
{
    const auto v = value(key);
    // toInteger gives 0 for a number that is no whole qint64, so 2.5 is compared with 0.0 and read
    // as absent, while 3.0 passes as 3.
    if (!v || !v->isDouble() || v->toDouble() != static_cast<double>(v->toInteger()))
        return std::nullopt;
    return v->toInteger();
}

// The log line names the key and the expected type but leaves out the stored value.
void warnWrongType(const QString& key, const QString& typeName)
{
    qCWarning(lcApp).noquote() << "The value of" << key << "is not of type" << typeName << "- read as absent";
}

namespace {
// QSettings keeps a '/' as a group separator; keys here use dots, so nothing to map.
QString encodeValue(const QJsonValue& v)
{
    // Wrap in an array so scalars serialise as JSON too, then strip the brackets.
    const QByteArray doc = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    // The text "a" becomes ["a"] with its quotes, five bytes; dropping the first and last leaves
    // the quoted "a".
    return QString::fromUtf8(doc.mid(1, doc.size() - 2));
}

// Undoes encodeValue by putting the brackets back. The text true gives a bool, whereas hello does
// not parse and 1,2 gives two elements, so both of these are returned as plain text.
std::optional<QJsonValue> decodeValue(const QString& text)
{
    QJsonParseError err{};
    const auto doc = QJsonDocument::fromJson(QByteArray("[") + text.toUtf8() + "]", &err);
    if (err.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        return QJsonValue(text); // a hand-edited plain value reads as text
    return doc.array().at(0);
}
} // namespace

SettingsPreferenceStore::SettingsPreferenceStore(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

// Defined here because the header only forward-declares QSettings, and unique_ptr needs the full
// type to delete it.
SettingsPreferenceStore::~SettingsPreferenceStore() = default;

std::shared_ptr<SettingsPreferenceStore> SettingsPreferenceStore::openDefault()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(dir);
    return std::make_shared<SettingsPreferenceStore>(dir + QStringLiteral("/preferences.ini"));
}

std::optional<QJsonValue> SettingsPreferenceStore::value(const QString& key) const
{
    // Tells a missing key from one stored with an empty text.
    if (!m_settings->contains(key))
        return std::nullopt;
    return decodeValue(m_settings->value(key).toString());
}

StoreResult SettingsPreferenceStore::setValue(const QString& key, const QJsonValue& value)
{
    m_settings->setValue(key, encodeValue(value));
    return flush();
}

StoreResult SettingsPreferenceStore::remove(const QString& key)
{
    m_settings->remove(key);
    return flush();
}

QStringList SettingsPreferenceStore::keys() const { return m_settings->allKeys(); }

StoreResult SettingsPreferenceStore::flush()
{
    // setValue and remove only change memory at first; sync writes now, so that status() can
    // report a failure of this write.
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        return std::unexpected(QStringLiteral("preference file %1 could not be written").arg(m_settings->fileName()));
    return {};
}

std::optional<QJsonValue> InMemoryPreferenceStore::value(const QString& key) const
{
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

StoreResult InMemoryPreferenceStore::setValue(const QString& key, const QJsonValue& value)
{
    // Checked before the map is touched, so a write made to fail leaves the old value. Reads
    // ignore m_failure.
    if (!m_failure.isEmpty())
        return std::unexpected(m_failure);
    m_values.insert(key, value);
    return {};
}

StoreResult InMemoryPreferenceStore::remove(const QString& key)
{
    if (!m_failure.isEmpty())
        return std::unexpected(m_failure);
    m_values.remove(key);
    return {};
}

QStringList InMemoryPreferenceStore::keys() const { return m_values.keys(); }

} // namespace tavrin
