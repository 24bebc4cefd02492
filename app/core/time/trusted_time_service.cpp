/*
 * Keeps the difference between network time and the device clock, and adds it to every time it
 * hands out. The offset is loaded from the preference store on construction, so now() is already
 * corrected before the first sync() of a run. sync() measures a new offset, and only one within
 * the limit replaces the old one and is written back.
 */
#include "core/time/trusted_time_service.h"
#include "core/logging/log.h"
#include "core/storage/preference_store.h"
#include "core/time/clock.h"
#include "core/time/utc_time_helper.h"

#include <cstdlib>

namespace tavrin {

TrustedTimeService::TrustedTimeService(std::shared_ptr<PreferenceStore> store, const Clock& clock,
                                       std::shared_ptr<UtcTimeHelper> utc)
    : m_store(std::move(store)), m_clock(clock), m_utc(std::move(utc))
{
    restore();
}

void TrustedTimeService::restore()
{
    // Missing values fall back to no offset and not synced, which makes now() plain device time.
    m_offsetMs = m_store->getInt(kOffsetKey).value_or(0);
    m_hasSynced = m_store->getBool(kHasSyncedKey).value_or(false);
    if (const auto ms = m_store->getInt(kLastSyncKey))
        m_lastSync = QDateTime::fromMSecsSinceEpoch(*ms);
    else
        m_lastSync.reset();
}

QDateTime TrustedTimeService::now() const { return m_clock.now().addMSecs(m_offsetMs); }

QCoro::Task<> TrustedTimeService::sync()
{
    try {
        const auto network = co_await m_utc->getAccurateUtcTime();
        if (!network) {
            qCInfo(lcApp).noquote() << "Trusted time not synced:" << network.error().toString();
            co_return;
        }
        // Read after the await, since the query can take seconds and the offset must compare two
        // times of the same moment. Both are epoch milliseconds, so time zones play no part.
        const qint64 deviceMs = m_clock.nowMs();
        const qint64 offset = network->toMSecsSinceEpoch() - deviceMs;
        // An offset of exactly one hour still counts. Beyond it, the earlier offset and sync time
        // stay as they were.
        if (std::llabs(offset) > kMaxOffsetMs) {
            qCWarning(lcApp).noquote() << "Trusted time offset ignored, beyond one hour:" << offset << "ms";
            co_return;
        }
        // The members are set before the store is written, so the new offset applies to this run
        // whatever persist() returns.
        m_offsetMs = offset;
        m_hasSynced = true;
        // Device time, not corrected time, as the key's name says.
        m_lastSync = QDateTime::fromMSecsSinceEpoch(deviceMs);
        persist();
    } catch (const std::exception& e) {
        qCInfo(lcApp).noquote() << "Trusted time sync failed:" << e.what();
    }
}

bool TrustedTimeService::persist()
{
    if (auto r = m_store->setValue(kOffsetKey, m_offsetMs); !r)
        return false;
    if (auto r = m_store->setValue(kHasSyncedKey, m_hasSynced); !r)
        return false;
    if (m_lastSync)
        if (auto r = m_store->setValue(kLastSyncKey, m_lastSync->toMSecsSinceEpoch()); !r)
            return false;
    return true;
}

} // namespace tavrin
