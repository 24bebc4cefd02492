// Pictures of the mobile order page: its information tab, and its items tab while staff check
// the items' availability, in English and Arabic, light and dark.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized" // GCC 12, std::expected copies of scripted answers

#include "mobile_detail_world.h"

#include "core/routing/page_transition.h"
#include "support/artifact_writer.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;

namespace {

constexpr int kCompactWidth = 400;
constexpr int kCompactHeight = 860;

OrderPtr pictureOrder(const QString& status)
{
    MainSpec s;
    s.status = status;
    s.items = {item(1, 2), item(2, 3), item(3, 1)};
    s.link = QStringLiteral("https://files.example/i/1042.pdf");
    s.note = QStringLiteral("<b>x</b> Please ring twice.");
    SubSpec first;
    SubSpec second;
    second.id = 312;
    second.status = QStringLiteral("ready for pickup");
    s.subOrders = {subOrderWith(first), subOrderWith(second)};
    return mainOrderWith(s);
}

// The page pushed from the list, the push's slide finished so the page is drawn at rest.
void capture(const QString& screen, const QString& status, bool checking)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(screen, tavrin::testing::atHeight(kCompactHeight));
    for (const auto& look : tavrin::testing::looks(kCompactWidth, 1280)) {
        if (!look.compact())
            continue; // the page belongs to the compact layout
        SCOPED_TRACE(look.suffix().toStdString());
        MobileDetailWorld w(look.dark, look.lang, QSize(kCompactWidth, kCompactHeight));
        const OrderPtr order = pictureOrder(status);
        w.open({order});
        ASSERT_TRUE(w.tap(order->id));
        for (auto* t : w.nav->findChildren<PageTransitionOverlay*>())
            t->finish();
        w.settle();
        ASSERT_TRUE(w.detail() && w.detail()->scaffold());
        OrdersMobileDetailScaffold* s = w.detail()->scaffold();
        if (checking) {
            s->confirmAvailability();
            w.settle();
            s->itemsSection()->toggle(1);
            w.settle();
            ASSERT_EQ(s->currentTab(), 1);
        }
        EXPECT_FALSE(writer.capture(w.look.window, look).isEmpty());
    }
}

} // namespace

TEST(OrdersMobileDetailArtifacts, InformationTab)
{
    capture(QStringLiteral("orders_mobile_detail_info"), QStringLiteral("processing"), false);
}

TEST(OrdersMobileDetailArtifacts, ItemsTabWhileChecking)
{
    capture(QStringLiteral("orders_mobile_detail_items"), QStringLiteral("pending"), true);
}
