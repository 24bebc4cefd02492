#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <deque>

namespace tavrin {

// Keeps bursts out of error tracking: one event per signature per 30 s, at most 15 events in
// any 60 s. The signature table is pruned only when it outgrows 256 entries.
class SentryRateLimiter {
public:
    static constexpr qint64 kSignatureGapUs = 30'000'000;
    static constexpr qint64 kWindowUs = 60'000'000;
    static constexpr int kMaxPerWindow = 15;
    static constexpr int kMaxSignatures = 256;

    bool allow(const QString& signature, const QDateTime& now);

    [[nodiscard]] int signatureCount() const { return static_cast<int>(m_lastSeen.size()); }
    [[nodiscard]] int windowSize() const { return static_cast<int>(m_window.size()); }

private:
    std::deque<qint64> m_window; // times let through, oldest first (µs since the epoch)
    QHash<QString, qint64> m_lastSeen;
};

} // namespace tavrin
