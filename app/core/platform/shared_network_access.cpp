#include "core/platform/shared_network_access.h"

#include <QNetworkAccessManager>

namespace tavrin {

std::shared_ptr<QNetworkAccessManager> sharedNetworkAccess()
{
    // Never destroyed: its holders are process-wide and may outlive the application object.
    static auto* const manager = new QNetworkAccessManager;
    return {manager, [](QNetworkAccessManager*) {}};
}

} // namespace tavrin
