#pragma once

#include <QStringList>
#include <QVariant>

#include <expected>
#include <functional>

class QMainWindow;

namespace tavrin {

// What the host hands the application library at start: its window, the names of the platform
// services it registered (in registration order) and its method channels. Nothing else crosses.
struct HostBridge {
    QMainWindow* window = nullptr;
    QStringList registeredServices;
    // (channel, method, arguments) -> result or error text.
    std::function<std::expected<QVariant, QString>(const QString&, const QString&, const QVariant&)> invokeMethod;
    QString appVersion;
    // The bundled font families, when the host registered them itself to paint the first frame
    // before opening the library; empty when the library is to register them.
    QStringList bundledFontFamilies;
    // Filled by the application library: the host's "Check for Updates…" menu item calls it.
    std::function<void()> onCheckForUpdates;
    // Filled by the application library: the host hands it every exception that escaped an event
    // handler or slot, with where it was being delivered. The program goes on.
    std::function<void(const QString& error, const QString& where)> onFrameworkError;

    // Error texts of invokeMethod: the channel has a handler but not this method, or the channel has
    // no handler at all.
    static constexpr const char* kNotImplemented = "notImplemented";
    static constexpr const char* kMissingHandler = "missingHandler";
};

} // namespace tavrin

// The application library's one exported entry point.
extern "C" int tavrin_app_main(tavrin::HostBridge* bridge);
