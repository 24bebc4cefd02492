#pragma once

#include "core/failures/failure_ref.h"
#include "core/logging/zone.h"
#include "core/state/bloc_observer.h"
#include "core/state/text_form.h"
#include "core/time/clock.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <chrono>
#include <concepts>
#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <variant>

namespace tavrin {

// How a handler treats an event that arrives while an earlier one of its kind still runs.
enum class EventPolicy {
    Sequential,  // queue it; one at a time in arrival order
    Droppable,   // ignore it
    Restartable, // start it now; the earlier run can no longer emit
    Concurrent,  // start it now alongside
};

// Container-wide ordering. `inArrivalOrder`: events of every kind take one turn at a time in
// arrival order. The per-kind policy still applies within it: Sequential waits its turn;
// Droppable is ignored while one of its kind runs or waits; Restartable drops a waiting one of
// its kind and silences a running one (whose turn passes on at once); Concurrent skips the line.
enum class ContainerPolicy {
    perKind,
    inArrivalOrder,
};

// A state with a failure form names it: `state.failedWith(failure)` is that state showing
// `failure`, with nothing left working. A container's escaped errors end there by default.
template <class State>
concept HasFailureForm = requires(const State& s, Failure f) {
    { s.failedWith(std::move(f)) } -> std::same_as<State>;
};

class BlocBase : public QObject {
    Q_OBJECT
public:
    explicit BlocBase(QString name, QObject* parent = nullptr);
    ~BlocBase() override;

    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] bool isClosed() const { return m_closed; }

Q_SIGNALS:
    void stateChanged();
    void closed();

protected:
    void markClosed();

private:
    QString m_name;
    bool m_closed = false;
};

// A state container: events are a std::variant of value structs, states are values with
// operator==. Handlers are registered per event alternative with `on<E>`; a handler is either
// a plain function or a coroutine returning QCoro::Task<>. After each co_await a handler must
// only touch the emitter (the container may have been closed meanwhile).
template <class Event, class State>
class Bloc : public BlocBase {
public:
    using EventType = Event;
    using StateType = State;
    // The part of the state one operation fails when an error escapes its handler: given the
    // state as it is then and the failure, the state with that part failed and the rest as it is.
    using FailSlot = std::function<State(State, const Failure&)>;

    class Emitter {
    public:
        void operator()(State next) const
        {
            if (isDone())
                return;
            m_ctl->bloc->emitState(std::move(next));
        }
        [[nodiscard]] bool isDone() const { return !m_ctl || m_ctl->done || !*m_ctl->alive; }
        // Once the container has gone, the state it held as it went.
        [[nodiscard]] const State& state() const { return *m_ctl->alive ? m_ctl->bloc->state() : *m_ctl->left; }
        // From here on, an error escaping this run fails `slot` only (none: the container's
        // default), so other operations running meanwhile finish as they would.
        void failsWith(FailSlot slot) const
        {
            if (m_ctl)
                m_ctl->failSlot = std::move(slot);
        }

    private:
        friend class Bloc;
        struct Ctl {
            Bloc* bloc = nullptr;
            std::shared_ptr<bool> alive;
            std::shared_ptr<const State> left; // the state at the container's end, for a run still waiting
            bool done = false;
            FailSlot failSlot;
        };
        explicit Emitter(std::shared_ptr<Ctl> ctl) : m_ctl(std::move(ctl)) {}
        std::shared_ptr<Ctl> m_ctl;
    };

    Bloc(State initial, QString name, QObject* parent = nullptr)
        : BlocBase(std::move(name), parent), m_state(std::move(initial)), m_alive(std::make_shared<bool>(true)),
          m_dispatch(&Bloc::dispatch)
    {
        if (auto* o = BlocObserver::current())
            o->onCreate(*this);
    }

    ~Bloc() override
    {
        *m_alive = false;
        // A run still waiting reads its emitter's state after this: give it a copy, not a freed container.
        std::shared_ptr<const State> left;
        for (const auto& entry : m_handlers) {
            for (const auto& ctl : entry.second.inFlight) {
                if (!left)
                    left = std::make_shared<const State>(m_state);
                ctl->left = left;
            }
        }
    }

    [[nodiscard]] const State& state() const { return m_state; }

    // Hands `event` to its handler. Through the pointer the constructor set: the queue and the
    // runner behind it are compiled where the container is built, not again in every file that
    // sends it an event (seconds of compiling a file).
    void add(Event event) { (this->*m_dispatch)(std::move(event)); }

