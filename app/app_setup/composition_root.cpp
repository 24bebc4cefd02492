/*
 * Builds the bundle the root view needs and times the work. Composing sets up error tracking
 * first, then reads the stored locale and theme into a settings container, and last asks the
 * registered provider for the session container. The provider and the enabled managers live in
 * process-wide statics, so they outlast the short-lived root that uses them.
 */
#include "app_setup/composition_root.h"
#include "core/di/service_locator.h"
#include "core/error_tracking/error_tracking_manager.h"
#include "core/logging/logger.h"
#include "core/settings/data/settings_data_sources.h"
#include "core/settings/view/state/settings_bloc.h"
#include "core/storage/preference_store.h"
#include "core/time/clock.h"

#include <QElapsedTimer>

namespace tavrin {

namespace {
AppSessionProvider& sessionProvider()
{
    // Created on first use, so a provider can be registered at any point before composing, even
    // during static initialisation.
    static AppSessionProvider provider;
    return provider;
}

// The client's filter points into its manager, so every enabled manager lives for the run.
std::vector<std::shared_ptr<ErrorTrackingManager>>& retainedManagers()
{
    static std::vector<std::shared_ptr<ErrorTrackingManager>> managers;
    return managers;
}
} // namespace

// Takes effect for later compose calls; a bundle already built keeps the session container it has.
void setAppSessionProvider(AppSessionProvider provider) { sessionProvider() = std::move(provider); }

QString Dependencies::toString() const
{
    return QStringLiteral("Dependencies(settingsBloc: %1, appSessionBloc: %2)")
        .arg(settingsBloc ? settingsBloc->name() : QStringLiteral("null"),
             appSessionBloc ? appSessionBloc->name() : QStringLiteral("null"));
}

QString CompositionResult::toString() const
{
    return QStringLiteral("CompositionResult(dependencies: ") + dependencies.toString() + QStringLiteral(", msSpent: ")
        + QString::number(msSpent) + QLatin1Char(')');
}

// The logger, locator, client and clock are kept by reference and must outlive the root. The root
// in turn must live until compose finishes, because its coroutines work through this object.
CompositionRoot::CompositionRoot(Config config, Logger& logger, ServiceLocator& locator, SentryClient& client,
                                 const Clock& clock)
    : m_config(config), m_logger(logger), m_locator(locator), m_client(client), m_clock(clock)
{
}

QCoro::Task<CompositionResult> CompositionRoot::compose()
{
    const qint64 begin = m_clock.monotonicMs();
    m_logger.info(QStringLiteral("Initializing dependencies..."));
    Dependencies deps = co_await initDependencies();
    m_logger.info(QStringLiteral("Dependencies initialized"));
    // A clock at 1200 on entry and 1350 here gives 150 ms. If a step throws, no result is made and
    // the error goes to the caller.
    co_return CompositionResult{std::move(deps), m_clock.monotonicMs() - begin};
}

QCoro::Task<Dependencies> CompositionRoot::initDependencies()
{
    // Awaited for its effect; the returned pointer is dropped, and an enabled manager survives
    // through the retained list.
    co_await initErrorTrackingManager();
    auto store = m_locator.get<PreferenceStore>();
    Dependencies deps;
    deps.settingsBloc = co_await initSettingsBloc(store);
    // An empty provider tests false and leaves the session container null, which callers must
    // allow for.
    if (const auto& provider = sessionProvider())
        deps.appSessionBloc = provider(m_locator);
    co_return deps;
}

QCoro::Task<std::shared_ptr<ErrorTrackingManager>> CompositionRoot::initErrorTrackingManager()
{
    auto manager = std::make_shared<SentryTrackingManager>(m_logger, Env::sentryDSN(),
                                                           environmentName(m_config.environment()),
                                                           std::make_shared<SentryRateLimiter>(), m_client, m_clock);
    if (m_config.enableSentry()) {
        co_await manager->enableReporting();
        // Reached only once reporting is on. The list is not pruned, so composing again adds
        // another manager.
        retainedManagers().push_back(manager);
    }
    co_return manager;
}

QCoro::Task<std::shared_ptr<SettingsBloc>> CompositionRoot::initSettingsBloc(std::shared_ptr<PreferenceStore> store)
{
    // Both repositories read from the one store, and the container below shares ownership of them.
    auto locales = std::make_shared<LocaleRepositoryImpl>(std::make_shared<LocaleDataSourceLocal>(store));
    auto themes = std::make_shared<ThemeRepositoryImpl>(std::make_shared<ThemeDataSourceLocal>(store, ThemeModeCodec{}));
    auto localeRead = locales->getLocale(); // both reads run side by side
    const auto theme = co_await themes->getTheme();
    const auto locale = co_await std::move(localeRead);
    // Built only when both values are in, so its first state already carries the stored locale and
    // theme.
    co_return std::make_shared<SettingsBloc>(SettingsState::idle(locale, theme), locales, themes);
}

} // namespace tavrin
