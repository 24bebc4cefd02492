#include "core/storage/secure_store.h"

#include <qt6keychain/keychain.h>
#include <qcoro/qcorosignal.h>

namespace tavrin {

KeychainSecureStore::KeychainSecureStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<SecureResult<std::optional<QString>>> KeychainSecureStore::read(QString key)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setAutoDelete(false);
    job.setKey(key);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
    if (job.error() == QKeychain::EntryNotFound)
        co_return std::optional<QString>{};
    if (job.error() != QKeychain::NoError)
        co_return std::unexpected(job.errorString());
    co_return std::optional<QString>(job.textData());
}

QCoro::Task<SecureResult<void>> KeychainSecureStore::write(QString key, QString value)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setAutoDelete(false);
    job.setKey(key);
    job.setTextData(value);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
    if (job.error() != QKeychain::NoError)
        co_return std::unexpected(job.errorString());
    co_return SecureResult<void>{};
}

QCoro::Task<SecureResult<void>> KeychainSecureStore::remove(QString key)
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setAutoDelete(false);
    job.setKey(key);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        co_return std::unexpected(job.errorString());
    co_return SecureResult<void>{};
}

QCoro::Task<SecureResult<std::optional<QString>>> InMemorySecureStore::read(QString key)
{
    if (!m_failure.isEmpty())
        co_return std::unexpected(m_failure);
    auto it = m_values.constFind(key);
    co_return it == m_values.constEnd() ? std::optional<QString>{} : std::optional<QString>(*it);
}

QCoro::Task<SecureResult<void>> InMemorySecureStore::write(QString key, QString value)
{
    if (!m_failure.isEmpty())
        co_return std::unexpected(m_failure);
    m_values.insert(key, value);
    co_return SecureResult<void>{};
}

QCoro::Task<SecureResult<void>> InMemorySecureStore::remove(QString key)
{
    if (!m_failure.isEmpty())
        co_return std::unexpected(m_failure);
    m_values.remove(key);
    co_return SecureResult<void>{};
}

namespace CacheManager {

QCoro::Task<SecureResult<std::optional<QString>>> getString(SecureStore& store, QString key)
{
    co_return co_await store.read(key);
}

QCoro::Task<SecureResult<std::optional<bool>>> getBool(SecureStore& store, QString key)
{
    auto v = co_await store.read(key);
    if (!v)
        co_return std::unexpected(v.error());
    if (*v == std::optional<QString>(QStringLiteral("true")))
        co_return std::optional<bool>(true);
    if (*v == std::optional<QString>(QStringLiteral("false")))
        co_return std::optional<bool>(false);
    co_return std::optional<bool>{};
}

QCoro::Task<SecureResult<bool>> containsKey(SecureStore& store, QString key)
{
    auto v = co_await store.read(key);
    if (!v)
        co_return std::unexpected(v.error());
    co_return v->has_value();
}

QCoro::Task<SecureResult<void>> remove(SecureStore& store, QString key) { co_return co_await store.remove(key); }

} // namespace CacheManager

} // namespace tavrin
