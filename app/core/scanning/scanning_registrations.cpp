#include "core/scanning/scanning_registrations.h"

#include "core/di/service_locator.h"
#include "core/scanning/data/qt_camera_controller.h"
#include "core/time/clock.h"

namespace tavrin::scanning {

void registerScanning(ServiceLocator& sl, HardwareScannerProbe::Invoke hostDevice)
{
    sl.registerLazySingleton<HardwareScannerProbe>(
        [invoke = std::move(hostDevice)](ServiceLocator&) { return std::make_shared<HardwareScannerProbe>(invoke); });
    sl.registerFactory<CameraController>([](ServiceLocator& s) -> std::shared_ptr<CameraController> {
        auto clock = s.get<Clock>();
        auto* camera = new QtCameraController(*clock);
        // The reader reads the clock on every frame; it keeps the clock alive.
        return std::shared_ptr<CameraController>(camera, [clock](CameraController* c) { delete c; });
    });
}

} // namespace tavrin::scanning
