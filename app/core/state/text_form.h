#pragma once

#include <QString>
#include <concepts>
#include <typeinfo>
#include <variant>

namespace tavrin {

// Demangled C++ type name, used where a value has no text form of its own and in
// programming-error messages.
QString typeName(const std::type_info& info);

template <class T>
concept HasTextForm = requires(const T& v) {
    { v.toString() } -> std::convertible_to<QString>;
};

// The text form of a value: its own toString(), the active alternative of a variant, or the
// type name as the last resort.
template <class T>
QString describe(const T& value)
{
    if constexpr (HasTextForm<T>) {
        return value.toString();
    } else if constexpr (requires { std::variant_size<T>::value; }) {
        return std::visit([](const auto& alt) { return describe(alt); }, value);
    } else {
        return typeName(typeid(T));
    }
}

} // namespace tavrin
