/*
 * Checks the notification list through its widgets: empty tabs, the header, tiles and their
 * actions, paging and live changes. Each test builds its own world, answers the waiting page
 * requests, and then reads tiles, labels, buttons or row counters. Pages arrive when the test
 * releases them and delays pass when it moves the fake clock, so the state in between can be
 * checked too. Small helpers read the texts a widget shows or find a tile by its notification id.
 */
#include "features/notifications/view/list/notification_tile.h"
#include "notification_list_view_fixture.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"

#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace tavrin::notifications {
namespace {

using testing::NotificationListWorld;
using tavrin::testing::settle;
namespace fx = testing;

// isVisibleTo(w) asks whether a label would show if w itself were shown, so hidden labels are left
// out even when w's window is not open.
QStringList labelTexts(const QWidget* w)
{
    QStringList out;
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisibleTo(w))
            out << l->text();
    return out;
}

// Buttons without a text are skipped, so an empty result does not mean that the card has no
// actions.
QStringList buttonTexts(const NotificationContent* c)
{
    QStringList out;
    for (const QAbstractButton* b : c->actions())
        if (!b->text().isEmpty())
            out << b->text();
    return out;
}

// Ids are the prefix and a running number: informatives(2, "a") gives a0 and a1. Pages built with
// "a" and "b" therefore share no id, which matters because a repeated id replaces a row instead of
// adding one.
QList<NotificationPtr> informatives(int n, const QString& prefix = "n")
{
    QList<NotificationPtr> out;
    for (int i = 0; i < n; ++i)
        out << testing::note(fx::informative(prefix + QString::number(i)));
    return out;
}

// Null when no tile carries the id.
NotificationTile* tileOf(const NotificationListWorld& world, const QString& id)
{
    for (NotificationTile* t : world.list->tiles())
        if (t->notification()->id == id)
            return t;
    return nullptr;
}

TEST(NotificationList, EmptyTabsSayWhichListIsEmptyInEachLanguage)
{
    struct Row {
        const char* lang;
        QString inbox, history;
    };
    for (const Row& r : {Row{"en", "Notification inBox is Empty", "Notification history is Empty"},
                         Row{"ar", QStringLiteral("لا توجد إشعارات واردة"), QStringLiteral("لا يوجد سجل الاشعارا")}}) {
        NotificationListWorld world(false, r.lang);
        world.window.resize(500, 700);
        world.window.show();
        world.load({}, {});
        ASSERT_TRUE(world.list->emptyLabel()) << r.lang;
        EXPECT_EQ(world.list->emptyLabel()->text(), r.inbox);
        // load() has answered the first page of both tabs, so switching needs no further release.
        world.list->showHistory(true);
        ASSERT_TRUE(world.list->emptyLabel());
        EXPECT_EQ(world.list->emptyLabel()->text(), r.history);
    }
}

TEST(NotificationList, TheHeaderTheUnreadPillAndTheRoundRefresh)
{
    NotificationListWorld world;
    world.window.resize(600, 700);
    world.window.show();
    // The header stands before any page has arrived. The leading spaces are part of the expected
    // text.
    EXPECT_TRUE(labelTexts(world.list).contains("    List of all notifications"));
    world.load(informatives(2), {});
    settle();
    ASSERT_TRUE(world.list->unreadBadge()->isVisible());
    EXPECT_EQ(world.list->unreadBadge()->text(), "2");
    // A single digit still gets a pill at least 20 pixels wide.
    EXPECT_GE(world.list->unreadBadge()->width(), 20);
    EXPECT_TRUE(world.list->refreshButton()->look().circle);

    // Refresh forgets what both tabs showed: placeholders until their first pages arrive.
    world.list->refreshButton()->click();
    settle();
    EXPECT_TRUE(world.list->showsPlaceholder(false));
    EXPECT_TRUE(world.list->showsPlaceholder(true));
    // Refresh asks for both first pages again, so two releases are needed. Both are empty, so it
    // does not matter which tab is answered first.
    world.repository->release(testing::pageOf({}, std::nullopt, 0));
    world.repository->release(testing::pageOf({}, std::nullopt, 0));
    settle();
    EXPECT_FALSE(world.list->showsPlaceholder(false));
    // The count fell from 2 to 0, and at zero the pill is hidden instead of showing a 0.
    EXPECT_FALSE(world.list->unreadBadge()->isVisible());
}

