// The ticket chat as the sheet shows it (the chat panel over the ticket container and an
// in-process repository) with 1,000 and 10,000 messages, beside a bare page of the same message
// bubbles, through the shared list bench (bench/support): open, one live message, a storm of
// them, a width change, memory.
#include "features/tickets/view/page/ticket_page.h"
#include "support/list_bench.h"
#include "ticket_fixtures.h"

#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QApplication>
#include <QJsonArray>
#include <QVBoxLayout>

#include <map>
#include <vector>

using namespace tavrin;
using namespace tavrin::tickets;

namespace {

constexpr qint64 kTicket = 42;

// The ticket with its messages, newest first, as the backend would embed them; decoded before
// the run, so opening times the container and the chat, not the JSON.
class InProcessTickets final : public TicketChatRepository {
public:
    explicit InProcessTickets(int messages) : messages(messages)
    {
        QJsonArray comments;
        for (int i = messages - 1; i >= 0; --i)
            comments.append(testing::chatJson(i + 1, kTicket, messageText(i), 1,
                                              i % 3 ? testing::user(1, "Me") : testing::user(2, "Support Sara")));
        const QJsonObject ticket = testing::ticketJson(
            kTicket, 0, {{"comments", QJsonObject{{"data", comments}, {"has_more_page", false}}}});
        m_page = ticketChatFromMap(testing::ticketPageJson(QJsonArray{ticket}, QJsonValue(), 1));
    }
    const int messages;
    QCoro::Task<Result<TicketChat>> fetchTicket(TicketPageParams) override
    {
        TicketChat copy = m_page; // a member named in co_return is moved from under g++ 12
        co_return copy;
    }
    QCoro::Task<Result<ChatList>> fetchChats(TicketPageParams) override { co_return ChatList{}; }
    QCoro::Task<Result<Chat>> sendChat(SendChatParams) override { co_return Chat{}; }
    QCoro::Task<Result<ApiResponse>> chatMarkRead(qint64) override { co_return ApiResponse{}; }
    QCoro::Task<Result<ApiResponse>> createTicket(CreateTicketParams) override { co_return ApiResponse{}; }
    QCoro::Task<Result<TenantEmployeeSearchResult>> searchEmployee(TicketPageParams) override
    {
        co_return TenantEmployeeSearchResult{};
    }
    static QString messageText(int i)
    {
        return QStringLiteral("Message %1: the receipt printer stopped feeding paper after the last roll was "
                              "changed, and the drawer opens only on the second try.")
            .arg(i);
    }

private:
    TicketChat m_page;
};

QString liveText(int n) { return QStringLiteral("Live %1 from support").arg(n); }

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    auto timers = std::make_shared<QtTimerFactory>();
    auto clock = std::make_shared<SystemClock>();
    ui::KitTimeLease kitTime(*ui::defaultKitEnv(), clock, timers);

    // Made before the runs: the messages of each size.
    std::map<int, std::shared_ptr<InProcessTickets>> repositories;
    for (const int rows : {1000, 10000})
        repositories[rows] = std::make_shared<InProcessTickets>(rows);
    std::shared_ptr<InProcessTickets> repository;
    std::shared_ptr<TicketChatBloc> bloc;
    std::vector<std::shared_ptr<TicketChatBloc>> closed;
    ChatPanel* panel = nullptr;
    const auto lastSays = [&](const QString& text) {
        if (!panel)
            return false;
        const QList<MsgBubble*> shown = panel->bubbles();
        return !shown.isEmpty() && shown.last()->data().message == text && shown.last()->isVisible();
    };

    bench::ListSubject subject;
    subject.open = [&](QWidget* window, int rows) {
        repository = repositories.at(rows);
        TicketsCollaborators c;
        c.registerResettable = [](session::SessionResettable*) {};
        c.unregisterResettable = [](session::SessionResettable*) {};
        c.newId = [] { return QStringLiteral("local"); };
        bloc = std::make_shared<TicketChatBloc>(testing::useCasesOver(repository), std::move(c), timers, clock);
        bloc->add(TicketChatEvent::FetchTickets{true});
        bench::spinUntil([&] { return bloc->state().tickets && !bloc->state().tickets->tickets.isEmpty(); });
        bloc->add(TicketChatEvent::SelectTicket{bloc->state().tickets->tickets.first()});
        bench::spinUntil([&] { return bloc->state().selectedTicket.has_value(); });
        panel = new ChatPanel(bloc, kTicket, window);
        auto* l = new QVBoxLayout(window);
        l->addWidget(panel);
    };
    subject.opened = [&] { return lastSays(InProcessTickets::messageText(repository->messages - 1)); };
    subject.change = [&](int n) {
        bloc->receiveChat(testing::chatJson(1000000 + n, kTicket, liveText(n), 1, testing::user(2, "Support Sara")),
                          QStringLiteral("insert"));
    };
    subject.changed = [&](int n) { return lastSays(liveText(n)); };
    subject.rowsMade = [&] { return panel ? panel->thread()->rowsMade() : 0; };
    subject.close = [&] {
        panel = nullptr;
        // The container outlives its screens, as the app's one does.
        if (bloc)
            bloc->closeTickets();
        closed.push_back(std::move(bloc));
    };

    bench::BareRows bare;
    bare.make = [](QWidget* parent) { return new MsgBubble(parent); };
    bare.bind = [](QWidget* w, int index, int version) {
        MsgBubble::Data d;
        d.time = QStringLiteral("Mar 5, 3:07 PM");
        d.isSender = index % 3 != 0;
        d.delivered = d.isSender;
        d.senderName = QStringLiteral("Support Sara");
        d.message = version ? liveText(version) : InProcessTickets::messageText(index);
        static_cast<MsgBubble*>(w)->setData(std::move(d));
    };

    return bench::runListBench({.name = QStringLiteral("ticket_chat_bench")}, subject, bare, argc, argv);
}
