/*
 * Builds the host's list of platform services. registerHostPlugins gives each key a small lambda;
 * the registry runs it on a fresh registrar and passes the outcome to record, which appends it
 * unless find already knows the key. The list therefore stays in call order with one entry per
 * key. Entries are descriptions and flags: nothing here loads or starts a service.
 */
#include "platform_service_registry.h"

#include "host_log.h"

namespace tavrin::host {

QStringList PlatformServiceRegistry::names() const
{
    QStringList out;
    out.reserve(m_services.size());
    for (const auto& s : m_services)
        out.append(s.key);
    return out;
}

// Hands out a copy, so the result stays usable after the list grows; an unknown key gives nullopt.
std::optional<PlatformService> PlatformServiceRegistry::find(const QString& key) const
{
    for (const auto& s : m_services)
        if (s.key == key)
            return s;
    return std::nullopt;
}

void PlatformServiceRegistry::record(const QString& key, const PlatformServiceRegistrar& registrar)
{
    // The first registration wins. Running registerHostPlugins twice on one registry leaves 23
    // entries and logs 23 warnings.
    if (find(key)) {
        qCWarning(lcHost) << "platform service registered twice:" << key;
        return;
    }
    // Filled by position: the two flags are both bool, so swapping them would still compile.
    m_services.append({key, registrar.m_servedBy, registrar.m_registered, registrar.m_available});
}

namespace {
auto serves(const char* what)
{
    // The lambda keeps the bare pointer, so the text must outlive the call; string literals do.
    return [what](PlatformServiceRegistrar& r) { r.serve(QString::fromUtf8(what)); };
}
auto unavailable(const char* why)
{
    // The entry ends up registered but not available, with the reason standing in servedBy.
    return [why](PlatformServiceRegistrar& r) { r.reportUnavailable(QString::fromUtf8(why)); };
}
} // namespace

void registerHostPlugins(PlatformServiceRegistry& r)
{
    // The application library reaches these through Qt directly; the registry is the host's
    // account of what serves each kind on Linux, in the order the application expects.
    r.registerService(QStringLiteral("audioPlayer"), serves("QtMultimedia QMediaPlayer"));
    r.registerService(QStringLiteral("appUpdater"), serves("LaunchUpdateHelper in App (feed check, installs nothing)"));
    r.registerService(QStringLiteral("deviceInfo"), serves("QSysInfo"));
    r.registerService(QStringLiteral("filePicker"), serves("QFileDialog"));
    r.registerService(QStringLiteral("fileSelector"), serves("QFileDialog open and save panels"));
    r.registerService(QStringLiteral("firebaseCore"), unavailable("no Firebase on Linux; nothing in App uses it"));
    r.registerService(QStringLiteral("secureStorage"), serves("QtKeychain over the Secret Service"));
    r.registerService(QStringLiteral("thermalPrinter"), serves("QtPrintSupport over CUPS"));
    r.registerService(QStringLiteral("localAuthentication"),
                      unavailable("no biometrics on Linux; BiometricService reports none"));
    r.registerService(QStringLiteral("barcodeScanner"), serves("QtMultimedia camera with zxing-cpp"));
    r.registerService(QStringLiteral("packageInfo"), serves("QCoreApplication name and version"));
    r.registerService(QStringLiteral("standardPaths"), serves("QStandardPaths"));
    r.registerService(QStringLiteral("printing"), serves("QtPrintSupport and QtPdf"));
    r.registerService(QStringLiteral("screenInfo"), serves("QScreen"));
    r.registerService(QStringLiteral("errorTracking"), serves("the error-tracking client in App"));
    r.registerService(QStringLiteral("preferences"), serves("QSettings"));
    r.registerService(QStringLiteral("sqlite"), serves("SQLiteCpp"));
    // Recorded from an untouched registrar: servedBy empty, registered false, available true. The
    // key still holds its place in names().
    r.reserve(QStringLiteral("sqliteNative"));
    r.registerService(QStringLiteral("pdfViewer"), serves("QtPdf QPdfView"));
    r.registerService(QStringLiteral("bluetoothLowEnergy"), unavailable("no Bluetooth module in this build; reports unavailable"));
    r.registerService(QStringLiteral("urlLauncher"), serves("QDesktopServices"));
    r.registerService(QStringLiteral("webView"), serves("QtWebEngine"));
    r.registerService(QStringLiteral("windowManager"), serves("WindowManagerHandler over the QMainWindow"));
}

} // namespace tavrin::host
