#pragma once

#include "app_setup/app_runner.h"
#include "app_setup/boot_steps.h"
#include "core/di/service_locator.h"
#include "core/logging/logger.h"
#include "core/storage/preference_store.h"
#include "injection_container.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <gtest/gtest.h>

namespace tavrin::testing::launch {

// The real steps with the dependencies filled from memory: no files, keychain or time servers.
inline BootSteps offlineSteps(QMainWindow* window, std::shared_ptr<PreferenceStore> store)
{
    BootSteps steps = makeBootSteps(window);
    steps.initDependencies = [store]() -> QCoro::Task<> {
        sl().reset();
        injection_container::Seams seams;
        seams.preferences = [store] { return store; };
        injection_container::init(sl(), seams);
        co_return;
    };
    return steps;
}

// Boots the app into `window` over `store` and lets the start view go.
inline void launchInto(QMainWindow& window, std::shared_ptr<PreferenceStore> store)
{
    LoggerLogging log;
    log.setConsole({});
    BootReport report = BootReport::system();
    AppRunner runner(report, offlineSteps(&window, std::move(store)), log);
    QCoro::waitFor(runner.run());
    ASSERT_EQ(runner.stage(), AppRunner::Stage::running);
    QCoreApplication::processEvents(); // the replaced view goes
}

} // namespace tavrin::testing::launch
