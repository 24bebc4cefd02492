#include "main_window.h"

#include "device_channel.h"
#include "host_messenger.h"
#include "host_texts.h"
#include "platform_service_registry.h"

#include "core/helpers/window_frame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>

namespace tavrin::host {

MainWindow::MainWindow(const QString& languageCode, QWidget* parent)
    : QMainWindow(parent)
    , m_language(languageCode.isEmpty() ? QLocale().name() : languageCode)
{
    setWindowTitle(QStringLiteral("Tavrin"));
    const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    setGeometry(fittedFrame(kPreferredSize, display ? display->availableGeometry() : QRect()));
    if (m_language.startsWith(QLatin1String("ar")))
        setLayoutDirection(Qt::RightToLeft);

    // Linux has no global application menu, so the window's menu bar carries it.
    QMenu* appMenu = menuBar()->addMenu(texts::appMenu().resolve(m_language));
    m_about = appMenu->addAction(texts::about().resolve(m_language));
    m_about->setMenuRole(QAction::AboutRole);
    connect(m_about, &QAction::triggered, this, &MainWindow::showAbout);
    appMenu->addSeparator();
    m_quit = appMenu->addAction(texts::quit().resolve(m_language));
    m_quit->setObjectName(QStringLiteral("quit"));
    m_quit->setMenuRole(QAction::QuitRole);
    // The platform's own keys; Ctrl+Q where the platform names none (as the desktops here do).
    const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
    m_quit->setShortcuts(keys.isEmpty() ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Q)} : keys);
    m_quit->setShortcutContext(Qt::ApplicationShortcut);
    // Every window gets the chance to refuse closing.
    connect(m_quit, &QAction::triggered, this, [] { QApplication::closeAllWindows(); });
}

void MainWindow::awakeFromNib(PlatformServiceRegistry& registry, HostMessenger& messenger,
                              const QString& usbDevicesRoot)
{
    const QRect frame = geometry();
    registerHostPlugins(registry);
    const QString root = usbDevicesRoot.isEmpty() ? QString::fromLatin1(kUsbDevicesRoot) : usbDevicesRoot;
    messenger.setMethodCallHandler(QString::fromLatin1(kDeviceChannel),
                                   [root](const QString& method, const QVariant& arguments) {
                                       return handleDeviceCall(method, arguments, root);
                                   });
    // Whatever the content asks for, the window keeps the frame it was built with.
    setGeometry(frame);
}

void MainWindow::showAbout()
{
    QMessageBox::about(this, texts::about().resolve(m_language),
                       texts::aboutBody().resolve(m_language).arg(m_appVersion));
}

} // namespace tavrin::host
