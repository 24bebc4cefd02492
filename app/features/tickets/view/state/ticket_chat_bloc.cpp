/*
 * Runs the support-ticket state: the constructor ties each event to a handler, which may call a
 * use case and emits a new feature state. The main list and the search results live in members
 * with separate paging, and the state gets copies of them. Live changes come in as JSON and are
 * queued as events, so they pass through the same handlers. After a request, handlers compare the
 * session generation and drop answers from an ended session. The short landing list runs beside
 * this, with its own timer and listeners.
 */
#include "features/tickets/view/state/ticket_chat_bloc.h"

#include "core/failures/decode_error.h"
#include "core/logging/zone.h"
#include "core/utils/json_reader.h"
#include "features/tickets/data/datasources/tickets_data_source.h"
#include "features/tickets/data/models/ticket_models.h"

#include <QPointer>
#include <QUuid>

namespace tavrin::tickets {

namespace {

// Position of the first ticket with that id, or -1 when the list does not hold it.
qsizetype indexOf(const QList<Ticket>& list, qint64 id)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i).id == id)
            return i;
    return -1;
}

// The first list's tickets, then those of the second whose id the first does not hold.
QList<Ticket> mergeUniqueTickets(const QList<Ticket>& first, const QList<Ticket>& second)
{
    QList<Ticket> out = first;
    // Pages can overlap when the list shifts between two requests. With 9, 8, 7 held and a page of
    // 7, 6, the result is 9, 8, 7, 6, and the held copy of 7 wins.
    for (const Ticket& t : second)
        if (indexOf(first, t.id) < 0)
            out << t;
    return out;
}

// The given ticket first, then the others in their order: a changed ticket moves to the top.
QList<Ticket> replaceTicket(const QList<Ticket>& list, const Ticket& ticket)
{
    QList<Ticket> out{ticket};
    // A ticket the list did not hold is simply added on top: 1, 2, 3 with ticket 3 gives 3, 1, 2,
    // and with ticket 9 gives 9, 1, 2, 3.
    for (const Ticket& t : list)
        if (t.id != ticket.id)
            out << t;
    return out;
}

// The ticket without that message; an unread one lowers the count, never below 0.
std::optional<Ticket> removeChat(qint64 chatId, const Ticket& ticket)
{
    Ticket t = ticket;
    for (qsizetype i = 0; i < t.msgs.comments.size(); ++i) {
        if (t.msgs.comments.at(i).id != chatId)
            continue;
        // Must run before removeAt, which takes away the message being read. With a count of 2 an
        // unread message leaves 1; with a count already at 0 it stays 0.
        if (t.msgs.comments.at(i).isReadApp == 0)
            t.unreadComments = std::max<qint64>(0, t.unreadComments - 1);
        t.msgs.comments.removeAt(i);
        return t;
    }
    // No such message: onDelChat takes the empty result as a sign to leave the order and the state
    // alone.
    return std::nullopt;
}

// A message already held changes nothing; a new inserted one goes first and counts as unread.
Ticket upsertChat(const Chat& chat, bool isInsert, const Ticket& ticket)
{
    // A message delivered twice is not counted twice, and any operation other than an insert
    // returns the ticket as it was.
    if (!isInsert || ticket.msgs.comments.contains(chat))
        return ticket;
    Ticket t = ticket;
    t.msgs.comments.prepend(chat);
    t.unreadComments += 1;
    return t;
}

// The selected ticket is a copy of its own, so a change made in the list has to be carried over to
// it. Another selection, or none, comes back untouched.
std::optional<Ticket> selectedAfter(const std::optional<Ticket>& selected, const Ticket& changed)
{
    if (selected && selected->id == changed.id)
        return changed;
    return selected;
}

// Changes the given list in place; an id it does not hold changes nothing.
void zeroUnread(TicketChat& chat, qint64 id)
{
    for (Ticket& t : chat.tickets)
        if (t.id == id)
            t.unreadComments = 0;
}

} // namespace

