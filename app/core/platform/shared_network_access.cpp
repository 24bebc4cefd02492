#include "core/platform/shared_network_access.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QThread>

namespace tavrin {

namespace {

QNetworkAccessManager* g_manager = nullptr;

// As the application ends: the manager's thread stops and its connections close while the
// application still stands. Left running, a connection closing a moment later (the server's side
// of a kept-alive one) is heard on that thread while the application is being taken down, and
// the process ends in a crash.
void stopManagerThread()
{
    if (g_manager)
        g_manager->clearConnectionCache();
}

} // namespace

std::shared_ptr<QNetworkAccessManager> sharedNetworkAccess()
{
    // Never destroyed: its holders are process-wide and may outlive the application object.
    static auto* const manager = [] {
        auto* m = new QNetworkAccessManager;
        // Its users live on the application's thread, whichever thread asked first.
        if (const QCoreApplication* app = QCoreApplication::instance(); app && m->thread() != app->thread())
            m->moveToThread(app->thread());
        g_manager = m;
        qAddPostRoutine(stopManagerThread);
        return m;
    }();
    return {manager, [](QNetworkAccessManager*) {}};
}

} // namespace tavrin
