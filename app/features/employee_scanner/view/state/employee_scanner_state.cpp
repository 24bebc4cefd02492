/*
 * Gives the scanner page's state its text form, sorts backend failures into kinds, and reads the
 * fields all feed cards share. The state's text is built from the inside out, taking in the texts
 * of its flow, cards, sources and surface. The card readers work through std::visit, so each
 * ScanFeedItem alternative must keep members named id, scan and at.
 */
#include "features/employee_scanner/view/state/employee_scanner_state.h"

#include "core/state/text_form.h"

#include <QStringList>

namespace tavrin::employee_scanner {

QString toString(ScanFailureKind kind)
{
    // There is no default case, so a compiler that checks switches can point out a newly added
    // kind. The last return serves unknown and also a value outside the enum.
    switch (kind) {
    case ScanFailureKind::unrecognized:
        return QStringLiteral("ScanFailureKind.unrecognized");
    case ScanFailureKind::notFound:
        return QStringLiteral("ScanFailureKind.notFound");
    case ScanFailureKind::integrity:
        return QStringLiteral("ScanFailureKind.integrity");
    case ScanFailureKind::permission:
        return QStringLiteral("ScanFailureKind.permission");
    case ScanFailureKind::network:
        return QStringLiteral("ScanFailureKind.network");
    case ScanFailureKind::unsupportedVersion:
        return QStringLiteral("ScanFailureKind.unsupportedVersion");
    case ScanFailureKind::unknown:
        break;
    }
    return QStringLiteral("ScanFailureKind.unknown");
}

QString toString(ScannerInputSurface surface)
{
    // Tests for camera alone; a third surface would print as hardware until it gets a branch here.
    return surface == ScannerInputSurface::camera ? QStringLiteral("ScannerInputSurface.camera")
                                                  : QStringLiteral("ScannerInputSurface.hardware");
}

ScanFailureKind classifyFailure(const Failure& failure)
{
    const RestClientException& e = failure.exception;
    // Comes before the status check, so a connection failure is network even if it carries a
    // status.
    if (e.kind() == RestClientException::Kind::Connection)
        return ScanFailureKind::network;
    // A missing status becomes 0, which matches no case and ends as unknown, as a 500 does. No
    // branch here yields unsupportedVersion.
    switch (e.statusCode().value_or(0)) {
    case 401:
    case 403:
        return ScanFailureKind::permission;
    case 404:
        return ScanFailureKind::notFound;
    case 409:
        return ScanFailureKind::integrity;
    case 422:
        return ScanFailureKind::unrecognized;
    default:
        return ScanFailureKind::unknown;
    }
}

QString ScanFlowFailed::toString() const
{
    // The failure shows only as present or null. The qualified call is needed because the member
    // toString() hides the free function.
    return QStringLiteral("ScanFlow.failed(kind: %1, failure: %2, scan: ScannerResult)")
        .arg(employee_scanner::toString(kind), failure ? QStringLiteral("Failure") : QStringLiteral("null"));
}

qint64 itemId(const ScanFeedItem& item)
{
    return std::visit([](const auto& i) { return i.id; }, item);
}

// The reference points into the item, so the item must outlive it. The lambda's explicit return
// type matters: without it the lambda would return a copy, and this function a reference to a dead
// temporary. itemAt follows the same rule.
const scanning::ScannerResult& itemScan(const ScanFeedItem& item)
{
    return std::visit([](const auto& i) -> const scanning::ScannerResult& { return i.scan; }, item);
}

const QDateTime& itemAt(const ScanFeedItem& item)
{
    return std::visit([](const auto& i) -> const QDateTime& { return i.at; }, item);
}

QString EmployeeScannerState::toString() const
{
    QStringList sources;
    for (auto s : activeSources)
        sources << scanning::toString(s);
    QStringList items;
    for (const auto& i : feed)
        items << describe(i);
    auto yes = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    // The first arg call fills %1 to %9 and the second %10 to %12, so the arguments must stay in
    // marker order. Each call replaces its markers in one pass, and scannerName goes in with the
    // last, so a "%1" inside a device name stays plain text.
    return QStringLiteral("EmployeeScannerState(flow: %1, activeSources: [%2], hardwareDetected: %3, hasBuiltInScanner: %4, "
                          "feed: [%5], continuous: %6, paused: %7, soundOn: %8, hapticsOn: %9, surface: %10, "
                          "lastScan: %11, scannerName: %12)")
        .arg(describe(flow), sources.join(QStringLiteral(", ")), yes(hardwareDetected), yes(hasBuiltInScanner),
             items.join(QStringLiteral(", ")), yes(continuous), yes(paused), yes(soundOn), yes(hapticsOn))
        .arg(employee_scanner::toString(surface), lastScan ? QStringLiteral("ScannerResult") : QStringLiteral("null"),
             scannerName.value_or(QStringLiteral("null")));
}

} // namespace tavrin::employee_scanner
