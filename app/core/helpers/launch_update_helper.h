#pragma once

#include "core/helpers/update_check_outcome.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

#include <functional>

namespace tavrin {

class AppUpdater;
struct HostBridge;

// Points the application's updater at the feed on the central host, checks once at launch and
// schedules hourly checks. Holds nothing of its own: every helper drives the same updater.
class LaunchUpdateHelper {
public:
    // Reports a failed launch check: the error and the named contexts, here "mac_updater".
    using ErrorReporter = std::function<void(const QString& error, const QVariantMap& context)>;

    // Given the launch check, starts it now or later (after the first frame, at start-up).
    using StartCheck = std::function<void(std::function<void()> check)>;

    static constexpr int kScheduledCheckIntervalSeconds = 3600;
    static constexpr auto kEnvironment = "production";

    // Without `startCheck` the launch check starts at once.
    LaunchUpdateHelper(QString centralHost, ErrorReporter reporter, AppUpdater* updater = nullptr,
                       StartCheck startCheck = {});

    // The "update-check" boot phase. Throws std::invalid_argument when the feed address or the
    // interval is refused, which fails the phase; a failed check only goes to the reporter. The
    // check itself goes through `startCheck`.
    QCoro::Task<> init();
    QCoro::Task<> launchUpdaterMac();
    // Tells the user how a check they asked for ended.
    using ShowOutcome = std::function<void(const UpdateCheckOutcome&)>;

    // A check now, in the foreground, asked for by the user; its outcome goes to the updater's
    // signals and to `show`. A failure is also logged as a warning.
    void checkForUpdate(ShowOutcome show = {});

    [[nodiscard]] QUrl feedURL() const;

private:
    QString m_centralHost;
    ErrorReporter m_reporter;
    AppUpdater* m_updater;
    StartCheck m_startCheck;
};

// Puts the updater behind the host's "Check for Updates…" menu item; `show` tells the outcome.
void installHostUpdateCheck(HostBridge& bridge, QString centralHost, AppUpdater* updater = nullptr,
                            LaunchUpdateHelper::ShowOutcome show = {});

} // namespace tavrin
