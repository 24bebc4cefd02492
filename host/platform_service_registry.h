#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin::host {

// One platform service as the host registered it: its key, what serves it on this platform, and
// whether anything was registered behind the key (a registrar may be taken and left empty).
struct PlatformService {
    QString key;
    QString servedBy;
    bool registered = true;
    bool available = true;

    bool operator==(const PlatformService&) const = default;
};

// The registrar handed to one service's registration entry point.
class PlatformServiceRegistrar {
public:
    // What serves the service here; a service without a platform behind it says so and reports
    // itself unavailable.
    void serve(const QString& servedBy) { m_servedBy = servedBy; m_registered = true; }
    void reportUnavailable(const QString& why) { m_servedBy = why; m_registered = true; m_available = false; }

private:
    friend class PlatformServiceRegistry;
    QString m_servedBy;
    bool m_registered = false;
    bool m_available = true;
};

// Records the platform services in registration order, one entry per key.
class PlatformServiceRegistry {
public:
    // Runs `registration` with a registrar for `key` and records the outcome; a key is taken once.
    template <class F>
    void registerService(const QString& key, F&& registration)
    {
        PlatformServiceRegistrar registrar;
        registration(registrar);
        record(key, registrar);
    }
    // A registrar taken under `key` and released with nothing registered.
    void reserve(const QString& key) { record(key, PlatformServiceRegistrar{}); }

    [[nodiscard]] QStringList names() const;
    [[nodiscard]] const QList<PlatformService>& services() const { return m_services; }
    [[nodiscard]] std::optional<PlatformService> find(const QString& key) const;

private:
    void record(const QString& key, const PlatformServiceRegistrar& registrar);
    QList<PlatformService> m_services;
};

// Registers the 23 platform services in their fixed order.
void registerHostPlugins(PlatformServiceRegistry& registry);

} // namespace tavrin::host