TicketChatBloc::TicketChatBloc(TicketsUseCases useCases, TicketsCollaborators collaborators,
                               std::shared_ptr<TimerFactory> timers, std::shared_ptr<const Clock> clock, QObject* parent)
    : Bloc(TicketChatFeatureState{}, QStringLiteral("TicketChatBloc"), parent), m_useCases(std::move(useCases)),
      m_collaborators(std::move(collaborators)), m_timers(std::move(timers)), m_clock(std::move(clock))
{
    // onSendChat calls newId without a check, so a default generator is put in when the caller
    // gave none.
    if (!m_collaborators.newId)
        m_collaborators.newId = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
    using P = EventPolicy;
    // Puts the failure into the create part alone; the lists and the open thread stay as they are.
    const auto failCreate = [](TicketChatFeatureState s, const Failure& f) {
        s.createTicket = TicketChatState::error(f);
        return s;
    };
    const auto failSend = [](TicketChatFeatureState s, const Failure& f) {
        s.sendChat = TicketChatState::error(f);
        return s;
    };
    on<E::Started>([this](const E::Started& e, Emitter emit) { onStarted(e, emit); });
    on<E::FetchTickets>([this](const E::FetchTickets& e, Emitter emit) { return onFetchTickets(e, emit); });
    on<E::SearchTickets>([this](const E::SearchTickets& e, Emitter emit) { return onSearchTickets(e, emit); });
    on<E::ReturnMainList>([this](const E::ReturnMainList& e, Emitter emit) { onReturnMainList(e, emit); });
    on<E::TicketInfoShow>([](const E::TicketInfoShow& e, Emitter emit) {
        TicketChatFeatureState s = emit.state();
        s.showTicketInfo = e.showTicketInfo;
        s.triggerRebuild = false;
        emit(std::move(s));
    });
    on<E::SelectTicket>([this](const E::SelectTicket& e, Emitter emit) { return onSelectTicket(e, emit); });
    on<E::DeselectTicket>([](const E::DeselectTicket&, Emitter emit) {
        TicketChatFeatureState s = emit.state();
        s.selectedTicket.reset();
        s.showTicketInfo = false;
        s.triggerRebuild = false;
        emit(std::move(s));
    });
    // Concurrent, so marking one ticket does not have to wait for the answer about another.
    on<E::MarkAsRead>([this](const E::MarkAsRead& e, Emitter emit) { return onMarkAsRead(e, emit); }, P::Concurrent);
    on<E::CreateTicket>([this](const E::CreateTicket& e, Emitter emit) { return onCreateTicket(e, emit); },
                        std::nullopt, failCreate);
    on<E::FetchChat>([this](const E::FetchChat& e, Emitter emit) { return onFetchChat(e, emit); });
    // Several messages can be on their way at once; each answer finds its own local copy by the id
    // that onSendChat holds.
    on<E::SendChat>([this](const E::SendChat& e, Emitter emit) { return onSendChat(e, emit); }, P::Concurrent,
                    failSend);
    on<E::UpdateLocaleMsg>([this](const E::UpdateLocaleMsg& e, Emitter emit) { onUpdateLocaleMsg(e, emit); });
    on<E::RecieveChat>([this](const E::RecieveChat& e, Emitter emit) { return onRecieveChat(e, emit); });
    on<E::DelChat>([this](const E::DelChat& e, Emitter emit) { onDelChat(e, emit); });
    on<E::InsertTicket>([this](const E::InsertTicket& e, Emitter emit) { onInsertTicket(e, emit); });
    on<E::UpdateTicket>([this](const E::UpdateTicket& e, Emitter emit) { onUpdateTicket(e, emit); });
    on<E::DeletTicket>([this](const E::DeletTicket& e, Emitter emit) { onDeletTicket(e, emit); });

    // m_registered remembers that the container signed itself up, so that closeTickets and the
    // destructor together sign it off just once.
    if (m_collaborators.registerResettable) {
        m_registered = true;
        m_collaborators.registerResettable(this);
    }
}

TicketChatBloc::~TicketChatBloc()
{
    if (m_registered && m_collaborators.unregisterResettable)
        m_collaborators.unregisterResettable(this);
}

// Shows the main list in the given state and leaves the selection and the create and send parts
// alone. It also ends the search view, since the list is published with the search flag off.
TicketChatFeatureState TicketChatBloc::withMainList(TicketChatFeatureState s) const
{
    s.tickets = m_allTickets;
    s.streaming = TicketChatState::loaded(false, std::nullopt, m_allTickets, m_ticketsReachedMax);
    return s;
}

