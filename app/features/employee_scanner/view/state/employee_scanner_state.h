/*
 * Models what the scanner page shows as one comparable value. ScanFlow tells where the current
 * scan stands, while the feed keeps a card per scan as loading, success or error. Both are
 * variants, so data such as a failure kind or a resolved entry exists only in the alternative it
 * belongs to. EmployeeScannerState joins them with the settings and scanner details, and answers
 * the common questions about the flow.
 */
#pragma once

#include "core/failures/failure_ref.h"
#include "core/scanning/domain/scanner_input.h"
#include "features/employee_scanner/domain/entities/scan_entry.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace tavrin::employee_scanner {

// unknown is also the starting kind of ScanFlowFailed and ScanFeedError, so a failure nobody
// classified reads as unknown.
enum class ScanFailureKind { unrecognized, notFound, integrity, permission, network, unsupportedVersion, unknown };
enum class ScannerInputSurface { camera, hardware };
[[nodiscard]] QString toString(ScanFailureKind kind);
[[nodiscard]] QString toString(ScannerInputSurface surface);

// Which kind of failure a resolve answer is: a connection failure whatever its status, then by
// the backend's status.
[[nodiscard]] ScanFailureKind classifyFailure(const Failure& failure);

struct ScanFlowIdle {
    bool operator==(const ScanFlowIdle&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("ScanFlow.idle()"); }
};
struct ScanFlowReady {
    bool operator==(const ScanFlowReady&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("ScanFlow.ready()"); }
};
struct ScanFlowResolving {
    scanning::ScannerResult scan;
    bool operator==(const ScanFlowResolving&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("ScanFlow.resolving(scan: ScannerResult)"); }
};
// Because the failure compares by identity, two failed flows with the same kind and scan still
// differ when their Failure objects do.
struct ScanFlowFailed {
    ScanFailureKind kind = ScanFailureKind::unknown;
    session::FailureRef failure; // compared by identity
    scanning::ScannerResult scan;
    bool operator==(const ScanFlowFailed&) const = default;
    [[nodiscard]] QString toString() const;
};
using ScanFlow = std::variant<ScanFlowIdle, ScanFlowReady, ScanFlowResolving, ScanFlowFailed>;

// The three card types repeat id, scan and at under the same names on purpose of access: itemId,
// itemScan and itemAt read them with one generic lambda, so renaming a member in one type breaks
// those functions.
struct ScanFeedLoading {
    qint64 id = 0;
    scanning::ScannerResult scan;
    QDateTime at;
    bool operator==(const ScanFeedLoading&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("ScanFeedLoading"); }
};
struct ScanFeedSuccess {
    qint64 id = 0;
    scanning::ScannerResult scan;
    QDateTime at;
    ScanEntry entry;
    bool operator==(const ScanFeedSuccess&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("ScanFeedSuccess"); }
};
struct ScanFeedError {
    qint64 id = 0;
    scanning::ScannerResult scan;
    QDateTime at;
    ScanFailureKind kind = ScanFailureKind::unknown;
    bool operator==(const ScanFeedError&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("ScanFeedError"); }
};
using ScanFeedItem = std::variant<ScanFeedLoading, ScanFeedSuccess, ScanFeedError>;
[[nodiscard]] qint64 itemId(const ScanFeedItem& item);
[[nodiscard]] const scanning::ScannerResult& itemScan(const ScanFeedItem& item);
[[nodiscard]] const QDateTime& itemAt(const ScanFeedItem& item);

// The scanner page's state. Its text form names the scan only by its type: a scanned value may be
// a customer's credential.
struct EmployeeScannerState {
    // The struct does not enforce this limit; code that adds a card has to trim the feed.
    static constexpr int kFeedLimit = 20;

    // A fresh state is idle, so it is not live although paused starts false.
    ScanFlow flow = ScanFlowIdle{};
    std::vector<scanning::ScannerSource> activeSources;
    bool hardwareDetected = false;
    bool hasBuiltInScanner = false;
    QList<ScanFeedItem> feed;
    bool continuous = true;
    bool paused = false;
    bool soundOn = true;
    bool hapticsOn = true;
    ScannerInputSurface surface = ScannerInputSurface::camera;
    std::optional<scanning::ScannerResult> lastScan;
    std::optional<QString> scannerName;

    // A failed flow counts as live, so an error does not end scanning; idle and resolving do not
    // count. Pausing overrides them all: ready with paused set gives false.
    [[nodiscard]] bool isLive() const
    {
        return !paused && (std::holds_alternative<ScanFlowReady>(flow) || std::holds_alternative<ScanFlowFailed>(flow));
    }
    [[nodiscard]] bool isResolving() const { return std::holds_alternative<ScanFlowResolving>(flow); }
    // Null unless the flow is failed. The pointer reaches into flow, so it ends with this state or
    // with the next assignment to flow.
    [[nodiscard]] const ScanFlowFailed* failed() const { return std::get_if<ScanFlowFailed>(&flow); }
    // Compares member by member, and lists in order: the same sources or cards in another order
    // make a different state.
    bool operator==(const EmployeeScannerState&) const = default;
    [[nodiscard]] QString toString() const;
};

} // namespace tavrin::employee_scanner
