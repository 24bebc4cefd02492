/*
 * Lets plain tests run coroutines to their end and compare the outcome as text, and builds session
 * values with predictable contents. thrownText() rests on thrownBy() and is for tasks that throw;
 * failureCause() is for tasks that answer a Result. The builders derive most texts from the id, so
 * values for different ids can be told apart in a failed assertion.
 */
#pragma once

#include "core/app_session/domain/app_session_snapshot.h"

#include <qcoro/qcorotask.h>
#include <exception>

#include <memory>
#include <ostream>

// Readable gtest output for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// Both overloads sit in the global namespace beside the Qt types, where gtest finds them by
// argument-dependent lookup.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }

namespace tavrin::session::testing {

// Runs a task to its end and hands back what it threw (QCoro::waitFor does not return when a
// task throws before its first suspension).
template <class T>
std::exception_ptr thrownBy(QCoro::Task<T> task)
{
    std::exception_ptr error;
    // The task is passed as a parameter, so it lives in the coroutine's own frame. `out` refers to
    // the local `error`, which holds because waitFor() blocks until the coroutine is done. The
    // catch stops the exception inside, so the outer task always ends normally.
    QCoro::waitFor([](QCoro::Task<T> t, std::exception_ptr& out) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            out = std::current_exception();
        }
    }(std::move(task), error));
    return error;
}

// Name the expected type as `E`, which must have what(). The two bracketed texts keep "nothing
// thrown" and "wrong type thrown" apart from a real message.
template <class E, class T>
QString thrownText(QCoro::Task<T> task)
{
    const auto ep = thrownBy(std::move(task));
    if (!ep)
        return QStringLiteral("<nothing thrown>");
    try {
        std::rethrow_exception(ep);
    } catch (const E& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("<another exception>");
    }
}

// The cause of the failure a repository answered, or "<no failure>".
template <class T>
QString failureCause(QCoro::Task<Result<T>> task)
{
    const Result<T> r = QCoro::waitFor(std::move(task));
    return r ? QStringLiteral("<no failure>") : r.error().exception.cause();
}

// Small builders for session values; every field a test does not name gets a plain value.
inline TenantEntity tenant(QString id, QStringList permissions = {}, std::vector<qint64> solutionIds = {},
                           std::optional<FunctionTypeOption> functionType = std::nullopt)
{
    TenantEntity t;
    t.id = std::move(id);
    t.permissions = std::move(permissions);
    // Reads `t.id` and not the parameter, which was moved from above. For "t1" the English company
    // name comes out as "Company t1".
    t.logoSquarePath = QStringLiteral("https://cdn.example/") + t.id + QStringLiteral(".png");
    t.domain = t.id + QStringLiteral(".example");
    t.userId = 7;
    t.companyDomain = t.domain;
    t.secondaryColor = QStringLiteral("#222222");
    t.primaryColor = QStringLiteral("#111111");
    t.gradientStartColor = QStringLiteral("#000000");
    t.gradientEndColor = QStringLiteral("#ffffff");
    t.companyNameEn = QStringLiteral("Company ") + t.id;
    t.companyNameAr = QStringLiteral("شركة ") + t.id;
    // Each id becomes a solution whose second part is left at its default.
    for (auto id : solutionIds)
        t.solutions.push_back({id, {}});
    t.functionType = std::move(functionType);
    return t;
}

inline FunctionTypeOption functionType(QString key, FunctionTypeFeatures features = {})
{
    return {std::move(key), {}, std::move(features)};
}

inline LocationEntity location(qint64 id, QString nameEn = QStringLiteral("Main St"), QString nameAr = QStringLiteral("الرئيسي"))
{
    LocationEntity l;
    l.id = id;
    l.nameEn = std::move(nameEn);
    l.nameAr = std::move(nameAr);
    // Derived from the id, so location(3) has the code "L3".
    l.code = QStringLiteral("L") + QString::number(id);
    return l;
}

// The default id and name match the user in signInAnswer(), so a decoded sign-in can be compared
// with this value.
inline UserInfo user(qint64 id = 42, QString name = QStringLiteral("Sara"))
{
    return {id, std::move(name), QStringLiteral("sara@example.com"), std::nullopt};
}

inline AppSessionSnapshot snapshot(DeviceMode mode, std::optional<TenantEntity> active = std::nullopt,
                                   std::optional<LocationEntity> bound = std::nullopt)
{
    AppSessionSnapshot s;
    s.user = user();
    // Copied into the list before the move below empties it, so the active tenant is also a member
    // of `tenants`. Without one, both stay empty.
    if (active)
        s.tenants.push_back(*active);
    s.activeTenant = std::move(active);
    s.boundLocation = std::move(bound);
    s.deviceMode = mode;
    s.deviceUuid = QStringLiteral("uuid-1");
    return s;
}

} // namespace tavrin::session::testing
