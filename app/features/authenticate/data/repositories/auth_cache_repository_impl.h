/*
 * Declares the credentials cache that sits on top of the secure store.
 */
#pragma once

#include "features/authenticate/domain/repositories/auth_cache_repository.h"

#include <memory>

namespace tavrin {
// A forward declaration is enough for the shared pointer below; the .cpp includes the full type.
class SecureStore;
}

namespace tavrin::authenticate {

// Shared by reading, writing and removing. After a change of this key, entries under the old one
// are neither found nor cleared.
inline constexpr const char* kAuthCacheKey = "kav.auth.cache.v1";

class AuthCacheRepositoryImpl final : public AuthCacheRepository {
public:
    explicit AuthCacheRepositoryImpl(std::shared_ptr<SecureStore> store) : m_store(std::move(store)) {}

    QCoro::Task<bool> has() override;
    QCoro::Task<Result<std::optional<CachedCredentials>>> load() override;
    QCoro::Task<Result<void>> store(CachedCredentials credentials) override;
    QCoro::Task<Result<void>> clear() override;

    // "Secure storage unavailable", with the store's error as the cause.
    static Failure storageFailure(const QString& cause);

private:
    std::shared_ptr<SecureStore> m_store;
};

} // namespace tavrin::authenticate
