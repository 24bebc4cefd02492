#pragma once

#include "core/scanning/domain/scanner_input.h"

#include <QString>

#include <memory>
#include <optional>

class QKeyEvent;

namespace tavrin::scanning {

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
    Result<void> onStart() override;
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

} // namespace tavrin::scanning
