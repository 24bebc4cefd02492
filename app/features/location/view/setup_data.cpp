/*
 * Turns tenants, locations and devices into the strings the setup steps show, replacing empty
 * tenant and location names with their ids, and tells whether a typed device name is taken.
 */
#include "features/location/view/setup_data.h"

#include <QRegularExpression>

namespace tavrin::location {

QString SetupTenant::initials() const
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString trimmed = name.trimmed();
    // Words after the second are ignored: "Blue  Harbor Cafe" gives "BH", and "harbor" alone gives
    // "HA". Trimming first keeps a leading blank from producing an empty first part.
    const QStringList parts = trimmed.split(blanks);
    if (trimmed.isEmpty() || parts.isEmpty() || parts.first().isEmpty())
        return QStringLiteral("KA");
    QString out;
    if (parts.size() >= 2)
        out = parts[0].left(1) + parts[1].left(1);
    else
        out = parts[0].left(2);
    return out.toUpper();
}

SetupTenant toSetupTenant(const TenantEntity& tenant, const QString& languageCode)
{
    // An empty name falls back to the tenant's id, not to the name in the other language.
    QString name = languageCode == QLatin1String("ar") ? tenant.companyNameAr : tenant.companyNameEn;
    if (name.isEmpty())
        name = tenant.id;
    std::optional<QString> logo;
    if (!tenant.logoSquarePath.isEmpty())
        logo = tenant.logoSquarePath;
    return {tenant.id, name, logo};
}

SetupLocation toSetupLocation(const SelectLocationEntity& location, const QString& languageCode)
{
    QString name = location.getLocalizedName(languageCode);
    if (name.isEmpty())
        name = QStringLiteral("#") + QString::number(location.id);
    const QString subtitle = location.code ? QStringLiteral("Code: ") + *location.code : QString();
    return {QString::number(location.id), name, subtitle};
}

SetupDevice toSetupDevice(const Device& device, const QString&)
{
    return {QString::number(device.id), device.deviceName};
}

bool isDeviceNameDuplicate(const QString& typed, const std::vector<SetupDevice>& devices,
                           const AppSessionSnapshot* snapshot, bool sameLocation)
{
    const QString name = typed.trimmed().toLower();
    if (name.isEmpty())
        return false;
    // This must come before the loop, since the list can hold this computer's own registration.
    // With the current name "Till 1", typing " till 1 " is accepted here. A missing own name
    // becomes empty and can't match, as empty input has already returned.
    if (sameLocation) {
        const QString own = snapshot && snapshot->deviceName ? snapshot->deviceName->toLower() : QString();
        if (name == own)
            return false;
    }
    for (const auto& d : devices)
        if (d.name.toLower() == name)
            return true;
    return false;
}

} // namespace tavrin::location
