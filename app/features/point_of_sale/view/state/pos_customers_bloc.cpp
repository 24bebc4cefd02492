/*
 * Keeps the customer list on screen in step with three sources: the local watch, a backend search
 * and the creation of a customer. The watch and the typing timer do not publish states themselves;
 * they add events, and the handlers turn those into states. Handlers run concurrently, so one that
 * has awaited something reads the state again before it publishes. The `search` field ties this
 * together: it tells the watch's updates whether to replace the shown list, and tells a late
 * backend answer whether it is still wanted.
 */
#include "features/point_of_sale/view/state/pos_customers_bloc.h"
#include "core/state/hidden_text.h"

#include "core/failures/failure_text.h"
#include "core/utils/phone_match_key.h"
#include "features/point_of_sale/view/state/pos_text_form.h"

namespace tavrin::pos {

namespace ev = customers_event;
using pos_text::Form;

namespace {

const char* kindName(PosCustomersState::Kind k)
{
    switch (k) {
    case PosCustomersState::Kind::initial: return "initial";
    case PosCustomersState::Kind::loading: return "loading";
    case PosCustomersState::Kind::loaded: return "loaded";
    case PosCustomersState::Kind::searching: return "searching";
    case PosCustomersState::Kind::creating: return "creating";
    case PosCustomersState::Kind::error: return "error";
    }
    return "initial";
}

} // namespace

QString PosCustomersState::toString() const
{
    const QString head = QStringLiteral("PosCustomersState.") + QLatin1String(kindName(kind));
    Form f(head.toLatin1().constData());
    // A message with the same text in both languages is printed once, not as a pair.
    if (kind == Kind::error)
        f.f("message", message.en == message.ar ? message.en : message.toString());
    f.f("customers", customers);
    if (kind == Kind::searching)
        f.f("query", hiddenText(query));
    else if (!search.isEmpty())
        f.f("search", hiddenText(search));
    // Only the count is printed, since `customers` already lists what is shown.
    if (!everyCustomer.empty())
        f.f("stored", int(everyCustomer.size()));
    return f.str();
}

// The personal fields pass through `hiddenText`; a missing e-mail prints as "null", which keeps it
// apart from one that was given.
QString ev::CreateRequested::toString() const
{
    return Form("PosCustomersEvent.createRequested")
        .f("phoneNumber", hiddenText(phoneNumber))
        .f("firstName", hiddenText(firstName))
        .f("lastName", hiddenText(lastName))
        .f("email", email ? hiddenText(*email) : QStringLiteral("null"))
        .str();
}
QString ev::Updated::toString() const { return Form("PosCustomersEvent.updated").f("customers", customers).str(); }
QString ev::StreamFailed::toString() const { return Form("PosCustomersEvent.streamFailed").f("message", message).str(); }
QString ev::Searched::toString() const { return Form("PosCustomersEvent.searched").f("query", hiddenText(query)).str(); }

QString normalizePhoneKey(const QString& phone) { return phoneMatchKey(phone); }

std::vector<PosCustomerEntity> PosCustomersBloc::localMatches(const std::vector<PosCustomerEntity>& list, const QString& query)
{
    // The query is lower-cased but not trimmed, so callers trim it first. An empty one matches
    // every customer, because each text contains the empty string.
    const QString q = query.toLower();
    std::vector<PosCustomerEntity> out;
    for (const auto& c : list)
        if (c.fullName.toLower().contains(q) || c.phoneNumber.value_or(QString()).toLower().contains(q)
            || c.email.value_or(QString()).toLower().contains(q))
            out.push_back(c);
    return out;
}

PosCustomersBloc::PosCustomersBloc(std::shared_ptr<PosCustomerUseCase> useCase, TimerFactory& timers, QObject* parent)
    : Bloc(PosCustomersState::initial(), QStringLiteral("PosCustomersBloc"), parent), m_useCase(std::move(useCase)),
      m_timers(timers)
{
    // Handled as they arrive: a search or a creation waiting on outside work never holds up
    // the list's updates.
    on<ev::Started>(
        [this](const ev::Started&, Emitter emit) {
            // The factories leave `everyCustomer` and `search` empty; `keeping` copies them over
            // from the current state. Without it, the next local search would have nothing to
            // match.
            emit(PosCustomersState::loading(emit.state().customers).keeping(emit.state()));
            // Lets go of an earlier watch before opening the next. Assignment alone would open the
            // new one first and have both for a moment.
            m_watch.reset();
            m_watch = m_useCase->watchCustomers(this, [this](const Result<std::vector<PosCustomerEntity>>& list) {
                if (list)
                    add(ev::Updated{*list});
                else
                    add(ev::StreamFailed{list.error().exception.cause()});
            });
        },
        EventPolicy::Concurrent);
    on<ev::Updated>(
        [](const ev::Updated& e, Emitter emit) {
            auto s = emit.state();
            s.everyCustomer = e.customers;
            // During a search the new list is stored but the shown results stay. When the backend
            // answers, the handler matches against this newer list.
            emit(s.search.isEmpty() ? PosCustomersState::loaded(e.customers).keeping(s) : s);
        },
        EventPolicy::Concurrent);
    on<ev::StreamFailed>(
        [](const ev::StreamFailed& e, Emitter emit) {
            emit(PosCustomersState::error(e.message, emit.state().customers).keeping(emit.state()));
        },
        EventPolicy::Concurrent);
    on<ev::SearchCleared>(
        [](const ev::SearchCleared&, Emitter emit) {
            auto s = emit.state();
            // Also retires a search still waiting for the backend: its text no longer equals
            // `search`, so its answer is dropped.
            s.search.clear();
            emit(PosCustomersState::loaded(s.everyCustomer).keeping(s));
        },
        EventPolicy::Concurrent);
    on<ev::Searched>(
        [this](const ev::Searched& e, Emitter emit) -> QCoro::Task<> {
            const QString q = e.query.trimmed();
            auto s = emit.state();
            // Recorded before the await, because the check after it compares this text with the
            // state's.
            s.search = q;
            if (q.isEmpty()) {
                emit(PosCustomersState::loaded(s.everyCustomer).keeping(s));
                co_return;
            }
            // Local matches are shown at once, so the cashier has results while the backend is
            // asked.
            emit(PosCustomersState::searching(localMatches(s.everyCustomer, q), q).keeping(s));
            auto task = m_useCase->searchCustomersRemote(q);
            auto remote = co_await std::move(task);
            // A newer search or a clear took over while the backend answered.
            if (emit.isDone() || emit.state().search != q)
                co_return;
            // Read afresh, since the watch may have replaced `everyCustomer` during the wait; `s`
            // still holds the older list.
            const auto& now = emit.state();
            // A failed backend search is not shown as an error: the local matches stand as the
            // result.
            if (!remote) {
                emit(PosCustomersState::loaded(localMatches(now.everyCustomer, q)).keeping(now));
                co_return;
            }
            // Backend results come first in their own order, then the local matches not among
            // them: A, B from the backend and B, C locally give A, B, C. Entities are compared
            // with `==`, not by id or phone.
            std::vector<PosCustomerEntity> merged = *remote;
            for (const auto& local : localMatches(now.everyCustomer, q))
                if (std::find(remote->begin(), remote->end(), local) == remote->end())
                    merged.push_back(local);
            emit(PosCustomersState::loaded(std::move(merged)).keeping(now));
        },
        EventPolicy::Concurrent);
    on<ev::CreateRequested>(
        [this](const ev::CreateRequested& e, Emitter emit) -> QCoro::Task<> {
            emit(PosCustomersState::creating(emit.state().customers).keeping(emit.state()));
            auto task = m_useCase->createCustomer(e.phoneNumber, e.firstName, e.lastName, e.email);
            auto created = co_await std::move(task);
            // The container may have finished with this event during the wait, and nothing may be
            // published after that.
            if (emit.isDone())
                co_return;
            // The new customer reaches the list through the watch.
            if (created)
                emit(PosCustomersState::loaded(emit.state().customers).keeping(emit.state()));
            else
                emit(PosCustomersState::error(failureText(created.error()), emit.state().customers).keeping(emit.state()));
        },
        EventPolicy::Concurrent);
}

PosCustomersBloc::~PosCustomersBloc() = default;

void PosCustomersBloc::searchDebounced(const QString& query)
{
    // Stopped before the blank test, so that a search still pending cannot fire after the field
    // was cleared.
    if (m_debounce)
        m_debounce->stop();
    if (query.trimmed().isEmpty()) {
        add(ev::SearchCleared{});
        return;
    }
    // Held in a member because the timeout is connected once and reads the text when it fires.
    // Typing "a", "ah", "ahm" with short gaps adds one search, for "ahm".
    m_pendingQuery = query;
    if (!m_debounce) {
        m_debounce = m_timers.create();
        m_debounce->setSingleShot(true);
        QObject::connect(m_debounce.get(), &Timer::timeout, this, [this] { add(ev::Searched{m_pendingQuery}); });
    }
    m_debounce->start(kDebounceMs);
}

void PosCustomersBloc::closeBloc()
{
    // The timer and the watch go before `close`, so neither can add an event to a closed
    // container.
    if (m_debounce)
        m_debounce->stop();
    m_watch.reset();
    close();
}

} // namespace tavrin::pos
