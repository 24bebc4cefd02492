/*
 * Derives the admin entry's visibility, the header lines and the display texts from the plain
 * fields of SessionView. Each call computes its answer afresh from the device mode, the tenant and
 * the bound location, so nothing is cached.
 */
#include "core/constant/session_view.h"

namespace tavrin {

namespace {
// Falls back to the other language when the requested name is empty; the result is empty only if
// both are.
QString pick(bool english, const QString& en, const QString& ar)
{
    if (english)
        return en.isEmpty() ? ar : en;
    return ar.isEmpty() ? en : ar;
}
} // namespace

bool SessionView::canSeeAdminEntry() const
{
    switch (deviceMode) {
    case DeviceMode::store:
        return true;
    case DeviceMode::personal:
    case DeviceMode::locationPersonal:
        return canChangeDeviceLocation;
    case DeviceMode::unClaimed:
        return false;
    }
    return false;
}

QString SessionView::companyName(bool english) const
{
    return hasActiveTenant() ? pick(english, companyNameEn, companyNameAr) : QString();
}

QString SessionView::locationName(bool english) const
{
    return hasLocation() ? pick(english, locationNameEn, locationNameAr) : QString();
}

HeaderIdentity SessionView::headerIdentity(bool english) const
{
    switch (deviceMode) {
    case DeviceMode::personal:
        // Members are filled by position: isLocation, subtitle, title. The role therefore goes
        // under the user name.
        return {false, hasActiveTenant() ? role : QString(), userName};
    case DeviceMode::locationPersonal:
        return {true, locationName(english), userName};
    case DeviceMode::store:
    case DeviceMode::unClaimed:
        return {true, locationName(english), companyName(english)};
    }
    return {};
}

std::optional<QString> SessionView::displayName() const
{
    if (deviceMode == DeviceMode::personal)
        return userName;
    if (!hasLocation())
        return std::nullopt;
    // The method takes no language, so it asks for English and gets the Arabic name only as
    // fallback.
    return locationName(true);
}

QString SessionView::displayRole() const
{
    if (deviceMode == DeviceMode::personal)
        return hasActiveTenant() ? role : QString();
    return QStringLiteral("Location");
}

} // namespace tavrin
