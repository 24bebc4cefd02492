/*
 * Copies each realtime change into a ChangeEntry and starts applying it on the pull engine without
 * waiting; a failure shows up only as a log warning.
 */
#include "features/sync/application/pull_realtime_sink.h"

#include "core/logging/log.h"
#include "features/sync/application/pull_engine.h"
#include "features/sync/application/sync_engine.h"

namespace tavrin::sync {

namespace {

// Takes the entry by value, so the coroutine still owns it after applyRealtimeChange() has
// returned.
QCoro::Task<void> apply(PullEngine& pull, ChangeEntry entry)
{
    const auto done = co_await pull.applyRealtimeChange(std::move(entry));
    if (!done)
        qCWarning(lcApp) << "sync: a realtime change could not be applied";
}

} // namespace

void PullRealtimeSink::applyRealtimeChange(const realtime::RealtimeChange& change)
{
    ChangeEntry entry;
    entry.entityType = change.entityType;
    entry.operation = change.operation;
    entry.entityId = change.entityId;
    entry.data = change.data;
    entry.timestamp = change.timestamp;
    (void)apply(m_engine.pullEngine(), std::move(entry));
}

} // namespace tavrin::sync
