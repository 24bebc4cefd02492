#pragma once

#include "core/storage/preferences_dao.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <stdexcept>

namespace tavrin {
class SecureStore;
}

namespace tavrin::session {

// A secure store or preference write failed.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A session entry kept in the secure store. On first use a value still left in the clear
// preference file under the same key moves to the secure store.
class SecureEntry {
public:
    SecureEntry(QString key, std::shared_ptr<SecureStore> secure, std::shared_ptr<PreferenceStore> clear);
    [[nodiscard]] const QString& key() const { return m_key; }
    QCoro::Task<std::optional<QString>> read();
    QCoro::Task<> set(QString value);
    QCoro::Task<> remove();

private:
    QCoro::Task<> migrate();
    QString m_key;
    std::shared_ptr<SecureStore> m_secure;
    std::shared_ptr<PreferenceStore> m_clear;
    std::shared_ptr<bool> m_migrated = std::make_shared<bool>(false);
};

// The twelve "session." entries: nine in the preference store, the two tokens and the saved
// password in the secure store.
class AppSessionPrefs {
public:
    AppSessionPrefs(std::shared_ptr<PreferenceStore> prefs, std::shared_ptr<SecureStore> secure);

    [[nodiscard]] TypedEntry<QString> activeTenantId() const { return str("session.active_tenant_id"); }
    [[nodiscard]] TypedEntry<QString> deviceUuid() const { return str("session.device_uuid"); }
    [[nodiscard]] TypedEntry<bool> hasCompletedInitialSetup() const { return flag("session.has_completed_initial_setup"); }
    [[nodiscard]] TypedEntry<bool> shouldShowModeChoiceAfterDeactivation() const
    {
        return flag("session.show_mode_choice_after_deactivation");
    }
    [[nodiscard]] TypedEntry<QString> deviceId() const { return str("session.device_id"); }
    [[nodiscard]] TypedEntry<QString> deviceName() const { return str("session.device_name"); }
    [[nodiscard]] TypedEntry<QString> deviceMode() const { return str("session.device_mode"); }
    [[nodiscard]] TypedEntry<QString> savedEmail() const { return str("session.saved_email"); }
    [[nodiscard]] TypedEntry<bool> isLoggedIn() const { return flag("session.is_logged_in"); }

    [[nodiscard]] SecureEntry& token() { return m_token; }
    [[nodiscard]] SecureEntry& locationToken() { return m_locationToken; }
    [[nodiscard]] SecureEntry& savedPass() { return m_savedPass; }

    // Removes every entry but the device UUID and the two set-up flags.
    QCoro::Task<> clearAll();

    [[nodiscard]] const std::shared_ptr<PreferenceStore>& store() const { return m_prefs; }

private:
    [[nodiscard]] TypedEntry<QString> str(const char* key) const { return {m_prefs, QString::fromLatin1(key)}; }
    [[nodiscard]] TypedEntry<bool> flag(const char* key) const { return {m_prefs, QString::fromLatin1(key)}; }

    std::shared_ptr<PreferenceStore> m_prefs;
    SecureEntry m_token;
    SecureEntry m_locationToken;
    SecureEntry m_savedPass;
};

// Fails loudly when a preference write fails.
void checkStored(const StoreResult& r, const QString& key);

} // namespace tavrin::session
