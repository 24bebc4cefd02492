#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace tavrin {
class Clock;
}

namespace tavrin::scanning {

// One screen at a time hears a keyboard-wedge scanner without a visible field: the newest
// listener owns the keyboard, a code that arrives while the previous one is still being
// handled is dropped, and white space around a code is removed. The keys are heard by the
// application-wide KeyboardBarcodeListener, so it rests while a modal other than the one holding
// `context` is open, or a text field has the focus, as the till's does.
class DesktopBarcodeScanner {
public:
    // Takes the code; completes when the caller has handled it.
    using ScanCallback = std::function<QCoro::Task<>(QString code)>;
    // Stops listening; calling it again, or after a newer listener took over, does nothing.
    using Dispose = std::function<void()>;

    static Dispose listenSilently(QWidget* context, const Clock& clock, ScanCallback onScan);
    // Whether a listener owns the keyboard now.
    [[nodiscard]] static bool hasClaimant();
};

} // namespace tavrin::scanning
