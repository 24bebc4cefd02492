/*
 * Gathers the attention feeds for a session by asking each filled slot in turn; a slot that
 * answers with none adds nothing.
 */
#include "core/landing/landing_parts.h"

#include "core/di/service_locator.h"

namespace tavrin::landing {

QList<AttentionFeed> LandingParts::attentionFeeds(const session::SnapshotPtr& session, const QWidget* context) const
{
    QList<AttentionFeed> feeds;
    if (!session)
        return feeds;
    // The order here is the order of the result. An unfilled slot is skipped because calling an
    // empty std::function throws.
    for (const Feed& slot : {tasksFeed, ordersFeed})
        if (slot)
            if (std::optional<AttentionFeed> feed = slot(*session, context))
                feeds << std::move(*feed);
    return feeds;
}

void LandingParts::registerIn(ServiceLocator& sl)
{
    sl.registerFactory<LandingParts>([](ServiceLocator&) { return std::make_shared<LandingParts>(); });
}

} // namespace tavrin::landing
