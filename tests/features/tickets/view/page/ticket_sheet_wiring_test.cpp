// The ticket sheet as the app opens it: through the slice's support-chat hook over the locator the
// injection container fills, with only the ticket calls sent to the loopback backend's routes.
#include "../../../../app/root/wired_pages.h"

#include "core/networking/api_routes.h"
#include "features/tickets/data/datasources/tickets_data_source.h"
#include "features/tickets/view/page/ticket_page.h"
#include "features/tickets/view/page/ticket_sheet_hook.h"
#include "features/tickets/view/state/ticket_chat_bloc.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/loopback_rest_client.h"
#include "support/fake_backend/tickets_routes.h"
#include "support/pull_gesture.h"
#include "support/wait.h"

#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::testing;

namespace {

struct WiredSheet {
    // The backend's state outlives the app, whose last requests it may still answer.
    TicketsBackendState desk;
    FakeBackend backend;
    std::optional<LoopbackRestClient> rest;
    std::optional<WiredPages> pages;

    explicit WiredSheet(int tickets)
    {
        desk.actorId = 1;
        desk.people = {{1, QStringLiteral("Me")}, {2, QStringLiteral("Support Sara")}};
        for (int i = 0; i < tickets; ++i) {
            TicketsBackendState::Ticket t;
            t.title = QStringLiteral("Till ticket %1").arg(i);
            t.creatorId = 1;
            t.participantIds = {1, 2};
            desk.addTicket(t);
        }
        net::ApiRoutes::install({{net::ApiRoute::ticket, "/api/tickets"}, {net::ApiRoute::employee_list, "/api/employees"}});
        installTicketsRoutes(backend, desk);
        EXPECT_TRUE(backend.listen());
        rest.emplace(loopbackNetwork(backend.port(), QStringLiteral("tenant.test")), loopbackSession(DeviceMode::personal));
        rest->dio->setUserToken(QStringLiteral("USER-TOKEN"));
        auto api = rest->api;
        pages.emplace(QSize(1280, 860), [api](ServiceLocator& sl) {
            sl.overrideForTest<tickets::TicketsDataSource>(
                std::shared_ptr<tickets::TicketsDataSource>(std::make_shared<tickets::TicketsDataSourceImpl>(api)));
        });
        pages->window.show();
        auto open = tickets::supportChatOpener(pages->app.sl);
        EXPECT_TRUE(open) << "the app registers the ticket container";
        if (open)
            open(&pages->window);
        pages->settle();
    }
    [[nodiscard]] tickets::TicketsList* list() const
    {
        auto* content = pages->window.findChild<tickets::TicketPageContent*>();
        return content ? content->list() : nullptr;
    }
    [[nodiscard]] bool rowsShown(qsizetype n) const { return list() && list()->rows().size() == n; }
    // The list requests (a ticket's own calls go under its id).
    [[nodiscard]] int listCalls() const
    {
        int n = 0;
        for (const auto& c : desk.callsTo(QStringLiteral("ticket")))
            n += c.body.contains(QStringLiteral("query")) && !c.query.startsWith(QLatin1Char('/'));
        return n;
    }
};

// Pulled at the top of its loaded list the sheet asks for the list again, once, as its round
// button does; scrolled down, short of the threshold or in a search, a pull asks nothing.
TEST(TicketSheetWiring, TheListPulledAtItsTopAsksForItAgainButNotInASearch)
{
    WiredSheet w(12);
    ASSERT_TRUE(waitUntil([&] { return w.rowsShown(10); }));
    w.pages->settle();
    tickets::TicketsList* list = w.list();
    ASSERT_TRUE(list->pullToRefresh());
    QScrollArea* area = list->scrollArea();
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "ten rows scroll";
    ASSERT_EQ(w.listCalls(), 1);

    // Not past the load-more mark, so scrolling there asks nothing by itself.
    bar->setValue(bar->maximum() / 4);
    pullDown(*area, kFullPull);
    bar->setValue(0);
    pullDown(*area, kShortPull);
    w.pages->settle();
    EXPECT_EQ(w.listCalls(), 1);

    pullDown(*area, kFullPull);
    ASSERT_TRUE(waitUntil([&] { return w.listCalls() == 2 && w.rowsShown(10); }));
    w.pages->settle();
    EXPECT_EQ(w.listCalls(), 2) << "one pull, one request";
    EXPECT_EQ(w.desk.callsTo(QStringLiteral("ticket")).last().query, QStringLiteral("?per_page=10")) << "the first page";
    EXPECT_FALSE(w.list()->pullToRefresh()->indicator()->isVisible());

    // A search's results: no pull, and no round button either.
    auto bloc = w.pages->app.sl.get<tickets::TicketChatBloc>();
    bloc->add(tickets::TicketChatEvent::Started{false, true});
    bloc->add(tickets::TicketChatEvent::SearchTickets{QStringLiteral("Till")});
    ASSERT_TRUE(waitUntil([&] { return w.list() && !w.list()->rows().isEmpty() && w.listCalls() == 3; }));
    w.pages->settle();
    list = w.list();
    EXPECT_FALSE(list->pullToRefresh()->isEnabled());
    const int searched = w.listCalls();
    list->scrollArea()->verticalScrollBar()->setValue(0);
    pullDown(*list->scrollArea(), kFullPull);
    w.pages->settle();
    EXPECT_EQ(w.listCalls(), searched);
    auto* button = list->findChild<QWidget*>(QStringLiteral("refreshTickets"));
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isVisible());
}

} // namespace
