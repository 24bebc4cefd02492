#include "device_channel.h"

#include "core/platform/host_bridge.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace tavrin::host {

const QSet<int>& scannerVendorIds()
{
    // Function-local static: initialised once, safely against concurrent first use.
    static const QSet<int> ids{0x0C2E, 0x0536, 0x05E0, 0x05F9, 0x1EAB, 0x065A};
    return ids;
}

namespace {

// A sysfs attribute as text, without its trailing newline; absent when missing, unreadable or empty.
std::optional<QString> readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(f.read(4096)).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// A sysfs attribute written in hexadecimal ("0c2e", "03"); anything else counts as absent.
std::optional<int> readHex(const QString& path)
{
    const auto text = readText(path);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->toInt(&ok, 16);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

// A USB device presents a keyboard when one of its interfaces (sub-folders "<device>:<config>.<n>")
// is of the HID class (03) with the keyboard protocol (01).
bool hasKeyboardInterface(const QDir& device)
{
    const QString prefix = device.dirName() + QLatin1Char(':');
    const auto interfaces = device.entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : interfaces) {
        const QString dir = device.filePath(name);
        if (readHex(dir + QStringLiteral("/bInterfaceClass")) == 0x03
            && readHex(dir + QStringLiteral("/bInterfaceProtocol")) == 0x01)
            return true;
    }
    return false;
}

} // namespace

QVariantList queryHidScanners(const QString& usbDevicesRoot)
{
    QVariantList result;
    const QDir root(usbDevicesRoot);
    // Interfaces also appear at the top level ("1-1:1.0"); only devices carry idVendor.
    const auto entries = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : entries) {
        if (name.contains(QLatin1Char(':')))
            continue;
        const QDir device(root.filePath(name));
        const int vendorId = readHex(device.filePath(QStringLiteral("idVendor"))).value_or(0);
        if (!scannerVendorIds().contains(vendorId))
            continue;
        if (!hasKeyboardInterface(device))
            continue;
        result.append(QVariantMap{
            {QStringLiteral("vendorId"), vendorId},
            {QStringLiteral("productId"), readHex(device.filePath(QStringLiteral("idProduct"))).value_or(0)},
            {QStringLiteral("product"),
             readText(device.filePath(QStringLiteral("product"))).value_or(QStringLiteral("Scanner"))},
            {QStringLiteral("vendor"), readText(device.filePath(QStringLiteral("manufacturer"))).value_or(QString())},
        });
    }
    return result;
}

MethodResult handleDeviceCall(const QString& method, const QVariant& /*arguments*/, const QString& usbDevicesRoot)
{
    if (method == QLatin1String("listHidScanners"))
        return QVariant(queryHidScanners(usbDevicesRoot));
    return std::unexpected(QString::fromLatin1(HostBridge::kNotImplemented));
}

} // namespace tavrin::host
