// The page as the app composes it: controls that sit side by side line up.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized" // GCC 12, std::expected copies of scripted answers

#include "orders_page_fixture.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "features/orders/view/list/orders_list_pane.h"
#include "features/orders/view/page/orders_page_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;

namespace {

QRect inWindow(const QWidget* w, const QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

// The wide page with the app's own screens, its first list of `total` orders loaded.
void openComposed(OrdersPageWindow& w, const char* lang, bool dark, qint64 total)
{
    w.repo->config.answer(simpleConfig());
    w.repo->orders.answer(response({orderOn(1200, QDate(2026, 1, 15))}, total));
    OrdersPageServices services;
    services.clock = &w.time;
    services.timers = &w.time;
    w.open(1280, {}, ordersPageParts(services), dark, QString::fromLatin1(lang));
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.bloc().state().scope().currentList().isLoaded(); }));
}

} // namespace

// The list pane's search field and its filter button share their top and bottom edges, in both
// languages and with a filter on (the badge room above the button must not push it down).
TEST(OrdersPageLineup, SearchFieldAndFilterButtonShareOneRow)
{
    for (const char* lang : {"en", "ar"}) {
        for (const bool filtered : {false, true}) {
            SCOPED_TRACE(std::string(lang) + (filtered ? " filtered" : ""));
            OrdersPageWindow w;
            ASSERT_NO_FATAL_FAILURE(openComposed(w, lang, false, 1));
            if (filtered) {
                w.repo->orders.answer(response({orderOn(1200, QDate(2026, 1, 15))}, 1));
                w.bloc().add(OrdersEvent::SetFilters{{{QStringLiteral("customer_name"), QStringLiteral("Noura")}}});
                w.bloc().add(OrdersEvent::ApplyFilters{});
            }
            w.settle();
            auto* pane = w.find<OrdersListPane>();
            ASSERT_NE(pane, nullptr);
            auto* field = pane->findChild<ui::AppSearchBar*>();
            auto* button = pane->findChild<ui::AppActionButton*>(QStringLiteral("ordersFilterAction"));
            ASSERT_NE(field, nullptr);
            ASSERT_NE(button, nullptr);
            const QRect f = inWindow(field, &w.window);
            const QRect b = inWindow(button, &w.window);
            EXPECT_EQ(f.top(), b.top());
            EXPECT_EQ(f.bottom(), b.bottom());
            // The button stands at the field's end side.
            EXPECT_TRUE(lang == std::string("ar") ? b.right() < f.left() : b.left() > f.right());
        }
    }
}

// Switched to the dark look after the page was built, the result count and the filter button take
// the dark theme's colours instead of keeping the light theme's dark text on the dark pane.
TEST(OrdersPageLineup, CountAndFilterFollowAThemeSwitch)
{
    OrdersPageWindow w;
    ASSERT_NO_FATAL_FAILURE(openComposed(w, "en", false, 12));
    w.settle();
    auto* pane = w.find<OrdersListPane>();
    ASSERT_NE(pane, nullptr);
    auto* count = pane->findChild<OrdersResultCount*>();
    auto* button = pane->findChild<ui::AppActionButton*>(QStringLiteral("ordersFilterAction"));
    ASSERT_NE(count, nullptr);
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(count->label()->text(), QStringLiteral("12 Orders"));

    tavrin::testing::dressForLook(w.window, w.env, true, QStringLiteral("en"));
    w.settle();
    const ui::Theme& dark = ui::themeOf(&w.window);
    ASSERT_TRUE(dark.isDark());
    EXPECT_EQ(count->label()->palette().color(QPalette::WindowText), dark.scheme.onSurfaceVariant);
    EXPECT_EQ(button->foregroundColor(), dark.scheme.onSurface);
}

// The cards' panes are built in the window's language and look: the list's search hint is the
// window's language, the count is in the dark theme's colour from the start.
TEST(OrdersPageLineup, PanesAreBuiltInTheWindowsLanguageAndLook)
{
    struct Case {
        const char* lang;
        bool dark;
        const char* hint;
    };
    for (const Case c : {Case{"en", false, "Search…"}, Case{"ar", true, "بحث…"}}) {
        SCOPED_TRACE(c.lang);
        OrdersPageWindow w;
        ASSERT_NO_FATAL_FAILURE(openComposed(w, c.lang, c.dark, 3));
        w.settle();
        auto* pane = w.find<OrdersListPane>();
        ASSERT_NE(pane, nullptr);
        auto* editor = pane->findChild<ui::AppSearchBar*>()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->placeholderText(), QString::fromUtf8(c.hint));
        EXPECT_EQ(pane->findChild<OrdersResultCount*>()->label()->palette().color(QPalette::WindowText),
                  ui::themeOf(&w.window).scheme.onSurfaceVariant);
    }
}
