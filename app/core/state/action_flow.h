/*
 * Holds exactly one of four stages in a variant, so a message exists only on success and a failure
 * only on failure. Callers build a flow through the static factories and read it through the
 * accessors or maybeWhen. Payloads sit behind shared pointers to const, so copying a flow copies
 * no map or failure.
 */
#pragma once

#include "core/failures/failure.h"
#include "core/state/flow_text.h"

#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace tavrin {

// The progress of one operation that answers with the backend's bilingual message.
// Failures compare by identity; the message is kept as given and handed out read-only.
class ActionFlow {
public:
    static ActionFlow idle() { return ActionFlow(Idle{}); }
    static ActionFlow loading() { return ActionFlow(Loading{}); }
    static ActionFlow success(QVariantMap message)
    {
        return ActionFlow(Success{std::make_shared<const QVariantMap>(std::move(message))});
    }
    // Each call makes a new shared object, so two flows built from the same Failure value are
    // unequal, while copies of one flow stay equal.
    static ActionFlow failure(Failure f) { return failure(std::make_shared<const Failure>(std::move(f))); }
    // The pointer must not be null: maybeWhen and toString dereference it.
    static ActionFlow failure(std::shared_ptr<const Failure> f) { return ActionFlow(FailureV{std::move(f)}); }

    [[nodiscard]] bool isIdle() const { return std::holds_alternative<Idle>(m_v); }
    [[nodiscard]] bool isLoading() const { return std::holds_alternative<Loading>(m_v); }
    // Null unless the flow succeeded. The pointer is borrowed and lasts only while some copy of
    // the flow holds the message.
    [[nodiscard]] const QVariantMap* message() const
    {
        const auto* s = std::get_if<Success>(&m_v);
        return s ? s->message.get() : nullptr;
    }
    [[nodiscard]] const Failure* failure() const
    {
        const auto* f = std::get_if<FailureV>(&m_v);
        return f ? f->failure.get() : nullptr;
    }

    // An empty callback falls through to orElse, and idle has no callback of its own, so it ends
    // there too. orElse must therefore be callable.
    template <class R>
    R maybeWhen(std::function<R()> orElse, std::function<R()> loading = {},
                std::function<R(const QVariantMap&)> success = {}, std::function<R(const Failure&)> failure = {}) const
    {
        if (std::holds_alternative<Loading>(m_v) && loading)
            return loading();
        if (const auto* s = std::get_if<Success>(&m_v); s && success)
            return success(*s->message);
        if (const auto* f = std::get_if<FailureV>(&m_v); f && failure)
            return failure(*f->failure);
        return orElse();
    }

    bool operator==(const ActionFlow& o) const
    {
        if (m_v.index() != o.m_v.index())
            return false;
        // Messages compare by content, so two separately built successes with equal maps are
        // equal; failures below compare by pointer.
        if (const auto* s = std::get_if<Success>(&m_v))
            return *s->message == *std::get<Success>(o.m_v).message;
        if (const auto* f = std::get_if<FailureV>(&m_v))
            return f->failure == std::get<FailureV>(o.m_v).failure;
        return true;
    }

    [[nodiscard]] QString toString() const
    {
        if (isIdle())
            return QStringLiteral("ActionFlow.idle()");
        if (isLoading())
            return QStringLiteral("ActionFlow.loading()");
        if (const auto* m = message())
            return QStringLiteral("ActionFlow.success(message: ") + valueText(*m) + QLatin1Char(')');
        // The other three stages have returned by now, so failure() is not null here.
        return QStringLiteral("ActionFlow.failure(failure: ") + failure()->toString() + QLatin1Char(')');
    }

    [[nodiscard]] std::size_t hash() const
    {
        const std::size_t variant = m_v.index();
        // The map is hashed through its text form. A number 1 and a text "1" print alike and may
        // share a hash, which operator== then sorts out.
        if (const auto* m = message())
            return qHashMulti(0, variant, valueText(*m));
        // The address is hashed, not the content, to match the pointer comparison in operator==.
        if (const auto* f = std::get_if<FailureV>(&m_v))
            return qHashMulti(0, variant, reinterpret_cast<quintptr>(f->failure.get()));
        return ::qHash(variant);
    }

private:
    struct Idle {};
    struct Loading {};
    struct Success {
        std::shared_ptr<const QVariantMap> message;
    };
    struct FailureV {
        std::shared_ptr<const Failure> failure;
    };
    explicit ActionFlow(std::variant<Idle, Loading, Success, FailureV> v) : m_v(std::move(v)) {}
    std::variant<Idle, Loading, Success, FailureV> m_v;
};

// A free function beside the class, so that QHash and QSet find it by argument-dependent lookup.
inline size_t qHash(const ActionFlow& flow, size_t seed = 0) { return flow.hash() ^ seed; }

} // namespace tavrin
