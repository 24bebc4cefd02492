/*
 * Turns scan failures, state and entities into what a page shows: bilingual texts, link addresses,
 * badge colours and the geometry of the scan window. Nothing here keeps changing state, so each
 * result follows from the arguments and fixed constants. intentAddress builds a row's address and
 * may let through any scheme a given uri has; linkTarget is the step that sorts addresses by
 * scheme and host. Input that can't be used mostly comes back as none, an empty text or an ignored
 * link, which callers must handle.
 */
#include "features/employee_scanner/support/scanner_presentation.h"

#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace tavrin::employee_scanner {

namespace {

const L10nText kGeneralDescription{
    QStringLiteral("Something went wrong while fetching the details. Retry, or scan the code again."),
    QStringLiteral("حدث خطأ أثناء جلب التفاصيل. أعد المحاولة أو امسح الرمز مجددًا.")};

} // namespace

// The switch has no default, so the compiler can warn when a new kind gets no headline. The
// unknown kind takes the text after the switch.
L10nText failureMessage(ScanFailureKind kind)
{
    switch (kind) {
    case ScanFailureKind::unrecognized:
        return {QStringLiteral("Code not recognized"), QStringLiteral("الرمز غير معروف")};
    case ScanFailureKind::notFound:
        return {QStringLiteral("Record not found"), QStringLiteral("السجل غير موجود")};
    case ScanFailureKind::integrity:
        return {QStringLiteral("This code doesn't match its customer"), QStringLiteral("هذا الرمز لا يطابق العميل")};
    case ScanFailureKind::permission:
        return {QStringLiteral("You don't have permission to scan codes"), QStringLiteral("ليست لديك صلاحية مسح الرموز")};
    case ScanFailureKind::network:
        return {QStringLiteral("No connection — check your network and rescan"),
                QStringLiteral("لا يوجد اتصال — تحقق من الشبكة وأعد المسح")};
    case ScanFailureKind::unsupportedVersion:
        return {QStringLiteral("Update the app to view this result"), QStringLiteral("حدّث التطبيق لعرض هذه النتيجة")};
    case ScanFailureKind::unknown:
        break;
    }
    return {QStringLiteral("Something went wrong — try again"), QStringLiteral("حدث خطأ ما — حاول مرة أخرى")};
}

L10nText failureDescription(ScanFailureKind kind)
{
    switch (kind) {
    case ScanFailureKind::unrecognized:
        return {QStringLiteral("This code doesn't match a customer pass or a request in the system. Make sure you're "
                               "scanning the right KAV code and scan again."),
                QStringLiteral("هذا الرمز لا يطابق بطاقة عميل أو طلبًا في النظام. تأكد أنك تمسح رمز KAV الصحيح ثم امسح من جديد.")};
    case ScanFailureKind::notFound:
        return {QStringLiteral("The code is valid but its record no longer exists — it may have been deleted or expired."),
                QStringLiteral("الرمز صحيح لكن السجل المرتبط به غير موجود — ربما حُذف أو انتهت صلاحيته.")};
    case ScanFailureKind::network:
        return {QStringLiteral("The code was captured but the details request failed. Check your connection and retry — "
                               "no need to rescan."),
                QStringLiteral("التقطنا الرمز لكن طلب جلب التفاصيل فشل. تحقق من اتصال الشبكة ثم أعد المحاولة — لا حاجة لمسح الرمز مجددًا.")};
    // integrity, permission, unsupportedVersion and unknown share the general text. A new kind
    // would land here too, without a compiler warning.
    default:
        return kGeneralDescription;
    }
}

// True for the kinds where sending the same code again may help. A kind not named here counts as
// final, so a new one must be added to become retryable.
bool failureRetryable(ScanFailureKind kind)
{
    return kind == ScanFailureKind::network || kind == ScanFailureKind::unknown;
}

L10nText sourceLabel(scanning::ScannerSource source)
{
    switch (source) {
    case scanning::ScannerSource::camera:
        return {QStringLiteral("Camera"), QStringLiteral("الكاميرا")};
    case scanning::ScannerSource::builtIn:
        return {QStringLiteral("Scanner"), QStringLiteral("ماسح مدمج")};
    // USB and keyboard-emulating scanners share one label, as does any value outside the enum.
    case scanning::ScannerSource::usb:
    case scanning::ScannerSource::keyboardEmulation:
        break;
    }
    return {QStringLiteral("External scanner"), QStringLiteral("ماسح خارجي")};
}

