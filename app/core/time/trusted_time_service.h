#pragma once

#include <QDateTime>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace tavrin {

class Clock;
class PreferenceStore;
class UtcTimeHelper;

// Device time corrected by an offset learned from network time once per start and kept in
// the preference store, so sales and receipts do not depend on a wrong computer clock.
class TrustedTimeService {
public:
    static constexpr qint64 kMaxOffsetMs = 3'600'000;
    static inline const QString kOffsetKey = QStringLiteral("trusted_time_offset_ms");
    static inline const QString kHasSyncedKey = QStringLiteral("trusted_time_has_synced");
    static inline const QString kLastSyncKey = QStringLiteral("trusted_time_last_sync_device_ms");

    TrustedTimeService(std::shared_ptr<PreferenceStore> store, const Clock& clock,
                       std::shared_ptr<UtcTimeHelper> utc);

    void restore();
    [[nodiscard]] QDateTime now() const;
    // Never fails: without an answer the previous offset stays.
    QCoro::Task<> sync();

    [[nodiscard]] qint64 offsetMs() const { return m_offsetMs; }
    [[nodiscard]] bool hasSynced() const { return m_hasSynced; }
    [[nodiscard]] std::optional<QDateTime> lastSync() const { return m_lastSync; }

private:
    bool persist();

    std::shared_ptr<PreferenceStore> m_store;
    qint64 m_offsetMs = 0;
    bool m_hasSynced = false;
    std::optional<QDateTime> m_lastSync;
    const Clock& m_clock;
    std::shared_ptr<UtcTimeHelper> m_utc;
};

} // namespace tavrin