    // No further events are taken; running handlers can no longer emit.
    void close()
    {
        if (isClosed())
            return;
        for (auto& [_, h] : m_handlers) {
            h.queue.clear();
            for (auto& ctl : h.inFlight)
                ctl->done = true;
        }
        m_ordered.clear();
        m_turn.reset();
        markClosed();
        if (auto* o = BlocObserver::current())
            o->onClose(*this);
        Q_EMIT closed();
    }

private:
    void dispatch(Event event)
    {
        if (isClosed())
            return;
        if (auto* o = BlocObserver::current())
            o->onEvent(*this, describe(event));
        const std::size_t index = event.index();
        auto it = m_handlers.find(index);
        if (it == m_handlers.end())
            throw std::logic_error(QStringLiteral("%1: no handler registered for %2")
                                       .arg(name(), describe(event))
                                       .toStdString());
        Handler& h = it->second;
        if (m_containerPolicy == ContainerPolicy::inArrivalOrder && h.policy != EventPolicy::Concurrent) {
            enqueueInOrder(h, std::move(event));
            return;
        }
        switch (h.policy) {
        case EventPolicy::Sequential:
            h.queue.push_back(std::move(event));
            if (!h.running)
                pump(index);
            break;
        case EventPolicy::Droppable:
            if (h.running)
                return;
            start(h, std::move(event));
            break;
        case EventPolicy::Restartable:
            for (auto& ctl : h.inFlight)
                ctl->done = true;
            start(h, std::move(event));
            break;
        case EventPolicy::Concurrent:
            start(h, std::move(event));
            break;
        }
    }

public:
    // The first state, the current one included, that satisfies `accept`; none when `timeout`
    // passes on `timers` or the container closes or goes first. Answers at once when the current
    // state matches, otherwise resumes from the event loop. Name the task before co_await: g++ 12
    // mishandles a temporary std::function inside the co_await expression.
    QCoro::Task<std::optional<State>> firstWhere(std::function<bool(const State&)> accept,
                                                 std::chrono::milliseconds timeout, TimerFactory& timers)
    {
        if (accept(m_state)) {
            // A copy of its own type: QCoro moves from an lvalue of another type in co_return.
            std::optional<State> now = m_state;
            co_return now;
        }
        if (isClosed())
            co_return std::nullopt;
        auto wait = std::make_shared<StateWait>();
        std::weak_ptr<StateWait> weak = wait;
        wait->changed = QObject::connect(this, &BlocBase::stateChanged, this, [this, weak, accept] {
            if (auto w = weak.lock(); w && accept(m_state))
                w->finish(m_state);
        });
        auto giveUp = [weak] {
            if (auto w = weak.lock())
                w->finish(std::nullopt);
        };
        wait->closed = QObject::connect(this, &BlocBase::closed, this, giveUp);
        wait->destroyed = QObject::connect(this, &QObject::destroyed, giveUp);
        wait->timer = timers.create();
        wait->timer->setSingleShot(true);
        QObject::connect(wait->timer.get(), &Timer::timeout, giveUp);
        wait->timer->start(static_cast<int>(timeout.count()));
        StateWaitAwaiter awaiter{wait}; // named: g++ 12 mishandles temporaries inside co_await
        std::optional<State> result = co_await awaiter;
        co_return result;
    }

protected:
    void setContainerPolicy(ContainerPolicy policy) { m_containerPolicy = policy; }

    // The state an error escaping a handler turns into (its text is the exception's message), so
    // no container stays in a loading state: by default the state's failure form with the
    // server-error text, the message kept as the cause; none keeps the current state. A container
    // whose state holds more than one operation names, per handler (`on`'s slot) or per run
    // (`Emitter::failsWith`), the slot an escaped error fails instead. The observer still hears
    // of the error.
    virtual std::optional<State> stateForError(const QString& error) const
    {
        if constexpr (HasFailureForm<State>)
            return state().failedWith(*session::escapedFailure(error));
        else
            return std::nullopt;
    }

    template <class E, class F>
    void on(F&& handler, std::optional<EventPolicy> policy = std::nullopt, FailSlot failSlot = {})
    {
        constexpr std::size_t index = variantIndex<E>();
        Handler h;
        h.policy = policy.value_or(EventPolicy::Sequential);
        h.failSlot = std::move(failSlot);
        // Plain forwarders, no coroutine of their own: a coroutine per registration costs the
        // compiler far more than the handler it wraps, and the one runner awaits every kind.
        using R = std::invoke_result_t<F, const E&, Emitter>;
        if constexpr (std::is_void_v<R>)
            h.runNow = [f = std::forward<F>(handler)](const Event& e, Emitter em) { f(*std::get_if<E>(&e), std::move(em)); };
        else
            h.run = [f = std::forward<F>(handler)](const Event& e, Emitter em) -> QCoro::Task<> {
                return f(*std::get_if<E>(&e), std::move(em));
            };
        m_handlers[index] = std::move(h);
    }

    void emitState(State next)
    {
        if (isClosed() || next == m_state)
            return;
        if (auto* o = BlocObserver::current())
            o->onChange(*this, describe(m_state), describe(next));
        m_state = std::move(next);
        Q_EMIT stateChanged();
    }

private:
    using Ctl = typename Emitter::Ctl;
    struct Handler {
        EventPolicy policy = EventPolicy::Sequential;
        std::function<QCoro::Task<>(const Event&, Emitter)> run; // a coroutine handler
        std::function<void(const Event&, Emitter)> runNow;       // or a plain one
        std::deque<Event> queue;
        std::vector<std::shared_ptr<Ctl>> inFlight;
        bool running = false;
        FailSlot failSlot;
    };

