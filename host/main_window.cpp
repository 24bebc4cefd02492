#include "main_window.h"

#include "device_channel.h"
#include "host_messenger.h"
#include "host_texts.h"
#include "platform_service_registry.h"

#include <QMenuBar>
#include <QMessageBox>

namespace tavrin::host {

MainWindow::MainWindow(const QString& languageCode, QWidget* parent)
    : QMainWindow(parent)
    , m_language(languageCode.isEmpty() ? QLocale().name() : languageCode)
{
    setWindowTitle(QStringLiteral("Tavrin"));
    resize(1400, 950);
    if (m_language.startsWith(QLatin1String("ar")))
        setLayoutDirection(Qt::RightToLeft);

    // Linux has no global application menu, so the window's menu bar carries it.
    QMenu* appMenu = menuBar()->addMenu(texts::appMenu().resolve(m_language));
    m_about = appMenu->addAction(texts::about().resolve(m_language));
    m_about->setMenuRole(QAction::AboutRole);
    connect(m_about, &QAction::triggered, this, &MainWindow::showAbout);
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
