#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <expected>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace tavrin {

class Timer;
class TimerFactory;

// A release the feed offers that is newer than the running version. Nothing is installed.
struct AppUpdate {
    QString version;
    QString title;
    QUrl downloadUrl;
    QUrl releaseNotesUrl;
    bool operator==(const AppUpdate&) const = default;
};

// One <item> of an appcast feed.
struct AppcastItem {
    QString title;
    QString version; // the short version when given, else the build version
    QUrl downloadUrl;
    QUrl releaseNotesUrl;
};

// Parses an appcast feed (RSS 2.0 with the appcast namespace); an error when it is not one.
[[nodiscard]] std::expected<QList<AppcastItem>, QString> parseAppcast(const QByteArray& xml);

// Dotted versions compared part by part, numbers as numbers ("1.10" > "1.9"); a trailing text part
// marks a pre-release ("1.2b1" < "1.2"). Negative, zero or positive like strcmp.
[[nodiscard]] int compareVersions(const QString& a, const QString& b);

// The newest item above `runningVersion`, if any.
[[nodiscard]] std::optional<AppUpdate> newestUpdate(const QList<AppcastItem>& items, const QString& runningVersion);

// The application's updater: reads its feed over https, compares with the running version and
// reports an available update. It downloads and installs nothing.
class AppUpdater final : public QObject {
    Q_OBJECT
public:
    enum class CheckKind { Foreground, Background };
    Q_ENUM(CheckKind)
    struct CheckFailure {
        QString error;
        QString trace; // the steps of the check up to the failure
    };
    using CheckDone = std::function<void(const std::optional<CheckFailure>&)>;

    AppUpdater(QString runningVersion, TimerFactory& timers, QNetworkAccessManager* network = nullptr,
               QObject* parent = nullptr);
    ~AppUpdater() override;

    // The process-wide updater on the real clock and network.
    static AppUpdater& instance();

    // Refuses (false) an address that is not https (plain http only to loopback).
    bool setFeedURL(const QUrl& url);
    [[nodiscard]] QUrl feedURL() const { return m_feed; }

    // Starts a check and returns at once; `done` (optional) hears how it ended and then owns a
    // failure (it is logged as a warning only when nobody hears it).
    void checkForUpdates(CheckKind kind = CheckKind::Foreground, CheckDone done = {});
    // Background checks every `seconds`; refuses a non-positive interval.
    bool setScheduledCheckInterval(int seconds);
    [[nodiscard]] int scheduledCheckInterval() const { return m_intervalSeconds; }

    [[nodiscard]] std::optional<AppUpdate> availableUpdate() const { return m_available; }
    [[nodiscard]] QString runningVersion() const { return m_runningVersion; }

Q_SIGNALS:
    void updateAvailable(const tavrin::AppUpdate& update);
    void checkFinished(tavrin::AppUpdater::CheckKind kind);
    void checkFailed(tavrin::AppUpdater::CheckKind kind, const QString& error);

private:
    void finish(CheckKind kind, const CheckDone& done, std::expected<QByteArray, QString> body);

    QString m_runningVersion;
    TimerFactory& m_timers;
    QNetworkAccessManager* m_network;
    std::unique_ptr<QNetworkAccessManager> m_ownNetwork;
    std::unique_ptr<Timer> m_schedule;
    QUrl m_feed;
    int m_intervalSeconds = 0;
    std::optional<AppUpdate> m_available;
};

} // namespace tavrin

Q_DECLARE_METATYPE(tavrin::AppUpdate)
