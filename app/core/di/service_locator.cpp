/*
 * Keeps one entry per type and turns it into an instance on request, building, reusing or handing
 * back according to the entry's kind. Builders receive the locator itself, so they can resolve
 * their own dependencies while they run.
 */
#include "core/di/service_locator.h"

#include <algorithm>

namespace tavrin {

void ServiceLocator::add(std::type_index type, Entry entry)
{
    // Copied first so that the error text does not read the entry after it was passed on with
    // std::move.
    const QString name = entry.typeName;
    if (!m_entries.try_emplace(type, std::move(entry)).second)
        throw std::logic_error(("ServiceLocator: " + name + " is already registered").toStdString());
}

std::shared_ptr<void> ServiceLocator::resolve(std::type_index type)
{
    auto it = m_entries.find(type);
    if (it == m_entries.end())
        throw std::logic_error(("ServiceLocator: row " + QString::fromLatin1(type.name()) + " is not registered").toStdString());
    return instanceOf(it->second);
}

std::shared_ptr<void> ServiceLocator::instanceOf(Entry& e)
{
    switch (e.kind) {
    case Kind::Factory:
        return e.build(*this);
    case Kind::Lazy:
        // A builder that returns null is run again on the next request. The entry reference
        // survives registrations made by the builder, because unordered_map keeps references valid
        // through a rehash.
        if (!e.instance)
            e.instance = e.build(*this);
        return e.instance;
    case Kind::Instance:
        return e.instance;
    }
    return nullptr;
}

std::vector<ServiceLocator::Row> ServiceLocator::rows() const
{
    std::vector<Row> out;
    out.reserve(m_entries.size());
    for (const auto& [type, entry] : m_entries)
        out.push_back(Row{type, entry.typeName, entry.kind});
    // The map's iteration order is unspecified; sorting makes the listing repeatable.
    std::ranges::sort(out, {}, &Row::typeName);
    return out;
}

QString kindName(ServiceLocator::Kind kind)
{
    switch (kind) {
    case ServiceLocator::Kind::Lazy:
        return QStringLiteral("lazy singleton");
    case ServiceLocator::Kind::Factory:
        return QStringLiteral("factory");
    case ServiceLocator::Kind::Instance:
        return QStringLiteral("instance");
    }
    return {};
}

ServiceLocator& sl()
{
    static ServiceLocator instance;
    return instance;
}

} // namespace tavrin
