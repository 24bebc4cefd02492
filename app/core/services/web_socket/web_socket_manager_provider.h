#pragma once

#include "core/services/web_socket/web_socket_manager.h"

#include <functional>
#include <memory>

namespace tavrin::realtime {

// Holds the one websocket manager of the run: created and built on the first read, the same
// manager on every later read, disposed only with the provider.
class WebSocketManagerProvider {
public:
    explicit WebSocketManagerProvider(std::function<WebSocketManager::Deps()> deps) : m_deps(std::move(deps)) {}
    ~WebSocketManagerProvider() { dispose(); }

    WebSocketManager& read()
    {
        if (!m_manager) {
            m_manager = std::make_unique<WebSocketManager>(m_deps());
            m_manager->build();
        }
        return *m_manager;
    }
    [[nodiscard]] bool isCreated() const { return m_manager != nullptr; }
    void dispose()
    {
        if (m_manager)
            m_manager->dispose();
    }

private:
    std::function<WebSocketManager::Deps()> m_deps;
    std::unique_ptr<WebSocketManager> m_manager;
};

} // namespace tavrin::realtime
