/*
 * Carries what happens on the scanner page to its bloc as plain values: small comparable structs
 * with a text form. Started hands over the arbiter, ScanDetected brings each scan, and the other
 * events stand for choices on the page or changes of scanner. A struct becomes an event only
 * through the EmployeeScannerEvent variant that closes the header, so a new one must be added
 * there as well.
 */
#pragma once

#include "core/scanning/domain/scanner_input.h"
#include "features/employee_scanner/view/state/employee_scanner_state.h"

#include <QPointer>
#include <QString>

#include <variant>

namespace tavrin::employee_scanner::scanner_event {

// The page sends it each time it builds a new arbiter; the page owns the arbiter.
struct Started {
    // A QPointer turns null when the arbiter is destroyed, so an event handled late holds null
    // rather than a dangling pointer. Test it before use.
    QPointer<scanning::ScanArbiter> arbiter;
    bool builtInScannerPresent = false;
    bool cameraAvailable = false;
    bool operator==(const Started&) const = default;
    [[nodiscard]] QString toString() const;
};
// The text gives the result's type in place of its value, the same rule EmployeeScannerState
// keeps.
struct ScanDetected {
    scanning::ScannerResult result;
    bool operator==(const ScanDetected&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("EmployeeScannerEvent.scanDetected(result: ScannerResult)"); }
};
// Stamps out an event without fields, so two of the same type are equal. The name must be a string
// literal, since it is joined to its neighbours at compile time: "soundToggled" gives
// "EmployeeScannerEvent.soundToggled()". The toggles carry no target value, so the new setting has
// to be worked out from the state held when the event is handled.
#define TAVRIN_SCANNER_PLAIN_EVENT(Type, name)                                                                         \
    struct Type {                                                                                                      \
        bool operator==(const Type&) const = default;                                                                  \
        [[nodiscard]] QString toString() const { return QStringLiteral("EmployeeScannerEvent." name "()"); }          \
    };
TAVRIN_SCANNER_PLAIN_EVENT(ScanningPaused, "scanningPaused")
TAVRIN_SCANNER_PLAIN_EVENT(ScanningResumed, "scanningResumed")
TAVRIN_SCANNER_PLAIN_EVENT(ContinuousToggled, "continuousToggled")
TAVRIN_SCANNER_PLAIN_EVENT(SoundToggled, "soundToggled")
TAVRIN_SCANNER_PLAIN_EVENT(HapticsToggled, "hapticsToggled")
TAVRIN_SCANNER_PLAIN_EVENT(FeedCleared, "feedCleared")
TAVRIN_SCANNER_PLAIN_EVENT(HardwareResumed, "hardwareResumed")
#undef TAVRIN_SCANNER_PLAIN_EVENT

struct RetryRequested {
    // The id of a feed item, not its place in the feed: places shift as newer cards go in front.
    qint64 id = 0;
    bool operator==(const RetryRequested&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("EmployeeScannerEvent.retryRequested(id: %1)").arg(id); }
};
struct FeedItemDismissed {
    qint64 id = 0;
    bool operator==(const FeedItemDismissed&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("EmployeeScannerEvent.feedItemDismissed(id: %1)").arg(id); }
};
struct ExternalScannerDetected {
    QString name;
    bool operator==(const ExternalScannerDetected&) const = default;
    [[nodiscard]] QString toString() const
    {
        return QStringLiteral("EmployeeScannerEvent.externalScannerDetected(name: %1)").arg(name);
    }
};
struct SurfaceChanged {
    ScannerInputSurface surface = ScannerInputSurface::camera;
    bool operator==(const SurfaceChanged&) const = default;
    [[nodiscard]] QString toString() const
    {
        // Qualified because the struct's own toString() hides the namespace's function of that
        // name.
        return QStringLiteral("EmployeeScannerEvent.surfaceChanged(surface: %1)").arg(employee_scanner::toString(surface));
    }
};
struct UpdateReviewedRecord {
    qint64 id = 0;
    bool operator==(const UpdateReviewedRecord&) const = default;
    [[nodiscard]] QString toString() const
    {
        return QStringLiteral("EmployeeScannerEvent.updateReviewedRecord(id: %1)").arg(id);
    }
};

} // namespace tavrin::employee_scanner::scanner_event

namespace tavrin::employee_scanner {

using EmployeeScannerEvent =
    std::variant<scanner_event::Started, scanner_event::ScanDetected, scanner_event::ScanningPaused,
                 scanner_event::ScanningResumed, scanner_event::ContinuousToggled, scanner_event::SoundToggled,
                 scanner_event::HapticsToggled, scanner_event::FeedCleared, scanner_event::RetryRequested,
                 scanner_event::FeedItemDismissed, scanner_event::ExternalScannerDetected,
                 scanner_event::HardwareResumed, scanner_event::SurfaceChanged, scanner_event::UpdateReviewedRecord>;

} // namespace tavrin::employee_scanner
