/*
 * Checks how the probe turns the platform's answer about attached scanners into one display name
 * or nothing. Each probe but the last gets a function that plays the platform call with a fixed
 * answer, so no device is needed.
 */
#include "core/scanning/data/hardware_scanner_probe.h"

#include <QVariantList>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace tavrin::scanning {
namespace {

HardwareScannerProbe answering(std::expected<QVariant, QString> answer, QString* askedMethod = nullptr)
{
    // The answer is copied into the function, but askedMethod stays a pointer and must outlive the
    // probe.
    return HardwareScannerProbe([answer, askedMethod](const QString& channel, const QString& method, const QVariant&) {
        EXPECT_EQ(channel, "sa.morvane.tavrin/device");
        if (askedMethod)
            *askedMethod = method;
        return answer;
    });
}

// An invalid QVariant leaves its key out, so a missing field can be tested apart from an empty
// one.
QVariantMap device(QVariant vendor, QVariant product)
{
    QVariantMap m;
    if (vendor.isValid())
        m.insert("vendor", vendor);
    if (product.isValid())
        m.insert("product", product);
    return m;
}

// Both parts are trimmed and joined by one space; a blank or missing vendor leaves no leading
// space, and two blank parts give no name.
TEST(HardwareScannerProbe, NamesTheFirstScannerOnly)
{
    QString method;
    const QVariantList two{device(" Zebra ", "DS2208"), device("Honeywell", "1900")};
    EXPECT_EQ(answering(QVariant(two), &method).detectExternalScanner(), QStringLiteral("Zebra DS2208"));
    EXPECT_EQ(method, "listHidScanners");
    EXPECT_EQ(answering(QVariant(QVariantList{device("", "DS2208")})).detectExternalScanner(), QStringLiteral("DS2208"));
    EXPECT_EQ(answering(QVariant(QVariantList{device(QVariant(), "DS2208")})).detectExternalScanner(), QStringLiteral("DS2208"));
    EXPECT_EQ(answering(QVariant(QVariantList{device("", "  ")})).detectExternalScanner(), std::nullopt);
}

TEST(HardwareScannerProbe, NothingWithoutAListOrAHandler)
{
    EXPECT_EQ(answering(QVariant(QVariantList{})).detectExternalScanner(), std::nullopt);
    // The first entry is not a map, and the probe does not move on to the usable second one.
    EXPECT_EQ(answering(QVariant(QVariantList{QVariant(5), device("Zebra", "X")})).detectExternalScanner(), std::nullopt);
    EXPECT_EQ(answering(std::unexpected(QStringLiteral("missingHandler"))).detectExternalScanner(), std::nullopt);
    EXPECT_EQ(answering(std::unexpected(QStringLiteral("notImplemented"))).detectExternalScanner(), std::nullopt);
    EXPECT_EQ(HardwareScannerProbe(nullptr).detectExternalScanner(), std::nullopt);
}

} // namespace
} // namespace tavrin::scanning
