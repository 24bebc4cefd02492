/*
 * Keeps the re-login credentials as one JSON text under a single key in the secure store. Each
 * method awaits one store operation; load, store and clear turn a store error into the same
 * "unavailable" failure, while has() answers false.
 */
#include "features/authenticate/data/repositories/auth_cache_repository_impl.h"

#include "core/storage/secure_store.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace tavrin::authenticate {

Failure AuthCacheRepositoryImpl::storageFailure(const QString& cause)
{
    // The cause is passed twice, as the exception's cause and as a field of its JSON data.
    auto e = RestClientException::client(
        L10nText{QStringLiteral("Secure storage unavailable"), QStringLiteral("تعذر الوصول إلى التخزين الآمن")}, cause,
        QJsonObject{{"cause", cause}});
    // No lock icon in the shared vocabulary; "Other" is drawn as the lock by the screens.
    return Failure{std::move(e), std::nullopt, FailureIcon::Other, std::nullopt};
}

QCoro::Task<bool> AuthCacheRepositoryImpl::has()
{
    const auto r = co_await m_store->read(QString::fromLatin1(kAuthCacheKey));
    // The outer test asks whether the read worked, the inner one whether an entry exists. The text
    // is not parsed, so this can be true while load() fails on the same entry.
    co_return r.has_value() && r->has_value();
}

QCoro::Task<Result<std::optional<CachedCredentials>>> AuthCacheRepositoryImpl::load()
{
    const auto r = co_await m_store->read(QString::fromLatin1(kAuthCacheKey));
    if (!r)
        co_return fail(storageFailure(r.error()));
    // Nothing stored is a success with an empty optional, not a failure.
    if (!r->has_value())
        co_return std::optional<CachedCredentials>{};
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(r->value().toUtf8(), &parseError);
    // Text that is not JSON is reported as a storage failure too, with the parser's message as the
    // cause.
    if (parseError.error != QJsonParseError::NoError)
        co_return fail(storageFailure(QStringLiteral("FormatException: ") + parseError.errorString()));
    // A malformed entry is left alone; the next sign-in overwrites it.
    co_return CachedCredentials::fromJson(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue());
}

QCoro::Task<Result<void>> AuthCacheRepositoryImpl::store(CachedCredentials credentials)
{
    // The store takes text while QJsonDocument gives UTF-8 bytes; load() makes the reverse
    // conversion.
    const QString text = QString::fromUtf8(QJsonDocument(credentials.toJson()).toJson(QJsonDocument::Compact));
    const auto r = co_await m_store->write(QString::fromLatin1(kAuthCacheKey), text);
    if (!r)
        co_return fail(storageFailure(r.error()));
    co_return Result<void>{};
}

QCoro::Task<Result<void>> AuthCacheRepositoryImpl::clear()
{
    const auto r = co_await m_store->remove(QString::fromLatin1(kAuthCacheKey));
    if (!r)
        co_return fail(storageFailure(r.error()));
    co_return Result<void>{};
}

} // namespace tavrin::authenticate
