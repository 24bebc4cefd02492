#include "main_window.h"

#include "device_channel.h"
#include "host_messenger.h"
#include "host_texts.h"
#include "platform_service_registry.h"

#include "core/helpers/window_frame.h"

#include <QActionEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>

namespace tavrin::host {

namespace {
// The host speaks English or Arabic: Arabic where the window reads right to left.
QString languageOf(Qt::LayoutDirection direction) { return direction == Qt::RightToLeft ? QStringLiteral("ar") : QStringLiteral("en"); }
} // namespace

MainWindow::MainWindow(const QString& languageCode, QWidget* parent)
    : QMainWindow(parent)
    // Unnamed, it is the application's direction's: the first frame's look sets that from the
    // language the application last showed.
    , m_language(languageCode.isEmpty() ? languageOf(QGuiApplication::layoutDirection()) : languageCode)
{
    setWindowTitle(QStringLiteral("Tavrin"));
    const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    setGeometry(fittedFrame(kPreferredSize, display ? display->availableGeometry() : QRect()));
    if (m_language.startsWith(QLatin1String("ar")))
        setLayoutDirection(Qt::RightToLeft);

    // Linux has no global application menu, so the window's menu bar carries it.
    m_appMenu = menuBar()->addMenu(QString());
    m_appMenu->installEventFilter(this);
    m_about = m_appMenu->addAction(QString());
    m_about->setMenuRole(QAction::AboutRole);
    connect(m_about, &QAction::triggered, this, &MainWindow::showAbout);
    m_appMenu->addSeparator();
    m_quit = m_appMenu->addAction(QString());
    m_quit->setObjectName(QStringLiteral("quit"));
    m_quit->setMenuRole(QAction::QuitRole);
    // The platform's own keys; Ctrl+Q where the platform names none (as the desktops here do).
    const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
    m_quit->setShortcuts(keys.isEmpty() ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Q)} : keys);
    m_quit->setShortcutContext(Qt::ApplicationShortcut);
    // Every window gets the chance to refuse closing.
    connect(m_quit, &QAction::triggered, this, [] { QApplication::closeAllWindows(); });
    retranslate();
}

void MainWindow::retranslate()
{
    if (!m_appMenu)
        return; // the direction set while the window is built, before its menu
    // The popup is a window of its own, so it is told the direction: its texts end where they read
    // to, the Arabic "…" on the left.
    m_appMenu->setLayoutDirection(m_language.startsWith(QLatin1String("ar")) ? Qt::RightToLeft : Qt::LeftToRight);
    m_appMenu->setTitle(texts::appMenu().resolve(m_language));
    m_about->setText(texts::about().resolve(m_language));
    m_quit->setText(texts::quit().resolve(m_language));
    for (QAction* a : m_appMenu->actions())
        retranslate(a);
}

void MainWindow::retranslate(QAction* action) const
{
    if (action->objectName() == QLatin1String("checkForUpdates"))
        action->setText(texts::checkForUpdates().resolve(m_language));
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The application switches its language by the direction it gives the window: the menu
    // follows, its "…" on the side the text ends.
    if (event->type() == QEvent::LayoutDirectionChange) {
        const bool arabic = layoutDirection() == Qt::RightToLeft;
        if (arabic != m_language.startsWith(QLatin1String("ar"))) {
            m_language = languageOf(layoutDirection());
            retranslate();
        }
    }
}

bool MainWindow::event(QEvent* event)
{
    // The application's language switch reaches the window even when it was given a language of
    // its own at the start (which Qt would otherwise keep).
    if (event->type() == QEvent::ApplicationLayoutDirectionChange) {
        setLayoutDirection(QGuiApplication::layoutDirection());
        return true;
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // An item added to the menu later (Check for Updates…) takes the window's language too.
    if (watched == m_appMenu && event->type() == QEvent::ActionAdded)
        retranslate(static_cast<QActionEvent*>(event)->action());
    return QMainWindow::eventFilter(watched, event);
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
