/*
 * Keeps the state of one load in a variant: not started, running, finished with a value, or
 * failed. A flow is made through the static factories, since the constructor is private, and is
 * read through the pointer getters or through when, which calls the handler of the active state.
 * toString is built on when, while == and hash look into the variant themselves and have to agree:
 * flows that compare equal must hash alike.
 */
#pragma once

#include "core/failures/failure.h"
#include "core/state/flow_text.h"

#include <QHash>
#include <memory>
#include <variant>

namespace tavrin {

// The progress of loading one value. Errors compare by identity: two error flows are equal
// only when they hold the very same failure.
template <class T>
class LoadFlow {
public:
    struct Initial {};
    struct Loading {};
    struct Loaded {
        T value;
    };
    struct Error {
        std::shared_ptr<const Failure> failure;
    };

    static LoadFlow initial() { return LoadFlow(Initial{}); }
    static LoadFlow loading() { return LoadFlow(Loading{}); }
    static LoadFlow loaded(T value) { return LoadFlow(Loaded{std::move(value)}); }
    static LoadFlow error(Failure failure) { return error(std::make_shared<const Failure>(std::move(failure))); }
    // The pointer must not be null, because when dereferences it unchecked. Handing on the pointer
    // of another error flow keeps both flows equal; the overload above makes a new Failure object
    // on every call.
    static LoadFlow error(std::shared_ptr<const Failure> failure) { return LoadFlow(Error{std::move(failure)}); }

    [[nodiscard]] bool isInitial() const { return std::holds_alternative<Initial>(m_v); }
    [[nodiscard]] bool isLoading() const { return std::holds_alternative<Loading>(m_v); }
    // The pointer leads into this flow, so it is good only while the flow lives and is not
    // assigned to. It is null unless the state is loaded.
    [[nodiscard]] const T* value() const
    {
        const auto* l = std::get_if<Loaded>(&m_v);
        return l ? &l->value : nullptr;
    }
    [[nodiscard]] const Failure* failure() const
    {
        const auto* e = std::get_if<Error>(&m_v);
        return e ? e->failure.get() : nullptr;
    }

    // The return type is deduced from all the return statements, so the handlers must return
    // exactly the same type: a QString beside a string literal does not compile.
    template <class FI, class FL, class FV, class FE>
    auto when(FI&& initial, FL&& loading, FV&& loaded, FE&& error) const
    {
        if (std::holds_alternative<Initial>(m_v))
            return initial();
        if (std::holds_alternative<Loading>(m_v))
            return loading();
        if (const auto* l = std::get_if<Loaded>(&m_v))
            return loaded(l->value);
        return error(*std::get<Error>(m_v).failure);
    }

    bool operator==(const LoadFlow& o) const
    {
        // Once the indexes match, the std::get calls on the other flow below cannot throw.
        if (m_v.index() != o.m_v.index())
            return false;
        if (const auto* l = std::get_if<Loaded>(&m_v))
            return l->value == std::get<Loaded>(o.m_v).value;
        if (const auto* e = std::get_if<Error>(&m_v))
            return e->failure == std::get<Error>(o.m_v).failure;
        return true;
    }

    [[nodiscard]] QString toString() const
    {
        const QString prefix = QStringLiteral("LoadFlow<") + FlowTypeName<T>::get() + QStringLiteral(">.");
        return when([&] { return prefix + QStringLiteral("initial()"); },
                    [&] { return prefix + QStringLiteral("loading()"); },
                    [&](const T& v) { return prefix + QStringLiteral("loaded(value: ") + valueText(v) + QLatin1Char(')'); },
                    [&](const Failure& f) { return prefix + QStringLiteral("error(failure: ") + f.toString() + QLatin1Char(')'); });
    }

    [[nodiscard]] std::size_t hash() const
    {
        const std::size_t variant = m_v.index();
        // A value's own hash where it has one: its text form may name only its kind.
        if (const auto* l = std::get_if<Loaded>(&m_v)) {
            // The state's index goes in as the seed of the value's hash. A type without qHash is
            // hashed through its text instead.
            if constexpr (requires { qHash(l->value, std::size_t(0)); })
                return qHash(l->value, qHashMulti(0, variant));
            else
                return qHashMulti(0, variant, valueText(l->value));
        }
        if (const auto* e = std::get_if<Error>(&m_v))
            return qHashMulti(0, variant, reinterpret_cast<quintptr>(e->failure.get()));
        // The leading :: reaches Qt's overload for integers even where this namespace declares a
        // qHash of its own.
        return ::qHash(variant);
    }

private:
    explicit LoadFlow(std::variant<Initial, Loading, Loaded, Error> v) : m_v(std::move(v)) {}
    std::variant<Initial, Loading, Loaded, Error> m_v;
};

template <class T>
size_t qHash(const LoadFlow<T>& flow, size_t seed = 0) { return flow.hash() ^ seed; }

} // namespace tavrin
