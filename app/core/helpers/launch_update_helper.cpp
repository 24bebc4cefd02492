/*
 * Drives the shared AppUpdater for two occasions: the check at launch and the one a user asks for
 * from the host's menu. Both take the feed address from the central host and hand the updater a
 * callback that turns the result into a report or an UpdateCheckOutcome. Those callbacks hold
 * copies and never the helper, which may be gone when the reply arrives.
 */
#include "core/helpers/launch_update_helper.h"

#include "core/helpers/app_updater.h"
#include "core/logging/log.h"
#include "core/platform/host_bridge.h"

#include <stdexcept>

namespace tavrin {

LaunchUpdateHelper::LaunchUpdateHelper(QString centralHost, ErrorReporter reporter, AppUpdater* updater,
                                       StartCheck startCheck)
    : m_centralHost(std::move(centralHost))
    , m_reporter(std::move(reporter))
    , m_updater(updater ? updater : &AppUpdater::instance())
    , m_startCheck(std::move(startCheck))
{
}

// Trailing slashes are removed so the path is joined with exactly one. The host must carry its
// scheme, because setFeedURL judges the whole address.
QUrl LaunchUpdateHelper::feedURL() const
{
    QString host = m_centralHost;
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return QUrl(host + QStringLiteral("/macos/update.xml"));
}

QCoro::Task<> LaunchUpdateHelper::init() { co_await launchUpdaterMac(); }

QCoro::Task<> LaunchUpdateHelper::launchUpdaterMac()
{
    const QUrl feed = feedURL();
    if (!m_updater->setFeedURL(feed))
        throw std::invalid_argument("update feed must be https: " + feed.toString().toStdString());

    // The check runs on while launching goes on; the updater, the reporter and the feed are
    // copied so the check and its report outlive this helper.
    auto check = [updater = m_updater, reporter = m_reporter, feed] {
        // A check that succeeds is not reported here; listeners learn of a new release from the
        // updater's signals.
        updater->checkForUpdates(
            AppUpdater::CheckKind::Foreground, [reporter, feed](const std::optional<AppUpdater::CheckFailure>& failure) {
                if (!failure)
                    return;
                if (!reporter) { // nobody to report it with its context: it is at least logged
                    qCWarning(lcApp).noquote() << failure->error;
                    return;
                }
                reporter(failure->error,
                         QVariantMap{{QStringLiteral("mac_updater"),
                                      QVariantMap{
                                          {QStringLiteral("feedURL"), feed.toString()},
                                          {QStringLiteral("environment"), QString::fromLatin1(kEnvironment)},
                                          {QStringLiteral("trace"),
                                           QStringLiteral("LaunchUpdateHelper.launchUpdaterMac\n") + failure->trace},
                                      }}});
            });
    };
    // The feed is already set at this point, so the check may run at once or whenever the receiver
    // calls it.
    if (m_startCheck)
        m_startCheck(std::move(check));
    else
        check();

    if (!m_updater->setScheduledCheckInterval(kScheduledCheckIntervalSeconds))
        throw std::invalid_argument("update check interval refused");
    // Makes this function a coroutine although it awaits nothing, so the exceptions above are kept
    // in the task and rethrown where it is awaited.
    co_return;
}

// If the address is refused, the feed stays empty and the check ends at once as failed, so `show`
// still hears an outcome.
void LaunchUpdateHelper::checkForUpdate(ShowOutcome show)
{
    // Asked before the launch check set the feed: point it at the feed first.
    if (m_updater->feedURL().isEmpty())
        m_updater->setFeedURL(feedURL());
    // Captured in place of `this`: installHostUpdateCheck calls this on a temporary helper that is
    // destroyed before the reply comes.
    AppUpdater* updater = m_updater;
    updater->checkForUpdates(
        AppUpdater::CheckKind::Foreground,
        [updater, show = std::move(show)](const std::optional<AppUpdater::CheckFailure>& failure) {
            UpdateCheckOutcome outcome;
            outcome.runningVersion = updater->runningVersion();
            if (failure) {
                qCWarning(lcApp).noquote() << failure->error;
                outcome.kind = UpdateCheckOutcome::Kind::failed;
                outcome.error = failure->error;
            } else if (const auto update = updater->availableUpdate()) {
                outcome.kind = UpdateCheckOutcome::Kind::updateAvailable;
                outcome.version = update->version;
            } else {
                // Nothing newer was found, so the version shown is the running one.
                outcome.kind = UpdateCheckOutcome::Kind::upToDate;
                outcome.version = outcome.runningVersion;
            }
            if (show)
                show(outcome);
        });
}

void installHostUpdateCheck(HostBridge& bridge, QString centralHost, AppUpdater* updater,
                            LaunchUpdateHelper::ShowOutcome show)
{
    // The callback can run many times, so it keeps its own host and `show` and passes copies on. A
    // null updater is resolved to the shared instance when the callback runs, not when it is
    // installed.
    bridge.onCheckForUpdates = [centralHost = std::move(centralHost), updater, show = std::move(show)] {
        LaunchUpdateHelper(centralHost, {}, updater).checkForUpdate(show);
    };
}

} // namespace tavrin
