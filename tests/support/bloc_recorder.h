#pragma once

#include <QObject>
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

} // namespace tavrin::testing