TEST(NotificationList, TilesShowServerTextsAsTheirCharacters)
{
    NotificationListWorld world;
    world.window.resize(500, 700);
    world.window.show();
    QJsonObject html = fx::informative("9");
    html.insert("message", QJsonObject{{"en", "<b>bold</b><img src=\"http://x.test/a.png\">"}, {"ar", "<b>x</b>"}});
    world.load({testing::note(html)}, {});
    settle();
    ASSERT_EQ(world.list->tiles().size(), 1);
    NotificationContent* card = world.list->tiles()[0]->content();
    card->setExpanded(true);
    auto* message = card->findChild<QLabel*>("openMessage");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), "<b>bold</b><img src=\"http://x.test/a.png\">");
    // text() returns the string it was given whatever the format, so the check above does not
    // prove that the tags stay visible. This one does: under QLabel's default AutoText the same
    // string would be taken for rich text.
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
}

TEST(NotificationList, ATileStartsCollapsedWithItsUrgencyAndTimeAndOpensToItsAction)
{
    // The tile shows local time, so the zone is fixed to UTC for "10:00 AM" to hold on every
    // machine. tzset() makes the C library read the new value, which then stays set for the rest
    // of the process.
    qputenv("TZ", "UTC");
    tzset();
    NotificationListWorld world;
    world.window.resize(600, 800);
    world.window.show();
    world.load(NotificationListWorld::oneOfEach(), {});
    settle();
    NotificationTile* low = tileOf(world, "2");
    ASSERT_TRUE(low);
    EXPECT_FALSE(low->content()->expanded());
    // A collapsed card reports no actions at all, which is why the tests open a card before they
    // look for its buttons.
    EXPECT_TRUE(low->content()->actions().isEmpty());
    ASSERT_TRUE(low->content()->toggle());
    EXPECT_EQ(low->content()->toggle()->accessibleName(), "expand");
    const QStringList texts = labelTexts(low);
    EXPECT_TRUE(texts.contains("Low")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Dec 28"));
    EXPECT_TRUE(texts.contains("10:00 AM"));
    EXPECT_TRUE(labelTexts(tileOf(world, "3")).contains("Critical"));
    // A ticket offers the mark-as-read answer once open.
    low->content()->toggle()->click();
    EXPECT_TRUE(low->content()->expanded());
    EXPECT_EQ(buttonTexts(low->content()), QStringList{"Mark AS Read"});
}

TEST(NotificationList, EachKindOffersItsActionUnreadAndItsReadForm)
{
    // One notification, the language it is shown in and what its open card must offer. An empty
    // buttons list is an expectation too: no button with a text may appear. An empty readLabel
    // skips the check of the sent response.
    struct Row {
        QJsonObject notification;
        const char* lang;
        QStringList buttons;
        QString readLabel; // a text shown instead of buttons
    };
    // The answer of a read option is stored as the raw value "reject"; the card has to show it as
    // the label of the language in use.
    QJsonObject readOption = fx::option("o2");
    readOption.insert("metadata", fx::metadata(true));
    readOption.insert("user_option_response", "reject");
    QJsonObject readSelection = fx::selection("s2");
    readSelection.insert("metadata", fx::metadata(true));
    // Being read does not take the button from every kind: a read upload keeps one under another
    // text, while the read option, selection and informative rows expect none.
    QJsonObject readUpload = fx::upload("u2");
    readUpload.insert("metadata", fx::metadata(true));
    QJsonObject readInfo = fx::informative("i2");
    readInfo.insert("metadata", fx::metadata(true));
    for (const Row& r : {Row{fx::option("o1"), "en", {"Approve", "Reject"}, {}},
                         Row{readOption, "en", {}, "Reject"},
                         Row{readOption, "ar", {}, QStringLiteral("رفض")},
                         Row{fx::selection("s1"), "en", {"select availability"}, {}},
                         Row{fx::selection("s1"), "ar", {QStringLiteral("تأكيد الكمية")}, {}},
                         Row{readSelection, "en", {}, {}},
                         Row{fx::upload("u1"), "en", {"Upload Files"}, {}},
                         Row{readUpload, "ar", {QStringLiteral("عرض الملفات")}, {}},
                         Row{fx::base("tasks", "t1"), "ar", {QStringLiteral("التمييز كمقروء")}, {}},
                         Row{readInfo, "en", {}, {}}}) {
        NotificationListWorld world(false, r.lang);
        world.window.resize(600, 800);
        world.window.show();
        world.load({testing::note(r.notification)}, {});
        settle();
        ASSERT_EQ(world.list->tiles().size(), 1);
        NotificationContent* card = world.list->tiles()[0]->content();
        card->setExpanded(true);
        // Names the failing row, for example "o2 ar", because all rows share the same assertions.
        const std::string what = r.notification.value("id").toString().toStdString() + " " + r.lang;
        EXPECT_EQ(buttonTexts(card), r.buttons) << what;
        if (!r.readLabel.isEmpty()) {
            auto* sent = card->findChild<QLabel*>("sentResponse");
            ASSERT_TRUE(sent) << what;
            EXPECT_EQ(sent->text(), r.readLabel);
            EXPECT_TRUE(labelTexts(card).contains(r.lang == std::string("ar") ? QStringLiteral("  الرد المرسل :") : QStringLiteral("  Sent Response")));
        }
    }
}

TEST(NotificationList, OptionButtonsReadInTheSecondaryColourOnATenthOfTheirOwn)
{
    NotificationListWorld world;
    world.window.resize(600, 800);
    world.window.show();
    world.load({testing::note(fx::option("1"))}, {});
    settle();
    NotificationContent* card = world.list->tiles()[0]->content();
    card->setExpanded(true);
    const auto buttons = card->findChildren<ui::KitPillButton*>("optionButton");
    ASSERT_EQ(buttons.size(), 2);
    // buttons[0] is the approving one: the test after this presses the same index and gets the
    // decision "approve".
    EXPECT_EQ(buttons[0]->look().text, ui::themeOf(card).scheme.secondary);
    // rgb() leaves the alpha out, so the hue is compared here and the strength of the tint on its
    // own below.
    EXPECT_EQ(buttons[0]->look().fill.rgb(), QColor("#2E7D32").rgb());
    // The tolerance allows for alpha kept in coarse steps: a tenth in 8 bits is 26/255, about
    // 0.102.
    EXPECT_NEAR(buttons[0]->look().fill.alphaF(), 0.10, 0.01);
    EXPECT_NEAR(buttons[1]->look().hoverFill.alphaF(), 0.50, 0.01);
    // Equally wide.
    EXPECT_NEAR(buttons[0]->width(), buttons[1]->width(), 1);
}

TEST(NotificationList, AnOptionCollapsesItsCardAndSendsOneAnswerPerPress)
{
    NotificationListWorld world;
    world.window.resize(600, 800);
    world.window.show();
    world.load({testing::note(fx::option("1"))}, {});
    settle();
    NotificationTile* tile = world.list->tiles()[0];
    tile->content()->setExpanded(true);
    auto buttons = tile->content()->findChildren<ui::KitPillButton*>("optionButton");
    ASSERT_EQ(buttons.size(), 2);
    // Holding the answer keeps the operation running, which is the time in which further presses
    // must be ignored.
    world.repository->holdAnswers = true;
    buttons[0]->click();
    // The card closes with the press itself, before settle() and before any answer has come back.
    EXPECT_FALSE(tile->content()->expanded());
    settle();
    // Opened again while the answer runs: a press sends nothing more.
    tile->content()->setExpanded(true);
    ASSERT_EQ(tile->content()->actions().size(), 2);
    // Qt ignores click() on a disabled button, so these two presses must leave the count of
    // answers at one.
    for (QAbstractButton* b : tile->content()->actions()) {
        EXPECT_FALSE(b->isEnabled());
        b->click();
    }
    settle();
    // An answer is recorded when it is sent, not when it is released, so the count is already one
    // while it is held.
    ASSERT_EQ(world.repository->answers.size(), 1u);
    world.repository->releaseAnswer();
    EXPECT_EQ(world.repository->answers[0].body.value("decision"), "approve");
    // The other kinds reload both lists after an answer.
    EXPECT_EQ(world.repository->waiting(), 2u);
}

TEST(NotificationList, OpeningASelectionsCardClearsTheLastAnswersOutcome)
{
    NotificationListWorld world;
    world.window.resize(600, 800);
    world.window.show();
    world.load({testing::note(fx::selection("s")), testing::note(fx::informative("i"))}, {});
    settle();
    // A failed answer leaves its outcome behind.
    world.repository->answerResults.push_back(fail(Failure::serverError()));
    NotificationTile* info = tileOf(world, "i");
    ASSERT_TRUE(info);
    info->content()->setExpanded(true);
    info->content()->actions()[0]->click();
    settle();
    // Guards the premise: without a stored error, the last check for the initial state would pass
    // even if opening the card cleared nothing.
    ASSERT_TRUE(world.operations->state().historyState.is(NotificationOperationsState::Kind::error));
    NotificationTile* selection = tileOf(world, "s");
    ASSERT_TRUE(selection);
    selection->content()->setExpanded(true);
    settle();
    EXPECT_EQ(buttonTexts(selection->content()), QStringList{"select availability"});
    EXPECT_TRUE(world.operations->state().historyState.is(NotificationOperationsState::Kind::initial));
}

TEST(NotificationList, EachTabAsksForItsNextPageByItsOwnRuleHalfASecondLater)
{
    // One scroll position on one tab, and whether resting there must ask for the next page.
    struct Row {
        bool history;
        int fromEnd;   // scrolled this far before the end
        bool asks;
    };
    // 100 and 101 pixels pin the history's limit from both sides. The inbox is tried only at its
    // very end here; its own limit has a test to itself.
    for (const Row& r : {Row{false, 0, true}, Row{true, 100, true}, Row{true, 101, false}}) {
        NotificationListWorld world;
        world.window.resize(500, 400);
        world.window.show();
        world.list->showHistory(r.history);
        // load() cannot be used, because its pages name no next address and the list would have
        // nothing to ask for.
        const auto page = testing::pageOf(informatives(30), QStringLiteral("/api/notifications?page=2"), 30);
        // The history's request is answered first, as in load(). The tab that is not under test
        // gets an empty last page, so it has no next page to ask for and cannot add to the count.
        world.repository->release(r.history ? page : testing::pageOf({}, std::nullopt, 0));
        world.stream->add(NotificationsStreamEvent::GetInboxNotifications{});
        settle();
        world.repository->release(r.history ? testing::pageOf({}, std::nullopt, 0) : page);
        settle();
        NotificationRows* rows = world.list->rows(r.history);
        // Lays the rows out now, so that the scroll bar's maximum is read from the filled list.
        rows->layoutRows();
        QScrollBar* bar = rows->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 1000);
        // Counted after the first pages, so that only a call caused by the scrolling makes a
        // difference.
        const auto before = world.repository->pageCalls.size();
        bar->setValue(bar->maximum() - r.fromEnd);
        settle();
        EXPECT_EQ(world.repository->pageCalls.size(), before) << "asked before the half second";
        world.time->advance(500);
        settle();
        EXPECT_EQ(world.repository->pageCalls.size(), before + (r.asks ? 1 : 0)) << r.history << " " << r.fromEnd;
        if (r.asks) {
            // The address comes from the page that was received.
            EXPECT_EQ(world.repository->pageCalls.back().nextPageUrl, QStringLiteral("/api/notifications?page=2"));
        }
    }
}

