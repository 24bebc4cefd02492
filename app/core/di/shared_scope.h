#pragma once

#include "core/di/service_locator.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavrin {

// What the standing root view shares with every page under it, as a locator row the root fills
// and the slices' page hooks read: each type is taken from the locator on first read and then
// kept, so a container the locator makes anew on each request (a factory row) still has one
// instance under the root. When the root goes it ends the scope: the containers the scope took
// are closed and forgotten, so the next root starts with new ones. Handed-in ones are not closed.
class SharedScope {
public:
    explicit SharedScope(ServiceLocator& locator) : m_locator(locator) {}
    SharedScope(const SharedScope&) = delete;
    SharedScope& operator=(const SharedScope&) = delete;

    template <class T>
    [[nodiscard]] std::shared_ptr<T> read()
    {
        const std::type_index key(typeid(T));
        if (auto it = m_values.find(key); it != m_values.end())
            return std::static_pointer_cast<T>(it->second);
        auto value = m_locator.get<T>();
        m_values.emplace(key, value);
        if constexpr (requires { value->close(); })
            m_closers.push_back([value] { value->close(); });
        return value;
    }

    // Hands a ready instance to the scope (the root's session container).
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

    // The locator the scope reads, for what must be new on each request (factories).
    [[nodiscard]] ServiceLocator& locator() const { return m_locator; }

    void end()
    {
        auto closers = std::exchange(m_closers, {});
        for (auto& close : closers)
            close();
        m_values.clear();
    }

    // The scope of a locator, registered once by the composition.
    static void registerIn(ServiceLocator& sl)
    {
        sl.registerLazySingleton<SharedScope>([](ServiceLocator& s) { return std::make_shared<SharedScope>(s); });
    }

private:
    ServiceLocator& m_locator;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_values;
    std::vector<std::function<void()>> m_closers;
};

// The standing root's hold on its locator's scope: ends it when the root goes, or when the root
// failed to build, so no page reads a container of a root that is not there.
class SharedScopeLease {
public:
    explicit SharedScopeLease(std::shared_ptr<SharedScope> scope) : m_scope(std::move(scope)) {}
    ~SharedScopeLease() { m_scope->end(); }
    SharedScopeLease(const SharedScopeLease&) = delete;
    SharedScopeLease& operator=(const SharedScopeLease&) = delete;

    [[nodiscard]] SharedScope& operator*() const { return *m_scope; }
    [[nodiscard]] SharedScope* operator->() const { return m_scope.get(); }

private:
    std::shared_ptr<SharedScope> m_scope;
};

} // namespace tavrin