L10nText hardwareLabel(const EmployeeScannerState& state)
{
    using scanning::ScannerSource;
    const auto named = [&state]() -> std::optional<L10nText> {
        // A device name has no translation, so it fills both languages and Arabic doesn't fall
        // back.
        if (state.scannerName)
            return L10nText{*state.scannerName, *state.scannerName};
        return std::nullopt;
    };
    // A camera scan says nothing about the attached hardware, so it is treated like no scan at
    // all: the known name first, then a label from what the device has.
    if (!state.lastScan || state.lastScan->source == ScannerSource::camera) {
        if (auto n = named())
            return *n;
        return sourceLabel(state.hasBuiltInScanner ? ScannerSource::builtIn : ScannerSource::usb);
    }
    // The built-in scanner keeps its generic label even when a scanner name is known.
    if (state.lastScan->source == ScannerSource::builtIn)
        return sourceLabel(ScannerSource::builtIn);
    return named().value_or(sourceLabel(state.lastScan->source));
}

QString scanTimeText(const QDateTime& at, bool arabic)
{
    if (!at.isValid())
        return {};
    const QTime t = at.time();
    // Midnight and noon both show as 12: 00:05 gives "12:05 AM", 12:00 gives "12:00 PM" and 13:07
    // gives "1:07 PM". Minutes are padded to two digits, the hour is not.
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const bool pm = t.hour() >= 12;
    const QString half = arabic ? (pm ? QStringLiteral("م") : QStringLiteral("ص")) : (pm ? QStringLiteral("PM") : QStringLiteral("AM"));
    return QStringLiteral("%1:%2 %3").arg(hour).arg(t.minute(), 2, 10, QLatin1Char('0')).arg(half);
}

std::optional<QUrl> intentAddress(const ScanIntentRow& row, const QString& mapsHost)
{
    // A given uri wins over the intent. If it doesn't parse the result is none; the row's value is
    // not tried instead.
    if (row.uri && !row.uri->isEmpty()) {
        const QUrl url(*row.uri, QUrl::StrictMode);
        return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
    }
    QUrl url;
    switch (row.intent) {
    case ScanIntent::call:
        url.setScheme(QStringLiteral("tel"));
        url.setPath(row.value);
        return url;
    case ScanIntent::email:
        url.setScheme(QStringLiteral("mailto"));
        url.setPath(row.value);
        return url;
    case ScanIntent::viewMap: {
        // The value may already be a map link; it is then used as it stands and needs no maps
        // host.
        if (row.value.startsWith(QLatin1String("http"))) {
            const QUrl direct(row.value, QUrl::StrictMode);
            return direct.isValid() ? std::optional<QUrl>(direct) : std::nullopt;
        }
        // A place in plain text needs a host to search on, so without one there is no address.
        if (mapsHost.isEmpty())
            return std::nullopt;
        url.setScheme(QStringLiteral("https"));
        url.setHost(mapsHost);
        QUrlQuery q;
        // QUrlQuery encodes spaces and other characters the address can't hold, so the place text
        // goes in raw.
        q.addQueryItem(QStringLiteral("q"), row.value);
        url.setQuery(q);
        return url;
    }
    case ScanIntent::none:
        break;
    }
    return std::nullopt;
}

// Sorts an address by scheme first and host second. Plain http and any other scheme are ignored,
// as is https without a host.
LinkTarget linkTarget(const QUrl& url, const QStringList& backendHosts)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("tel") || scheme == QLatin1String("mailto"))
        return LinkTarget::launcher;
    if (scheme != QLatin1String("https") || url.host().isEmpty())
        return LinkTarget::ignored;
    const QString host = url.host().toLower();
    const bool ours = std::ranges::any_of(backendHosts, [&host](const QString& h) {
        const QString k = h.toLower();
        // The dot keeps the match on whole labels: with "a.test" listed, "x.a.test" is ours but
        // "xa.test" is not.
        return host == k || host.endsWith(QLatin1Char('.') + k);
    });
    return ours ? LinkTarget::inAppPage : LinkTarget::systemBrowser;
}

bool isRenderable(const ScanAction& action, bool arabic)
{
    // The label is tested in the language to be shown, so an action with only an Arabic label is
    // hidden in English.
    if (resolveText(actionLabel(action), arabic).isEmpty())
        return false;
    // An open-record action without an id is not refused yet; like an unknown action it can still
    // qualify through its web address.
    if (const auto* open = std::get_if<ScanOpenRecordAction>(&action); open && open->id)
        return true;
    const auto& web = actionWebUrl(action);
    return web && !web->isEmpty();
}