TEST(NotificationList, TheInboxPagesFromNinetyFivePercentOfALongList)
{
    NotificationListWorld world;
    world.window.resize(500, 400);
    world.window.show();
    world.repository->release(testing::pageOf({}, std::nullopt, 0));
    world.stream->add(NotificationsStreamEvent::GetInboxNotifications{});
    settle();
    world.repository->release(testing::pageOf(informatives(120), QStringLiteral("/api/notifications?page=2"), 120));
    settle();
    NotificationRows* rows = world.list->rows(false);
    rows->layoutRows();
    QScrollBar* bar = rows->verticalScrollBar();
    const auto before = world.repository->pageCalls.size();
    bar->setValue(int(bar->maximum() * 0.94));
    // The full half second passes here as well, so the missing request is due to the position and
    // not to the delay.
    world.time->advance(500);
    settle();
    EXPECT_EQ(world.repository->pageCalls.size(), before);
    // Rounded up, because cutting the fraction could land below the limit: with a maximum of 1010,
    // 95 percent is 959.5, and 959 would fall just short of it.
    bar->setValue(int(std::ceil(bar->maximum() * 0.95)));
    world.time->advance(500);
    settle();
    EXPECT_EQ(world.repository->pageCalls.size(), before + 1);
}

TEST(NotificationList, OneLiveChangeMakesOneRowAndKeepsTheListUnderTheBarMeanwhile)
{
    NotificationListWorld world;
    world.window.resize(600, 700);
    world.window.show();
    world.load(informatives(500), {});
    settle();
    NotificationRows* rows = world.list->rows(false);
    rows->layoutRows();
    // rowsMade() is a running total that does not fall when a row is replaced, so the difference
    // from this value tells how many widgets a change has cost.
    const int made = rows->rowsMade();
    ASSERT_GT(made, 0);
    ASSERT_LT(made, 100) << "rows only for what is in view";
    QWidget* firstBefore = rows->widgetAt(0);

    world.stream->realTimeUpdate(fx::option("live"), true);
    settle();
    // The pause: the list last loaded stays, under the bar, with no placeholder.
    EXPECT_TRUE(world.list->showsIndicator(false));
    EXPECT_FALSE(world.list->showsPlaceholder(false));
    EXPECT_EQ(rows->rowsMade(), made);
    // The pause ends after one second on the fake clock. Only then does the new row go in: 500 + 1
    // = 501 rows, for one widget made.
    world.time->advance(1000);
    settle();
    rows->layoutRows();
    EXPECT_FALSE(world.list->showsIndicator(false));
    EXPECT_EQ(rows->count(), 501);
    EXPECT_EQ(rows->rowsMade(), made + 1);
    // The new row has pushed n0 away from index 0, so it is looked up by id. An equal pointer
    // shows that its widget was kept and not built again.
    EXPECT_EQ(rows->widgetFor("n0"), firstBefore) << "the row below the new one is the same widget";
    EXPECT_EQ(world.list->unreadBadge()->text(), "501");

    // The same notification again replaces its row: no row more, no unread more.
    world.stream->realTimeUpdate(fx::option("live"), true);
    world.time->advance(1000);
    settle();
    rows->layoutRows();
    EXPECT_EQ(rows->count(), 501);
    // Two more than before the first change: one widget for the insertion and one for the
    // replacement, while the count of rows stays at 501.
    EXPECT_EQ(rows->rowsMade(), made + 2);
    EXPECT_EQ(world.list->unreadBadge()->text(), "501");
}

