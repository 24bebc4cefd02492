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

// Sets, clears and restores the bearer tokens: memory first, then the secure store. Tokens
// never touch the preference store. A store failure is returned; the memory copy stays set.
class BearerTokens {
public:
    BearerTokens(std::shared_ptr<DioManager> dio, std::shared_ptr<SecureStore> secure,
                 std::shared_ptr<PreferenceStore> preferences);

    QCoro::Task<SecureResult<void>> setUserToken(std::optional<QString> token);
    QCoro::Task<SecureResult<void>> setLocationToken(std::optional<QString> token);
    // Restores both tokens (an absent or empty entry leaves memory as it is) and the device mode.
    QCoro::Task<SecureResult<void>> hydrateTokensFromStorage();

private:
    QCoro::Task<SecureResult<void>> store(QString key, std::optional<QString> token);

    std::shared_ptr<DioManager> m_dio;
    std::shared_ptr<SecureStore> m_secure;
    std::shared_ptr<PreferenceStore> m_preferences;
};

} // namespace tavrin::net
