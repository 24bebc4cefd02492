#pragma once

#include "app_delegate.h"
#include "app_setup/first_frame_look.h"
#include "core/platform/host_bridge.h"
#include "host_messenger.h"
#include "main_window.h"
#include "platform_service_registry.h"

#include <QLibrary>

#include <expected>
#include <memory>

namespace tavrin::host {

// The host program's parts, wired in start-up order: delegate, window, services and channel,
// then the application library in the window.
class HostProgram {
public:
    explicit HostProgram(const QString& languageCode = QString());
    ~HostProgram();

    // Registers the platform services, opens the device channel and fills the bridge.
    void setUp(const QString& usbDevicesRoot = QString());
    // Paints the application's first frame in `look` before the library is opened (see
    // showFirstFrame; applyFirstFrameLook has run before this program was built); the library
    // then finds the bundled font families, as that returned them, registered.
    void showFirstFrame(const FirstFrameLook& look, const QStringList& fontFamilies);
    // Loads the application library and runs its entry point with the bridge; then launching has
    // finished. Returns the entry point's result, or why the library could not be started.
    std::expected<int, QString> startApp(const QString& libraryPath);
    // An exception that escaped an event handler: to the application library's logger once it has
    // put its hook on the bridge, to the host's log before that.
    void frameworkError(const QString& error, const QString& where) const;

    [[nodiscard]] MainWindow& window() { return *m_window; }
    [[nodiscard]] HostBridge& bridge() { return m_bridge; }
    [[nodiscard]] AppDelegate& delegate() { return *m_delegate; }
    [[nodiscard]] const PlatformServiceRegistry& registry() const { return m_registry; }

private:
    HostBridge m_bridge;
    PlatformServiceRegistry m_registry;
    HostMessenger m_messenger;
    std::unique_ptr<AppDelegate> m_delegate;
    std::unique_ptr<MainWindow> m_window;
    QLibrary m_library;
};

} // namespace tavrin::host
