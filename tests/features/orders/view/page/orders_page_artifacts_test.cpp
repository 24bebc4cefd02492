// Pictures of the orders page, wide and compact, in both languages and both themes.
#include "orders_page_fixture.h"

#include "support/artifact_writer.h"

#include <QScrollArea>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;

namespace {

// Sideways strips and the list scroll on purpose; their content may run past their edge.
bool scrolls(const QWidget* w)
{
    const QString n = w->objectName();
    return n == QLatin1String("ordersTabScroller") || n == QLatin1String("ordersMobileScroll");
}

OrderResponseEntity sample()
{
    QList<OrderPtr> orders;
    for (int i = 0; i < 6; ++i)
        orders << orderOn(1200 + i, QDate(2026, 1, i < 3 ? 15 : 14));
    return response(orders, 7, 5, {{QStringLiteral("pending"), 3}, {QStringLiteral("ready"), 2}, {QStringLiteral("delivered"), 2}});
}

} // namespace

TEST(OrdersPageArtifacts, ThePageWideAndCompact)
{
    tavrin::testing::useAppFonts();
    auto options = tavrin::testing::atHeight(800);
    options.mayOverflow = scrolls;
    tavrin::testing::ArtifactWriter writer(QStringLiteral("orders_page"), options);
    for (const auto& look : tavrin::testing::looks(600, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        OrdersPageWindow w;
        w.repo->config.answer(simpleConfig());
        w.repo->orders.answer(sample());
        w.open(look.width, {}, {}, look.dark, QString::fromLatin1(look.lang), 800);
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.bloc().state().scope().currentList().isLoaded(); }));
        w.settle();
        EXPECT_EQ(w.page->shell()->isWide(), !look.compact());
        const QString path = writer.capture(w.window, look);
        EXPECT_FALSE(path.isEmpty());
    }
}
