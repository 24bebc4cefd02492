#pragma once

#include "core/networking/network_session.h"

namespace tavrin::testing {

// A session whose snapshot a test sets; records unbind requests.
class FakeNetworkSession final : public net::NetworkSession {
public:
    [[nodiscard]] std::optional<SessionView> snapshot() const override { return m_snapshot; }
    void unbindDevice() override { ++unbindCount; }

    void set(std::optional<SessionView> snapshot)
    {
        m_snapshot = std::move(snapshot);
        Q_EMIT changed();
    }

    int unbindCount = 0;

private:
    std::optional<SessionView> m_snapshot;
};

} // namespace tavrin::testing
