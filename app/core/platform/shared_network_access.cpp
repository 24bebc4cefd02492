#include "core/platform/shared_network_access.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QThread>

namespace tavrin {

std::shared_ptr<QNetworkAccessManager> sharedNetworkAccess()
{
    // Never destroyed: its holders are process-wide and may outlive the application object.
    static auto* const manager = [] {
        auto* m = new QNetworkAccessManager;
        // Its users live on the application's thread, whichever thread asked first.
        if (const QCoreApplication* app = QCoreApplication::instance(); app && m->thread() != app->thread())
            m->moveToThread(app->thread());
        return m;
    }();
    return {manager, [](QNetworkAccessManager*) {}};
}

} // namespace tavrin