// Keeps the ticket's place in the list, unlike replaceTicket, which moves it to the top. Does
// nothing before the first page has loaded or when the ticket is not listed.
void TicketChatBloc::replaceInAll(const Ticket& ticket)
{
    if (!m_allTickets)
        return;
    const qsizetype i = indexOf(m_allTickets->tickets, ticket.id);
    if (i >= 0)
        m_allTickets->tickets[i] = ticket;
}

// ---- lists, selection, create ----

void TicketChatBloc::onStarted(const E::Started& e, Emitter emit)
{
    TicketChatFeatureState s = emit.state();
    if (e.initializeCreateTicket)
        s.createTicket = TicketChatState::initial();
    // The initial state is more than a display value: onFetchTickets and onSearchTickets read it
    // as the order to forget their paging and begin with the first page.
    if (e.initializeStreaming)
        s.streaming = TicketChatState::initial();
    // Both flags together mean a full reset, as onSessionReset asks for, so the shown tickets and
    // the selection go too.
    if (e.initializeCreateTicket && e.initializeStreaming) {
        s.tickets.reset();
        s.selectedTicket.reset();
        s.triggerRebuild = true;
    }
    emit(std::move(s));
}

QCoro::Task<> TicketChatBloc::onFetchTickets(const E::FetchTickets& e, Emitter emit)
{
    m_isMainList = true;
    // Only an initial state starts over. In any other state the call goes on with the next page,
    // using the address kept from the last answer.
    if (emit.state().streaming.isInitial()) {
        m_searchQuery.reset();
        m_allTickets.reset();
        m_ticketsNextPageUrl.reset();
        m_ticketsReachedMax = false;
        if (e.emitLoading) {
            TicketChatFeatureState s = emit.state();
            s.streaming = TicketChatState::loading();
            emit(std::move(s));
        }
    }
    // The last page has been read, so scrolling further sends no request.
    if (m_ticketsReachedMax)
        co_return;
    // Taken before the wait and compared after it. onSessionReset raises the number, so an answer
    // for the old session cannot fill the new one's list.
    const quint64 generation = m_generation;
    const TicketPageParams request{m_ticketsNextPageUrl, mainListQuery()};
    QCoro::Task<Result<TicketChat>> pending = (*m_useCases.fetchTicket)(request);
    Result<TicketChat> page = co_await std::move(pending);
    if (emit.isDone() || generation != m_generation)
        co_return;
    // The held tickets and the next-page address are not touched, so another FetchTickets asks for
    // the same page again.
    if (!page) {
        TicketChatFeatureState s = emit.state();
        s.streaming = TicketChatState::error(page.error());
        emit(std::move(s));
        co_return;
    }
    m_ticketsNextPageUrl = page->pagination.nextPage;
    // No next address means this was the last page.
    m_ticketsReachedMax = !m_ticketsNextPageUrl.has_value();
    if (!m_allTickets) {
        m_allTickets = *page;
    } else {
        // Paging always follows the newest page, while the tickets gather without doubles.
        m_allTickets->pagination = page->pagination;
        m_allTickets->tickets = mergeUniqueTickets(m_allTickets->tickets, page->tickets);
    }
    emit(withMainList(emit.state()));
}

QCoro::Task<> TicketChatBloc::onSearchTickets(const E::SearchTickets& e, Emitter emit)
{
    // Tells markRead and onRecieveChat that the search results are on show, so they do not publish
    // the main list over them.
    m_isMainList = false;
    if (emit.state().streaming.isInitial()) {
        m_searchedTickets.reset();
        m_searchQuery.reset();
        m_searchNextPageUrl.reset();
        m_searchReachedMax = false;
        TicketChatFeatureState s = emit.state();
        s.streaming = TicketChatState::loading();
        emit(std::move(s));
    }
    if (m_searchReachedMax)
        co_return;
    // No conditional expression over texts here: GCC destroys its temporary twice in a coroutine.
    if (e.query)
        m_searchQuery = *e.query;
    // An event without a query asks for more of the running search, so the text kept from the
    // earlier event is used.
    const QString text = m_searchQuery.value_or(QString());
    const quint64 generation = m_generation;
    const TicketPageParams request{m_searchNextPageUrl, tickets::searchQuery(text)};
    QCoro::Task<Result<TicketChat>> pending = (*m_useCases.fetchTicket)(request);
    Result<TicketChat> page = co_await std::move(pending);
    if (emit.isDone() || generation != m_generation)
        co_return;
    // Read after the wait, because other events may have changed the selection or the thread in
    // the meantime.
    TicketChatFeatureState s = emit.state();
    if (!page) {
        s.streaming = TicketChatState::error(page.error());
        emit(std::move(s));
        co_return;
    }
    m_searchNextPageUrl = page->pagination.nextPage;
    m_searchReachedMax = !m_searchNextPageUrl.has_value();
    if (!m_searchedTickets) {
        m_searchedTickets = *page;
    } else {
        // A search page is taken as it comes.
        m_searchedTickets->pagination = page->pagination;
        m_searchedTickets->tickets += page->tickets;
    }
    s.streaming = TicketChatState::loaded(true, std::nullopt, m_searchedTickets, m_searchReachedMax);
    emit(std::move(s));
}

