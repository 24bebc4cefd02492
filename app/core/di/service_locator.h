#pragma once

#include "core/state/text_form.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace tavrin {

// A small typed service locator: lazy singletons (built on first use, then shared), factories
// (a new instance per call) and ready instances. Asking for an unregistered type is a
// programming error that names the type.
class ServiceLocator {
public:
    template <class T>
    using Builder = std::function<std::shared_ptr<T>(ServiceLocator&)>;

    template <class T>
    void registerLazySingleton(Builder<T> build)
    {
        m_entries[std::type_index(typeid(T))] = Entry{Kind::Lazy, wrap<T>(std::move(build)), {}};
    }

    template <class T>
    void registerFactory(Builder<T> build)
    {
        m_entries[std::type_index(typeid(T))] = Entry{Kind::Factory, wrap<T>(std::move(build)), {}};
    }

    template <class T>
    void registerSingleton(std::shared_ptr<T> instance)
    {
        m_entries[std::type_index(typeid(T))] = Entry{Kind::Instance, {}, std::move(instance)};
    }

    template <class T>
    [[nodiscard]] bool isRegistered() const
    {
        return m_entries.contains(std::type_index(typeid(T)));
    }

    template <class T>
    [[nodiscard]] std::shared_ptr<T> get()
    {
        auto it = m_entries.find(std::type_index(typeid(T)));
        if (it == m_entries.end())
            throw std::logic_error(
                ("ServiceLocator: " + typeName(typeid(T)) + " is not registered").toStdString());
        Entry& e = it->second;
        switch (e.kind) {
        case Kind::Factory:
            return std::static_pointer_cast<T>(e.build(*this));
        case Kind::Lazy:
            if (!e.instance)
                e.instance = e.build(*this);
            return std::static_pointer_cast<T>(e.instance);
        case Kind::Instance:
            return std::static_pointer_cast<T>(e.instance);
        }
        return nullptr;
    }

    // Drops every registration and every instance (tests, and a full restart).
    void reset() { m_entries.clear(); }

private:
    enum class Kind { Lazy, Factory, Instance };
    struct Entry {
        Kind kind;
        std::function<std::shared_ptr<void>(ServiceLocator&)> build;
        std::shared_ptr<void> instance;
    };

    template <class T>
    static std::function<std::shared_ptr<void>(ServiceLocator&)> wrap(Builder<T> build)
    {
        return [b = std::move(build)](ServiceLocator& sl) -> std::shared_ptr<void> { return b(sl); };
    }

    std::unordered_map<std::type_index, Entry> m_entries;
};

// The process-wide locator filled once by the injection container.
ServiceLocator& sl();

} // namespace tavrin
