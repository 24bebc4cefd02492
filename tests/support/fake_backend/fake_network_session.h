#pragma once

#include "core/networking/network_session.h"

namespace tavrin::testing {

// A session whose snapshot a test sets; records unbind requests.
class FakeNetworkSession final : public net::NetworkSession {
public:
    [[nodiscard]] std::optional<net::NetworkSessionView> snapshot() const override { return m_snapshot; }
    void unbindDevice() override { ++unbindCount; }

    void set(std::optional<net::NetworkSessionView> snapshot)
    {
        m_snapshot = std::move(snapshot);
        Q_EMIT stateChanged();
    }

    int unbindCount = 0;

private:
    std::optional<net::NetworkSessionView> m_snapshot;
};

} // namespace tavrin::testing
