/*
 * Keeps texts in the system keychain or in memory through coroutines, and can put a time limit on
 * a slow store. In a timed call relay awaits the inner store while a timer runs against it, and
 * whichever settles the shared Race first gives the caller its answer. A TimedSecureStore counts
 * the calls that timed out and are still unanswered, and refuses new ones while that count is
 * above zero. Failures come back as SecureResult errors, and reading a missing key from a store is
 * a success without a value.
 */
#include "core/storage/secure_store.h"

#include "core/time/clock.h"

#include <qt6keychain/keychain.h>
#include <qcoro/qcorosignal.h>

#include <functional>

namespace tavrin {

KeychainSecureStore::KeychainSecureStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<SecureResult<std::optional<QString>>> KeychainSecureStore::read(QString key)
{
    QKeychain::ReadPasswordJob job(m_service);
    // The job lives in the coroutine frame. Left to delete itself after finishing, it would free
    // memory that was not allocated on its own.
    job.setAutoDelete(false);
    job.setKey(key);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
    // A missing entry is an answer, not a failure, so it must be sorted out before the general
    // error check.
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
    // Removing what is not there counts as done, so remove can be repeated.
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        co_return std::unexpected(job.errorString());
    co_return SecureResult<void>{};
}

namespace {

// One call's answer or its time-out, whichever comes first; the waiting caller is resumed by it.
template <class T>
struct Race {
    std::optional<SecureResult<T>> result;
    std::coroutine_handle<> waiter;
    bool timedOut = false;

    // The first result wins and later ones are dropped. The waiter is taken out before it is
    // resumed, so it cannot be resumed twice, and the result is stored first because the resumed
    // caller reads it at once.
    void settle(SecureResult<T> r)
    {
        if (result)
            return;
        result = std::move(r);
        if (auto h = std::exchange(waiter, {}))
            h.resume();
    }
};

// Holds the race by plain pointer (the caller keeps it): built with GCC 12, an awaiter temporary
// holding a shared pointer freed the race under the detached relay.
template <class T>
struct RaceAwaiter {
    Race<T>* race;
    // A result that is already there skips the suspension; otherwise nobody would be left to
    // resume the caller.
    bool await_ready() const noexcept { return race->result.has_value(); }
    void await_suspend(std::coroutine_handle<> h) noexcept { race->waiter = h; }
    SecureResult<T> await_resume() { return *race->result; }
};

// Runs on its own after the caller gave up: a late answer only marks the keyring as back.
template <class T>
QCoro::Task<> relay(QCoro::Task<SecureResult<T>> call, std::shared_ptr<Race<T>> race, std::shared_ptr<int> overdue)
{
    SecureResult<T> answer = co_await std::move(call);
    // The timer has added this call to the count, so its late answer takes it off again, even if
    // that answer is an error. settle then does nothing, as the race already has its result.
    if (race->timedOut)
        --*overdue;
    race->settle(std::move(answer));
}

template <class T>
QCoro::Task<SecureResult<T>> answeredInTime(std::function<QCoro::Task<SecureResult<T>>()> call, TimerFactory& timers, int ms,
                                            std::shared_ptr<int> overdue)
{
    // A store that still owes an answer is not asked again, so callers do not each wait out the
    // full time. If two calls timed out the count is 2; after one late answer it is 1 and calls
    // are still refused, and at 0 they go through.
    if (*overdue > 0)
        co_return std::unexpected(TimedSecureStore::kNoAnswer);
    auto race = std::make_shared<Race<T>>();
    // A QCoro task starts at once and runs to its first real wait, so a store that answers
    // directly has settled the race before the next line. Dropping the task object later does not
    // stop the relay, which holds the race and the count itself.
    auto running = relay<T>(call(), race, overdue);
    if (race->result)
        co_return *race->result;
    // Only a call that is really waiting takes a timer.
    auto timer = timers.create();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &Timer::timeout, timer.get(), [race, overdue] {
        if (race->result)
            return;
        // The mark and the count come before settle, because settle resumes the caller inside this
        // call, and a new request it makes must already find the store overdue.
        race->timedOut = true;
        ++*overdue;
        race->settle(std::unexpected(TimedSecureStore::kNoAnswer));
    });
    timer->start(ms);
    // The local race pointer stays in this frame during the wait, which keeps the plain pointer
    // valid.
    co_return co_await RaceAwaiter<T>{race.get()};
}

} // namespace

TimedSecureStore::TimedSecureStore(std::shared_ptr<SecureStore> inner, std::shared_ptr<TimerFactory> timers, int timeoutMs)
    : m_inner(std::move(inner)), m_timers(std::move(timers)), m_timeoutMs(timeoutMs)
{
}

QCoro::Task<SecureResult<std::optional<QString>>> TimedSecureStore::read(QString key)
{
    // The call holds its own share of the inner store and copies of the arguments, so it does not
    // depend on this object.
    auto inner = m_inner;
    std::function<QCoro::Task<SecureResult<std::optional<QString>>>()> call = [inner, key] { return inner->read(key); };
    co_return co_await answeredInTime(std::move(call), *m_timers, m_timeoutMs, m_overdue);
}

QCoro::Task<SecureResult<void>> TimedSecureStore::write(QString key, QString value)
{
    auto inner = m_inner;
    std::function<QCoro::Task<SecureResult<void>>()> call = [inner, key, value] { return inner->write(key, value); };
    co_return co_await answeredInTime(std::move(call), *m_timers, m_timeoutMs, m_overdue);
}

QCoro::Task<SecureResult<void>> TimedSecureStore::remove(QString key)
{
    auto inner = m_inner;
    std::function<QCoro::Task<SecureResult<void>>()> call = [inner, key] { return inner->remove(key); };
    co_return co_await answeredInTime(std::move(call), *m_timers, m_timeoutMs, m_overdue);
}

void InMemorySecureStore::release()
{
    m_held = false;
    // The list is emptied before anyone is resumed, so a coroutine that comes to wait again joins
    // a new list and not the one being walked.
    for (auto h : std::exchange(m_waiting, {}))
        h.resume();
}

QCoro::Task<SecureResult<std::optional<QString>>> InMemorySecureStore::read(QString key)
{
    co_await Held{this};
    // Looked up after the wait, so a failure set while the call was held still applies to it.
    if (!m_failure.isEmpty())
        co_return std::unexpected(m_failure);
    auto it = m_values.constFind(key);
    co_return it == m_values.constEnd() ? std::optional<QString>{} : std::optional<QString>(*it);
}

QCoro::Task<SecureResult<void>> InMemorySecureStore::write(QString key, QString value)
{
    co_await Held{this};
    if (!m_failure.isEmpty())
        co_return std::unexpected(m_failure);
    m_values.insert(key, value);
    co_return SecureResult<void>{};
}

QCoro::Task<SecureResult<void>> InMemorySecureStore::remove(QString key)
{
    co_await Held{this};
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
    // Only the exact texts true and false count. A missing key or another text such as TRUE gives
    // no value, and an error comes only from the store.
    if (*v == std::optional<QString>(QStringLiteral("true")))
        co_return std::optional<bool>(true);
    if (*v == std::optional<QString>(QStringLiteral("false")))
        co_return std::optional<bool>(false);
    co_return std::optional<bool>{};
}

// Reads the entry itself and looks whether a value came back, so it costs a full read and an empty
// text still counts as present.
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
