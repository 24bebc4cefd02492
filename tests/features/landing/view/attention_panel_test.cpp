// The landing's attention panel over scripted feeds: what it shows for the session's feeds, the
// count badge and "View All", the placeholder while loading, one refresh per showing of the panel.
#include "core/utils/widgets/buttons/app_action_button.h"
#include "features/landing/view/attention_panel.h"
#include "support/look_window.h"
#include "support/wait.h"

#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::landing;
using tavrin::testing::settle;

namespace {

// A feed whose values the test sets, telling the panel on each change.
struct ScriptedFeed {
    // The feed's callbacks read these members through the object's address at each call, so the
    // object must stay where it is and outlive the panel that uses its feed.
    QList<AttentionCard> cards;
    bool loading = false;
    bool hasMore = false;
    int refreshes = 0;
    int viewAlls = 0;
    QStringList opened;
    // Empty until a panel starts watching, and empty again once it stops. There is room for one
    // watcher: a second one would replace the first.
    std::function<void()> changed;

    AttentionFeed feed(const QString& title)
    {
        AttentionFeed f;
        f.icon = ui::AppIcon::checkCircle;
        f.title = title;
        f.cards = [this] { return cards; };
        f.loading = [this] { return loading; };
        f.hasMore = [this] { return hasMore; };
        f.viewAll = [this](QWidget*) { ++viewAlls; };
        f.refresh = [this] { ++refreshes; };
        // The returned function ends the watch. Clearing the callback there keeps a later set()
        // from calling into a panel that has gone.
        f.watch = [this](std::function<void()> c) -> std::function<void()> {
            changed = std::move(c);
            return [this] { changed = {}; };
        };
        return f;
    }
    // Replaces the whole state and then tells the watcher once, so the panel sees cards and flags
    // change together. Before a panel watches, the values are just stored, which is how the tests
    // prepare a feed before show().
    void set(int n, bool more, bool isLoading = false)
    {
        cards.clear();
        for (int i = 1; i <= n; ++i) {
            AttentionCard c;
            c.title = QStringLiteral("Order #%1").arg(i);
            c.actionLabel = QStringLiteral("View Details");
            // The number is captured by value, so each card reports its own: a click on the second
            // card adds "2" to the opened list.
            c.open = [this, i](QWidget*) { opened << QString::number(i); };
            cards << c;
        }
        hasMore = more;
        loading = isLoading;
        if (changed)
            changed();
        settle();
    }
};

class AttentionPanelTest : public ::testing::Test {
protected:
    // The feeds outlive the window, whose panel lets go of them as it goes.
    ScriptedFeed tasks, orders;
    // Members are destroyed in reverse order: the window with its panel first, then this
    // environment, then the feeds the panel reads from.
    ui::KitEnvironment env;
    QWidget window;
    void SetUp() override
    {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        tavrin::testing::dressForLook(window, env, false, QStringLiteral("en"));
        window.resize(900, 700);
        new QVBoxLayout(&window);
    }
    // Showing the window gives the panel its first showing, so anything the panel does at that
    // moment has happened by the time this returns. A feed's starting values must therefore be set
    // beforehand.
    AttentionPanel* show(QList<AttentionFeed> feeds)
    {
        auto* panel = new AttentionPanel(std::move(feeds), &window);
        window.layout()->addWidget(panel);
        window.show();
        settle();
        return panel;
    }
    // Visibility is asked relative to the panel, so a badge hidden inside it is left out whether
    // or not the panel itself is on screen.
    static QStringList badges(QWidget* panel)
    {
        QStringList out;
        for (auto* b : panel->findChildren<ui::AppCountBadge*>())
            if (b->isVisibleTo(panel))
                out << b->text();
        return out;
    }
    static QList<QWidget*> shown(QWidget* panel, const char* name)
    {
        QList<QWidget*> out;
        for (QWidget* w : panel->findChildren<QWidget*>(QString::fromLatin1(name)))
            if (w->isVisibleTo(panel))
                out << w;
        return out;
    }
};

TEST_F(AttentionPanelTest, WithoutAnyFeedNothingShowsNotEvenTheHeading)
{
    AttentionPanel* panel = show({});
    EXPECT_FALSE(panel->isVisible());
    // The height matters as well as the visibility: an empty panel must not leave a gap in the
    // page.
    EXPECT_EQ(panel->height(), 0);
    EXPECT_TRUE(panel->findChildren<QWidget*>().isEmpty());
}

TEST_F(AttentionPanelTest, TheBadgeCountsTheCardsWithAPlusAndViewAllWhenThereIsMore)
{
    orders.set(5, true);
    AttentionPanel* panel = show({orders.feed(QStringLiteral("Orders"))});
    EXPECT_EQ(shown(panel, "attentionCard").size(), 5);
    // The plus comes from the feed's "more" flag and not from the number five; the same five cards
    // read "5" further down, once the flag is off.
    EXPECT_EQ(badges(panel), QStringList{"5+"});
    const auto viewAll = shown(panel, "attentionViewAll");
    ASSERT_EQ(viewAll.size(), 1);
    QTest::mouseClick(viewAll[0], Qt::LeftButton, {}, viewAll[0]->rect().center());
    EXPECT_EQ(orders.viewAlls, 1);
    // Exactly the cards there are: the badge alone, no "View All".
    orders.set(5, false);
    EXPECT_EQ(badges(panel), QStringList{"5"});
    EXPECT_TRUE(shown(panel, "attentionViewAll").isEmpty());
}

TEST_F(AttentionPanelTest, AFeedShowsItsPlaceholderWhileLoadingEmptyAndGoesWhenItEndsEmpty)
{
    tasks.set(0, false, true);
    orders.set(2, false);
    AttentionPanel* panel = show({tasks.feed(QStringLiteral("My Tasks")), orders.feed(QStringLiteral("Orders"))});
    EXPECT_FALSE(shown(panel, "attentionSkeleton").isEmpty());
    // The tasks feed is loading with no cards, so it has a placeholder but does not count as a
    // section. The one section is the orders.
    EXPECT_EQ(panel->sections().size(), 1);
    tasks.set(0, false, false);
    EXPECT_TRUE(shown(panel, "attentionSkeleton").isEmpty());
    ASSERT_EQ(panel->sections().size(), 1);
    EXPECT_EQ(panel->sections()[0]->property("feedTitle").toString(), QStringLiteral("Orders"));
    // Cards stay while a refresh runs.
    orders.set(2, false, true);
    EXPECT_EQ(shown(panel, "attentionCard").size(), 2);
    EXPECT_TRUE(shown(panel, "attentionSkeleton").isEmpty());
}

TEST_F(AttentionPanelTest, TheFirstShowingRefreshesEachFeedOnceAndACardOpensItsEntry)
{
    tasks.set(1, false);
    orders.set(3, false);
    AttentionPanel* panel = show({tasks.feed(QStringLiteral("My Tasks")), orders.feed(QStringLiteral("Orders"))});
    // No test code calls refresh, so this one comes from the panel being shown by show().
    EXPECT_EQ(tasks.refreshes, 1);
    EXPECT_EQ(orders.refreshes, 1);
    panel->hide();
    panel->show();
    settle();
    EXPECT_EQ(orders.refreshes, 1);
    // The tasks come first; the second orders card opens its order.
    const auto cards = shown(panel, "attentionCard");
    ASSERT_EQ(cards.size(), 4);
    // There is one task at index 0 and the orders 1, 2 and 3 follow at indexes 1 to 3, so index 2
    // is order 2.
    QTest::mouseClick(cards[2], Qt::LeftButton, {}, cards[2]->rect().center());
    EXPECT_EQ(orders.opened, QStringList{"2"});
    EXPECT_TRUE(tasks.opened.isEmpty());
}

} // namespace
