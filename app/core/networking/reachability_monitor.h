#pragma once

#include <QObject>

#include <memory>

namespace tavrin::net {

// Whether the computer reaches the network, as the platform tells it. Containers that reload
// after an outage listen to `statusChanged`; tests put a fake in its place.
class ReachabilityMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // Each change of the platform's status: connected, or not.
    void statusChanged(bool connected);
};

// Over QNetworkInformation's default backend; without one (no platform plugin) it never tells.
class QtReachabilityMonitor final : public ReachabilityMonitor {
    Q_OBJECT
public:
    explicit QtReachabilityMonitor(QObject* parent = nullptr);
};

} // namespace tavrin::net
