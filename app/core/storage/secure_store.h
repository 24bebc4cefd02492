#pragma once

#include <QHash>
#include <QString>
#include <qcoro/qcorotask.h>

#include <coroutine>
#include <expected>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class TimerFactory;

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

// Any store with every call under one time-out: a Secret Service waiting on a prompt nobody sees
// never answers, and a keyring that does not answer in time is one that refuses. While a call that
// ran out of time is still out, later calls are refused at once rather than each waiting again;
// once it comes back, calls go to the keyring again.
class TimedSecureStore final : public SecureStore {
public:
    static constexpr int kTimeoutMs = 30000;
    static inline const QString kNoAnswer = QStringLiteral("The keyring did not answer in time");

    TimedSecureStore(std::shared_ptr<SecureStore> inner, std::shared_ptr<TimerFactory> timers, int timeoutMs = kTimeoutMs);
    QCoro::Task<SecureResult<std::optional<QString>>> read(QString key) override;
    QCoro::Task<SecureResult<void>> write(QString key, QString value) override;
    QCoro::Task<SecureResult<void>> remove(QString key) override;

private:
    std::shared_ptr<SecureStore> m_inner;
    std::shared_ptr<TimerFactory> m_timers;
    int m_timeoutMs;
    std::shared_ptr<int> m_overdue = std::make_shared<int>(0); // calls out of time and not back yet
};

class InMemorySecureStore final : public SecureStore {
public:
    QCoro::Task<SecureResult<std::optional<QString>>> read(QString key) override;
    QCoro::Task<SecureResult<void>> write(QString key, QString value) override;
    QCoro::Task<SecureResult<void>> remove(QString key) override;

    // Test hooks.
    void failWith(QString error) { m_failure = std::move(error); }
    // Calls wait unanswered from hold() until release(), as a keyring waiting on a prompt does.
    void hold() { m_held = true; }
    void release();
    [[nodiscard]] int waitingCalls() const { return int(m_waiting.size()); }
    [[nodiscard]] const QHash<QString, QString>& contents() const { return m_values; }

private:
    struct Held {
        InMemorySecureStore* store;
        bool await_ready() const noexcept { return !store->m_held; }
        void await_suspend(std::coroutine_handle<> h) { store->m_waiting.push_back(h); }
        void await_resume() const noexcept {}
    };

    QHash<QString, QString> m_values;
    QString m_failure;
    bool m_held = false;
    std::vector<std::coroutine_handle<>> m_waiting;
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
