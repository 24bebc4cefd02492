/*
 * Holds the data behind the device set-up: the user's choices, two paged lists, two statuses and
 * the events that change them. LocationBindingState is a plain value made of the other types, and
 * LocationBindingEvent::Variant is the closed set of inputs that LocationBindingBloc takes. Both
 * statuses have private constructors and named factories, so a kind is made together with the
 * fields that belong to it. States and events compare by value.
 */
#pragma once

#include "core/failures/failure_ref.h"
#include "features/location/domain/entities/location_entity.h"
#include "core/state/request/paged_async.h"
#include "core/app_session/domain/sign_in/user_entity.h"

#include <variant>

namespace tavrin::location {

using session::FailureRef;
using authenticate::TenantEntity;

// The choices made so far. An empty optional means not chosen yet, which for isPersonalDevice is
// different from false; a submission needs all three.
struct WizardSelection {
    std::optional<bool> isPersonalDevice; // true: personal login; false: shared store device
    std::optional<TenantEntity> tenant;
    std::optional<SelectLocationEntity> location;
    [[nodiscard]] QString toString() const;
    bool operator==(const WizardSelection&) const = default;
};

// Progress of a binding or a renaming. The two share one status, so the later one replaces the
// earlier. The message is filled for success and renameSuccess, requiresLogout for success, the
// device name for renameSuccess and the failure for failure. For other kinds these fields keep
// their defaults, so look at kind() before reading them.
class BindStatus {
public:
    enum class Kind { idle, submitting, success, failure, renaming, renameSuccess };
    static BindStatus idle() { return BindStatus(Kind::idle); }
    static BindStatus submitting() { return BindStatus(Kind::submitting); }
    static BindStatus success(QJsonObject message, bool requiresLogout)
    {
        BindStatus b(Kind::success);
        b.m_message = std::move(message);
        b.m_requiresLogout = requiresLogout;
        return b;
    }
    static BindStatus failed(FailureRef f)
    {
        BindStatus b(Kind::failure);
        b.m_failure = std::move(f);
        return b;
    }
    static BindStatus renaming() { return BindStatus(Kind::renaming); }
    static BindStatus renameSuccess(QJsonObject message, QString deviceName)
    {
        BindStatus b(Kind::renameSuccess);
        b.m_message = std::move(message);
        b.m_deviceName = std::move(deviceName);
        return b;
    }
    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const QJsonObject& message() const { return m_message; }
    [[nodiscard]] bool requiresLogout() const { return m_requiresLogout; }
    [[nodiscard]] const QString& deviceName() const { return m_deviceName; }
    [[nodiscard]] const FailureRef& failure() const { return m_failure; }
    [[nodiscard]] QString toString() const;
    bool operator==(const BindStatus&) const = default;

private:
    explicit BindStatus(Kind k) : m_kind(k) {}
    Kind m_kind;
    QJsonObject m_message;
    bool m_requiresLogout = false;
    QString m_deviceName;
    FailureRef m_failure;
};

// State of the last name check. Only unavailable() takes a failure; the other factories pass null.
// Comparing with checking() therefore tests for a running check, which stateForError() relies on.
class NameCheckStatus {
public:
    enum class Kind { idle, checking, available, unavailable };
    static NameCheckStatus idle() { return NameCheckStatus(Kind::idle, nullptr); }
    static NameCheckStatus checking() { return NameCheckStatus(Kind::checking, nullptr); }
    static NameCheckStatus available() { return NameCheckStatus(Kind::available, nullptr); }
    static NameCheckStatus unavailable(FailureRef f) { return NameCheckStatus(Kind::unavailable, std::move(f)); }
    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const FailureRef& failure() const { return m_failure; }
    [[nodiscard]] QString toString() const;
    bool operator==(const NameCheckStatus&) const = default;

private:
    NameCheckStatus(Kind k, FailureRef f) : m_kind(k), m_failure(std::move(f)) {}
    Kind m_kind;
    FailureRef m_failure;
};

// The one value the screens read. Default-constructed it is the start of the wizard: nothing
// chosen, empty lists, both statuses idle. Started and Reset go back to it, except for the two
// loading flags.
struct LocationBindingState {
    WizardSelection selection;
    PagedSlice<SelectLocationEntity> locations;
    PagedSlice<Device> devices;
    // BindStatus has no default constructor, so the start value has to be named here; the same
    // goes for nameCheck.
    BindStatus status = BindStatus::idle();
    NameCheckStatus nameCheck = NameCheckStatus::idle();
    bool locationsLoading = false; // a load of the location list runs, its further pages included
    bool searchWaiting = false;    // a settled search waits for the page that is loading
    [[nodiscard]] QString toString() const;
    bool operator==(const LocationBindingState&) const = default;
};

// One struct per event, holding only what that event brings. A new event has to join Variant and
// needs a handler registered in the constructor of LocationBindingBloc.
struct LocationBindingEvent {
    struct Started {
        [[nodiscard]] QString toString() const { return QStringLiteral("LocationBindingEvent.started()"); }
        bool operator==(const Started&) const = default;
    };
    struct Reset {
        [[nodiscard]] QString toString() const { return QStringLiteral("LocationBindingEvent.reset()"); }
        bool operator==(const Reset&) const = default;
    };
    struct EditStarted {
        [[nodiscard]] QString toString() const { return QStringLiteral("LocationBindingEvent.editStarted()"); }
        bool operator==(const EditStarted&) const = default;
    };
    struct UserTypeSelected {
        bool isPersonalDevice = false;
        [[nodiscard]] QString toString() const;
        bool operator==(const UserTypeSelected&) const = default;
    };
    // Carries the whole tenant rather than its id, because the handler puts it into the selection
    // and onSubmitted later passes it on to the session.
    struct TenantSelected {
        TenantEntity tenant;
        [[nodiscard]] QString toString() const;
        bool operator==(const TenantSelected&) const = default;
    };
    struct LocationsRequested {
        // True loads the list anew, as for a changed search text; false goes on from the pages at
        // hand.
        bool refresh = false;
        [[nodiscard]] QString toString() const;
        bool operator==(const LocationsRequested&) const = default;
    };
    struct LocationSelected {
        SelectLocationEntity location;
        [[nodiscard]] QString toString() const;
        bool operator==(const LocationSelected&) const = default;
    };
    struct SearchChanged {
        QString query;
        QString locale;
        [[nodiscard]] QString toString() const;
        bool operator==(const SearchChanged&) const = default;
    };
    struct RegisteredDevicesRequested {
        bool refresh = false;
        [[nodiscard]] QString toString() const;
        bool operator==(const RegisteredDevicesRequested&) const = default;
    };
    // The admin token takes no part in equality or the text form.
    struct Submitted {
        QString deviceName;
        std::optional<QString> adminToken;
        [[nodiscard]] QString toString() const;
        // Written by hand because a defaulted comparison would include adminToken: two submissions
        // of the same name with different tokens count as equal.
        bool operator==(const Submitted& o) const { return deviceName == o.deviceName; }
    };
    struct RenameDeviceRequested {
        QString deviceName;
        [[nodiscard]] QString toString() const;
        bool operator==(const RenameDeviceRequested&) const = default;
    };
    struct DeviceNameCheckRequested {
        QString deviceName;
        [[nodiscard]] QString toString() const;
        bool operator==(const DeviceNameCheckRequested&) const = default;
    };
    using Variant = std::variant<Started, Reset, EditStarted, UserTypeSelected, TenantSelected, LocationsRequested,
                                 LocationSelected, SearchChanged, RegisteredDevicesRequested, Submitted,
                                 RenameDeviceRequested, DeviceNameCheckRequested>;
};

} // namespace tavrin::location
