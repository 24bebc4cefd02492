#pragma once

// Header only: it needs the app's composition (app_setup), which fake_backend_support must not
// link, so only the whole-app tests that already link it include this.
#include "core/networking/network_config.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "injection_container.h"

#include <QNetworkAccessManager>
#include <QString>
#include <QWebSocket>

#include <memory>

namespace tavrin::testing {

// The seams of one run of the whole app against the backends `config` maps: its own network
// engine and sockets, the preference file and the database in `dir`, and `keyring` as the
// secure store. A later run over the same folder and keyring finds what this one left. Time
// stays the app's own unless the caller sets it.
inline injection_container::Seams loopbackAppSeams(const net::NetworkConfig& config, const QString& dir,
                                                   std::shared_ptr<SecureStore> keyring = std::make_shared<InMemorySecureStore>())
{
    injection_container::Seams seams;
    seams.webSockets = [] { return std::make_unique<QWebSocket>(); };
    seams.networkAccess = [] { return std::make_shared<QNetworkAccessManager>(); };
    seams.networkConfig = config;
    seams.preferences = [dir] { return std::make_shared<SettingsPreferenceStore>(dir + QStringLiteral("/prefs.ini")); };
    seams.secureStore = [keyring = std::move(keyring)] { return keyring; };
    seams.databaseDir = dir;
    return seams;
}

} // namespace tavrin::testing
