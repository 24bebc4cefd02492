#pragma once

#include "app_setup/composition_root.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QMainWindow;
class QWidget;

namespace tavrin {

class ErrorTrackingManager;
struct HostBridge;

// The start-up steps the runner drives, in the order they run. Injectable so the runner is
// tested with fakes; `makeBootSteps` gives the real ones.
struct BootSteps {
    std::function<void()> holdFirstFrame;
    std::function<void()> releaseFirstFrame;
    std::function<void()> installErrorPlumbing;
    std::function<QCoro::Task<std::shared_ptr<ErrorTrackingManager>>()> enableErrorTracking;
    std::function<void()> installBlocRuntime;
    std::function<QCoro::Task<>()> initDateFormatting;
    std::function<QCoro::Task<>()> initPlatform;
    std::function<QCoro::Task<>()> initDependencies;
    std::function<QCoro::Task<>()> triggerUpdateCheck;
    std::function<QCoro::Task<CompositionResult>(ErrorTrackingManager&)> composeDependencies;
    std::function<void(const CompositionResult&)> showRootView;
    // (error, stack trace, retry or empty)
    std::function<void(const QString&, const QString&, std::function<QCoro::Task<>()>)> showFailure;
};

// Seams for the pieces that live in the host and other areas. Each has a default here.
struct BootSeams {
    // Sets up and shows the desktop window.
    std::function<QCoro::Task<>(QMainWindow*)> initializeWindow;
    // Points the updater at its feed, schedules the hourly checks and checks once after the
    // window's first frame.
    std::function<QCoro::Task<>(QMainWindow*)> launchUpdateCheck;
    // Builds the root view from the composition. Default: the start view.
    std::function<QWidget*(const CompositionResult&)> buildRootView;
};

BootSeams& bootSeams();

// `bridge` (optional) is the host's: the framework-error hook goes on it.
BootSteps makeBootSteps(QMainWindow* window, HostBridge* bridge = nullptr);

} // namespace tavrin
