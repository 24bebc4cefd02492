// The personal landing as the app builds it: the app's page registration over the locator the
// injection container fills, a driver's session, and only the driver's backend scripted. Each row
// names a part the app hands the landing and checks what the page shows through it.
#include "../../../app/root/wired_pages.h"
#include "landing_view_fixture.h"

#include "app/root/app_pages.h"
#include "support/delivery_view_fixtures.h"
#include "support/fake_driver_repositories.h"

#include <QLabel>
#include <QLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::delivery::testing::FakeDriverRepositories;

namespace {

// The scripted backend answers at once; its timers are only for latencies no row sets.
TimerFactory& backendTimers()
{
    static tavrin::testing::FakeTime time;
    return time;
}

struct WiredLanding : tavrin::testing::WiredPages {
    std::shared_ptr<session::testing::FakeSessionRepository> sessions;
    std::shared_ptr<FakeDriverRepositories> drivers;

    explicit WiredLanding(int width)
        : WiredLanding(width, std::make_shared<session::testing::FakeSessionRepository>(),
                       std::make_shared<FakeDriverRepositories>(backendTimers()))
    {
    }
    WiredLanding(int width, std::shared_ptr<session::testing::FakeSessionRepository> s, std::shared_ptr<FakeDriverRepositories> d)
        : WiredPages(QSize(width, 900),
                     [s, d](ServiceLocator& sl) {
                         sl.overrideForTest<session::AppSessionRepository>(std::shared_ptr<session::AppSessionRepository>(s));
                         sl.overrideForTest<session::SessionTokenLink>(std::make_shared<session::testing::FakeTokenLink>());
                         sl.overrideForTest<delivery::DriverOrdersRepository>(std::shared_ptr<delivery::DriverOrdersRepository>(d));
                     }),
          sessions(std::move(s)), drivers(std::move(d))
    {
        // The landing reads the session from the scope above it, as under the app's root.
        window.layout()->removeWidget(nav);
        window.layout()->addWidget(new session::AppSessionScope(app.session(), nav, &window));
        registerAppPages(*nav, app.sl);
    }

    // The driver signed in on a personal computer, on the landing.
    void openAsDriver()
    {
        sessions->stored = landing::testing::personalSession(true);
        // The session comes up, and the landing is built once it has.
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return app.session()->snapshot() != nullptr; }, 10000));
        window.show();
        nav->go(AppRoute::landing);
        settle();
        // The orders preview waits a moment before it asks.
        app.time->advance(2000);
        flush();
    }
    [[nodiscard]] QStringList shownTexts(const QString& name) const
    {
        QStringList out;
        for (auto* l : window.findChildren<QLabel*>(name))
            if (l->isVisible())
                out << l->text();
        return out;
    }
};

delivery::Order waiting(qint64 id, const char* customer)
{
    return delivery::testing::plainOrder(id, QStringLiteral("on-the-way"), QString::fromUtf8(customer));
}

// Three orders waiting for the driver, two delivered and one held: the counters read 6, 3, 2 and 1.
delivery::OrderResponseEntity driversDay()
{
    const delivery::BaseOrders done{delivery::testing::plainOrder(61, QStringLiteral("complete"), QStringLiteral("Huda")),
                                    delivery::testing::plainOrder(62, QStringLiteral("complete"), QStringLiteral("Faisal")),
                                    delivery::testing::plainOrder(63, QStringLiteral("holded"), QStringLiteral("Reem"))};
    const delivery::BaseOrders waitingOnes{waiting(71, "Noura"), waiting(72, "Omar"), waiting(73, "Sara")};
    return delivery::OrderResponseEntity{delivery::Statistics::fromLists(waitingOnes, done), {}, done, waitingOnes,
                                         {delivery::allStatusTab()}};
}

struct WiringRow {
    const char* part;
    std::function<void(WiredLanding&)> check;
};

const std::vector<WiringRow>& wiringRows()
{
    static const std::vector<WiringRow> rows{
        {"driverStats: the four counters the delivery container counted",
         [](WiredLanding& w) {
             ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.shownTexts("driverStatCount").size() == 4; }, 5000))
                 << "no counters on the driver's landing";
             QStringList counts = w.shownTexts("driverStatCount");
             counts.sort();
             EXPECT_EQ(counts, (QStringList{"1", "2", "3", "6"}));
         }},
        {"attentionPanel: the panel lists the driver's waiting orders",
         [](WiredLanding& w) {
             ASSERT_TRUE(tavrin::testing::waitUntil([&] {
                 w.settle();
                 return w.shownTexts("attentionTitle").size() == 3;
             }, 5000)) << "attention cards: " << w.shownTexts("attentionTitle").join(", ").toStdString();
             const QWidget* panel = w.window.findChild<QWidget*>(QStringLiteral("attentionPanel"));
             ASSERT_TRUE(panel);
             EXPECT_TRUE(panel->isVisible());
         }},
    };
    return rows;
}

TEST(LandingPageWiring, EachPartTheAppHandsTheLandingShowsOnADriversPage)
{
    for (const int width : {1440, 600}) {
        for (const WiringRow& row : wiringRows()) {
            SCOPED_TRACE(std::string(row.part) + (width > 900 ? " (wide)" : " (compact)"));
            WiredLanding w(width);
            w.drivers->orders = driversDay();
            w.openAsDriver();
            if (::testing::Test::HasFatalFailure())
                return;
            row.check(w);
        }
    }
}

} // namespace
