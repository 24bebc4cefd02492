#pragma once

#include "app_setup/boot_report.h"
#include "app_setup/boot_steps.h"

#include <QStringList>
#include <memory>

namespace tavrin {

class Logger;

// Drives the start: the boot phases (a failure there shows the failure screen without retry),
// then the launch phases (a failure there offers a retry that runs the launch again).
class AppRunner {
public:
    enum class Stage { notStarted, booting, launching, running, bootFailed, launchFailed };

    AppRunner(BootReport& report, BootSteps steps, Logger& logger, QStringList arguments = {});

    QCoro::Task<> run();
    // Runs `run` without waiting for it; an error escaping it (the failure screen itself failed)
    // goes to the zone's handler.
    void start();
    QCoro::Task<> launch();

    [[nodiscard]] Stage stage() const { return m_stage; }
    [[nodiscard]] ErrorTrackingManager* errorTrackingManager() const { return m_errorTracking.get(); }

private:
    QCoro::Task<> boot();
    void releaseFirstFrame();

    QStringList m_arguments;
    bool m_bindingObtained = false;
    bool m_frameHeld = false;
    std::shared_ptr<ErrorTrackingManager> m_errorTracking;
    BootReport& m_report;
    BootSteps m_steps;
    Logger& m_logger;
    Stage m_stage = Stage::notStarted;
};

} // namespace tavrin
