/*
 * Writes the selection, the statuses, the whole state and its events as text of the form
 * Type.case(field: value). The state's text is put together from the texts of its parts, so a
 * change in one of them shows there too. The switches over a status kind write only the fields
 * that this kind carries.
 */
#include "features/location/view/state/location_binding_state.h"
#include "core/state/hidden_text.h"

#include "core/app_session/support/value_text.h"

namespace tavrin::location {

namespace text = session::text;

QString WizardSelection::toString() const
{
    // One arg() call with all values replaces them in a single pass, so a "%2" inside a tenant's
    // text stays as it is. Chained calls would take it for a placeholder.
    return QStringLiteral("WizardSelection(isPersonalDevice: %1, tenant: %2, location: %3)")
        .arg(text::of(isPersonalDevice), text::of(tenant), text::of(location));
}

QString BindStatus::toString() const
{
    switch (m_kind) {
    case Kind::idle:
        return QStringLiteral("BindStatus.idle()");
    case Kind::submitting:
        return QStringLiteral("BindStatus.submitting()");
    case Kind::success:
        return QStringLiteral("BindStatus.success(message: %1, requiresLogout: %2)").arg(text::of(m_message), text::of(m_requiresLogout));
    case Kind::failure:
        return QStringLiteral("BindStatus.failure(failure: %1)").arg(text::of(m_failure));
    case Kind::renaming:
        return QStringLiteral("BindStatus.renaming()");
    case Kind::renameSuccess:
        return QStringLiteral("BindStatus.renameSuccess(message: %1, deviceName: %2)").arg(text::of(m_message), m_deviceName);
    }
    // No named kind gets here. The return gives every path a result, and leaving out a default
    // lets the compiler warn when a new kind is not handled.
    return {};
}

QString NameCheckStatus::toString() const
{
    switch (m_kind) {
    case Kind::idle:
        return QStringLiteral("NameCheckStatus.idle()");
    case Kind::checking:
        return QStringLiteral("NameCheckStatus.checking()");
    case Kind::available:
        return QStringLiteral("NameCheckStatus.available()");
    case Kind::unavailable:
        return QStringLiteral("NameCheckStatus.unavailable(failure: %1)").arg(text::of(m_failure));
    }
    return {};
}

QString LocationBindingState::toString() const
{
    // The numbers follow the order of the arguments, so a new field needs its place in both the
    // text and the list.
    return QStringLiteral("LocationBindingState(selection: %1, locations: %2, devices: %3, status: %4, nameCheck: %5, "
                          "locationsLoading: %6, searchWaiting: %7)")
        .arg(selection.toString(), locations.toString(), devices.toString(), status.toString(), nameCheck.toString(),
             text::of(locationsLoading), text::of(searchWaiting));
}

using E = LocationBindingEvent;

QString E::UserTypeSelected::toString() const
{
    return QStringLiteral("LocationBindingEvent.userTypeSelected(isPersonalDevice: %1)").arg(text::of(isPersonalDevice));
}
QString E::TenantSelected::toString() const
{
    return QStringLiteral("LocationBindingEvent.tenantSelected(tenant: %1)").arg(tenant.toString());
}
QString E::LocationsRequested::toString() const
{
    return QStringLiteral("LocationBindingEvent.locationsRequested(refresh: %1)").arg(text::of(refresh));
}
QString E::LocationSelected::toString() const
{
    return QStringLiteral("LocationBindingEvent.locationSelected(location: %1)").arg(location.toString());
}
QString E::SearchChanged::toString() const
{
    // The search text goes through hiddenText() instead of being written as typed; the locale is
    // written in clear.
    return QStringLiteral("LocationBindingEvent.searchChanged(query: %1, locale: %2)").arg(hiddenText(query), locale);
}
QString E::RegisteredDevicesRequested::toString() const
{
    return QStringLiteral("LocationBindingEvent.registeredDevicesRequested(refresh: %1)").arg(text::of(refresh));
}
QString E::Submitted::toString() const
{
    return QStringLiteral("LocationBindingEvent.submitted(deviceName: %1)").arg(deviceName);
}
QString E::RenameDeviceRequested::toString() const
{
    return QStringLiteral("LocationBindingEvent.renameDeviceRequested(deviceName: %1)").arg(deviceName);
}
QString E::DeviceNameCheckRequested::toString() const
{
    return QStringLiteral("LocationBindingEvent.deviceNameCheckRequested(deviceName: %1)").arg(deviceName);
}

} // namespace tavrin::location
