#include "app_entry.h"
#include "app_setup/app_runner.h"
#include "app_setup/boot_steps.h"
#include "core/config/env.h"
#include "core/helpers/launch_update_helper.h"
#include "core/helpers/update_check_dialog.h"
#include "core/logging/logger.h"
#include "core/platform/host_bridge.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QPointer>

#include <memory>

// Starts the application in the host's window. The start runs on the host's event loop, so
// this returns at once; the boot report is written when the launch has shown its first view.
extern "C" TAVRIN_APP_EXPORT int tavrin_app_main(tavrin::HostBridge* bridge)
{
    using namespace tavrin;
    LoggerLogging& log = logger();
    log.installMessageHandler();
    if (bridge)
        installHostUpdateCheck(*bridge, Env::central_host(), nullptr,
                               [window = QPointer<QMainWindow>(bridge->window)](const UpdateCheckOutcome& outcome) {
                                   showUpdateCheckOutcome(outcome, ui::defaultKitEnv()->languageCode(), window);
                               });
    return log.runLogging([bridge, &log] {
        static BootReport report = BootReport::system();
        static std::unique_ptr<AppRunner> runner;
        runner = std::make_unique<AppRunner>(report, makeBootSteps(bridge ? bridge->window : nullptr, bridge), log,
                                             QCoreApplication::arguments());
        runner->start();
        return 0;
    });
}