TEST(NotificationList, AShortFirstPageAsksForTheNextAndItsRowsOnlyAreMadeInPlace)
{
    NotificationListWorld world;
    world.window.resize(600, 900);
    world.window.show();
    world.repository->release(testing::pageOf({}, std::nullopt, 0));
    world.stream->add(NotificationsStreamEvent::GetInboxNotifications{});
    settle();
    // Two rows do not fill a window 900 pixels high, so the user has nothing to scroll and the
    // list must ask for the next page by itself.
    world.repository->release(testing::pageOf(informatives(2, "a"), QStringLiteral("/api/notifications?page=2"), 4));
    settle();
    NotificationRows* rows = world.list->rows(false);
    rows->layoutRows();
    settle();
    EXPECT_TRUE(rows->spinnerShown());
    // The clock has not been moved in this test, so this request does not wait for the half second
    // that follows scrolling.
    ASSERT_EQ(world.repository->waiting(), 1u) << "the page that fits asks for the next";
    const int made = rows->rowsMade();
    EXPECT_EQ(made, 2);
    world.repository->release(testing::pageOf(informatives(2, "b"), std::nullopt, 4));
    settle();
    rows->layoutRows();
    EXPECT_EQ(rows->count(), 4);
    // 2 + 2 = 4: the rows of the first page are kept, and only those of the second are made. That
    // page names no next one, so the spinner goes.
    EXPECT_EQ(rows->rowsMade(), made + 2);
    EXPECT_FALSE(rows->spinnerShown());
}

} // namespace
} // namespace tavrin::notifications
