#pragma once

#include "core/di/service_locator.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>
#include <typeindex>
#include <unordered_map>

namespace tavrin {

// The app-wide state containers the root view provides to every screen: each is taken from the
// locator on first read and then shared, so a container registered as a factory still has one
// instance under the root. The root view releases them when it is torn down.
class AppProviders {
public:
    explicit AppProviders(ServiceLocator& locator) : m_locator(locator) {}
    ~AppProviders()
    {
        for (auto& close : m_closers)
            close();
    }
    AppProviders(const AppProviders&) = delete;
    AppProviders& operator=(const AppProviders&) = delete;

    template <class T>
    [[nodiscard]] std::shared_ptr<T> read()
    {
        const std::type_index key(typeid(T));
        if (auto it = m_values.find(key); it != m_values.end())
            return std::static_pointer_cast<T>(it->second);
        auto value = m_locator.get<T>();
        m_values.emplace(key, value);
        // Containers this root created are closed when it goes; handed-in ones are not.
        if constexpr (requires { value->close(); })
            m_closers.push_back([value] { value->close(); });
        return value;
    }

    // Hands a ready instance to the root (the module-level sign-in container).
    template <class T>
    void provide(std::shared_ptr<T> value)
    {
        m_values[std::type_index(typeid(T))] = std::move(value);
    }

    template <class T>
    [[nodiscard]] bool has() const
    {
        return m_values.contains(std::type_index(typeid(T)));
    }

    // The locator the root was built over, for what must be new on each request (factories).
    [[nodiscard]] ServiceLocator& locator() const { return m_locator; }

    // The root view's own instance, for code that has no widget to ask (the 401 guard).
    [[nodiscard]] static AppProviders* current() { return s_current; }
    // The same for a page builder: a page is only built under a root, so none is a programming
    // error, as an unregistered type is.
    [[nodiscard]] static AppProviders& ofRoot()
    {
        if (!s_current)
            throw std::logic_error("AppProviders: a page was asked for with no root view standing");
        return *s_current;
    }
    static void setCurrent(AppProviders* p) { s_current = p; }

private:
    ServiceLocator& m_locator;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_values;
    std::vector<std::function<void()>> m_closers;
    static inline AppProviders* s_current = nullptr;
};

} // namespace tavrin
