/*
 * Gives typed access to the session's entries, with the two tokens and the saved password kept in
 * a secure store. Each SecureEntry first moves a value left under the same key in the clear
 * preference store, so read(), set() and remove() all await migrate() before they act. Failures of
 * either store surface as StorageError.
 */
#include "core/app_session/data/app_session_prefs.h"

#include "core/storage/secure_store.h"
#include "core/utils/scalar_text.h"

namespace tavrin::session {

void checkStored(const StoreResult& r, const QString& key)
{
    if (!r)
        throw StorageError(QStringLiteral("could not store %1: %2").arg(key, r.error()));
}

SecureEntry::SecureEntry(QString key, std::shared_ptr<SecureStore> secure, std::shared_ptr<PreferenceStore> clear)
    : m_key(std::move(key)), m_secure(std::move(secure)), m_clear(std::move(clear))
{
}

QCoro::Task<> SecureEntry::migrate()
{
    if (*m_migrated)
        co_return;
    auto migrated = m_migrated;
    const auto legacy = m_clear->value(m_key);
    if (legacy) {
        // The clear copy is removed only after the secure write succeeds. If the write fails, the
        // value stays where it was and the next call tries again, because the flag is still unset.
        const QString text = scalarText(*legacy);
        const auto w = co_await m_secure->write(m_key, text);
        if (!w)
            throw StorageError(QStringLiteral("secure store: ") + w.error());
        checkStored(m_clear->remove(m_key), m_key);
    }
    *migrated = true;
}

QCoro::Task<std::optional<QString>> SecureEntry::read()
{
    co_await migrate();
    const auto r = co_await m_secure->read(m_key);
    // A false result is a store failure; a missing value is a success that holds nullopt.
    if (!r)
        throw StorageError(QStringLiteral("secure store: ") + r.error());
    co_return *r;
}

QCoro::Task<> SecureEntry::set(QString value)
{
    // Migrating first keeps an old clear value from overwriting the new one later.
    co_await migrate();
    const auto r = co_await m_secure->write(m_key, value);
    if (!r)
        throw StorageError(QStringLiteral("secure store: ") + r.error());
}

QCoro::Task<> SecureEntry::remove()
{
    // Without this step a value still in the clear store would be migrated later and come back
    // after its removal.
    co_await migrate();
    const auto r = co_await m_secure->remove(m_key);
    if (!r)
        throw StorageError(QStringLiteral("secure store: ") + r.error());
}

AppSessionPrefs::AppSessionPrefs(std::shared_ptr<PreferenceStore> prefs, std::shared_ptr<SecureStore> secure)
    : m_prefs(prefs), m_token(QStringLiteral("session.token"), secure, prefs),
      m_locationToken(QStringLiteral("session.location_token"), secure, prefs),
      m_savedPass(QStringLiteral("session.saved_pass"), secure, prefs)
{
}

QCoro::Task<> AppSessionPrefs::clearAll()
{
    // The first failure throws and leaves the entries after it in place.
    checkStored(deviceMode().remove(), deviceMode().key());
    checkStored(deviceName().remove(), deviceName().key());
    checkStored(deviceId().remove(), deviceId().key());
    co_await m_token.remove();
    co_await m_locationToken.remove();
    checkStored(isLoggedIn().remove(), isLoggedIn().key());
    checkStored(savedEmail().remove(), savedEmail().key());
    co_await m_savedPass.remove();
    checkStored(activeTenantId().remove(), activeTenantId().key());
}

} // namespace tavrin::session
