#pragma once

#include "core/state/text_form.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tavrin {

// A small typed service locator: lazy singletons (built on first use, then shared), factories
// (a new instance per call) and ready instances. Each type is registered once: a second
// registration is a programming error, so the order of the registrations never decides what a
// type resolves to. A test replaces a row only through `overrideForTest`. Asking for an
// unregistered type is a programming error that names the type.
class ServiceLocator {
public:
    template <class T>
    using Builder = std::function<std::shared_ptr<T>(ServiceLocator&)>;

    enum class Kind { Lazy, Factory, Instance };

    // One registered type, as `rows` lists it.
    struct Row {
        std::type_index type;
        QString typeName;
        Kind kind;
    };

    template <class T>
    void registerLazySingleton(Builder<T> build)
    {
        add(typeid(T), Entry{Kind::Lazy, wrap<T>(std::move(build)), {}, typeName(typeid(T))});
    }

    template <class T>
    void registerFactory(Builder<T> build)
    {
        add(typeid(T), Entry{Kind::Factory, wrap<T>(std::move(build)), {}, typeName(typeid(T))});
    }

    template <class T>
    void registerSingleton(std::shared_ptr<T> instance)
    {
        add(typeid(T), Entry{Kind::Instance, {}, std::move(instance), typeName(typeid(T))});
    }

    // A test's replacement for a row, registered or not: the one way to register a type twice.
    template <class T>
    void overrideForTest(std::shared_ptr<T> instance)
    {
        m_entries.insert_or_assign(typeid(T), Entry{Kind::Instance, {}, std::move(instance), typeName(typeid(T))});
    }

    template <class T>
    void overrideForTest(Builder<T> build, Kind kind = Kind::Lazy)
    {
        m_entries.insert_or_assign(typeid(T), Entry{kind, wrap<T>(std::move(build)), {}, typeName(typeid(T))});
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
            throw std::logic_error(("ServiceLocator: " + typeName(typeid(T)) + " is not registered").toStdString());
        return std::static_pointer_cast<T>(instanceOf(it->second));
    }

    // What the locator holds, sorted by type name.
    [[nodiscard]] std::vector<Row> rows() const;

    // Builds or returns the row's instance as `get` does, for a caller that has only the row.
    [[nodiscard]] std::shared_ptr<void> resolve(std::type_index type);

    // Drops every registration and every instance (tests, and a full restart).
    void reset() { m_entries.clear(); }

private:
    struct Entry {
        Kind kind;
        std::function<std::shared_ptr<void>(ServiceLocator&)> build;
        std::shared_ptr<void> instance;
        QString typeName;
    };

    template <class T>
    static std::function<std::shared_ptr<void>(ServiceLocator&)> wrap(Builder<T> build)
    {
        return [b = std::move(build)](ServiceLocator& sl) -> std::shared_ptr<void> { return b(sl); };
    }

    void add(std::type_index type, Entry entry);
    std::shared_ptr<void> instanceOf(Entry& entry);

    std::unordered_map<std::type_index, Entry> m_entries;
};

[[nodiscard]] QString kindName(ServiceLocator::Kind kind);

// The process-wide locator filled once by the injection container.
ServiceLocator& sl();

} // namespace tavrin
