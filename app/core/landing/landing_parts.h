#pragma once

#include "core/app_session/domain/app_session_snapshot.h"
#include "core/landing/attention_feed.h"

#include <functional>
#include <optional>

class QWidget;

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::landing {

// What other areas put on the personal landing. One per root, read through the root's
// SharedScope: each area's page hook fills its own slot, and the landing's page reads them when it
// is built, so the order of the hooks decides nothing.
struct LandingParts {
    using Part = std::function<QWidget*(bool compact, QWidget* parent)>;
    // The area's feed for the session, its texts in the language of `context`; none when the
    // session may not see it.
    using Feed = std::function<std::optional<AttentionFeed>(const session::AppSessionSnapshot& session, const QWidget* context)>;

    Part driverStats; // delivery: the driver's counters
    Feed tasksFeed;   // tasks: the user's open tasks
    Feed ordersFeed;  // delivery: the orders waiting for the driver

    // The feeds `session` allows, tasks first; none without a session.
    [[nodiscard]] QList<AttentionFeed> attentionFeeds(const session::SnapshotPtr& session, const QWidget* context) const;

    // A factory row, so each root's scope starts with empty slots.
    static void registerIn(ServiceLocator& sl);
};

} // namespace tavrin::landing