void TicketChatBloc::onReturnMainList(const E::ReturnMainList&, Emitter emit)
{
    // Needs no request: the main list was kept, and kept up to date, while the search was shown.
    m_isMainList = true;
    TicketChatFeatureState s = emit.state();
    s.streaming = TicketChatState::loaded(false, std::nullopt, m_allTickets, m_ticketsReachedMax);
    emit(std::move(s));
}

QCoro::Task<> TicketChatBloc::onSelectTicket(const E::SelectTicket& e, Emitter emit)
{
    const Ticket ticket = e.ticket;
    TicketChatFeatureState s = emit.state();
    s.selectedTicket = ticket;
    s.showTicketInfo = true;
    // Emitted before the request, so the thread opens at once and does not wait for the server to
    // mark it read.
    emit(std::move(s));
    if (ticket.unreadComments == 0)
        co_return;
    co_await markRead(ticket, emit.state().isSearch(), emit);
}

QCoro::Task<> TicketChatBloc::onMarkAsRead(const E::MarkAsRead& e, Emitter emit)
{
    // A ticket with nothing unread costs no request.
    if (e.ticket.unreadComments == 0)
        co_return;
    co_await markRead(e.ticket, false, emit);
}

// Tells the server first and clears the counts only after a good answer. On a failure the counts
// stay, and the state carries no error for it.
QCoro::Task<> TicketChatBloc::markRead(const Ticket& ticket, bool isSearch, Emitter emit)
{
    const qint64 id = ticket.id;
    const quint64 generation = m_generation;
    QCoro::Task<Result<ApiResponse>> pending = (*m_useCases.markRead)(id);
    Result<ApiResponse> answer = co_await std::move(pending);
    if (emit.isDone() || generation != m_generation || !answer)
        co_return;
    // Done before the state is filled below, which copies m_allTickets; the other way round the
    // old count would be shown.
    if (m_allTickets)
        zeroUnread(*m_allTickets, id);
    TicketChatFeatureState s = emit.state();
    if (s.selectedTicket && s.selectedTicket->id == id)
        s.selectedTicket->unreadComments = 0;
    // Publishes whichever list is on show. During a search the main list is corrected too, but
    // only the search results are emitted.
    if (m_isMainList) {
        s.tickets = m_allTickets;
        s.streaming = TicketChatState::loaded(isSearch, std::nullopt, m_allTickets, m_ticketsReachedMax);
    } else if (m_searchedTickets) {
        zeroUnread(*m_searchedTickets, id);
        s.streaming = TicketChatState::loaded(s.isSearch(), std::nullopt, m_searchedTickets, m_searchReachedMax);
    }
    emit(std::move(s));
}

QCoro::Task<> TicketChatBloc::onCreateTicket(const E::CreateTicket& e, Emitter emit)
{
    const CreateTicketParams params = e.params;
    TicketChatFeatureState s = emit.state();
    s.createTicket = TicketChatState::loading();
    emit(std::move(s));
    const quint64 generation = m_generation;
    QCoro::Task<Result<ApiResponse>> pending = (*m_useCases.createTicket)(params);
    Result<ApiResponse> answer = co_await std::move(pending);
    if (emit.isDone() || generation != m_generation)
        co_return;
    // The copy from before the request is out of date by now, so the state is taken afresh before
    // the result goes in.
    s = emit.state();
    if (!answer) {
        s.createTicket = TicketChatState::error(answer.error());
        emit(std::move(s));
        co_return;
    }
    s.createTicket = TicketChatState::loaded(false, *answer);
    emit(std::move(s));
    // Resets only the list part: the create part keeps its loaded result for the form, and the
    // next FetchTickets starts at page one, where the list is read anew.
    add(E::Started{false, true});
}

