#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QHash>

#include <expected>
#include <memory>
#include <optional>

class QSettings;

namespace tavrin {

using StoreResult = std::expected<void, QString>;

// The key-value preference store. Values keep their JSON type (text, bool, integer, list of
// texts), so a typed entry can tell a wrong stored type from a value.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    [[nodiscard]] virtual std::optional<QJsonValue> value(const QString& key) const = 0;
    virtual StoreResult setValue(const QString& key, const QJsonValue& value) = 0;
    virtual StoreResult remove(const QString& key) = 0;
    [[nodiscard]] virtual QStringList keys() const = 0;

    [[nodiscard]] bool contains(const QString& key) const { return value(key).has_value(); }
    [[nodiscard]] std::optional<QString> getString(const QString& key) const;
    [[nodiscard]] std::optional<bool> getBool(const QString& key) const;
    [[nodiscard]] std::optional<qint64> getInt(const QString& key) const;
};

// QSettings in INI form; each value is written as its JSON text so types survive the file.
class SettingsPreferenceStore final : public PreferenceStore {
public:
    explicit SettingsPreferenceStore(const QString& filePath);
    ~SettingsPreferenceStore() override;

    [[nodiscard]] std::optional<QJsonValue> value(const QString& key) const override;
    StoreResult setValue(const QString& key, const QJsonValue& value) override;
    StoreResult remove(const QString& key) override;
    [[nodiscard]] QStringList keys() const override;

    // The store in the application's config directory.
    static std::shared_ptr<SettingsPreferenceStore> openDefault();

private:
    StoreResult flush();
    std::unique_ptr<QSettings> m_settings;
};

class InMemoryPreferenceStore final : public PreferenceStore {
public:
    [[nodiscard]] std::optional<QJsonValue> value(const QString& key) const override;
    StoreResult setValue(const QString& key, const QJsonValue& value) override;
    StoreResult remove(const QString& key) override;
    [[nodiscard]] QStringList keys() const override;

    // Test hook: makes every write fail with this text (empty turns it off).
    void failWritesWith(QString error) { m_failure = std::move(error); }

private:
    QHash<QString, QJsonValue> m_values;
    QString m_failure;
};

} // namespace tavrin
