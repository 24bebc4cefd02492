/*
 * Checks which services the host registers, in what order, and what the registry records about
 * them. registerHostPlugins fills an empty registry, which is read back through names(),
 * services() and find(); after HostProgram::setUp the bridge must list the same keys. The last
 * test covers startApp with a library that cannot be loaded.
 */
#include "host_program.h"
#include "platform_service_registry.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tavrin::host;

TEST(PlatformServiceRegistry, RegistersTheTwentyThreeServicesInTheirFixedOrder)
{
    PlatformServiceRegistry registry;
    registerHostPlugins(registry);

    const QStringList expected{
        "audioPlayer", "appUpdater",   "deviceInfo",   "filePicker",    "fileSelector",       "firebaseCore",
        "secureStorage", "thermalPrinter", "localAuthentication", "barcodeScanner", "packageInfo", "standardPaths",
        "printing",    "screenInfo",   "errorTracking", "preferences",  "sqlite",             "sqliteNative",
        "pdfViewer",   "bluetoothLowEnergy", "urlLauncher", "webView",   "windowManager"};
    EXPECT_EQ(registry.names(), expected);

    for (const auto& service : registry.services()) {
        SCOPED_TRACE(service.key.toStdString());
        if (service.key == "sqliteNative") {
            // Its registrar is taken and released: the key exists, nothing answers behind it.
            EXPECT_FALSE(service.registered);
            EXPECT_TRUE(service.servedBy.isEmpty());
        } else {
            EXPECT_TRUE(service.registered);
            EXPECT_FALSE(service.servedBy.isEmpty()) << "every service says what serves it here";
        }
    }
    QSet<QString> unavailable;
    for (const auto& service : registry.services())
        if (!service.available)
            unavailable.insert(service.key);
    // Being unavailable is separate from being registered: these three passed the checks above.
    // sqliteNative is the reverse, not registered yet not marked unavailable.
    EXPECT_EQ(unavailable, (QSet<QString>{"firebaseCore", "localAuthentication", "bluetoothLowEnergy"}));
}

TEST(PlatformServiceRegistry, AKeyIsRecordedOnce)
{
    PlatformServiceRegistry registry;
    registry.registerService("printing", [](PlatformServiceRegistrar& r) { r.serve("first"); });
    registry.registerService("printing", [](PlatformServiceRegistrar& r) { r.serve("second"); });
    ASSERT_EQ(registry.services().size(), 1);
    // The second call under the same key neither adds an entry nor replaces the first.
    EXPECT_EQ(registry.find("printing")->servedBy, "first");
    EXPECT_FALSE(registry.find("absent").has_value());
}

TEST(PlatformServiceRegistry, BridgeCarriesTheRegistrationOrder)
{
    HostProgram program(QStringLiteral("en"));
    // Taken before setUp to show that setting up leaves the window's size alone.
    const QSize before = program.window().size();
    program.setUp();
    EXPECT_EQ(program.bridge().registeredServices, program.registry().names());
    // Two empty lists would also be equal, so the count is checked too.
    EXPECT_EQ(program.bridge().registeredServices.size(), 23);
    EXPECT_EQ(program.window().size(), before);
}

TEST(HostProgram, AMissingApplicationLibraryIsReportedNotRun)
{
    HostProgram program(QStringLiteral("en"));
    program.setUp();
    const auto started = program.startApp(QStringLiteral(TAVRIN_BINARY_DIR "/bin/libNoSuchApp.so"));
    // Fatal, since error() may be read only when there is no value.
    ASSERT_FALSE(started.has_value());
    EXPECT_FALSE(started.error().isEmpty());
}
