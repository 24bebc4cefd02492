#pragma once

#include <QHashFunctions>

#include <optional>
#include <variant>

namespace tavrin::attendance {

// The hash of a container's event: its variant, then its fields in order; an event without fields
// hashes as its variant alone.
template <class Variant>
size_t eventHash(const Variant& e, size_t seed)
{
    const auto opt = [](const std::optional<int>& n) { return n ? *n + 1 : 0; };
    return std::visit(
        [&](const auto& v) -> size_t {
            seed = qHashMulti(seed, e.index());
            if constexpr (requires { v.query; })
                return qHash(v.query, seed);
            else if constexpr (requires { v.employee; })
                return qHash(v.employee, seed);
            else if constexpr (requires { v.params; })
                return qHash(v.params, seed);
            else if constexpr (requires { v.month; v.year; })
                return qHashMulti(seed, opt(v.month), opt(v.year));
            else if constexpr (requires { v.allowAdhoc; })
                return qHashMulti(seed, v.allowAdhoc);
            else
                return seed;
        },
        e);
}

// An optional part of a state: whether it is there, then its value.
template <class T>
size_t optionalHash(const std::optional<T>& v, size_t seed)
{
    return v ? qHash(*v, qHashMulti(seed, 1)) : qHashMulti(seed, 0);
}

} // namespace tavrin::attendance
