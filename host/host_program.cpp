/*
 * Builds the delegate and window, fills the bridge and hands it to the application library's entry
 * point. Call setUp before startApp, because the entry point receives the bridge as setUp left it.
 * The bridge refers back to this object's window and messenger, so the program must outlive the
 * library's use of it.
 */
#include "host_program.h"

#include "host_first_frame.h"
#include "host_log.h"

#include <QCoreApplication>
#include <QMenuBar>

namespace tavrin::host {

HostProgram::HostProgram(const QString& languageCode)
{
    // The window does not exist yet, so the lambda looks it up when called.
    m_delegate = std::make_unique<AppDelegate>(
        std::make_unique<BridgeUpdaterController>(m_bridge),
        [this]() -> QMenuBar* { return m_window ? m_window->menuBar() : nullptr; }, languageCode);
    m_window = std::make_unique<MainWindow>(languageCode);
    m_window->setAppVersion(QCoreApplication::applicationVersion());
}

HostProgram::~HostProgram()
{
    // The window goes before the library whose widgets it may hold.
    m_window.reset();
}

void HostProgram::setUp(const QString& usbDevicesRoot)
{
    m_window->awakeFromNib(m_registry, m_messenger, usbDevicesRoot);
    m_bridge.window = m_window.get();
    // Read after awakeFromNib, which receives the registry for the services to be registered.
    m_bridge.registeredServices = m_registry.names();
    m_bridge.invokeMethod = [this](const QString& channel, const QString& method, const QVariant& arguments) {
        return m_messenger.invoke(channel, method, arguments);
    };
    m_bridge.appVersion = QCoreApplication::applicationVersion();
}

void HostProgram::showFirstFrame(const FirstFrameLook& look, const QStringList& fontFamilies)
{
    m_bridge.bundledFontFamilies = fontFamilies;
    tavrin::host::showFirstFrame(*m_window, look);
}

std::expected<int, QString> HostProgram::startApp(const QString& libraryPath)
{
    using AppMain = int (*)(HostBridge*);
    m_library.setFileName(libraryPath);
    // Resolving loads the library first, so null means either a failed load or a missing symbol;
    // errorString tells which.
    auto entry = reinterpret_cast<AppMain>(m_library.resolve("tavrin_app_main"));
    if (!entry)
        return std::unexpected(m_library.errorString());
    const int result = entry(&m_bridge);
    // Reached for a non-zero result too.
    m_delegate->appDidFinishLaunching();
    return result;
}

void HostProgram::frameworkError(const QString& error, const QString& where) const
{
    if (m_bridge.onFrameworkError) {
        m_bridge.onFrameworkError(error, where);
        return;
    }
    qCCritical(lcHost).noquote() << QStringLiteral("Uncaught error %1: %2").arg(where, error);
}

} // namespace tavrin::host
