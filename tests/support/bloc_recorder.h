#pragma once

#include "core/state/text_form.h"
#include "support/wait.h"

#include <QObject>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace tavrin::testing {

// Records every state a container publishes, in order.
template <class BlocT>
class BlocRecorder {
public:
    using State = typename BlocT::StateType;
    explicit BlocRecorder(BlocT& bloc) : m_bloc(bloc)
    {
        m_conn = QObject::connect(&bloc, &BlocT::stateChanged, [this] { m_states.push_back(m_bloc.state()); });
    }
    ~BlocRecorder() { QObject::disconnect(m_conn); }
    [[nodiscard]] const std::vector<State>& states() const { return m_states; }
    void clear() { m_states.clear(); }

private:
    BlocT& m_bloc;
    std::vector<State> m_states;
    QMetaObject::Connection m_conn;
};

// Compares what a recorder saw with what was expected, both in text form on a mismatch.
template <class State>
::testing::AssertionResult sameStates(const std::vector<State>& seen, const std::vector<State>& expected)
{
    if (seen == expected)
        return ::testing::AssertionSuccess();
    auto list = [](const std::vector<State>& states) {
        QString out;
        for (const auto& s : states)
            out += QStringLiteral("\n    ") + describe(s);
        return out.isEmpty() ? QStringLiteral(" (none)") : out;
    };
    return ::testing::AssertionFailure() << "expected:" << list(expected).toStdString()
                                         << "\n  published:" << list(seen).toStdString();
}

// Given the container as it is, adds `events` in order, lets the event loop run until as many
// states as expected were published (or `timeoutMs` passes, then settles once more so extra
// states show), and checks the states published are exactly `expected`, in order.
template <class BlocT, class EventT = typename BlocT::EventType>
::testing::AssertionResult expectStates(BlocT& bloc, std::vector<EventT> events,
                                        std::vector<typename BlocT::StateType> expected, int timeoutMs = 2000)
{
    BlocRecorder<BlocT> rec(bloc);
    for (auto& e : events)
        bloc.add(std::move(e));
    waitUntil([&] { return rec.states().size() >= expected.size(); }, timeoutMs);
    settle();
    return sameStates(rec.states(), expected);
}

} // namespace tavrin::testing
