#pragma once

#include <QHash>
#include <QString>
#include <qcoro/qcorotask.h>

#include <expected>
#include <optional>

namespace tavrin {

template <class T>
using SecureResult = std::expected<T, QString>;

// The platform's credential store. Secrets go here and nowhere else; there is no clear-text
// fallback when it is unavailable: the caller gets the error.
class SecureStore {
public:
    virtual ~SecureStore() = default;
    virtual QCoro::Task<SecureResult<std::optional<QString>>> read(QString key) = 0;
    virtual QCoro::Task<SecureResult<void>> write(QString key, QString value) = 0;
    virtual QCoro::Task<SecureResult<void>> remove(QString key) = 0; // absent key: success
};

// Secret Service (gnome-keyring, KWallet) through QtKeychain.
class KeychainSecureStore final : public SecureStore {
public:
    explicit KeychainSecureStore(QString service = QStringLiteral("sa.morvane.tavrin"));
    QCoro::Task<SecureResult<std::optional<QString>>> read(QString key) override;
    QCoro::Task<SecureResult<void>> write(QString key, QString value) override;
    QCoro::Task<SecureResult<void>> remove(QString key) override;

private:
    QString m_service;
};

class InMemorySecureStore final : public SecureStore {
public:
    QCoro::Task<SecureResult<std::optional<QString>>> read(QString key) override;
    QCoro::Task<SecureResult<void>> write(QString key, QString value) override;
    QCoro::Task<SecureResult<void>> remove(QString key) override;

    // Test hooks.
    void failWith(QString error) { m_failure = std::move(error); }
    [[nodiscard]] const QHash<QString, QString>& contents() const { return m_values; }

private:
    QHash<QString, QString> m_values;
    QString m_failure;
};

// The few direct secure-store operations older layouts need.
namespace CacheManager {
QCoro::Task<SecureResult<std::optional<QString>>> getString(SecureStore& store, QString key);
// true for exactly "true", false for exactly "false", none otherwise.
QCoro::Task<SecureResult<std::optional<bool>>> getBool(SecureStore& store, QString key);
QCoro::Task<SecureResult<bool>> containsKey(SecureStore& store, QString key);
QCoro::Task<SecureResult<void>> remove(SecureStore& store, QString key);
} // namespace CacheManager

} // namespace tavrin
