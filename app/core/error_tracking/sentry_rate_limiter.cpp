#include "core/error_tracking/sentry_rate_limiter.h"

namespace tavrin {

bool SentryRateLimiter::allow(const QString& signature, const QDateTime& now)
{
    const qint64 t = now.toMSecsSinceEpoch() * 1000;
    if (auto it = m_lastSeen.constFind(signature); it != m_lastSeen.cend() && t - *it < kSignatureGapUs)
        return false;
    while (!m_window.empty() && t - m_window.front() >= kWindowUs)
        m_window.pop_front();
    if (m_window.size() >= kMaxPerWindow)
        return false;
    m_window.push_back(t);
    m_lastSeen.insert(signature, t);
    if (m_lastSeen.size() > kMaxSignatures)
        for (auto it = m_lastSeen.begin(); it != m_lastSeen.end();)
            it = t - it.value() >= kSignatureGapUs ? m_lastSeen.erase(it) : std::next(it);
    return true;
}

} // namespace tavrin
