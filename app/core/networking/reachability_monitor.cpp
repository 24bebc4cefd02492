#include "core/networking/reachability_monitor.h"

#include <QNetworkInformation>

namespace tavrin::net {

QtReachabilityMonitor::QtReachabilityMonitor(QObject* parent) : ReachabilityMonitor(parent)
{
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return;
    QNetworkInformation* info = QNetworkInformation::instance();
    if (!info)
        return;
    connect(info, &QNetworkInformation::reachabilityChanged, this, [this](QNetworkInformation::Reachability r) {
        if (r == QNetworkInformation::Reachability::Unknown)
            return;
        Q_EMIT statusChanged(r == QNetworkInformation::Reachability::Online);
    });
}

} // namespace tavrin::net
