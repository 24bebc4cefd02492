#include "features/employee_scanner/view/page/employee_scanner_pages.h"

#include "core/config/env.h"
#include "core/di/service_locator.h"
#include "core/logging/log.h"
#include "core/media/media_backend.h"
#include "core/media/media_backend_loader.h"
#include "core/networking/dio_manager.h"
#include "core/routing/navigator.h"
#include "core/scanning/data/hardware_scanner_probe.h"
#include "core/utils/widgets/web/app_web_view_page.h"
#include "features/employee_scanner/view/page/employee_scanner_page.h"

#include <QDesktopServices>

#include <utility>

namespace tavrin::employee_scanner {

namespace {

// One player for the run; a beep still playing is cut off by the next. The media stack loads
// with the first beep; without it the scan goes on silently.
void playBeep()
{
    const auto backend = media::mediaBackend();
    if (!backend) {
        static bool said = false;
        if (!std::exchange(said, true))
            qCWarning(lcApp).noquote() << "the scan beep cannot play:" << backend.error().toString();
        return;
    }
    (*backend)->playSound(QUrl(QStringLiteral("qrc:/alerts/scan_beep.wav")));
}

QStringList backendHostsOf(const net::NetworkConfig& config)
{
    QStringList hosts;
    if (const QString central = QUrl(config.centralHost).host(); !central.isEmpty())
        hosts << central;
    if (!config.tenantHostSuffix.isEmpty())
        hosts << config.tenantHostSuffix;
    return hosts;
}

EmployeeScannerPageServices servicesFrom(ServiceLocator& sl)
{
    EmployeeScannerPageServices s;
    s.clock = sl.get<Clock>();
    s.timers = sl.get<TimerFactory>();
    s.actionUrl = sl.get<CodeActionUrlUseCase>();
    // Each arming gets a camera reader of its own from the factory row.
    if (sl.isRegistered<scanning::CameraController>())
        s.camera = [locator = &sl] { return locator->get<scanning::CameraController>(); };
    if (sl.isRegistered<scanning::HardwareScannerProbe>()) {
        auto probe = sl.get<scanning::HardwareScannerProbe>();
        s.detectExternalScanner = [probe] { return probe->detectExternalScanner(); };
    }
    // The page keeps navigation to the signed address's own host, and reaches the hosts the build
    // maps onto this machine as the REST client does.
    ui::LoopbackHosts loopback;
    if (sl.isRegistered<net::DioManager>())
        loopback = sl.get<net::DioManager>()->config().hostMap.entries();
    s.openInAppPage = [loopback](QWidget* from, QUrl url, QString title,
                                 std::function<QCoro::Task<std::optional<QUrl>>()> refresh) -> QCoro::Task<> {
        const QStringList hosts{url.host()};
        auto shown = ui::AppWebViewPage::open(from, std::move(url), std::move(title), std::move(refresh), hosts, loopback);
        co_await std::move(shown);
    };
    s.openExternally = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    s.beep = &playBeep;
    s.haptics = sl.get<ScanHaptics>();
    if (sl.isRegistered<net::DioManager>())
        s.backendHosts = backendHostsOf(sl.get<net::DioManager>()->config());
    s.mapsHost = Env::value("mapsSearchHost");
    return s;
}

} // namespace

void registerEmployeeScannerPages(Navigator& navigator, ServiceLocator& sl)
{
    auto* locator = &sl;
    navigator.registerPage(AppRoute::employeeScanner, [locator](const RouterState& r) -> QWidget* {
        // Built again for another language or look: the page keeps the container and its feed.
        if (auto* replaced = qobject_cast<EmployeeScannerPage*>(r.replacing.data()); replaced && replaced->bloc())
            return new EmployeeScannerPage(*replaced, servicesFrom(*locator));
        return new EmployeeScannerPage(locator->get<EmployeeScannerBloc>(), servicesFrom(*locator));
    });
}

} // namespace tavrin::employee_scanner
