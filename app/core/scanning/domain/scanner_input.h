#pragma once

#include "core/failures/failure.h"
#include "core/time/clock.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tavrin::scanning {

enum class ScannerSource { builtIn, camera, keyboardEmulation, usb };
[[nodiscard]] QString toString(ScannerSource s);

struct ScannerResult {
    QString value;
    ScannerSource source = ScannerSource::camera;
    QDateTime time;
    [[nodiscard]] ScannerResult copyWith(QString v) const { return {std::move(v), source, time}; }
    bool operator==(const ScannerResult&) const = default;
};

// One source of scans. Results are published only while running and not disposed.
class ScannerInputAdapter : public QObject {
    Q_OBJECT
public:
    explicit ScannerInputAdapter(const Clock& clock, QObject* parent = nullptr) : QObject(parent), m_clock(clock) {}

    [[nodiscard]] virtual ScannerSource source() const = 0;
    // True when the screen showing the source starts and stops it.
    [[nodiscard]] virtual bool isViewManaged() const = 0;

    Result<void> start();
    void stop();
    Result<void> restart();
    virtual void dispose();
    void markStartFailed() { m_running = false; }
    // Publishes the trimmed text; empty text is ignored.
    void emitValue(const QString& text);

    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] bool isDisposed() const { return m_disposed; }

Q_SIGNALS:
    void result(const tavrin::scanning::ScannerResult& result);

protected:
    virtual Result<void> onStart() = 0;
    virtual void onStop() = 0;

private:
    const Clock& m_clock;
    bool m_running = false;
    bool m_disposed = false;
};

// A source whose device scans only when told to.
class SoftwareTriggerableAdapter {
public:
    virtual ~SoftwareTriggerableAdapter() = default;
    virtual void armSoftwareTrigger() = 0;
    virtual void disarmSoftwareTrigger() = 0;
};

// Merges the adapters' results into one stream of scans without repeats: control characters
// are stripped, a scan within 900 ms of a delivered one is dropped, and the same code again
// within 700 ms of its last sighting is dropped.
class ScanArbiter final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDuplicateWindowMs = 700;
    static constexpr qint64 kCooldownMs = 900;

    ScanArbiter(std::vector<ScannerInputAdapter*> adapters, const Clock& clock, QObject* parent = nullptr);

    void start();
    void stop();
    void lock() { m_locked = true; }
    void unlock() { m_locked = false; }
    // The built-in device scanner's software trigger, on every adapter that has one.
    void armSoftwareTrigger();
    void disarmSoftwareTrigger();
    void dispose();
    [[nodiscard]] bool isDisposed() const { return m_disposed; }
    [[nodiscard]] bool isLocked() const { return m_locked; }
    // The source of each adapter still alive, in adapter order.
    [[nodiscard]] std::vector<ScannerSource> sources() const;

Q_SIGNALS:
    void scanned(const tavrin::scanning::ScannerResult& scan);

private:
    void onResult(const ScannerResult& r);

    std::vector<QPointer<ScannerInputAdapter>> m_adapters;
    std::vector<QMetaObject::Connection> m_subscriptions;
    const Clock& m_clock;
    bool m_subscribed = false;
    bool m_locked = false;
    bool m_disposed = false;
    std::optional<QString> m_lastValue;
    std::optional<qint64> m_lastMs;
    std::optional<qint64> m_cooldownUntilMs;
};

} // namespace tavrin::scanning
