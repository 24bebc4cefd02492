#pragma once

#include "core/app_session/domain/session_resettable.h"
#include "core/services/web_socket/realtime_targets.h"
#include "core/state/bloc.h"
#include "core/time/clock.h"
#include "features/tickets/application/tickets_use_cases.h"
#include "features/tickets/view/state/ticket_chat_event.h"
#include "features/tickets/view/state/ticket_chat_state.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tavrin::tickets {

struct TicketsUseCases {
    std::shared_ptr<CreateTicketUsecase> createTicket;
    std::shared_ptr<FetchChatsUsecase> fetchChats;
    std::shared_ptr<FetchTicketUsecase> fetchTicket;
    std::shared_ptr<MarkChatAsReadUsecase> markRead;
    std::shared_ptr<SendChatUsecase> sendChat;
};

// The session's reset registry the container joins for its whole life, and where a new local
// message's id comes from.
struct TicketsCollaborators {
    std::function<void(session::SessionResettable*)> registerResettable;
    std::function<void(session::SessionResettable*)> unregisterResettable;
    std::function<QString()> newId;
};

struct LandingTicketsMeta {
    bool hasMore = false;
    std::optional<qint64> total;
    bool operator==(const LandingTicketsMeta&) const = default;
};

// The one ticket container of the run: the main list and the search list with their paging, the
// open ticket with its thread, the create and send progress, and the landing's short list. Live
// frames arrive through the realtime sink. Answers begun before a session reset are dropped.
class TicketChatBloc : public Bloc<TicketChatEvent::Variant, TicketChatFeatureState>,
                       public session::SessionResettable,
                       public realtime::TicketChatRealtimeSink {
public:
    static constexpr int kLandingDebounceMs = 300;
    static constexpr int kLandingSize = 5;
    static QString mainListQuery() { return QStringLiteral("?per_page=10"); }

    TicketChatBloc(TicketsUseCases useCases, TicketsCollaborators collaborators, std::shared_ptr<TimerFactory> timers,
                   std::shared_ptr<const Clock> clock, QObject* parent = nullptr);
    ~TicketChatBloc() override;

    void onSessionReset(bool hasActiveSession) override;
    // Collapses calls less than 300 ms apart into one fetch, 300 ms after the last.
    void refreshLandingTickets();
    // Leaves the session's registry, stops the landing timer, drops the landing listeners, closes.
    void closeTickets();

    [[nodiscard]] const std::optional<QString>& searchQuery() const { return m_searchQuery; }
    [[nodiscard]] const QList<Ticket>& landingTickets() const { return m_landingTickets; }
    [[nodiscard]] bool landingTicketsLoading() const { return m_landingLoading; }
    [[nodiscard]] const LandingTicketsMeta& landingTicketsMeta() const { return m_landingMeta; }
    // Called on every change of the three landing values; the id removes it again.
    int watchLanding(std::function<void()> listener);
    void unwatchLanding(int id);

    // The realtime sink: decoded frames become the live events; what does not decode is dropped.
    void insertTicket(const QJsonObject& ticket) override;
    void updateTicket(const QJsonObject& ticket) override;
    void deleteTicket(const QJsonValue& ticketId) override;
    void receiveChat(const QJsonObject& chat, const QString& opt) override;
    void deleteChat(qint64 ticketId, const QString& chatId, const QString& opt) override;

private:
    using E = TicketChatEvent;

    void onStarted(const E::Started&, Emitter emit);
    QCoro::Task<> onFetchTickets(const E::FetchTickets&, Emitter emit);
    QCoro::Task<> onSearchTickets(const E::SearchTickets&, Emitter emit);
    void onReturnMainList(const E::ReturnMainList&, Emitter emit);
    QCoro::Task<> onSelectTicket(const E::SelectTicket&, Emitter emit);
    QCoro::Task<> onMarkAsRead(const E::MarkAsRead&, Emitter emit);
    QCoro::Task<> markRead(const Ticket& ticket, bool isSearch, Emitter emit);
    QCoro::Task<> onCreateTicket(const E::CreateTicket&, Emitter emit);

    QCoro::Task<> onFetchChat(const E::FetchChat&, Emitter emit);
    QCoro::Task<> onSendChat(const E::SendChat&, Emitter emit);
    void onUpdateLocaleMsg(const E::UpdateLocaleMsg&, Emitter emit);

    QCoro::Task<> onRecieveChat(const E::RecieveChat&, Emitter emit);
    void onDelChat(const E::DelChat&, Emitter emit);
    void onInsertTicket(const E::InsertTicket&, Emitter emit);
    void onUpdateTicket(const E::UpdateTicket&, Emitter emit);
    void onDeletTicket(const E::DeletTicket&, Emitter emit);

    // The state with the main list published as the list shown.
    [[nodiscard]] TicketChatFeatureState withMainList(TicketChatFeatureState s) const;
    // In the main list, the ticket of the same id replaced in its place.
    void replaceInAll(const Ticket& ticket);

    QCoro::Task<> doRefreshLandingTickets();
    void patchLandingTicket(const Ticket& ticket);
    void landingChanged();

    TicketsUseCases m_useCases;
    TicketsCollaborators m_collaborators;
    std::shared_ptr<TimerFactory> m_timers;
    std::shared_ptr<const Clock> m_clock;

    std::optional<TicketChat> m_allTickets;
    std::optional<QString> m_ticketsNextPageUrl;
    bool m_ticketsReachedMax = false;
    std::optional<TicketChat> m_searchedTickets;
    std::optional<QString> m_searchNextPageUrl;
    bool m_searchReachedMax = false;
    std::optional<QString> m_searchQuery;
    bool m_isMainList = true;
    // Bumped by every reset: an answer begun under an older one is dropped.
    quint64 m_generation = 0;

    QList<Ticket> m_landingTickets;
    bool m_landingLoading = false;
    LandingTicketsMeta m_landingMeta;
    std::unique_ptr<Timer> m_landingTimer;
    std::map<int, std::function<void()>> m_landingListeners;
    int m_nextListener = 0;
    bool m_registered = false;
};

} // namespace tavrin::tickets