    struct StateWait {
        std::coroutine_handle<> handle;
        bool done = false;
        std::optional<State> result;
        QMetaObject::Connection changed, closed, destroyed;
        std::unique_ptr<Timer> timer;

        void finish(std::optional<State> r)
        {
            if (done)
                return;
            done = true;
            result = std::move(r);
            QObject::disconnect(changed);
            QObject::disconnect(closed);
            QObject::disconnect(destroyed);
            if (timer)
                timer->stop();
            if (auto h = handle) {
                // Never from inside the signal that decided it: the emitter is mid-change.
                if (auto* app = QCoreApplication::instance())
                    QMetaObject::invokeMethod(app, [h] { h.resume(); }, Qt::QueuedConnection);
                else
                    h.resume();
            }
        }
    };
    struct StateWaitAwaiter {
        std::shared_ptr<StateWait> wait;
        bool await_ready() const { return wait->done; }
        void await_suspend(std::coroutine_handle<> h) { wait->handle = h; }
        std::optional<State> await_resume() const { return wait->result; }
    };

    void enqueueInOrder(Handler& h, Event event)
    {
        const std::size_t index = event.index();
        auto ofKind = [index](const Event& e) { return e.index() == index; };
        if (h.policy == EventPolicy::Droppable && (h.running || std::ranges::any_of(m_ordered, ofKind)))
            return;
        if (h.policy == EventPolicy::Restartable) {
            std::erase_if(m_ordered, ofKind);
            for (auto& ctl : h.inFlight) {
                ctl->done = true;
                if (m_turn == ctl)
                    m_turn.reset();
            }
        }
        m_ordered.push_back(std::move(event));
        pumpInOrder();
    }

    void pumpInOrder()
    {
        if (m_turn || m_ordered.empty() || isClosed())
            return;
        Event next = std::move(m_ordered.front());
        m_ordered.pop_front();
        start(m_handlers[next.index()], std::move(next), /*takesTurn=*/true);
    }

    template <class E, std::size_t I = 0>
    static constexpr std::size_t variantIndex()
    {
        static_assert(I < std::variant_size_v<Event>, "event type is not an alternative of the event variant");
        if constexpr (std::is_same_v<std::variant_alternative_t<I, Event>, E>)
            return I;
        else
            return variantIndex<E, I + 1>();
    }

    void pump(std::size_t index)
    {
        Handler& h = m_handlers[index];
        if (h.running || h.queue.empty())
            return;
        Event next = std::move(h.queue.front());
        h.queue.pop_front();
        start(h, std::move(next));
    }

    void start(Handler& h, Event event, bool takesTurn = false)
    {
        auto ctl = std::make_shared<Ctl>();
        ctl->bloc = this;
        ctl->alive = m_alive;
        ctl->failSlot = h.failSlot;
        if (takesTurn)
            m_turn = ctl;
        h.inFlight.push_back(ctl);
        h.running = true;
        // What escapes the handler's own catch (a throwing state listener) goes to the zone.
        runDetached(runHandler(event.index(), std::move(event), ctl));
    }

    // Fire and forget: the coroutine frame outlives the returned task.
    QCoro::Task<> runHandler(std::size_t index, Event event, std::shared_ptr<Ctl> ctl)
    {
        std::shared_ptr<bool> alive = m_alive;
        QString error;
        try {
            // Copies: the handler's closure outlives its run whatever the run adds or closes.
            if (auto runNow = m_handlers[index].runNow) {
                runNow(event, Emitter(ctl));
            } else {
                auto run = m_handlers[index].run;
                co_await run(event, Emitter(ctl));
            }
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        } catch (...) {
            error = QStringLiteral("unknown error");
        }
        if (!*alive)
            co_return;
        if (!error.isEmpty()) {
            if (!ctl->done && !isClosed()) {
                if (ctl->failSlot)
                    emitState(ctl->failSlot(m_state, *session::escapedFailure(error)));
                else if (std::optional<State> failed = stateForError(error))
                    emitState(std::move(*failed));
            }
            if (auto* o = BlocObserver::current())
                o->onError(*this, error);
        }
        ctl->done = true;
        Handler& h = m_handlers[index];
        std::erase(h.inFlight, ctl);
        h.running = !h.inFlight.empty();
        if (m_turn == ctl) {
            m_turn.reset();
            pumpInOrder();
        } else if (h.policy == EventPolicy::Sequential && !isClosed()) {
            pump(index);
        }
    }

    State m_state;
    ContainerPolicy m_containerPolicy = ContainerPolicy::perKind;
    std::deque<Event> m_ordered;  // waiting for their turn, container-wide
    std::shared_ptr<Ctl> m_turn;  // the run holding the container-wide turn
    std::shared_ptr<bool> m_alive;
    std::unordered_map<std::size_t, Handler> m_handlers;
    void (Bloc::*m_dispatch)(Event);
};

} // namespace tavrin
