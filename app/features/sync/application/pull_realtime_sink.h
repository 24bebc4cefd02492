#pragma once

#include "core/services/web_socket/realtime_targets.h"

namespace tavrin::sync {

class SyncEngine;

// Realtime stock and catalogue frames of the running app, handed to the pull engine.
class PullRealtimeSink final : public realtime::RealtimeChangeSink {
public:
    explicit PullRealtimeSink(SyncEngine& engine) : m_engine(engine) {}
    void applyRealtimeChange(const realtime::RealtimeChange& change) override;

private:
    SyncEngine& m_engine;
};

} // namespace tavrin::sync
