#pragma once

#include <QMainWindow>
#include <QSize>
#include <QString>

class QMenu;

namespace tavrin::host {

class HostMessenger;
class PlatformServiceRegistry;

// The one main window. Its menu bar's first menu is the application menu with About and Quit.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    // Opens at this size where the screen's available area holds it, else at that area, centred.
    static constexpr QSize kPreferredSize{1400, 950};

    explicit MainWindow(const QString& languageCode = QString(), QWidget* parent = nullptr);

    // Start-up once the window exists: registers the platform services and opens the device
    // channel, keeping the window's frame as it was built.
    void awakeFromNib(PlatformServiceRegistry& registry, HostMessenger& messenger,
                      const QString& usbDevicesRoot = QString());

    [[nodiscard]] QAction* aboutAction() const { return m_about; }
    [[nodiscard]] QAction* quitAction() const { return m_quit; }
    // The language the menu speaks now.
    [[nodiscard]] const QString& language() const { return m_language; }
    void setAppVersion(const QString& version) { m_appVersion = version; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAbout();
    void retranslate();
    void retranslate(QAction* action) const;

    QString m_language;
    QString m_appVersion;
    QMenu* m_appMenu = nullptr;
    QAction* m_about = nullptr;
    QAction* m_quit = nullptr;
};

} // namespace tavrin::host
