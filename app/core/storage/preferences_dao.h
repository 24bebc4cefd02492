/*
 * Gives single preference keys a fixed value type on top of the untyped store. The DAO hands out
 * TypedEntry objects, each of which holds the store and one key; read fetches the JSON value and
 * passes it through decode, and set goes through encode to the store. Nothing is cached, so
 * entries for the same key see each other's changes.
 */
#pragma once

#include "core/storage/preference_store.h"

#include <QJsonArray>
#include <memory>

namespace tavrin {

void warnWrongType(const QString& key, const QString& typeName);

// Left undefined for other types, so reading an entry of an unsupported type fails to compile. The
// names serve only the warning text.
template <class T>
struct PreferenceType;
template <>
struct PreferenceType<QString> {
    static constexpr const char* name = "String";
};
template <>
struct PreferenceType<bool> {
    static constexpr const char* name = "bool";
};
template <>
struct PreferenceType<qint64> {
    static constexpr const char* name = "int";
};
template <>
struct PreferenceType<QStringList> {
    static constexpr const char* name = "Iterable<String>";
};

// One key of the preference store with its value type. No default: an absent key reads as
// none and each owner applies its own. A value of another type reads as none too (logged),
// so one bad value cannot stop the app from starting.
template <class T>
class TypedEntry {
public:
    TypedEntry(std::shared_ptr<PreferenceStore> store, QString key) : m_store(std::move(store)), m_key(std::move(key)) {}

    [[nodiscard]] const QString& key() const { return m_key; }

    [[nodiscard]] std::optional<T> read() const
    {
        const auto v = m_store->value(m_key);
        // A missing key is normal and stays silent; only a value that is there but does not fit is
        // logged. The stored value is left as it is.
        if (!v)
            return std::nullopt;
        auto decoded = decode(*v);
        if (!decoded)
            warnWrongType(m_key, QString::fromLatin1(PreferenceType<T>::name));
        return decoded;
    }

    // The result is the store's own and carries its error text when the write failed.
    StoreResult set(const T& value) { return m_store->setValue(m_key, encode(value)); }
    StoreResult remove() { return m_store->remove(m_key); }

private:
    // Each branch checks the JSON type first, because the QJsonValue getters would otherwise turn
    // a mismatch into a default such as false or an empty text.
    static std::optional<T> decode(const QJsonValue& v)
    {
        if constexpr (std::is_same_v<T, QString>) {
            if (v.isString())
                return v.toString();
        } else if constexpr (std::is_same_v<T, bool>) {
            if (v.isBool())
                return v.toBool();
        } else if constexpr (std::is_same_v<T, qint64>) {
            // Only whole numbers pass: 7.0 reads as 7, but for 7.5 toInteger gives 0, the
            // comparison fails and the value counts as the wrong type.
            if (v.isDouble() && v.toDouble() == static_cast<double>(v.toInteger()))
                return v.toInteger();
        } else if constexpr (std::is_same_v<T, QStringList>) {
            if (v.isArray()) {
                // ["a", 1, "b"] reads as "a" and "b" without a warning. An empty array gives an
                // empty list, which is not the same as none.
                QStringList out; // a stored list keeps only its text items
                for (const auto& item : v.toArray())
                    if (item.isString())
                        out << item.toString();
                return out;
            }
        }
        return std::nullopt;
    }
    static QJsonValue encode(const T& value)
    {
        if constexpr (std::is_same_v<T, QStringList>)
            return QJsonArray::fromStringList(value);
        else
            return QJsonValue(value);
    }

    // Shared ownership, so an entry keeps working after the DAO that made it is gone.
    std::shared_ptr<PreferenceStore> m_store;
    QString m_key;
};


class PreferencesDao {
public:
    virtual ~PreferencesDao() = default;
    [[nodiscard]] virtual TypedEntry<QString> stringEntry(const QString& key) const = 0;
    [[nodiscard]] virtual TypedEntry<bool> boolEntry(const QString& key) const = 0;
    [[nodiscard]] virtual TypedEntry<qint64> intEntry(const QString& key) const = 0;
    [[nodiscard]] virtual TypedEntry<QStringList> iterableStringEntry(const QString& key) const = 0;
};

class PreferencesDaoImpl final : public PreferencesDao {
public:
    explicit PreferencesDaoImpl(std::shared_ptr<PreferenceStore> store) : m_store(std::move(store)) {}
    // The braces build the entry through its two-argument constructor, which must therefore stay
    // non-explicit.
    [[nodiscard]] TypedEntry<QString> stringEntry(const QString& key) const override { return {m_store, key}; }
    [[nodiscard]] TypedEntry<bool> boolEntry(const QString& key) const override { return {m_store, key}; }
    [[nodiscard]] TypedEntry<qint64> intEntry(const QString& key) const override { return {m_store, key}; }
    [[nodiscard]] TypedEntry<QStringList> iterableStringEntry(const QString& key) const override
    {
        return {m_store, key};
    }

private:
    std::shared_ptr<PreferenceStore> m_store;
};

} // namespace tavrin
