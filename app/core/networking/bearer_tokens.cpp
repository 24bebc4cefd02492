#include "core/networking/bearer_tokens.h"

#include "core/storage/preference_store.h"

namespace tavrin::net {

BearerTokens::BearerTokens(std::shared_ptr<DioManager> dio, std::shared_ptr<SecureStore> secure,
                           std::shared_ptr<PreferenceStore> preferences)
    : m_dio(std::move(dio)), m_secure(std::move(secure)), m_preferences(std::move(preferences))
{
}

QCoro::Task<SecureResult<void>> BearerTokens::store(QString key, std::optional<QString> token)
{
    if (token && !token->isEmpty())
        co_return co_await m_secure->write(key, *token);
    co_return co_await m_secure->remove(key);
}

QCoro::Task<SecureResult<void>> BearerTokens::setUserToken(std::optional<QString> token)
{
    m_dio->setUserToken(token);
    co_return co_await store(kUserTokenKey, token);
}

QCoro::Task<SecureResult<void>> BearerTokens::setLocationToken(std::optional<QString> token)
{
    m_dio->setLocationToken(token);
    co_return co_await store(kLocationTokenKey, token);
}

QCoro::Task<SecureResult<void>> BearerTokens::hydrateTokensFromStorage()
{
    const auto user = co_await m_secure->read(kUserTokenKey);
    if (!user)
        co_return std::unexpected(user.error());
    if (*user && !(*user)->isEmpty())
        m_dio->setUserToken(**user);
    const auto location = co_await m_secure->read(kLocationTokenKey);
    if (!location)
        co_return std::unexpected(location.error());
    if (*location && !(*location)->isEmpty())
        m_dio->setLocationToken(**location);
    const auto name = m_preferences ? m_preferences->getString(kDeviceModeKey) : std::nullopt;
    m_dio->setDeviceMode(name ? deviceModeFromName(*name).value_or(DeviceMode::unClaimed) : DeviceMode::unClaimed);
    co_return {};
}

} // namespace tavrin::net
