// Pictures of the notification list: the inbox with a tile of each kind, the empty history and a
// list loading its first page.
#include "notification_list_view_fixture.h"

#include "support/artifact_writer.h"

#include <gtest/gtest.h>

namespace tavrin::notifications {
namespace {

using testing::NotificationListWorld;

void drawLooks(const QString& screen, const std::function<void(NotificationListWorld&)>& fill)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(screen, tavrin::testing::atHeight(760));
    for (const auto& look : tavrin::testing::looks()) {
        SCOPED_TRACE(look.suffix().toStdString());
        NotificationListWorld world(look.dark, QString::fromLatin1(look.lang));
        fill(world);
        EXPECT_FALSE(writer.capture(world.window, look).isEmpty());
    }
}

TEST(NotificationListArtifacts, Inbox)
{
    drawLooks(QStringLiteral("notifications_inbox"), [](NotificationListWorld& w) { w.load(NotificationListWorld::oneOfEach(), {}); });
}

TEST(NotificationListArtifacts, EmptyHistory)
{
    drawLooks(QStringLiteral("notifications_history_empty"), [](NotificationListWorld& w) {
        w.load({}, {});
        w.list->showHistory(true);
    });
}

TEST(NotificationListArtifacts, Loading)
{
    drawLooks(QStringLiteral("notifications_loading"), [](NotificationListWorld&) {});
}

} // namespace
} // namespace tavrin::notifications