// ---- the thread ----

QCoro::Task<> TicketChatBloc::onFetchChat(const E::FetchChat&, Emitter emit)
{
    // A copy, since the user may open another ticket while the page is loading.
    const std::optional<Ticket> asked = emit.state().selectedTicket;
    if (!asked || !asked->msgs.pagination.hasMorePages)
        co_return;
    // Ticket 42 without a cursor gives "/42/chats?cursor=null"; later pages put the cursor of the
    // last answer there.
    QString query = QStringLiteral("/%1/chats?cursor=").arg(asked->id);
    if (asked->msgs.pagination.next)
        query += *asked->msgs.pagination.next;
    else
        query += QStringLiteral("null");
    const quint64 generation = m_generation;
    const TicketPageParams request{std::nullopt, query};
    QCoro::Task<Result<ChatList>> pending = (*m_useCases.fetchChats)(request);
    Result<ChatList> page = co_await std::move(pending);
    // A failed page changes nothing, so the thread and its cursor stay ready for another try.
    if (emit.isDone() || generation != m_generation || !page)
        co_return;
    TicketChatFeatureState s = emit.state();
    // The answer belongs to the ticket that was asked about and must not land in a different
    // thread.
    if (!s.selectedTicket || s.selectedTicket->id != asked->id)
        co_return;
    Ticket t = *s.selectedTicket;
    // Read before the pagination is overwritten below, because both the joining of messages and
    // the follow-up request depend on the old value.
    const bool hadCursor = t.msgs.pagination.next.has_value();
    // Confirmed copies are dropped as the server's messages arrive, one per message.
    qsizetype drop = std::min(page->comments.size(),
                              std::ranges::count_if(t.msgs.localeMsg, [](const LocalMessage& m) {
                                  return m.status == MessageStatus::recieved;
                              }));
    // With 2 messages in the page and 3 confirmed copies, drop is 2: the first two confirmed
    // copies go and the third stays. Pending, sending and failed copies are always kept.
    QList<LocalMessage> kept;
    for (const LocalMessage& m : t.msgs.localeMsg) {
        if (drop > 0 && m.status == MessageStatus::recieved) {
            --drop;
            continue;
        }
        kept << m;
    }
    // Without a cursor the page is the start of the thread and replaces what was held; with one it
    // holds further messages and goes after them.
    t.msgs.comments = hadCursor ? t.msgs.comments + page->comments : page->comments;
    t.msgs.localeMsg = kept;
    t.msgs.pagination = page->pagination;
    replaceInAll(t);
    s.selectedTicket = t;
    emit(std::move(s));
    // The first page is followed by a second request straight away. The check at the top of this
    // handler ends it when there are no more pages.
    if (!hadCursor)
        add(E::FetchChat{});
}

