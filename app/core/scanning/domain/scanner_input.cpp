/*
 * Runs the life cycle shared by scan sources and merges their results into one stream. The adapter
 * base keeps the running and disposed flags around the subclass hooks, and emitValue publishes
 * only between start and stop. The arbiter listens to its adapters, cleans each value and drops
 * results while locked or cooling down. It does not own the adapters: its pointers turn null when
 * one is destroyed, so the loops check them.
 */
#include "core/scanning/domain/scanner_input.h"

#include <QDebug>

namespace tavrin::scanning {

QString toString(ScannerSource s)
{
    switch (s) {
    case ScannerSource::builtIn: return QStringLiteral("ScannerSource.builtIn");
    case ScannerSource::camera: return QStringLiteral("ScannerSource.camera");
    case ScannerSource::keyboardEmulation: return QStringLiteral("ScannerSource.keyboardEmulation");
    case ScannerSource::usb: return QStringLiteral("ScannerSource.usb");
    }
    return {};
}

// --- adapter

Result<void> ScannerInputAdapter::start()
{
    if (m_disposed || m_running)
        return {};
    // Set before the hook, so a value arriving while the source starts is not dropped by
    // emitValue; a failed start takes it back.
    m_running = true;
    auto started = onStart();
    if (!started)
        m_running = false;
    return started;
}

void ScannerInputAdapter::stop()
{
    if (!m_running)
        return;
    // Cleared before the hook, so values sent during teardown are dropped and a nested stop
    // returns at once.
    m_running = false;
    onStop();
}

Result<void> ScannerInputAdapter::restart()
{
    stop();
    return start();
}

void ScannerInputAdapter::dispose()
{
    if (m_disposed)
        return;
    stop();
    m_disposed = true;
}

void ScannerInputAdapter::emitValue(const QString& text)
{
    if (!m_running || m_disposed)
        return;
    const QString value = text.trimmed();
    if (value.isEmpty())
        return;
    Q_EMIT result(ScannerResult{value, source(), m_clock.now()});
}

// --- arbiter

ScanArbiter::ScanArbiter(std::vector<ScannerInputAdapter*> adapters, const Clock& clock, QObject* parent)
    : QObject(parent), m_clock(clock)
{
    for (auto* a : adapters)
        m_adapters.emplace_back(a);
}

std::vector<ScannerSource> ScanArbiter::sources() const
{
    std::vector<ScannerSource> out;
    for (const auto& a : m_adapters)
        if (a)
            out.push_back(a->source());
    return out;
}

void ScanArbiter::start()
{
    if (m_disposed)
        return;
    // Subscribing once keeps a second start from delivering results twice. The subscriptions
    // outlast stop, so view-managed adapters, which are neither started nor stopped here, can
    // still deliver.
    if (!m_subscribed) {
        m_subscribed = true;
        for (auto& a : m_adapters)
            if (a)
                m_subscriptions.push_back(connect(a, &ScannerInputAdapter::result, this, &ScanArbiter::onResult));
    }
    for (auto& a : m_adapters)
        if (a && !a->isViewManaged())
            if (auto started = a->start(); !started)
                qDebug().noquote() << "scanner: an adapter did not start:" << started.error().toString();
}

void ScanArbiter::stop()
{
    for (auto& a : m_adapters)
        if (a && !a->isViewManaged())
            a->stop();
}

void ScanArbiter::armSoftwareTrigger()
{
    // The cast of a destroyed adapter's null pointer gives null, so the adapter is only used when
    // it is alive.
    for (auto& a : m_adapters)
        if (auto* t = dynamic_cast<SoftwareTriggerableAdapter*>(a.data()); t && a->isRunning() && !a->isDisposed())
            t->armSoftwareTrigger();
}

void ScanArbiter::disarmSoftwareTrigger()
{
    for (auto& a : m_adapters)
        if (auto* t = dynamic_cast<SoftwareTriggerableAdapter*>(a.data()))
            t->disarmSoftwareTrigger();
}

void ScanArbiter::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    for (auto& c : m_subscriptions)
        disconnect(c);
    m_subscriptions.clear();
    for (auto& a : m_adapters)
        if (a)
            a->dispose();
}

void ScanArbiter::onResult(const ScannerResult& r)
{
    if (m_disposed || m_locked)
        return;
    QString value;
    // Control characters are removed anywhere in the text, not just at its ends: "AB", a tab and
    // "CD" become "ABCD".
    for (QChar c : r.value)
        if (c.unicode() > 0x1F)
            value += c;
    value = value.trimmed();
    if (value.isEmpty())
        return;
    const qint64 now = m_clock.nowMs();
    // After a delivery at 1000 ms, any code at 1899 is dropped and one at 1900 goes on. A dropped
    // scan returns before the remembered value and time change, so it does not lengthen the wait.
    if (m_cooldownUntilMs && now < *m_cooldownUntilMs)
        return;
    const bool duplicate = m_lastValue == value && m_lastMs && now - *m_lastMs <= kDuplicateWindowMs;
    m_lastValue = value;
    m_lastMs = now;
    if (duplicate)
        return;
    m_cooldownUntilMs = now + kCooldownMs;
    Q_EMIT scanned(r.copyWith(value));
}

} // namespace tavrin::scanning
