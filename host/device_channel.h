#pragma once

#include "host_messenger.h"

#include <QSet>
#include <QString>
#include <QVariantList>

namespace tavrin::host {

inline constexpr auto kDeviceChannel = "sa.morvane.tavrin/device";

// USB vendor ids of the barcode-scanner makers whose keyboard-mode devices are listed.
const QSet<int>& scannerVendorIds();

// Where Linux publishes the USB device tree.
inline constexpr auto kUsbDevicesRoot = "/sys/bus/usb/devices";

// One map per attached keyboard-class USB device of a scanner maker:
// {"vendorId": int, "productId": int, "product": text, "vendor": text}. A new list per call.
// `usbDevicesRoot` stands for /sys/bus/usb/devices (tests hand in a fixture tree).
QVariantList queryHidScanners(const QString& usbDevicesRoot = QString::fromLatin1(kUsbDevicesRoot));

// The device channel's call handler: "listHidScanners", anything else is not implemented.
MethodResult handleDeviceCall(const QString& method, const QVariant& arguments,
                              const QString& usbDevicesRoot = QString::fromLatin1(kUsbDevicesRoot));

} // namespace tavrin::host
