#include "core/networking/bearer_tokens.h"

#include "core/storage/preference_store.h"

namespace tavrin::net {

BearerTokens::BearerTokens(std::shared_ptr<DioManager> dio, std::shared_ptr<SecureStore> secure,
                           std::shared_ptr<PreferenceStore> preferences)
    : m_dio(std::move(dio)), m_secure(std::move(secure)), m_preferences(std::move(preferences))
{
}

BearerTokens::~BearerTokens() { *m_alive = false; }

namespace {
SecureResult<void> ownerGone() { return std::unexpected(QStringLiteral("the token holder was closed")); }
} // namespace

void BearerTokens::hold(const QString& key, const std::optional<QString>& token)
{
    if (key == kUserTokenKey)
        m_dio->setUserToken(token);
    else
        m_dio->setLocationToken(token);
}

QStringList BearerTokens::revokedEntries() const
{
    const auto text = m_preferences ? m_preferences->getString(kRevokedTokenEntriesKey) : std::nullopt;
    return text ? text->split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList();
}

bool BearerTokens::setRevoked(const QString& key, bool revoked)
{
    if (!m_preferences)
        return !revoked;
    QStringList entries = revokedEntries();
    if (entries.contains(key) == revoked)
        return true;
    if (revoked)
        entries.append(key);
    else
        entries.removeAll(key);
    const StoreResult r = entries.isEmpty() ? m_preferences->remove(kRevokedTokenEntriesKey)
                                            : m_preferences->setValue(kRevokedTokenEntriesKey, entries.join(QLatin1Char(',')));
    return r.has_value();
}

QCoro::Task<SecureResult<void>> BearerTokens::set(QString key, std::optional<QString> token)
{
    // The frame keeps the store alive; the flag says whether this object still is.
    const std::shared_ptr<bool> alive = m_alive;
    const std::shared_ptr<SecureStore> secure = m_secure;
    if (token && !token->isEmpty()) {
        // Memory follows the store, so a refused write changes neither.
        const auto written = co_await secure->write(key, *token);
        if (!*alive)
            co_return ownerGone();
        if (!written)
            co_return written;
        hold(key, token);
        setRevoked(key, false); // the entry holds the new token now
        co_return {};
    }
    // A token being cleared is never used again, whatever the store says.
    hold(key, std::nullopt);
    const auto removed = co_await secure->remove(key);
    if (!*alive)
        co_return ownerGone();
    if (removed) {
        setRevoked(key, false);
        co_return {};
    }
    if (setRevoked(key, true))
        co_return {};
    co_return removed;
}

QCoro::Task<SecureResult<void>> BearerTokens::setUserToken(std::optional<QString> token)
{
    co_return co_await set(kUserTokenKey, std::move(token));
}

QCoro::Task<SecureResult<void>> BearerTokens::setLocationToken(std::optional<QString> token)
{
    co_return co_await set(kLocationTokenKey, std::move(token));
}

QCoro::Task<QStringList> BearerTokens::removeRevokedEntries()
{
    const std::shared_ptr<bool> alive = m_alive;
    const std::shared_ptr<SecureStore> secure = m_secure;
    QStringList left;
    for (const QString& key : revokedEntries()) {
        const auto removed = co_await secure->remove(key);
        if (!*alive)
            co_return left;
        if (removed)
            setRevoked(key, false);
        else
            left.append(key);
    }
    co_return left;
}

QCoro::Task<SecureResult<void>> BearerTokens::hydrateTokensFromStorage()
{
    const std::shared_ptr<bool> alive = m_alive;
    const std::shared_ptr<SecureStore> secure = m_secure;
    // A token revoked at a sign-out whose removal was refused is never restored.
    const QStringList stale = co_await removeRevokedEntries();
    if (!*alive)
        co_return ownerGone();
    const QStringList keys{kUserTokenKey, kLocationTokenKey};
    for (const QString& key : keys) {
        if (stale.contains(key))
            continue;
        const auto stored = co_await secure->read(key);
        if (!*alive)
            co_return ownerGone();
        if (!stored)
            co_return std::unexpected(stored.error());
        if (*stored && !(*stored)->isEmpty())
            hold(key, **stored);
    }
    const auto name = m_preferences ? m_preferences->getString(kDeviceModeKey) : std::nullopt;
    m_dio->setDeviceMode(name ? deviceModeFromName(*name).value_or(DeviceMode::unClaimed) : DeviceMode::unClaimed);
    co_return {};
}

} // namespace tavrin::net
