/*
 * Defines what goes into the session container and what comes out of it. Requests are small
 * comparable structs gathered in one std::variant, which AppSessionBloc accepts through send() and
 * handles in turn. The answer is an AppSessionState, built through the named factories and changed
 * afterwards only by assigning or copying whole values. sessionScopeShouldNotify() then compares
 * two successive states to decide whether a dependent has to rebuild.
 */
#pragma once

#include "core/app_session/domain/app_session_snapshot.h"

#include <memory>
#include <variant>
#include <vector>

namespace tavrin::session {

struct AppSessionEvent {
    struct Bootstrap {
        [[nodiscard]] QString toString() const { return QStringLiteral("AppSessionEvent.bootstrap()"); }
        bool operator==(const Bootstrap&) const = default;
    };
    struct SnapshotChanged {
        [[nodiscard]] QString toString() const { return QStringLiteral("AppSessionEvent.snapshotChanged()"); }
        bool operator==(const SnapshotChanged&) const = default;
    };
    // The tenant list compares by identity, as the sign-in hands it over.
    struct SignedIn {
        UserInfo user;
        // Shared and const, so copying the event copies a pointer and not the tenants. It may be
        // null, and toString() allows for that.
        std::shared_ptr<const std::vector<TenantEntity>> tenants;
        // Moves the list into a new shared vector. Two calls with equal lists therefore give
        // events that compare unequal, while copies of one event stay equal.
        static SignedIn of(UserInfo user, std::vector<TenantEntity> tenants)
        {
            return {std::move(user), std::make_shared<const std::vector<TenantEntity>>(std::move(tenants))};
        }
        [[nodiscard]] QString toString() const;
        bool operator==(const SignedIn& o) const { return user == o.user && tenants == o.tenants; }
    };
    struct SignOut {
        [[nodiscard]] QString toString() const { return QStringLiteral("AppSessionEvent.signOut()"); }
        bool operator==(const SignOut&) const = default;
    };
    struct UnbindDevice {
        [[nodiscard]] QString toString() const { return QStringLiteral("AppSessionEvent.unbindDevice()"); }
        bool operator==(const UnbindDevice&) const = default;
    };
    struct DowngradeToPersonalMode {
        [[nodiscard]] QString toString() const { return QStringLiteral("AppSessionEvent.downgradeToPersonalMode()"); }
        bool operator==(const DowngradeToPersonalMode&) const = default;
    };
    struct SwitchActiveTenant {
        QString tenantId;
        [[nodiscard]] QString toString() const
        {
            return QStringLiteral("AppSessionEvent.switchActiveTenant(tenantId: %1)").arg(tenantId);
        }
        bool operator==(const SwitchActiveTenant&) const = default;
    };
    struct BindDevice {
        UserInfo user;
        TenantEntity tenant;
        LocationEntity location;
        bool isStoreMode = false;
        QString deviceId;
        QString deviceName;
        qint64 locationUserId = 0;
        // None and an empty string are different values here, and the defaulted comparison tells
        // them apart.
        std::optional<QString> email;
        bool awaitingRelogin = false;
        [[nodiscard]] QString toString() const;
        bool operator==(const BindDevice&) const = default;
    };
    struct RenameDevice {
        QString deviceId;
        QString deviceName;
        [[nodiscard]] QString toString() const;
        bool operator==(const RenameDevice&) const = default;
    };
    struct ChoosePersonalMode {
        TenantEntity tenant;
        bool markInitialSetupComplete = false;
        [[nodiscard]] QString toString() const;
        bool operator==(const ChoosePersonalMode&) const = default;
    };
    struct RefreshPermissions {
        [[nodiscard]] QString toString() const { return QStringLiteral("AppSessionEvent.refreshPermissions()"); }
        bool operator==(const RefreshPermissions&) const = default;
    };

    using Variant = std::variant<Bootstrap, SnapshotChanged, SignedIn, SignOut, UnbindDevice, DowngradeToPersonalMode,
                                 SwitchActiveTenant, BindDevice, RenameDevice, ChoosePersonalMode, RefreshPermissions>;
};

enum class AppSessionStatus { bootstrapping, processing, idle, error };

// The session state: a kind, the snapshot it carries (compared by identity) and, for errors,
// the cause (compared by value).
class AppSessionState {
public:
    // The one factory without a snapshot parameter: a bootstrapping state holds null. The others
    // store whatever pointer they are given, null included.
    static AppSessionState bootstrapping() { return AppSessionState(AppSessionStatus::bootstrapping, nullptr, {}); }
    static AppSessionState processing(SnapshotPtr s) { return AppSessionState(AppSessionStatus::processing, std::move(s), {}); }
    static AppSessionState idle(SnapshotPtr s) { return AppSessionState(AppSessionStatus::idle, std::move(s), {}); }
    static AppSessionState error(QString cause, SnapshotPtr s)
    {
        return AppSessionState(AppSessionStatus::error, std::move(s), std::move(cause));
    }

    [[nodiscard]] AppSessionStatus status() const { return m_status; }
    [[nodiscard]] const SnapshotPtr& snapshot() const { return m_snapshot; }
    [[nodiscard]] const QString& cause() const { return m_cause; }
    // A best-effort permission refresh runs; the status and snapshot stay as they are.
    [[nodiscard]] bool permissionsSyncing() const { return m_permissionsSyncing; }
    // Returns a changed copy and leaves this state alone. Because operator== covers the flag too,
    // the copy is unequal to the original whenever the flag really flips.
    [[nodiscard]] AppSessionState withPermissionsSyncing(bool syncing) const
    {
        AppSessionState s = *this;
        s.m_permissionsSyncing = syncing;
        return s;
    }

    [[nodiscard]] QString toString() const;
    bool operator==(const AppSessionState&) const = default;

private:
    AppSessionState(AppSessionStatus st, SnapshotPtr s, QString cause)
        : m_status(st), m_snapshot(std::move(s)), m_cause(std::move(cause))
    {
    }
    AppSessionStatus m_status;
    SnapshotPtr m_snapshot;
    QString m_cause;
    // The factories leave this false, so moving on to a newly built state, such as idle(s), drops
    // a running sync mark unless withPermissionsSyncing() sets it again.
    bool m_permissionsSyncing = false;
};

// Which dependents of the session scope rebuild for a new state: one that reads the snapshot
// when the snapshot object changed; one that reads only the status when the status changed.
[[nodiscard]] inline bool sessionScopeShouldNotify(const AppSessionState& before, const AppSessionState& after,
                                                   bool readsSnapshot, bool readsStatus)
{
    // Pointers are compared, not contents: a re-read snapshot with the same data still counts as
    // changed.
    const bool snapshotChanged = readsSnapshot && before.snapshot() != after.snapshot();
    // Without readsStatus the snapshot alone decides. With it, a changed snapshot is already
    // enough, and the status matters only if the snapshot test said no.
    if (!readsStatus || snapshotChanged)
        return snapshotChanged;
    // Going from idle(A) to processing(A) reaches this line for a status reader and gives true,
    // while a snapshot-only reader has already got false. A change of only the cause or the
    // syncing flag notifies neither.
    return before.status() != after.status();
}

} // namespace tavrin::session
