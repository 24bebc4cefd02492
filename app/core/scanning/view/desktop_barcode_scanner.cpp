#include "core/scanning/view/desktop_barcode_scanner.h"

#include "core/logging/zone.h"
#include "core/scanning/view/keyboard_barcode_listener.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace tavrin::scanning {

namespace {

Q_LOGGING_CATEGORY(lcDesktopScanner, "tavrin.scanning.desktop")

struct Listener {
    DesktopBarcodeScanner::ScanCallback onScan;
    QPointer<KeyboardBarcodeListener> keys;
    bool busy = false;
    bool disposed = false;
};

// The listener that owns the keyboard, or none.
std::weak_ptr<Listener>& claimant()
{
    static std::weak_ptr<Listener> slot;
    return slot;
}

std::function<void()>& claimantDispose()
{
    static std::function<void()> dispose;
    return dispose;
}

QCoro::Task<> commit(std::shared_ptr<Listener> l, QString code)
{
    l->busy = true;
    try {
        co_await l->onScan(std::move(code));
    } catch (...) {
        // The failure goes on to the zone's handler; the next code is taken again.
        l->busy = false;
        throw;
    }
    l->busy = false;
}

} // namespace

DesktopBarcodeScanner::Dispose DesktopBarcodeScanner::listenSilently(QWidget* context, const Clock& clock, ScanCallback onScan)
{
    auto listener = std::make_shared<Listener>();
    listener->onScan = std::move(onScan);
    std::weak_ptr<Listener> weak = listener;

    Dispose dispose = [listener] {
        if (listener->disposed)
            return;
        listener->disposed = true;
        delete listener->keys.data();
        // A slot a newer listener took is left to it.
        if (claimant().lock() == listener) {
            claimant().reset();
            claimantDispose() = nullptr;
        }
    };

    if (auto previous = claimantDispose())
        previous();
    claimant() = listener;
    claimantDispose() = dispose;

    listener->keys = new KeyboardBarcodeListener(
        context, clock,
        [weak](const QString& text) {
            auto l = weak.lock();
            if (!l || l->disposed)
                return;
            const QString code = text.trimmed();
            if (code.isEmpty() || l->busy)
                return;
            // Scanned codes go only to development log lines.
            qCDebug(lcDesktopScanner).noquote() << "scanned" << code;
            runDetached(commit(l, code));
        },
        {});
    return dispose;
}

bool DesktopBarcodeScanner::hasClaimant() { return !claimant().expired(); }

} // namespace tavrin::scanning
