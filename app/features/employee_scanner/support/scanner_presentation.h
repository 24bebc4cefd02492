#pragma once

#include "core/l10n/l10n_text.h"
#include "features/employee_scanner/domain/entities/scan_entry.h"
#include "features/employee_scanner/view/state/employee_scanner_state.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <utility>

namespace tavrin::employee_scanner {

// The texts of each failure kind: a short title and the error card's sentence.
[[nodiscard]] L10nText failureMessage(ScanFailureKind kind);
[[nodiscard]] L10nText failureDescription(ScanFailureKind kind);
// Only a connection failure or an unknown one is worth trying again without a rescan.
[[nodiscard]] bool failureRetryable(ScanFailureKind kind);

[[nodiscard]] L10nText sourceLabel(scanning::ScannerSource source);
// The device feeding the scanner, named by the last scan's source.
[[nodiscard]] L10nText hardwareLabel(const EmployeeScannerState& state);

// A card's time in the language's hour and minute on the 12-hour clock: "3:07 PM", "3:07 م".
[[nodiscard]] QString scanTimeText(const QDateTime& at, bool arabic);

// The address an intent row opens: its own uri, else tel:, mailto: or the map search on
// `mapsHost`; none when there is nothing to open.
[[nodiscard]] std::optional<QUrl> intentAddress(const ScanIntentRow& row, const QString& mapsHost);

// Where a card's link opens: the in-app page only on the backend's hosts; any other https
// address in the system browser; tel and mailto through the launcher; anything else nowhere.
enum class LinkTarget { inAppPage, systemBrowser, launcher, ignored };
[[nodiscard]] LinkTarget linkTarget(const QUrl& url, const QStringList& backendHosts);

// An action gets a button when its label shows and it has something to open.
[[nodiscard]] bool isRenderable(const ScanAction& action, bool arabic);

// A server colour "#rrggbb", "0xrrggbb" or "#aarrggbb" (alpha ignored), opaque; none otherwise.
[[nodiscard]] std::optional<QColor> parseHex(const std::optional<QString>& text);
struct BadgeColors {
    QColor background;
    QColor foreground;
};
[[nodiscard]] BadgeColors tintedBadgeColors(const QColor& color, bool dark);
[[nodiscard]] std::optional<BadgeColors> scanBadgeColors(const std::optional<QString>& hex, bool dark);

// The recovery actions of an unavailable camera, in order: the system settings only after a
// denied permission, a retry always, the scanner only when one is known.
enum class CameraRecovery { openSettings, retry, useScanner };
[[nodiscard]] QList<CameraRecovery> cameraRecoveries(bool permissionDenied, bool hardwareDetected);

// The square scan window: the shorter side × 0.62 up to 250, centred at half the width and
// `fraction` of the height.
struct ScannerLayout {
    static constexpr double kSideFactor = 0.62;
    static constexpr double kMaxSide = 250;
    [[nodiscard]] static QRectF windowIn(const QSizeF& size, double fraction);

    // Where the unavailable camera's message and its recovery actions stand in an area. With the
    // actions elsewhere the message is centred alone. With them inside and 132 or more below the
    // scan window, the message is centred in the window's band and the actions stand 16 below the
    // window, 20 from the sides; with less room both stack in one centred column 20 from the edges.
    // `message` and `actions` are their heights at the area's width less 40. With `clearFrom`, what
    // stands over the area from there down (the compact dock) is kept clear: actions that would
    // reach it stack in the column above it.
    static constexpr int kRoomBelowWindow = 132;
    struct UnavailablePlacement {
        QRect message;
        QRect actions;
        bool inWindowBand = false;
    };
    [[nodiscard]] static UnavailablePlacement unavailablePlacement(const QSize& area, double fraction, bool actionsInside,
                                                                   int message, int actions,
                                                                   std::optional<int> clearFrom = std::nullopt);
};

} // namespace tavrin::employee_scanner