// Reads six hex digits, or eight with the first two dropped, after an optional "#" or "0x".
// "#ff336699" becomes "336699", which is red 51, green 102, blue 153. Other lengths, such as the
// short "#369", give none.
std::optional<QColor> parseHex(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    QString s = text->trimmed();
    if (const qsizetype hash = s.indexOf(QLatin1Char('#')); hash >= 0)
        s.remove(hash, 1);
    // The prefix must go before the length is tested: "0xff336699" has ten characters with it and
    // the expected eight without.
    if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        s.remove(0, 2);
    if (s.size() == 8)
        s.remove(0, 2);
    if (s.size() != 6)
        return std::nullopt;
    bool ok = false;
    const uint rgb = s.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QColor::fromRgb((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

// Derives both colours from one: the background is the colour itself, mostly transparent, and the
// text keeps only its hue. Fixed saturation and lightness make the text light on dark themes and
// dark on light ones, however pale or deep the given colour is.
BadgeColors tintedBadgeColors(const QColor& color, bool dark)
{
    QColor background = color;
    background.setAlphaF(dark ? 0.24f : 0.14f);
    const QColor hsl = color.toHsl();
    const QColor foreground = QColor::fromHslF(hsl.hslHueF(), 0.55f, dark ? 0.75f : 0.30f, 1.0f);
    return {background, foreground};
}

std::optional<BadgeColors> scanBadgeColors(const std::optional<QString>& hex, bool dark)
{
    const auto c = parseHex(hex);
    if (!c)
        return std::nullopt;
    return tintedBadgeColors(*c, dark);
}

// The list's order is settings, retry, scanner. Retry is added without a condition, so the list is
// never empty.
QList<CameraRecovery> cameraRecoveries(bool permissionDenied, bool hardwareDetected)
{
    QList<CameraRecovery> out;
    if (permissionDenied)
        out << CameraRecovery::openSettings;
    out << CameraRecovery::retry;
    if (hardwareDetected)
        out << CameraRecovery::useScanner;
    return out;
}

QRectF ScannerLayout::windowIn(const QSizeF& size, double fraction)
{
    // The square follows the shorter side, so it fits both portrait and landscape, up to kMaxSide.
    // The lower bound turns a negative size into an empty window.
    const double side = std::clamp(std::min(size.width(), size.height()) * kSideFactor, 0.0, kMaxSide);
    // The fraction moves the centre down the height: at 0.4 of 800 it is 320, so a side of 200
    // spans 220 to 420.
    const QPointF centre(size.width() / 2, size.height() * fraction);
    return {centre.x() - side / 2, centre.y() - side / 2, side, side};
}

// Tries three layouts in turn: the message alone, the message in the window's band with the
// actions below it, and both stacked in one column. message and actions are heights, and clearFrom
// is the y that the actions should stay above.
ScannerLayout::UnavailablePlacement ScannerLayout::unavailablePlacement(const QSize& area, double fraction, bool actionsInside,
                                                                      int message, int actions, std::optional<int> clearFrom)
{
    // 20 is left free on each side; on an area narrower than 40 the width becomes 0 instead of
    // negative.
    const int inner = std::max(0, area.width() - 40);
    UnavailablePlacement out;
    // With the actions placed elsewhere, the message is centred on the whole area. The fraction
    // and clearFrom play no part, and out.actions stays as constructed.
    if (!actionsInside) {
        out.message = QRect(20, (area.height() - message) / 2, inner, message);
        return out;
    }
    const QRectF window = windowIn(QSizeF(area), fraction);
    // Both edges are rounded from the exact window, so a rounding error in the top is not carried
    // into the bottom.
    const int windowTop = int(std::round(window.top()));
    const int windowBottom = int(std::round(window.top() + window.height()));
    // The band needs enough room under the window and, if clearFrom is set, actions that end above
    // it. A window bottom of 500 with 48 of actions needs clearFrom to be 564 or more.
    if (area.height() - windowBottom >= kRoomBelowWindow && (!clearFrom || windowBottom + 16 + actions <= *clearFrom)) {
        out.inWindowBand = true;
        out.message = QRect(20, windowTop + (windowBottom - windowTop - message) / 2, inner, message);
        out.actions = QRect(20, windowBottom + 16, inner, actions);
        return out;
    }
    const int column = message + 16 + actions;
    const int bottom = clearFrom ? std::min(*clearFrom, area.height()) : area.height();
    // The column is centred above the limit but never starts higher than 20. With a height of 600,
    // a message of 100 and actions of 50, the column is 166, so the message starts at 217 and the
    // actions at 333.
    const int top = std::max(20, (bottom - column) / 2);
    out.message = QRect(20, top, inner, message);
    out.actions = QRect(20, top + message + 16, inner, actions);
    return out;
}

} // namespace tavrin::employee_scanner