// Shows the message locally, sends it, then settles the local copy by the answer. The event
// carries either new parameters or a local message to send again.
QCoro::Task<> TicketChatBloc::onSendChat(const E::SendChat& e, Emitter emit)
{
    LocalMessage local;
    SendChatParams request;
    if (const auto* p = std::get_if<SendChatParams>(&e.params)) {
        local = LocalMessage::make(m_collaborators.newId(), MessageStatus::pending, p->message,
                                   LocalMessage::createdAtText(m_clock->now()));
        request = *p;
    } else {
        const auto& again = std::get<LocalMessage>(e.params);
        const std::optional<Ticket>& selected = emit.state().selectedTicket;
        if (!selected)
            co_return;
        local = again.copyWith(MessageStatus::sending);
        // A local message does not name its ticket, so a repeat goes to the one that is open; with
        // none open it is not sent.
        request = SendChatParams{local.message, selected->id};
    }
    onUpdateLocaleMsg(E::UpdateLocaleMsg{local}, emit);
    // Must be read after onUpdateLocaleMsg has emitted; an earlier copy would put the thread back
    // without the local message.
    TicketChatFeatureState s = emit.state();
    s.sendChat = TicketChatState::loading();
    emit(std::move(s));
    const quint64 generation = m_generation;
    QCoro::Task<Result<Chat>> pending = (*m_useCases.sendChat)(request);
    Result<Chat> answer = co_await std::move(pending);
    if (emit.isDone() || generation != m_generation)
        co_return;
    s = emit.state();
    // The user may have moved to another ticket while the message was on its way; the local copy
    // is changed only in its own thread.
    const bool stillOpen = s.selectedTicket && s.selectedTicket->id == request.ticketId;
    if (!answer) {
        s.sendChat = TicketChatState::error(answer.error());
        emit(std::move(s));
        // Called after the error is emitted: it starts from the current state, so the error and
        // the failed mark both remain.
        if (stillOpen)
            onUpdateLocaleMsg(E::UpdateLocaleMsg{local.copyWith(MessageStatus::failed)}, emit);
        co_return;
    }
    if (!stillOpen)
        co_return;
    Ticket t = *s.selectedTicket;
    // The local copy is only marked here, not removed. onFetchChat drops marked copies as pages
    // bring the server's messages.
    for (LocalMessage& m : t.msgs.localeMsg)
        if (m.id == local.id)
            m.status = MessageStatus::recieved;
    t.msgs.comments.prepend(*answer);
    // Goes before withMainList, which copies m_allTickets into the state and would otherwise
    // publish the ticket without the new message.
    replaceInAll(t);
    m_isMainList = true;
    s = withMainList(std::move(s));
    s.selectedTicket = t;
    s.sendChat = TicketChatState::loaded(false, ApiResponse{}, std::nullopt, false);
    emit(std::move(s));
}

// Adds a local message to the open thread or, when its id is already there, changes just its
// status. Also called directly by onSendChat, and does nothing without an open ticket.
void TicketChatBloc::onUpdateLocaleMsg(const E::UpdateLocaleMsg& e, Emitter emit)
{
    TicketChatFeatureState s = emit.state();
    if (!s.selectedTicket)
        return;
    Ticket t = *s.selectedTicket;
    auto it = std::ranges::find_if(t.msgs.localeMsg, [&](const LocalMessage& m) { return m.id == e.localeMessage.id; });
    if (it != t.msgs.localeMsg.end())
        it->status = e.localeMessage.status;
    else
        t.msgs.localeMsg << e.localeMessage;
    // Only the messages are copied over, so the listed ticket keeps its other fields and its
    // place.
    if (m_allTickets) {
        const qsizetype i = indexOf(m_allTickets->tickets, t.id);
        if (i >= 0)
            m_allTickets->tickets[i].msgs = t.msgs;
    }
    s.selectedTicket = t;
    emit(std::move(s));
}

// ---- live changes ----

QCoro::Task<> TicketChatBloc::onRecieveChat(const E::RecieveChat& e, Emitter emit)
{
    if (!m_allTickets)
        co_return;
    const Chat chat = e.chat;
    const bool isInsert = e.opt == QLatin1String("insert");
    // A new message can belong to a ticket on a page not loaded yet. It is looked up by id, so
    // ticket 42 asks for "?search=42"; for other operations an unlisted ticket is ignored.
    if (indexOf(m_allTickets->tickets, chat.commentableId) < 0 && isInsert) {
        const quint64 generation = m_generation;
        const TicketPageParams request{std::nullopt, QStringLiteral("?search=%1").arg(chat.commentableId)};
        QCoro::Task<Result<TicketChat>> pending = (*m_useCases.fetchTicket)(request);
        Result<TicketChat> found = co_await std::move(pending);
        // The main list is checked again because a fetch that starts over can clear it during the
        // wait.
        if (emit.isDone() || generation != m_generation || !found || !m_allTickets)
            co_return;
        m_allTickets->tickets = mergeUniqueTickets(m_allTickets->tickets, found->tickets);
    }
    // Looked up anew, since the list may have changed during the wait and the search may not have
    // brought the ticket.
    const qsizetype i = indexOf(m_allTickets->tickets, chat.commentableId);
    if (i < 0)
        co_return;
    const Ticket& listed = m_allTickets->tickets.at(i);
    Ticket t = upsertChat(chat, isInsert, listed);
    t.participants = listed.updateParticipants(chat.commentator);
    // The reference listed points into the list replaced here, so it must not be used after this
    // line.
    m_allTickets->tickets = replaceTicket(m_allTickets->tickets, t);
    TicketChatFeatureState s = emit.state();
    s.tickets = m_allTickets;
    s.selectedTicket = selectedAfter(s.selectedTicket, t);
    // During a search only the stored tickets are renewed; the search results stay on show.
    if (m_isMainList)
        s = withMainList(std::move(s));
    emit(std::move(s));
    refreshLandingTickets();
}

