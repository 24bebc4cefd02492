/*
 * Fetches an appcast, picks the newest release above the running version and tells listeners how
 * the check ended. checkForUpdates starts the request, and a check ends in finish, which runs
 * parseAppcast and then newestUpdate over the body. compareVersions orders versions by splitting
 * them into number and text tokens. A feed address has to be set before a check can fetch
 * anything, and m_available keeps the result of the last check whose feed parsed.
 */
#include "core/helpers/app_updater.h"

#include "core/helpers/transport_policy.h"
#include "core/logging/log.h"
#include "core/platform/shared_network_access.h"
#include "core/time/clock.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QXmlStreamReader>

namespace tavrin {

namespace {

// Elements are matched by this namespace and not by prefix, so a feed may bind it to any prefix.
const QString kAppcastNs = QStringLiteral("http://www.andymatuschak.org/xml-namespaces/sparkle");
constexpr int kTransferTimeoutMs = 30'000;

struct Token {
    bool numeric;
    QString text;
};

// Splits where digits meet letters and at every other character, which is dropped: "1.2b10" gives
// 1, 2, b, 10, and "1-2" gives the same tokens as "1.2".
QList<Token> tokens(const QString& v)
{
    QList<Token> out;
    for (qsizetype i = 0; i < v.size();) {
        const QChar c = v[i];
        if (!c.isLetterOrNumber()) {
            ++i;
            continue;
        }
        const bool numeric = c.isDigit();
        qsizetype j = i;
        while (j < v.size() && v[j].isLetterOrNumber() && v[j].isDigit() == numeric)
            ++j;
        out.append({numeric, v.mid(i, j - i)});
        i = j;
    }
    return out;
}

// Compares text, so a long number cannot overflow: "007" becomes "7" and is below "12" for being
// shorter. The last digit is kept, so "000" ends as "0", which isZero relies on.
int compareNumbers(QString a, QString b)
{
    // Digit runs of any length: drop leading zeros, then the longer is larger.
    while (a.size() > 1 && a.front() == QLatin1Char('0'))
        a.remove(0, 1);
    while (b.size() > 1 && b.front() == QLatin1Char('0'))
        b.remove(0, 1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

bool isZero(const Token& t) { return t.numeric && compareNumbers(t.text, QStringLiteral("0")) == 0; }

} // namespace

int compareVersions(const QString& a, const QString& b)
{
    const auto ta = tokens(a);
    const auto tb = tokens(b);
    const qsizetype common = std::min(ta.size(), tb.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (ta[i].numeric != tb[i].numeric)
            return ta[i].numeric ? 1 : -1; // "1.2.1" is after "1.2b"
        const int c = ta[i].numeric ? compareNumbers(ta[i].text, tb[i].text) : ta[i].text.compare(tb[i].text);
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    const auto& longer = ta.size() > tb.size() ? ta : tb;
    const int sign = ta.size() > tb.size() ? 1 : -1;
    for (qsizetype i = common; i < longer.size(); ++i) {
        if (isZero(longer[i]))
            continue;
        // More numbers make a later version; a text part makes a pre-release of the shorter.
        return longer[i].numeric ? sign : -sign;
    }
    return 0;
}

// readNextStartElement returns false at the end of the enclosing element and also on a parse
// error, so the loops simply stop and the error is looked for after them. Each branch must consume
// its element to the end, or the next call would descend into its children.
std::expected<QList<AppcastItem>, QString> parseAppcast(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    if (!r.readNextStartElement())
        return std::unexpected(QStringLiteral("feed is empty or not XML"));
    if (r.name() != QLatin1String("rss"))
        return std::unexpected(QStringLiteral("feed is not an appcast (root <%1>)").arg(r.name().toString()));

    QList<AppcastItem> items;
    bool sawChannel = false;
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("channel")) {
            r.skipCurrentElement();
            continue;
        }
        sawChannel = true;
        while (r.readNextStartElement()) {
            if (r.name() != QLatin1String("item")) {
                r.skipCurrentElement();
                continue;
            }
            AppcastItem item;
            QString version;
            QString shortVersion;
            while (r.readNextStartElement()) {
                const bool ours = r.namespaceUri() == kAppcastNs;
                if (r.name() == QLatin1String("title") && r.namespaceUri().isEmpty()) {
                    item.title = r.readElementText().trimmed();
                } else if (ours && r.name() == QLatin1String("version")) {
                    version = r.readElementText().trimmed();
                } else if (ours && r.name() == QLatin1String("shortVersionString")) {
                    shortVersion = r.readElementText().trimmed();
                } else if (ours && r.name() == QLatin1String("releaseNotesLink")) {
                    item.releaseNotesUrl = QUrl(r.readElementText().trimmed());
                } else if (r.name() == QLatin1String("enclosure")) {
                    // Versions may stand on the enclosure instead. They count only while no
                    // element has given one, and an element that comes later still overwrites
                    // them.
                    const auto a = r.attributes();
                    item.downloadUrl = QUrl(a.value(QStringLiteral("url")).toString());
                    if (version.isEmpty())
                        version = a.value(kAppcastNs, QStringLiteral("version")).toString().trimmed();
                    if (shortVersion.isEmpty())
                        shortVersion = a.value(kAppcastNs, QStringLiteral("shortVersionString")).toString().trimmed();
                    r.skipCurrentElement();
                } else {
                    r.skipCurrentElement();
                }
            }
            // Both may be empty; the item is kept all the same and newestUpdate passes over it.
            item.version = shortVersion.isEmpty() ? version : shortVersion;
            items.append(item);
        }
    }
    // Tested before the channel, so a feed that breaks off early is reported as malformed and not
    // as lacking a channel.
    if (r.hasError())
        return std::unexpected(
            QStringLiteral("feed is not well-formed: %1 (line %2)").arg(r.errorString()).arg(r.lineNumber()));
    if (!sawChannel)
        return std::unexpected(QStringLiteral("feed has no channel"));
    return items;
}

std::optional<AppUpdate> newestUpdate(const QList<AppcastItem>& items, const QString& runningVersion)
{
    const AppcastItem* best = nullptr;
    for (const auto& item : items) {
        if (item.version.isEmpty() || compareVersions(item.version, runningVersion) <= 0)
            continue;
        // Strictly greater, so the first of equal versions wins: with 1.2 running, 1.3 followed by
        // 1.3.0 gives 1.3.
        if (!best || compareVersions(item.version, best->version) > 0)
            best = &item;
    }
    if (!best)
        return std::nullopt;
    return AppUpdate{best->version, best->title, best->downloadUrl, best->releaseNotesUrl};
}

AppUpdater::AppUpdater(QString runningVersion, TimerFactory& timers, QNetworkAccessManager* network, QObject* parent)
    : QObject(parent)
    , m_runningVersion(std::move(runningVersion))
    , m_timers(timers)
    , m_network(network)
{
    // A manager passed in stays the caller's and must outlive the updater; only one made here is
    // owned.
    if (!m_network) {
        m_ownNetwork = std::make_unique<QNetworkAccessManager>();
        m_network = m_ownNetwork.get();
    }
}

// Defined here because the header only forward-declares Timer and QNetworkAccessManager, and their
// unique_ptr members need the full types to delete them.
AppUpdater::~AppUpdater() = default;

AppUpdater& AppUpdater::instance()
{
    static QtTimerFactory timers;
    // Kept for the life of the process; never destroyed after the application object.
    static auto* updater = new AppUpdater(QCoreApplication::applicationVersion(), timers, sharedNetworkAccess().get());
    return *updater;
}

// A refused address leaves the earlier feed in place.
bool AppUpdater::setFeedURL(const QUrl& url)
{
    if (!isAllowedTransport(url))
        return false;
    m_feed = url;
    return true;
}

bool AppUpdater::setScheduledCheckInterval(int seconds)
{
    // The timer takes milliseconds as an int, so 2147483 seconds is the longest interval that does
    // not overflow when multiplied by 1000.
    if (seconds <= 0 || seconds > std::numeric_limits<int>::max() / 1000)
        return false;
    m_intervalSeconds = seconds;
    // Created and connected once; a later call only restarts the timer, as a second connection
    // would run two checks per tick.
    if (!m_schedule) {
        m_schedule = m_timers.create();
        connect(m_schedule.get(), &Timer::timeout, this, [this] { checkForUpdates(CheckKind::Background); });
    }
    m_schedule->setSingleShot(false);
    m_schedule->start(seconds * 1000);
    return true;
}

// Without a feed, `done` runs before this call returns; otherwise it runs later, from the reply's
// finished signal.
void AppUpdater::checkForUpdates(CheckKind kind, CheckDone done)
{
    if (m_feed.isEmpty()) {
        finish(kind, done, std::unexpected(QStringLiteral("no feed address set")));
        return;
    }
    QNetworkRequest request(m_feed);
    request.setTransferTimeout(kTransferTimeoutMs);
    // Under this policy a redirect waits until redirectAllowed is emitted, which lets the handler
    // below test each target before it is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = m_network->get(request);
    auto refusedRedirect = std::make_shared<QUrl>();
    connect(reply, &QNetworkReply::redirected, reply, [reply, refusedRedirect](const QUrl& target) {
        if (isAllowedTransport(target)) {
            Q_EMIT reply->redirectAllowed();
        } else {
            *refusedRedirect = target;
            // The target is stored before this call because abort makes the reply emit finished,
            // whose handler reads it.
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, kind, done, refusedRedirect] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The refused redirect comes first, since the abort would otherwise be reported as some
        // other failure. An HTTP error such as 404 also sets error(), so status 0 picks out the
        // requests that got no HTTP answer.
        if (!refusedRedirect->isEmpty())
            finish(kind, done, std::unexpected(QStringLiteral("redirect to %1 refused").arg(refusedRedirect->toString())));
        else if (reply->error() != QNetworkReply::NoError && status == 0)
            finish(kind, done, std::unexpected(reply->errorString()));
        else if (status < 200 || status > 299)
            finish(kind, done, std::unexpected(QStringLiteral("HTTP %1").arg(status)));
        else
            finish(kind, done, reply->readAll());
    });
}

// Failures emit checkFailed and then call `done`; successes emit checkFinished and then call
// `done`, with updateAvailable ahead of both when there is one.
void AppUpdater::finish(CheckKind kind, const CheckDone& done, std::expected<QByteArray, QString> body)
{
    const QString step = QStringLiteral("AppUpdater.checkForUpdates (%1)\n  GET %2")
                             .arg(kind == CheckKind::Foreground ? QStringLiteral("foreground")
                                                                : QStringLiteral("background"),
                                  m_feed.toString());
    auto fail = [&](const QString& stage, const QString& reason) {
        const CheckFailure failure{QStringLiteral("Update check failed: %1").arg(reason),
                                   QStringLiteral("%1\n  %2: %3").arg(step, stage, reason)};
        // A caller that hears the outcome reports the failure its own way; logging it here too
        // would send it to error tracking twice.
        if (!done)
            qCWarning(lcApp).noquote() << failure.error;
        Q_EMIT checkFailed(kind, failure.error);
        if (done)
            done(failure);
    };
    if (!body)
        return fail(QStringLiteral("fetch"), body.error());
    const auto items = parseAppcast(*body);
    if (!items)
        return fail(QStringLiteral("parse"), items.error());

    // Set before the signals and `done`, whose receivers may read availableUpdate(). No newer
    // release clears an earlier find, while a failed check has returned above and leaves it.
    m_available = newestUpdate(*items, m_runningVersion);
    if (m_available)
        Q_EMIT updateAvailable(*m_available);
    Q_EMIT checkFinished(kind);
    if (done)
        done(std::nullopt);
}

} // namespace tavrin
