#pragma once

#include "core/config/env.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace tavrin {

class BlocBase;
class Clock;
class ErrorTrackingManager;
class Logger;
class PreferenceStore;
class SentryClient;
class ServiceLocator;
class SettingsBloc;

// The early bundle the root view needs before any screen exists.
struct Dependencies {
    std::shared_ptr<SettingsBloc> settingsBloc;
    // The locator's app-session container; null until the session area registers its provider.
    std::shared_ptr<BlocBase> appSessionBloc;

    [[nodiscard]] QString toString() const;
};

struct CompositionResult {
    Dependencies dependencies;
    qint64 msSpent = 0;

    [[nodiscard]] QString toString() const;
};

// Where the session area plugs in its container: returns the locator's single AppSessionBloc.
using AppSessionProvider = std::function<std::shared_ptr<BlocBase>(ServiceLocator&)>;
void setAppSessionProvider(AppSessionProvider provider);

class CompositionRoot {
public:
    CompositionRoot(Config config, Logger& logger, ServiceLocator& locator, SentryClient& client, const Clock& clock);

    QCoro::Task<CompositionResult> compose();

private:
    QCoro::Task<Dependencies> initDependencies();
    QCoro::Task<std::shared_ptr<ErrorTrackingManager>> initErrorTrackingManager();
    QCoro::Task<std::shared_ptr<SettingsBloc>> initSettingsBloc(std::shared_ptr<PreferenceStore> store);

    Config m_config;
    Logger& m_logger;
    ServiceLocator& m_locator;
    SentryClient& m_client;
    const Clock& m_clock;
};

} // namespace tavrin