void TicketChatBloc::onDelChat(const E::DelChat& e, Emitter emit)
{
    if (!m_allTickets)
        return;
    const qsizetype i = indexOf(m_allTickets->tickets, e.ticketId);
    if (i < 0)
        return;
    bool isNumber = false;
    const qint64 chatId = e.chatId.toLongLong(&isNumber);
    // Text that is not a number is looked up as -1. When no message matches, the handler leaves
    // before anything is moved or emitted.
    const std::optional<Ticket> t = removeChat(isNumber ? chatId : -1, m_allTickets->tickets.at(i));
    if (!t)
        return;
    m_allTickets->tickets = replaceTicket(m_allTickets->tickets, *t);
    TicketChatFeatureState s = withMainList(emit.state());
    s.selectedTicket = selectedAfter(s.selectedTicket, *t);
    emit(std::move(s));
}

void TicketChatBloc::onInsertTicket(const E::InsertTicket& e, Emitter emit)
{
    // A ticket already listed is replaced rather than shown twice.
    if (m_allTickets)
        m_allTickets->tickets = replaceTicket(m_allTickets->tickets, e.ticket);
    m_isMainList = true;
    emit(withMainList(emit.state()));
}

void TicketChatBloc::onUpdateTicket(const E::UpdateTicket& e, Emitter emit)
{
    // Comes before the early returns: the landing list is held separately and may contain the
    // ticket while the main list is not loaded.
    patchLandingTicket(e.ticket);
    if (!m_allTickets)
        return;
    const qsizetype i = indexOf(m_allTickets->tickets, e.ticket.id);
    if (i < 0)
        return;
    // Merged into the listed ticket and put back in the same place, so an update does not reorder
    // the list.
    const Ticket t = m_allTickets->tickets.at(i).copyWithInfo(e.ticket);
    m_allTickets->tickets[i] = t;
    TicketChatFeatureState s = withMainList(emit.state());
    // The open thread keeps what it has loaded.
    if (s.selectedTicket && s.selectedTicket->id == t.id)
        s.selectedTicket = s.selectedTicket->copyWithInfo(e.ticket);
    emit(std::move(s));
}

void TicketChatBloc::onDeletTicket(const E::DeletTicket& e, Emitter emit)
{
    if (!m_allTickets || indexOf(m_allTickets->tickets, e.ticketId) < 0)
        return;
    m_allTickets->tickets.removeIf([&](const Ticket& t) { return t.id == e.ticketId; });
    TicketChatFeatureState s = withMainList(emit.state());
    if (s.selectedTicket && s.selectedTicket->id == e.ticketId)
        s.selectedTicket.reset();
    // The info panel goes with the ticket: it closes when the selection is empty and is shown when
    // another ticket is still selected.
    s.showTicketInfo = s.selectedTicket.has_value();
    emit(std::move(s));
}

void TicketChatBloc::insertTicket(const QJsonObject& ticket)
{
    // A payload that cannot be decoded is dropped without an event, so the state stays as it was.
    // Only DecodeError is caught; anything else reaches the caller.
    try {
        add(E::InsertTicket{ticketFromMap(ticket)});
    } catch (const DecodeError&) {
    }
}

void TicketChatBloc::updateTicket(const QJsonObject& ticket)
{
    try {
        add(E::UpdateTicket{ticketFromMap(ticket)});
    } catch (const DecodeError&) {
    }
}

void TicketChatBloc::deleteTicket(const QJsonValue& ticketId)
{
    // An id that does not read as a whole number adds no event.
    if (const auto id = json::toInt(ticketId))
        add(E::DeletTicket{*id});
}

void TicketChatBloc::receiveChat(const QJsonObject& chat, const QString& opt)
{
    try {
        add(E::RecieveChat{chatFromMap(chat), opt});
    } catch (const DecodeError&) {
    }
}

