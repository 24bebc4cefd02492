#pragma once

#include "core/networking/network_config.h"

#include <QString>
#include <QVariant>

#include <expected>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QWebSocket;

namespace tavrin {

class ServiceLocator;
class Clock;
class TimerFactory;
class PreferenceStore;
class SecureStore;

// The one place that wires: each area registers its pieces in its own function, each called
// once by `init`. Registrations are lazy; nothing is built until first asked for.
namespace injection_container {

// What an end-to-end test replaces: the network (engine and hosts), the stores (preference
// file, secure store, database folder) and time (the clock and the timers every drain, poll and
// delay runs on). Each left empty takes the application's own.
struct Seams {
    std::function<std::shared_ptr<QNetworkAccessManager>()> networkAccess;
    std::optional<net::NetworkConfig> networkConfig;
    std::function<std::unique_ptr<QWebSocket>()> webSockets; // the realtime connection's socket
    std::function<std::shared_ptr<PreferenceStore>()> preferences;
    std::function<std::shared_ptr<SecureStore>()> secureStore;
    std::optional<QString> databaseDir;
    std::shared_ptr<Clock> clock;
    std::shared_ptr<TimerFactory> timers;
    // The host program's method channel (channel, method, arguments), where a host runs the app.
    std::function<std::expected<QVariant, QString>(const QString&, const QString&, const QVariant&)> hostChannel;
};

void init(ServiceLocator& sl, const Seams& seams = {});

void registerStorage(ServiceLocator& sl, const Seams& seams = {}); // preference store, PreferencesDao, SecureStore
void registerTime(ServiceLocator& sl, const Seams& seams = {}); // Clock, TimerFactory, trusted time (reports name the bound location)
void registerErrorTracking(ServiceLocator& sl); // ErrorReporter
void registerSettings(ServiceLocator& sl);     // locale and theme data sources and repositories

} // namespace injection_container
} // namespace tavrin
