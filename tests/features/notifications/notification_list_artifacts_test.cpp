// Pictures of the notification list: the inbox with a tile of each kind, the empty history and a
// list loading its first page.
#include "notification_list_view_fixture.h"

#include "features/notifications/view/modals/selection_response_modal.h"
#include "support/artifact_writer.h"

#include <QJsonArray>
#include <QLayout>

#include <gtest/gtest.h>

namespace tavrin::notifications {
namespace {

using testing::NotificationListWorld;

QJsonObject fx_selection()
{
    QJsonObject o = testing::selection("7");
    // Replaces the fixture's columns with the same three, except that the English heading of qty
    // reads "Quantity" in place of "Qty".
    o.insert("selection_details",
             QJsonArray{QJsonObject{{"drop_down", false}, {"type", "text"}, {"key", "item"}, {"display", QJsonObject{{"en", "Name"}, {"ar", "الاسم"}}}, {"response", true}},
                        QJsonObject{{"drop_down", true}, {"type", "int"}, {"key", "qty"}, {"display", QJsonObject{{"en", "Quantity"}, {"ar", "الكمية"}}}, {"response", true}},
                        QJsonObject{{"drop_down", false}, {"type", "text"}, {"key", "note"}, {"display", QJsonObject{{"en", "Note"}, {"ar", "ملاحظة"}}}, {"response", false}}});
    return o;
}

// Draws one screen once for each look. A fresh world is built every time, so nothing that fill
// does to one picture carries over to the next.
void drawLooks(const QString& screen, const std::function<void(NotificationListWorld&)>& fill)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(screen, tavrin::testing::atHeight(760));
    for (const auto& look : tavrin::testing::looks()) {
        // Names the look in any failure below, since the same checks run for all of them.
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
        // Both lists are loaded empty before the switch, so the history shows its empty state and
        // not its loading one.
        w.load({}, {});
        w.list->showHistory(true);
    });
}

TEST(NotificationListArtifacts, Loading)
{
    // Nothing is filled in: the scripted repository answers a page only when it is released, so
    // the first page stays pending while the picture is taken.
    drawLooks(QStringLiteral("notifications_loading"), [](NotificationListWorld&) {});
}

TEST(NotificationListArtifacts, SelectionTable)
{
    drawLooks(QStringLiteral("notifications_selection"), [](NotificationListWorld& w) {
        // Deleting the list also takes it out of the window's layout, which leaves the room to the
        // table. The pointer is cleared so that it does not dangle.
        delete w.list;
        w.list = nullptr;
        auto selection = std::dynamic_pointer_cast<DynamicSelectionNotificationEntity>(
            testing::note(fx_selection()));
        w.window.layout()->addWidget(new SelectionResponseContent(selection, w.operations, &w.window));
    });
}

} // namespace
} // namespace tavrin::notifications
