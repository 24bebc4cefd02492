// The orders page as the app builds it (the slice's page hook over the locator the injection
// container fills), over 10,000 orders served 15 to a page by an in-process repository that
// answers at once: opening the page, Next, a tab switch, and a storm of live frames, each beside
// a bare page of the same widgets in the same run. Prints wall times and event-loop gaps.
#include "features/orders/view/page/orders_page_fixture.h"
#include "../../../tests/app/root/root_app.h"

#include "core/routing/navigator.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/time/clock.h"
#include "core/utils/widgets/pagination/app_pages_footer.h"
#include "features/orders/view/cards/order_card.h"
#include "features/orders/view/header/orders_header.h"
#include "features/orders/view/list/orders_list_pane.h"
#include "features/orders/view/page/orders_pages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;

namespace {

// A multiple of four, so the four statuses get exactly 2,500 orders each; the storm's live counts
// start from that same figure.
constexpr int kOrders = 10000;
constexpr int kPage = 15;

// Records how long the event loop went between turns, from a 1 ms timer.
class GapProbe {
public:
    // The timer callback holds this, so a probe has to stay where it was built; the connection
    // ends with the member timer.
    GapProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            // start() sets the last tick to 0, so the first tick is measured from start() itself.
            // An action that blocks the loop for 12 ms right after start() therefore shows as a
            // first gap of at least 12 ms.
            if (m_last >= 0)
                m_gaps.push_back(double(now - m_last) / 1e6);
            m_last = now;
        });
    }
    void start()
    {
        // Dropping the earlier gaps lets one probe serve all the steps. The 0 below is the zero
        // point of the clock restarted after it, so the two belong together.
        m_gaps.clear();
        m_last = 0;
        m_clock.start();
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    // Time since the last tick is not in the list: a stall counts only once the timer has fired
    // after it, so callers spin a little before stop().
    [[nodiscard]] double max() const { return m_gaps.empty() ? 0 : *std::max_element(m_gaps.begin(), m_gaps.end()); }
    // Sorts a copy and takes the element at 99% of the size, cut to a whole index: with 150 gaps
    // that is index 148, the second largest. The cap keeps the index inside the list.
    [[nodiscard]] double p99() const
    {
        if (m_gaps.empty())
            return 0;
        std::vector<double> g = m_gaps;
        std::sort(g.begin(), g.end());
        return g[std::min(g.size() - 1, size_t(double(g.size()) * 0.99))];
    }
    [[nodiscard]] int over(double ms) const { return int(std::count_if(m_gaps.begin(), m_gaps.end(), [ms](double g) { return g > ms; })); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    // Nanoseconds on m_clock at the latest tick, or -1 before the first start(); the gaps below
    // are kept in milliseconds.
    qint64 m_last = -1;
    std::vector<double> m_gaps;
};

// Turns the event loop until done() holds or 20 s have passed. It doesn't tell the caller which of
// the two happened, so a step that never completes shows up as a time of about 20,000 ms.
void spinUntil(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        // processEvents() called outside a running event loop leaves deleteLater() objects alone,
        // so without this line replaced widgets would pile up and weigh on later steps.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void spinFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The order matters: order i takes the status at i % 4, so order 1 is "processing" and order 4
// "pending". The bare strip draws its tabs from the same list.
const QStringList kStatuses{QStringLiteral("pending"), QStringLiteral("processing"), QStringLiteral("ready"),
                            QStringLiteral("delivered")};

// Pages count from 1: page 2 is indexes 15 to 29. The end is capped by the list, so page 667 of
// 10,000 orders holds the last 10, and a page past the end is empty.
OrderResponseEntity pageOf(const std::vector<OrderPtr>& all, int pageNo)
{
    QList<OrderPtr> out;
    for (int i = (pageNo - 1) * kPage; i < std::min(int(all.size()), pageNo * kPage); ++i)
        out << all[size_t(i)];
    // The cursor names the following page ("c2" after page 1) and is absent once this page reaches
    // the end of the list.
    const bool more = pageNo * kPage < int(all.size());
    return response(out, qint64(all.size()), 0, {{QStringLiteral("pending"), kOrders / 4}},
                    more ? std::optional<QString>(QStringLiteral("c%1").arg(pageNo + 1)) : std::nullopt);
}

// Both in milliseconds: from the start of the action until its done test held, and the longest
// wait between two probe ticks around it.
struct Figures {
    double ms = 0;
    double maxGap = 0;
};

// A bare page of the same widgets: a status strip, a scroll area and the page's cards, built
// again for each page as the app would at the least.
class BarePage : public QWidget {
public:
    explicit BarePage(QWidget* parent) : QWidget(parent)
    {
        auto* l = new QVBoxLayout(this);
        m_strip = new QWidget(this);
        new QHBoxLayout(m_strip);
        l->addWidget(m_strip);
        m_scroll = new QScrollArea(this);
        m_scroll->setWidgetResizable(true);
        l->addWidget(m_scroll, 1);
    }
    void showStrip(const QString& selected)
    {
        // Only direct children are listed, because a tab deletes its own children; a recursive
        // search would return those too and delete them twice. Deleting a tab also takes it out of
        // the layout.
        qDeleteAll(m_strip->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
        for (const QString& s : kStatuses)
            m_strip->layout()->addWidget(new OrdersHeaderTab(s, std::nullopt, s == selected, OrdersHeaderTab::Look::underlined, {}, m_strip));
    }
    void showCards(const QList<OrderPtr>& orders)
    {
        auto* content = new QWidget(m_scroll);
        auto* v = new QVBoxLayout(content);
        for (const OrderPtr& o : orders)
            v->addWidget(new OrderCard(o, {}, false, false, content));
        // setWidget() deletes the content it replaces, so each call after the first also pays for
        // tearing down the old cards. The layout is in place before the hand-over, as QScrollArea
        // requires.
        m_scroll->setWidget(content);
    }
    QLabel* count = nullptr;

private:
    QWidget* m_strip;
    QScrollArea* m_scroll;
};

// Runs the action, then spins until done() holds. For the bare page done() is true at once, so its
// time covers building the widgets, while the work they post to the event loop falls in the tail
// below and shows only in the gap.
template <class F>
Figures timed(GapProbe& probe, F&& action, const std::function<bool()>& done)
{
    probe.start();
    QElapsedTimer t;
    t.start();
    action();
    spinUntil(done);
    Figures f{double(t.nsecsElapsed()) / 1e6, 0};
    // The time has already been read, so these 5 ms don't add to it; they let the probe tick once
    // more and record the stall the action caused.
    spinFor(5);
    probe.stop();
    f.maxGap = probe.max();
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // The pages are built without the root, which would hand the kit a clock: its motion runs on
    // the wall clock, as in a running app.
    static const SystemClock wallClock;
    static QtTimerFactory wallTimers;
    ui::defaultKitEnv()->setTimeSource(&wallClock, &wallTimers);
    // The first argument is the number of runs, 3 by default; text that is not a number reads as 0
    // and becomes 1.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    std::vector<OrderPtr> all;
    // Order i sits at index i - 1, which the expected first ids below rely on.
    for (int i = 1; i <= kOrders; ++i)
        all.push_back(mainOrder(i, kStatuses[i % 4]));

    // One object stands in for both repositories, so the configuration and the order pages are
    // both answered through it.
    auto repo = std::make_shared<FakeOrdersRepository>();
    tavrin::testing::RootApp app{[repo](ServiceLocator& sl) {
        sl.overrideForTest<OrdersRepository>(std::shared_ptr<OrdersRepository>(repo));
        sl.overrideForTest<OrdersConfigRepository>(std::shared_ptr<OrdersConfigRepository>(repo));
    }};
    GapProbe probe;
    std::printf("%-34s %10s %10s   %10s %10s\n", "step", "app ms", "max gap", "bare ms", "max gap");
    for (int run = 0; run < runs; ++run) {
        QWidget window;
        // The windows go through show() without appearing, yet their children count as visible,
        // which pane() and firstCardIs() test for.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(1440, 900);
        auto* l = new QVBoxLayout(&window);
        auto* nav = new Navigator(nullptr, &window);
        l->addWidget(nav);
        registerOrdersPages(*nav, app.sl);
        window.show();
        QWidget bareWindow;
        bareWindow.setAttribute(Qt::WA_DontShowOnScreen);
        bareWindow.resize(1440, 900);
        auto* bare = new BarePage(&bareWindow);
        (new QVBoxLayout(&bareWindow))->addWidget(bare);
        bareWindow.show();
        // Lets the first layout of both windows finish, so that it is not charged to the opening
        // step.
        spinFor(50);

        auto pane = [&]() -> OrdersListPane* {
            for (auto* p : window.findChildren<OrdersListPane*>())
                if (p->isVisible())
                    return p;
            return nullptr;
        };
        // The done test of the app's steps: the wanted order must be in the first card and that
        // card visible. No pane or no cards yet simply means not done.
        auto firstCardIs = [&](qint64 id) {
            auto* p = pane();
            return p && !p->cards().isEmpty() && p->cards().first()->order()->id == id && p->cards().first()->isVisible();
        };
        auto print = [](const char* step, Figures a, Figures b) {
            std::printf("%-34s %10.1f %10.1f   %10.1f %10.1f\n", step, a.ms, a.maxGap, b.ms, b.maxGap);
        };

        // Opening: the configuration and the first page answer at once.
        repo->config.answer(simpleConfig());
        // The answers are set before navigating, since the page asks for them as it opens; the
        // later steps keep the same order.
        repo->orders.answer(pageOf(all, 1));
        const Figures open = timed(probe, [&] { nav->go(AppRoute::orders); }, [&] { return firstCardIs(1); });
        QList<OrderPtr> first(all.begin(), all.begin() + kPage);
        const Figures bareOpen = timed(probe, [&] { bare->showStrip(QStringLiteral("pending")); bare->showCards(first); }, [] { return true; });
        print("open: page to first 15 cards", open, bareOpen);

        // Next, five times.
        Figures next{}, bareNext{};
        // Page n starts with order (n - 1) * 15 + 1: 16 for page 2 and 76 for page 6. The click
        // goes through the visible pane, so the opening step has to have finished.
        for (int n = 2; n <= 6; ++n) {
            repo->orders.answer(pageOf(all, n));
            const Figures f = timed(probe, [&] { QTest::mouseClick(static_cast<QWidget*>(pane()->footer()->nextButton()), Qt::LeftButton); },
                                    [&] { return firstCardIs(qint64((n - 1) * kPage + 1)); });
            QList<OrderPtr> p(all.begin() + (n - 1) * kPage, all.begin() + n * kPage);
            const Figures b = timed(probe, [&] { bare->showCards(p); }, [] { return true; });
            // The two maxima are taken separately and may come from different pages.
            next.ms = std::max(next.ms, f.ms);
            next.maxGap = std::max(next.maxGap, f.maxGap);
            bareNext.ms = std::max(bareNext.ms, b.ms);
            bareNext.maxGap = std::max(bareNext.maxGap, b.maxGap);
        }
        print("next page (worst of 5)", next, bareNext);

        // A tab switch: "Processing", answered at once with its first page.
        std::vector<OrderPtr> processing;
        // Picks the 2,500 orders 1, 5, 9 and so on. The test below waits for order 1, which is not
        // among the orders 76 to 90 left by the last Next, so the old list can't pass for the new
        // one.
        for (const OrderPtr& o : all)
            if (o->status == QLatin1String("processing"))
                processing.push_back(o);
        repo->orders.answer(pageOf(processing, 1));
        OrdersHeaderTab* tab = nullptr;
        for (auto* t : window.findChildren<OrdersHeaderTab*>(QStringLiteral("statusTab")))
            if (t->isVisible() && t->property("tabKey").toString() == QLatin1String("processing"))
                tab = t;
        const Figures sw = timed(probe, [&] { if (tab) tab->tap(); }, [&] { return firstCardIs(processing.front()->id); });
        QList<OrderPtr> pp(processing.begin(), processing.begin() + kPage);
        const Figures bareSw = timed(probe, [&] { bare->showStrip(QStringLiteral("processing")); bare->showCards(pp); }, [] { return true; });
        print("tab switch", sw, bareSw);

        // The storm: 10 frames every 10 ms for 5 s, each a status change with the counts.
        auto realtime = app.sl.get<OrdersRealtimeService>();
        auto storm = [&](const std::function<void(int)>& frame) {
            int sent = 0;
            QTimer sender;
            sender.setTimerType(Qt::PreciseTimer);
            QObject::connect(&sender, &QTimer::timeout, [&] {
                // Nominally 1,000 frames a second, but a timer whose loop is blocked skips the
                // ticks it missed. The number sent is printed because a slow page receives fewer
                // frames.
                for (int i = 0; i < 10; ++i)
                    frame(sent++);
            });
            probe.start();
            sender.start(10);
            spinFor(5000);
            // The sender stops first, and the probe runs 20 ms longer to catch the work the last
            // frames left behind.
            sender.stop();
            spinFor(20);
            probe.stop();
            std::printf("  frames sent %d, gaps p99 %.1f ms, max %.1f ms, over 16 ms: %d\n", sent, probe.p99(), probe.max(), probe.over(16));
        };
        std::printf("storm, app:\n");
        storm([&](int n) {
            // Cycles through the first 40 processing orders, of which the tab's first page was
            // served 15, so frames also arrive for orders beyond that page. The count runs from
            // 2,500 to 2,506 and differs between any two frames in a row.
            const OrderPtr& o = processing[size_t(n % 40)];
            realtime->emitMessage(OrderRealtimeMessage{QStringLiteral("flutter-order-updated"), o->status,
                                                       mainOrder(o->id, o->status), o->id,
                                                       StatusCounts{{QStringLiteral("processing"), 2500 + n % 7}}});
        });
        auto* badge = new ui::AppCountBadge(0, false, false, bare);
        std::printf("storm, bare (a count badge set per frame):\n");
        storm([&](int n) { badge->setCount(2500 + n % 7); });
        // Leaves the orders page and gives its deferred deletions time to run before the navigator
        // goes; the bare widgets go with their window at the end of the run.
        nav->go(AppRoute::landing);
        spinFor(50);
        delete nav;
    }
    return 0;
}
