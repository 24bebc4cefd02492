#pragma once

#include "core/constant/enums/device_mode.h"

#include <QObject>
#include <QString>
#include <optional>

namespace tavrin {

// The app bar's two lines for the session: the title, the subtitle under it, and whether the
// device speaks for a location rather than a person.
struct HeaderIdentity {
    bool isLocation = false;
    QString subtitle;
    QString title;
    bool operator==(const HeaderIdentity&) const = default;
};

// What networking, the router and the kit read of the app session, as plain values. The session
// area fills it from its snapshot in one place.
struct SessionView {
    std::optional<qint64> userId{};              // the signed-in user's id
    QString userName{};
    std::optional<QString> activeTenantId{};     // none without an active tenant
    std::optional<qint64> activeTenantUserId{};  // the active tenant's userId
    QString companyNameEn{}, companyNameAr{}, logoSquarePath{};
    QString role{};                              // the active tenant's role, "" without one
    std::optional<qint64> boundLocationId{};     // none when no location is bound
    QString locationNameEn{}, locationNameAr{};
    DeviceMode deviceMode = DeviceMode::unClaimed;
    bool hasCompletedInitialSetup = false;
    bool shouldShowModeChoiceAfterDeactivation = false;
    bool canChangeDeviceLocation = false;        // the active tenant grants the permission

    [[nodiscard]] bool hasActiveTenant() const { return activeTenantId.has_value(); }
    [[nodiscard]] bool hasLocation() const { return boundLocationId.has_value(); }
    // Any chosen mode, personal included.
    [[nodiscard]] bool isClaimed() const { return deviceMode != DeviceMode::unClaimed; }
    [[nodiscard]] bool isDeviceBound() const
    {
        return deviceMode == DeviceMode::locationPersonal || deviceMode == DeviceMode::store;
    }
    [[nodiscard]] bool canSeeAdminEntry() const;
    // The name in the language asked for, else the other one; "" without a tenant or location.
    [[nodiscard]] QString companyName(bool english) const;
    [[nodiscard]] QString locationName(bool english) const;
    [[nodiscard]] HeaderIdentity headerIdentity(bool english) const;
    [[nodiscard]] std::optional<QString> displayName() const;
    [[nodiscard]] QString displayRole() const;

    bool operator==(const SessionView&) const = default;
};

// Where the view comes from: the current one (none before the session is restored) and a
// signal for every new state of the session.
class SessionViewSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    [[nodiscard]] virtual std::optional<SessionView> snapshot() const = 0;

Q_SIGNALS:
    void changed();
};

} // namespace tavrin
