#pragma once

#include "core/networking/dio_manager.h"
#include "core/storage/secure_store.h"

#include <memory>

namespace tavrin {
class PreferenceStore;
}

namespace tavrin::net {

// Secure-store entries of the two bearer tokens and the preference key of the device mode.
inline const QString kUserTokenKey = QStringLiteral("session.token");
inline const QString kLocationTokenKey = QStringLiteral("session.location_token");
inline const QString kDeviceModeKey = QStringLiteral("session.device_mode");

// Entries whose removal the secure store refused: the preference key holding their names (never
// a token), removed before anything is restored.
inline const QString kRevokedTokenEntriesKey = QStringLiteral("session.revoked_token_entries");

// Sets, clears and restores the bearer tokens; tokens never touch the preference store. The
// client holds a token only once the secure store holds it: a refused write leaves memory and
// store as they were and is returned. A clear always forgets the token in memory; when the store
// refuses the removal, the entry is recorded as revoked and removed at the next hydration before
// anything is restored (an error is returned only when even that record fails).
class BearerTokens {
public:
    BearerTokens(std::shared_ptr<DioManager> dio, std::shared_ptr<SecureStore> secure,
                 std::shared_ptr<PreferenceStore> preferences);
    ~BearerTokens();
    BearerTokens(const BearerTokens&) = delete;
    BearerTokens& operator=(const BearerTokens&) = delete;

    QCoro::Task<SecureResult<void>> setUserToken(std::optional<QString> token);
    QCoro::Task<SecureResult<void>> setLocationToken(std::optional<QString> token);
    // Restores both tokens (an absent or empty entry leaves memory as it is) and the device mode.
    // An owner destroyed while the store answers ends the work with an error and holds nothing.
    QCoro::Task<SecureResult<void>> hydrateTokensFromStorage();

private:
    QCoro::Task<SecureResult<void>> set(QString key, std::optional<QString> token);
    [[nodiscard]] QStringList revokedEntries() const;
    bool setRevoked(const QString& key, bool revoked);
    // Removes the entries recorded as revoked; the names of those still there.
    QCoro::Task<QStringList> removeRevokedEntries();
    void hold(const QString& key, const std::optional<QString>& token);

    std::shared_ptr<DioManager> m_dio;
    std::shared_ptr<SecureStore> m_secure;
    std::shared_ptr<PreferenceStore> m_preferences;
    // False once the owner is gone; every coroutine checks it after each wait before it reads a member.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tavrin::net
