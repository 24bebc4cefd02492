#pragma once

#include "core/time/clock.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <expected>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;

namespace tavrin::pos {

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

    std::expected<void, QString> start();
    void stop();
    std::expected<void, QString> restart();
    virtual void dispose();
    void markStartFailed() { m_running = false; }
    // Publishes the trimmed text; empty text is ignored.
    void emitValue(const QString& text);

    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] bool isDisposed() const { return m_disposed; }

Q_SIGNALS:
    void result(const tavrin::pos::ScannerResult& result);

protected:
    virtual std::expected<void, QString> onStart() = 0;
    virtual void onStop() = 0;

private:
    const Clock& m_clock;
    bool m_running = false;
    bool m_disposed = false;
};

// A USB scanner that types like a keyboard. It listens to every key-down application-wide,
// never consumes one, and publishes a burst of fast keys ended by Enter, Tab or a pause.
class KeyboardWedgeAdapter final : public ScannerInputAdapter {
    Q_OBJECT
public:
    static constexpr qint64 kResetGapMs = 400;
    static constexpr int kIdleMs = 450;
    static constexpr double kMaxMeanGapMs = 90;
    static constexpr int kMinLength = 3;

    KeyboardWedgeAdapter(const Clock& clock, TimerFactory& timers, QObject* parent = nullptr);
    ~KeyboardWedgeAdapter() override;

    [[nodiscard]] ScannerSource source() const override { return ScannerSource::keyboardEmulation; }
    [[nodiscard]] bool isViewManaged() const override { return false; }
    void dispose() override;

    // One key event as the global keyboard source reports it; returns false: never consumed.
    bool handleKey(const QKeyEvent& event);
    [[nodiscard]] bool holdsClaim() const { return s_claim == this; }

protected:
    std::expected<void, QString> onStart() override;
    void onStop() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void complete();
    void tearDown();

    const Clock& m_clock;
    std::unique_ptr<Timer> m_idle;
    QString m_buffer;
    std::optional<qint64> m_firstKeyMs;
    std::optional<qint64> m_lastKeyMs;
    bool m_listening = false;
    static inline KeyboardWedgeAdapter* s_claim = nullptr;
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

Q_SIGNALS:
    void scanned(const tavrin::pos::ScannerResult& scan);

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

} // namespace tavrin::pos
