#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QMenuBar;

namespace tavrin {
struct HostBridge;
}

namespace tavrin::host {

// What stands behind the "Check for Updates…" item.
class UpdaterController {
public:
    virtual ~UpdaterController() = default;
    virtual void checkForUpdates(QObject* sender) = 0;
};

// On Linux the one updater is the application library's; the host reaches it through the bridge.
class BridgeUpdaterController final : public UpdaterController {
public:
    explicit BridgeUpdaterController(const HostBridge& bridge) : m_bridge(bridge) {}
    void checkForUpdates(QObject* sender) override;

private:
    const HostBridge& m_bridge;
};

// The application delegate: adds "Check for Updates…" below About once launching has finished and
// quits when the last window closes.
class AppDelegate final : public QObject {
    Q_OBJECT
public:
    // `mainMenu` answers the application's main menu, or null when there is none.
    AppDelegate(std::unique_ptr<UpdaterController> updaterController, std::function<QMenuBar*()> mainMenu,
                const QString& languageCode = QString(), QObject* parent = nullptr);
    ~AppDelegate() override;

    // Posts the insertion to the event loop; only the first one inserts.
    void appDidFinishLaunching();
    void insertCheckForUpdatesItem();
    void checkForUpdates(QObject* sender);

    [[nodiscard]] bool didInsertMenuItem() const { return m_didInsertMenuItem; }
    [[nodiscard]] static bool applicationShouldTerminateAfterLastWindowClosed() { return true; }
    [[nodiscard]] static bool applicationSupportsSecureRestorableState() { return true; }

private:
    std::unique_ptr<UpdaterController> m_updaterController;
    bool m_didInsertMenuItem = false;
    std::function<QMenuBar*()> m_mainMenu;
    QString m_language;
};

} // namespace tavrin::host
