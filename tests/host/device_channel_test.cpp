/*
 * Checks queryHidScanners against a temporary folder tree laid out like sysfs, then the same query
 * through the host bridge. A test builds a UsbTree, adds device folders and compares the answer
 * with maps made by entry(). The folders are read when the query runs, so a device must be written
 * before the call that should list it. The last test hands the tree's path to HostProgram::setUp
 * and asks through the bridge's invokeMethod.
 */
#include "core/platform/host_bridge.h"
#include "device_channel.h"
#include "host_program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace tavrin;
using namespace tavrin::host;

namespace {

// A stand-in for /sys/bus/usb/devices: one folder per device with its attributes, and its
// interfaces as sub-folders "<device>:1.<n>".
struct UsbInterface {
    QString cls;
    QString protocol;
};
// USB's numbers for a HID keyboard: class 03, protocol 01. This pair is what gets a known maker's
// device listed, so tests about other attributes take it by default.
const UsbInterface kKeyboard{QStringLiteral("03"), QStringLiteral("01")};

class UsbTree {
public:
    using Interface = UsbInterface;
    // A fatal gtest assertion does not compile in a constructor, so a folder that could not be
    // made is reported here and the test goes on.
    UsbTree() { EXPECT_TRUE(m_dir.isValid()); }

    void device(const QString& name, const std::map<QString, QString>& attributes)
    {
        device(name, attributes, {kKeyboard});
    }
    // An empty list gives a device folder with no interface folders, which is not the same as
    // leaving the argument out.
    void device(const QString& name, const std::map<QString, QString>& attributes, const QList<Interface>& interfaces)
    {
        QDir root(m_dir.path());
        // QFile::open makes no missing folders, so the device's folder has to exist before its
        // attributes are written.
        root.mkpath(name);
        // An attribute left out of the map has no file at all, while an empty value gives a file
        // holding just a newline. The tests for defaults rely on the difference.
        for (const auto& [file, value] : attributes)
            write(root.filePath(name + QLatin1Char('/') + file), value + QLatin1Char('\n'));
        for (int i = 0; i < interfaces.size(); ++i) {
            // Both %1 take the device name: "2-1.4" with i = 1 gives "2-1.4/2-1.4:1.1".
            const QString iface = QStringLiteral("%1/%1:1.%2").arg(name).arg(i);
            root.mkpath(iface);
            write(root.filePath(iface + QStringLiteral("/bInterfaceClass")), interfaces[i].cls + QLatin1Char('\n'));
            write(root.filePath(iface + QStringLiteral("/bInterfaceProtocol")),
                  interfaces[i].protocol + QLatin1Char('\n'));
        }
    }
    [[nodiscard]] QString path() const { return m_dir.path(); }

private:
    static void write(const QString& path, const QString& text)
    {
        QFile f(path);
        // A failed open returns from write() alone; the test is marked as failed but runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    // Deletes the folder with the tree, so the tree has to outlive the queries on its path.
    QTemporaryDir m_dir;
};

// QVariant's == converts between number types, so a match with this map does not prove that the
// ids are ints. AnswerCarriesIntegersAndTexts checks the types themselves.
QVariantMap entry(int vendorId, int productId, const QString& product, const QString& vendor)
{
    return {{"vendorId", vendorId}, {"productId", productId}, {"product", product}, {"vendor", vendor}};
}

} // namespace

TEST(DeviceChannel, ListsKeyboardModeScannersOfKnownMakersOnly)
{
    UsbTree tree;
    tree.device("1-1", {{"idVendor", "0c2e"}, {"idProduct", "0b61"}, {"product", "Xenon 1900"},
                        {"manufacturer", "Honeywell"}});
    // A keyboard of another maker.
    tree.device("1-2", {{"idVendor", "046d"}, {"idProduct", "c31c"}, {"product", "USB Keyboard"},
                        {"manufacturer", "Logitech"}});
    // A known maker's device in a non-keyboard mode: HID mouse protocol and a serial interface.
    tree.device("1-3", {{"idVendor", "05e0"}, {"idProduct", "1200"}},
                {UsbTree::Interface{"03", "02"}, UsbTree::Interface{"0a", "00"}});
    // A known maker whose keyboard interface is the second one, without any names.
    tree.device("2-1.4", {{"idVendor", "1EAB"}, {"idProduct", "8203"}},
                {UsbTree::Interface{"03", "00"}, UsbTree::Interface{"03", "01"}});
    // The root hub and a top-level interface link, as sysfs also shows them.
    tree.device("usb1", {{"idVendor", "1d6b"}, {"idProduct", "0002"}}, {UsbTree::Interface{"09", "00"}});
    QDir(tree.path()).mkpath("1-1:1.0");

    const QVariantList got = queryHidScanners(tree.path());

    // Fatal, because the lines below index the list. They also fix the order: 1-1 comes before
    // 2-1.4.
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].toMap(), entry(0x0C2E, 0x0B61, "Xenon 1900", "Honeywell"));
    // The upper-case "1EAB" is read as hex too, and with no name files the product becomes
    // "Scanner" and the vendor an empty text.
    EXPECT_EQ(got[1].toMap(), entry(0x1EAB, 0x8203, "Scanner", ""));
}