void TicketChatBloc::deleteChat(qint64 ticketId, const QString& chatId, const QString& opt)
{
    add(E::DelChat{ticketId, chatId, opt});
}

// ---- session and landing ----

void TicketChatBloc::onSessionReset(bool hasActiveSession)
{
    // Whatever is in flight now belongs to the session that ended.
    ++m_generation;
    m_allTickets.reset();
    m_searchedTickets.reset();
    m_searchQuery.reset();
    m_ticketsNextPageUrl.reset();
    m_searchNextPageUrl.reset();
    m_ticketsReachedMax = false;
    m_searchReachedMax = false;
    m_isMainList = true;
    // The members are cleared directly, while the emitted state is cleared through this event,
    // which resets the tickets, the selection and the create and list parts.
    add(E::Started{true, true});
    // A refresh still waiting on the timer is called off; one already sent is stopped by the
    // generation check.
    if (m_landingTimer)
        m_landingTimer->stop();
    m_landingTickets.clear();
    m_landingMeta = {};
    m_landingLoading = false;
    landingChanged();
    // Without a session the landing list is left empty and no request goes out.
    if (hasActiveSession)
        refreshLandingTickets();
}

void TicketChatBloc::refreshLandingTickets()
{
    if (isClosed())
        return;
    // Set before the delay begins, so listeners see loading for the whole wait and not just during
    // the request.
    m_landingLoading = true;
    landingChanged();
    if (!m_landingTimer) {
        m_landingTimer = m_timers->create();
        m_landingTimer->setSingleShot(true);
        connect(m_landingTimer.get(), &Timer::timeout, this, [this] { runDetached(doRefreshLandingTickets()); });
    }
    // Each call starts the delay again, so five messages arriving close together lead to one
    // request after the last.
    m_landingTimer->stop();
    m_landingTimer->start(kLandingDebounceMs);
}

QCoro::Task<> TicketChatBloc::doRefreshLandingTickets()
{
    QPointer<TicketChatBloc> self(this);
    const quint64 generation = m_generation;
    auto call = m_useCases.fetchTicket;
    const TicketPageParams request{std::nullopt, QStringLiteral("?per_page=%1").arg(kLandingSize)};
    QCoro::Task<Result<TicketChat>> pending = (*call)(request);
    Result<TicketChat> page = co_await std::move(pending);
    // This coroutine runs detached, so the object may be gone when the answer comes. self has to
    // be tested first, because the generation is a member.
    if (!self || self->isClosed() || generation != m_generation)
        co_return;
    // On a failure the earlier tickets and totals stay; only the loading mark is taken off.
    if (page) {
        m_landingTickets = page->tickets.mid(0, kLandingSize);
        // The flag says that there are more tickets than the landing list holds: 3 held out of a
        // total of 8 gives true, 3 out of 3 gives false.
        m_landingMeta = LandingTicketsMeta{m_landingTickets.size() < page->pagination.total, page->pagination.total};
    }
    m_landingLoading = false;
    landingChanged();
}

void TicketChatBloc::patchLandingTicket(const Ticket& ticket)
{
    const qsizetype i = indexOf(m_landingTickets, ticket.id);
    if (i < 0)
        return;
    m_landingTickets[i] = m_landingTickets.at(i).copyWithInfo(ticket);
    landingChanged();
}

void TicketChatBloc::landingChanged()
{
    // Works on a copy, so a listener may add or remove listeners while it is being called. One
    // removed in the middle of a round is still called in that round.
    const auto listeners = m_landingListeners;
    for (const auto& [id, listener] : listeners)
        listener();
}

int TicketChatBloc::watchLanding(std::function<void()> listener)
{
    // The number only goes up, so the id of a removed listener is not handed to a new one.
    const int id = ++m_nextListener;
    m_landingListeners.emplace(id, std::move(listener));
    return id;
}

void TicketChatBloc::unwatchLanding(int id) { m_landingListeners.erase(id); }

void TicketChatBloc::closeTickets()
{
    if (m_registered && m_collaborators.unregisterResettable)
        m_collaborators.unregisterResettable(this);
    // Keeps the destructor from signing off a second time.
    m_registered = false;
    if (m_landingTimer)
        m_landingTimer->stop();
    // Cleared before closing, so no landing listener is called from here on unless it is added
    // anew.
    m_landingListeners.clear();
    close();
}

} // namespace tavrin::tickets
