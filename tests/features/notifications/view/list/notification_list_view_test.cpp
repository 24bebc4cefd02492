#include "features/notifications/view/list/notification_tile.h"
#include "notification_list_view_fixture.h"

#include "core/utils/widgets/buttons/app_tone_button.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace tavrin::notifications {
namespace {

using testing::NotificationListWorld;
using tavrin::testing::settle;
namespace fx = testing;

QStringList labelTexts(const QWidget* w)
{
    QStringList out;
    for (const QLabel* l : w->findChildren<QLabel*>())
        out << l->text();
    return out;
}

TEST(NotificationList, EmptyTabsSayWhichListIsEmpty)
{
    NotificationListWorld world;
    world.window.resize(500, 700);
    world.window.show();
    world.load({}, {});
    EXPECT_TRUE(world.list->emptyLabel()->isVisible());
    EXPECT_EQ(world.list->emptyLabel()->text(), "Notification inBox is Empty");
    world.list->showHistory(true);
    EXPECT_EQ(world.list->emptyLabel()->text(), "Notification history is Empty");
}

TEST(NotificationList, TilesShowServerTextsAsTheirCharacters)
{
    NotificationListWorld world;
    QJsonObject html = fx::informative("9");
    html.insert("message", QJsonObject{{"en", "<b>bold</b><img src=\"http://x.test/a.png\">"}, {"ar", "<b>x</b>"}});
    world.load({testing::note(html)}, {});
    ASSERT_EQ(world.list->tiles().size(), 1);
    bool found = false;
    for (const QLabel* l : world.list->tiles()[0]->findChildren<QLabel*>())
        if (l->text().startsWith("<b>bold")) {
            found = true;
            EXPECT_EQ(l->textFormat(), Qt::PlainText);
        }
    EXPECT_TRUE(found);
}

TEST(NotificationList, AnOptionSendsOneAnswerPerPressAndMovesOn)
{
    NotificationListWorld world;
    world.load({testing::note(fx::option("1"))}, {});
    ASSERT_EQ(world.list->tiles().size(), 1);
    auto buttons = world.list->tiles()[0]->findChildren<ui::AppToneButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), "Approve");
    world.repository->holdAnswers = true;
    buttons[0]->click();
    settle();
    buttons[0]->click(); // a second press while the answer runs
    buttons[1]->click(); // and another option's
    settle();
    ASSERT_EQ(world.repository->answers.size(), 1u);
    world.repository->releaseAnswer();
    EXPECT_EQ(world.repository->answers[0].body.value("decision"), "approve");
    // The other kinds reload both lists after an answer.
    EXPECT_EQ(world.repository->waiting(), 2u);
}

TEST(NotificationList, ScrollingNearTheEndAsksForTheNextPageTwiceASecondAtMost)
{
    NotificationListWorld world;
    world.window.resize(500, 400);
    world.window.show();
    QList<NotificationPtr> many;
    for (int i = 0; i < 12; ++i)
        many << testing::note(fx::informative(QString::number(i)));
    world.repository->release(testing::pageOf({}, std::nullopt, 0));
    world.stream->add(NotificationsStreamEvent::GetInboxNotifications{});
    settle();
    world.repository->release(testing::pageOf(many, QStringLiteral("/api/notifications?page=2"), 12));
    settle();
    QScrollBar* bar = world.list->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 200);
    const auto before = world.repository->pageCalls.size();
    bar->setValue(bar->maximum() - 96);
    EXPECT_EQ(world.repository->pageCalls.size(), before);
    bar->setValue(bar->maximum() - 95);
    settle();
    EXPECT_EQ(world.repository->pageCalls.size(), before + 1);
    EXPECT_EQ(world.repository->pageCalls.back().nextPageUrl, QStringLiteral("/api/notifications?page=2"));
}

TEST(NotificationList, TabsAndButtonsSpeakArabic)
{
    NotificationListWorld world(false, QStringLiteral("ar"));
    world.load({testing::note(fx::base("tickets", "1"))}, {});
    EXPECT_EQ(world.window.layoutDirection(), Qt::RightToLeft);
    auto buttons = world.list->tiles()[0]->findChildren<ui::AppToneButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("تعليم كمقروء"));
    EXPECT_TRUE(labelTexts(world.list->tiles()[0]).contains(QStringLiteral("رسالة 1")));
}

} // namespace
} // namespace tavrin::notifications
