/*
 * Puts a Check for Updates item into the application menu and passes its clicks to the updater.
 * Once launching has finished, a queued call looks up the menu bar through the supplied function,
 * takes the first entry's menu and places the item there. A click runs through AppDelegate to the
 * UpdaterController, and the bridge version calls whatever hook the bridge holds at that moment.
 */
#include "app_delegate.h"

#include "core/platform/host_bridge.h"
#include "host_log.h"
#include "host_texts.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>

namespace tavrin::host {

void BridgeUpdaterController::checkForUpdates(QObject* /*sender*/)
{
    if (m_bridge.onCheckForUpdates)
        m_bridge.onCheckForUpdates();
    else
        qCWarning(lcHost) << "no updater behind Check for Updates";
}

AppDelegate::AppDelegate(std::unique_ptr<UpdaterController> updaterController, std::function<QMenuBar*()> mainMenu,
                         const QString& languageCode, QObject* parent)
    : QObject(parent)
    , m_updaterController(std::move(updaterController))
    , m_mainMenu(std::move(mainMenu))
    , m_language(languageCode.isEmpty() ? QLocale().name() : languageCode)
{
    // The quit setting belongs to the application object, so it is applied only when one already
    // exists.
    if (qApp)
        qApp->setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::appDidFinishLaunching()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Tested when the queued call runs, not when it is posted, so two calls posted back to
            // back still insert one item.
            if (m_didInsertMenuItem)
                return;
            insertCheckForUpdatesItem();
            // Set whatever the outcome: a missing menu is not retried.
            m_didInsertMenuItem = true;
        },
        Qt::QueuedConnection);
}

void AppDelegate::insertCheckForUpdatesItem()
{
    QMenuBar* mainMenu = m_mainMenu ? m_mainMenu() : nullptr;
    const QList<QAction*> items = mainMenu ? mainMenu->actions() : QList<QAction*>{};
    QMenu* appMenu = items.isEmpty() ? nullptr : items.first()->menu();
    if (!appMenu) {
        qCWarning(lcHost).noquote() << QStringLiteral("Updater: Could not find app menu to insert Check for Updates\u2026");
        return;
    }

    auto* item = new QAction(texts::checkForUpdates().resolve(m_language), appMenu);
    item->setObjectName(QStringLiteral("checkForUpdates"));
    // With this as context, the connection ends with the delegate; the item itself belongs to the
    // menu.
    connect(item, &QAction::triggered, this, [this, item] { checkForUpdates(item); });

    const QList<QAction*> appItems = appMenu->actions();
    // Directly below the first About item; at the top when there is none (null appends).
    QAction* before = appItems.isEmpty() ? nullptr : appItems.first();
    // With About and Quit, before becomes Quit; with About alone it becomes null and the item goes
    // last.
    for (qsizetype i = 0; i < appItems.size(); ++i) {
        if (appItems[i]->menuRole() == QAction::AboutRole) {
            before = i + 1 < appItems.size() ? appItems[i + 1] : nullptr;
            break;
        }
    }
    appMenu->insertAction(before, item);
}

void AppDelegate::checkForUpdates(QObject* sender)
{
    if (m_updaterController)
        m_updaterController->checkForUpdates(sender);
}

} // namespace tavrin::host
