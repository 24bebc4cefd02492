#pragma once

#include "core/networking/reachability_monitor.h"

namespace tavrin::testing {

// The platform's network status as a test sets it.
class FakeReachability final : public net::ReachabilityMonitor {
public:
    void set(bool connected) { Q_EMIT statusChanged(connected); }
};

} // namespace tavrin::testing
