/*
 * Keeps the inbox and history lists and turns page loads, live frames and answered notifications
 * into new states. The lists in m_inbox and m_history are the working copies, and each emitted
 * slice carries a copy of them. Page loads and live updates both wait in the middle, so each notes
 * the generation first and gives up if a session reset has raised it. Answers come in from the
 * operations container's state changes and are fed back as events of this one.
 */
#include "features/notifications/view/state/notifications_stream_bloc.h"

#include "core/failures/decode_error.h"
#include "features/notifications/data/models/notification_wire.h"

namespace tavrin::notifications {

using Event = NotificationsStreamEvent;
using Slice = NotificationsStreamState;

namespace {

const QString kUnread = QStringLiteral("?status=unread");
const QString kRead = QStringLiteral("?status=read");

} // namespace

NotificationsStramBloc::NotificationsStramBloc(std::shared_ptr<GetNotificationsListUseCase> getList,
                                               std::shared_ptr<NotificationOperationsBloc> operations,
                                               std::shared_ptr<TimerFactory> timers, std::shared_ptr<const Clock> clock,
                                               QObject* parent)
    : Bloc(NotificationsFeatureState{}, QStringLiteral("NotificationsStramBloc"), parent),
      m_getList(std::move(getList)),
      m_operations(std::move(operations)),
      m_timers(std::move(timers)),
      m_clock(std::move(clock))
{
    // An error that escapes a load fails that list's slice only; the other list and the unread
    // count stay.
    auto failInbox = [](NotificationsFeatureState s, const Failure& f) {
        s.inBoxNotifications = Slice::error(f);
        return s;
    };
    auto failHistory = [](NotificationsFeatureState s, const Failure& f) {
        s.historyNotifications = Slice::error(f);
        return s;
    };
    on<Event::GetInboxNotifications>([this](const Event::GetInboxNotifications&, Emitter emit) { return loadPage(true, emit); },
                                     std::nullopt, failInbox);
    on<Event::GetHistNotifications>([this](const Event::GetHistNotifications&, Emitter emit) { return loadPage(false, emit); },
                                    std::nullopt, failHistory);
    // Emptying the lists is what makes this a reload: loadPage takes an empty list as the sign to
    // start again from the first page.
    on<Event::Initialize>([this](const Event::Initialize&, Emitter) {
        m_inbox.items.clear();
        m_history.items.clear();
        add(Event::GetHistNotifications{});
        add(Event::GetInboxNotifications{});
    });
    on<Event::RealTimeUpdate>([this](const Event::RealTimeUpdate& e, Emitter emit) { return onRealTime(e, emit); });

    if (m_operations)
        m_operationsWatch = QObject::connect(m_operations.get(), &BlocBase::stateChanged, this, [this] { onAnswer(); });
}

NotificationsStramBloc::~NotificationsStramBloc()
{
    // The connection is cut here because QObject's own destructor would do so only after this
    // class's members are gone, and onAnswer reads them.
    QObject::disconnect(m_operationsWatch);
}

// Loads the first page when the list is empty and the next one otherwise. Only a first page shows
// loading; later ones leave the slice as it is until they land.
QCoro::Task<> NotificationsStramBloc::loadPage(bool inbox, Emitter emit)
{
    ListData& list = inbox ? m_inbox : m_history;
    auto slice = [inbox](NotificationsFeatureState& s) -> Slice& { return inbox ? s.inBoxNotifications : s.historyNotifications; };
    if (list.items.isEmpty()) {
        // An empty list also forgets its end mark, so a list that came back with nothing can be
        // asked for again.
        list.nextPageUrl.reset();
        list.reachedEnd = false;
        NotificationsFeatureState next = emit.state();
        const bool wasInitial = slice(next).is(Slice::Kind::initial);
        // The very first load carries no list, while a reload carries the empty one, so the two
        // can be told apart.
        slice(next) = Slice::loading(wasInitial ? std::nullopt : std::optional(list.items));
        emit(next);
    }
    if (list.reachedEnd)
        co_return;
    // Taken before the wait and compared after it: a load begun at generation 3 is dropped if a
    // reset has made it 4.
    const quint64 generation = m_generation;
    // Named before co_await: g++ 12 destroys an aggregate made inside the co_await expression
    // twice, and the next-page address it held was freed while the request still read it.
    auto loading = (*m_getList)(PageQuery{list.nextPageUrl, inbox ? kUnread : kRead});
    const Result<NotificationResponseEntity> page = co_await std::move(loading);
    if (emit.isDone() || generation != m_generation)
        co_return;
    NotificationsFeatureState next = emit.state();
    if (!page) {
        // The items and the next address stay in the working list, so asking again repeats the
        // failed page.
        slice(next) = Slice::error(page.error());
        emit(next);
        co_return;
    }
    list.items.append(page->notifications.data);
    list.nextPageUrl = page->notifications.nextPageUrl;
    // A page without a next address is the last. With two pages, the first leaves this false, the
    // second sets it, and a third request returns before any call is made.
    list.reachedEnd = !list.nextPageUrl.has_value();
    slice(next) = Slice::loaded(list.items, list.reachedEnd);
    // Taken from the response whichever list was asked for, replacing any count kept up by live
    // updates.
    next.unreadCount = page->unreadCount;
    emit(next);
}

// Shows loading over the lists held, pauses, then applies the change. An insert touches the inbox
// alone; otherwise the notification moves from the inbox to the front of the history.
QCoro::Task<> NotificationsStramBloc::onRealTime(Event::RealTimeUpdate event, Emitter emit)
{
    if (!event.notification)
        co_return;
    const quint64 generation = m_generation;
    NotificationsFeatureState before = emit.state();
    before.inBoxNotifications = Slice::loading(m_inbox.items);
    if (!event.isInsert)
        before.historyNotifications = Slice::loading(m_history.items);
    emit(before);
    co_await delay(*m_timers, kLiveUpdatePauseMs);
    if (emit.isDone() || generation != m_generation)
        co_return;
    // State and lists are read after the pause, so a page that landed meanwhile is kept.
    NotificationsFeatureState next = emit.state();
    const QString id = event.notification->id;
    if (event.isInsert) {
        // A notification already listed is replaced, never shown twice, and is not one more unread.
        const bool listed = m_inbox.items.removeIf([&](const NotificationPtr& n) { return n->id == id; }) > 0;
        m_inbox.items.prepend(event.notification);
        if (!listed)
            next.unreadCount += 1;
    } else {
        m_inbox.items.removeIf([&](const NotificationPtr& n) { return n->id == id; });
        m_history.items.removeIf([&](const NotificationPtr& n) { return n->id == id; });
        m_history.items.prepend(event.notification);
        next.historyNotifications = Slice::loaded(m_history.items, m_history.reachedEnd);
        // Held at zero: a count of 0 would become -1 when the answered notification was never
        // counted.
        next.unreadCount = std::max<qint64>(0, next.unreadCount - 1);
    }
    next.inBoxNotifications = Slice::loaded(m_inbox.items, m_inbox.reachedEnd);
    emit(next);
}

// Reacts only to a sent answer that succeeded. File requests are skipped by the flag, as the
// history slot may still hold an earlier loaded answer that would otherwise be handled twice.
void NotificationsStramBloc::onAnswer()
{
    const NotificationFeatureState& op = m_operations->state();
    if (op.isDownloadFile || !op.historyState.is(NotificationOperationsState::Kind::loaded))
        return;
    const NotificationPtr& notification = op.historyState.notification();
    // Marked before the event is added, so the notification already bears its read time when it
    // enters the history.
    if (notification)
        notification->metadata.markReadAt(m_clock->now());
    if (notification && notification->kind() == NotificationKind::informative)
        add(Event::RealTimeUpdate{notification, false});
    else
        add(Event::Initialize{});
}

void NotificationsStramBloc::realTimeUpdate(const QJsonObject& notification, bool isInsert)
{
    NotificationPtr entity;
    try {
        entity = notificationFromMap(notification);
    } catch (const DecodeError&) {
        return; // a frame that does not decode ends there
    }
    if (entity)
        add(Event::RealTimeUpdate{std::move(entity), isInsert});
}

void NotificationsStramBloc::onSessionReset(bool)
{
    // Raised along with clearing the lists, so a page or live update still waiting cannot put the
    // previous session's items into them. The reset does the same whether or not a session is
    // active.
    ++m_generation;
    m_inbox = {};
    m_history = {};
    emitState(NotificationsFeatureState{});
}

} // namespace tavrin::notifications