TEST(DeviceChannel, AnswerCarriesIntegersAndTexts)
{
    UsbTree tree;
    tree.device("3-2", {{"idVendor", "065a"}, {"idProduct", "a001"}, {"product", "Opticon"}, {"manufacturer", "OPT"}});

    const QVariantList got = queryHidScanners(tree.path());
    ASSERT_EQ(got.size(), 1);
    ASSERT_EQ(got[0].typeId(), QMetaType::QVariantMap);
    const QVariantMap m = got[0].toMap();
    // QMap returns its keys sorted, hence the alphabetical order here; an additional key would
    // fail the comparison as well.
    EXPECT_EQ(m.keys(), (QStringList{"product", "productId", "vendor", "vendorId"}));
    EXPECT_EQ(m["vendorId"].typeId(), QMetaType::Int);
    EXPECT_EQ(m["productId"].typeId(), QMetaType::Int);
    EXPECT_EQ(m["product"].typeId(), QMetaType::QString);
    EXPECT_EQ(m["vendor"].typeId(), QMetaType::QString);
    // The file's "065a" is hex without a prefix: 6 * 256 + 5 * 16 + 10 = 1626.
    EXPECT_EQ(m["vendorId"].toInt(), 1626);
    // 0xA001 is 40961, which a signed 16-bit number could not hold.
    EXPECT_EQ(m["productId"].toInt(), 0xA001);
}

TEST(DeviceChannel, MissingOrMistypedAttributesTakeTheirDefaults)
{
    struct Case {
        const char* name;
        std::map<QString, QString> attributes;
        // No value means the device must be missing from the answer, not listed with defaults. The
        // cases show that a bad product id becomes 0, while a bad vendor id drops the device.
        std::optional<QVariantMap> expected;
    };
    const std::vector<Case> cases{
        {"no product id", {{"idVendor", "0536"}, {"product", "P"}, {"manufacturer", "M"}}, entry(0x0536, 0, "P", "M")},
        {"product id not hex", {{"idVendor", "0536"}, {"idProduct", "zz"}}, entry(0x0536, 0, "Scanner", "")},
        {"empty product name", {{"idVendor", "05f9"}, {"idProduct", "2206"}, {"product", ""}, {"manufacturer", "Datalogic"}},
         entry(0x05F9, 0x2206, "Scanner", "Datalogic")},
        {"no vendor id", {{"idProduct", "0b61"}, {"product", "Xenon"}}, std::nullopt},
        {"vendor id not hex", {{"idVendor", "Honeywell"}, {"product", "Xenon"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree for each case, or the attribute files of the case before would still be
        // there.
        UsbTree tree;
        tree.device("1-1", c.attributes);
        const QVariantList got = queryHidScanners(tree.path());
        if (!c.expected) {
            EXPECT_TRUE(got.isEmpty());
            continue;
        }
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ(got[0].toMap(), *c.expected);
    }
}

TEST(DeviceChannel, NothingAttachedOrNoDeviceTreeIsAnEmptyList)
{
    UsbTree empty;
    EXPECT_TRUE(queryHidScanners(empty.path()).isEmpty());
    EXPECT_TRUE(queryHidScanners(empty.path() + "/absent").isEmpty());

    UsbTree noInterfaces;
    // The vendor id is one that is listed elsewhere, so the lack of a keyboard interface is what
    // keeps this device out.
    noInterfaces.device("1-1", {{"idVendor", "0c2e"}}, {});
    EXPECT_TRUE(queryHidScanners(noInterfaces.path()).isEmpty());
}

TEST(DeviceChannel, BridgeRoutesTheChannelAndAnswersNotImplementedForOtherMethods)
{
    // Declared before the program, so its folder is still there when the program is destroyed.
    UsbTree tree;
    tree.device("1-1", {{"idVendor", "0c2e"}, {"idProduct", "0b61"}, {"product", "Xenon"}, {"manufacturer", "Honeywell"}});

    HostProgram program(QStringLiteral("en"));
    program.setUp(tree.path());
    const HostBridge& bridge = program.bridge();
    ASSERT_TRUE(bridge.invokeMethod);
    EXPECT_EQ(bridge.window, &program.window());

    const auto listed = bridge.invokeMethod("sa.morvane.tavrin/device", "listHidScanners", {});
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(listed->toList(), QVariantList{entry(0x0C2E, 0x0B61, "Xenon", "Honeywell")});

    // Each call builds a new answer from the tree as it is now.
    tree.device("1-2", {{"idVendor", "05e0"}});
    // The new device has no product id and no names, yet it counts: its maker is known and it has
    // the default keyboard interface.
    EXPECT_EQ(bridge.invokeMethod("sa.morvane.tavrin/device", "listHidScanners", {})->toList().size(), 2);

    const auto other = bridge.invokeMethod("sa.morvane.tavrin/device", "listScanners", {});
    ASSERT_FALSE(other.has_value());
    EXPECT_EQ(other.error(), HostBridge::kNotImplemented);

    // An unknown channel and an unknown method on a known channel give different errors.
    const auto noChannel = bridge.invokeMethod("sa.morvane.tavrin/other", "listHidScanners", {});
    ASSERT_FALSE(noChannel.has_value());
    EXPECT_EQ(noChannel.error(), HostBridge::kMissingHandler);
}
