#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tavrin {
class Clock;
}

namespace tavrin::scanning {

// Hears a scanner that types like a keyboard: printable keys no more than 120 ms apart gather
// into one code that Enter reports. It rests while a modal is open over its window or a text
// field has the focus, so a PIN or a phone number typed fast and ended by Enter is never taken
// for a barcode; a listener that belongs to the top modal itself (a sheet asking for scans) still
// hears them. Escape is reported on its own, wherever the focus is, while no modal is open.
class KeyboardBarcodeListener : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kBufferWindowMs = 120;
    KeyboardBarcodeListener(QWidget* owner, const Clock& clock, std::function<void(const QString&)> onScan,
                            std::function<void()> onEscape);
    ~KeyboardBarcodeListener() override;

    // Whether keys are being gathered now (no modal but its own, no focused text field, owner shown).
    [[nodiscard]] bool isListening() const;
    [[nodiscard]] const QString& buffer() const { return m_buffer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_owner;
    const Clock& m_clock;
    std::function<void(const QString&)> m_onScan;
    std::function<void()> m_onEscape;
    QString m_buffer;
    std::optional<qint64> m_lastKeyMs;
};

} // namespace tavrin::scanning
