#pragma once

#include "core/failures/failure.h"
#include "core/l10n/l10n_text.h"
#include "core/printing/data/printer_config_datasource.h"
#include "core/printing/data/thermal_print_service.h"
#include "core/printing/domain/platform_printing.h"
#include "features/orders/domain/entities/order_entities.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace tavrin {
class Clock;
}

namespace tavrin::orders {

// What printing an order's documents needs from the rest of the app, handed in by the
// composition so this slice reads neither the locator nor the session itself.
struct OrderDocumentsEnv {
    std::shared_ptr<printing::ThermalPrintServiceContract> printService;
    std::shared_ptr<printing::PrinterConfigDatasource> printerConfig;
    std::shared_ptr<printing::PlatformPrinting> platform;
    // The waybill download through the core document fetcher, which follows only the links it
    // may: the body, or none when it fails. (A task of Result<QByteArray> cannot be awaited with
    // this compiler and QCoro, so the binding answers an optional, as the till's renderer does.)
    std::function<QCoro::Task<std::optional<QByteArray>>(QString link)> fetchDocument;
    // The printer picker over the screen: title, subtitle; none when it is closed.
    std::function<QCoro::Task<std::optional<printing::PlatformPrinter>>(
        QWidget* screen, std::vector<printing::PlatformPrinter> printers, QString title, QString subtitle)>
        pickPrinter;
    // The active tenant's company name, none without an active tenant.
    std::function<std::optional<L10nText>()> companyName;
    // The code of the location this device is bound to.
    std::function<std::optional<QString>()> boundLocationCode;
    const Clock* clock = nullptr;
};

// The picker of the printing slice, listing each printer under its saved alias.
[[nodiscard]] decltype(OrderDocumentsEnv::pickPrinter) printerPickerDialog(
    std::shared_ptr<printing::PrinterConfigDatasource> config);

// True when a sub-order made at `sourceCode` is prepared at another location than this device's.
[[nodiscard]] bool preparedElsewhere(const std::optional<QString>& boundCode, const std::optional<QString>& sourceCode);

[[nodiscard]] printing::ThermalReceiptData buildOrderTicketData(const OrderDocumentsEnv& env, const QWidget* screen,
                                                                const OrderEntity& order);

// The order's waybill, or its roll ticket when it has none or the printer cannot take the
// waybill's paper; a flash says how it went unless `silent`.
QCoro::Task<printing::PrintOutcome> printOrderDocument(std::shared_ptr<const OrderDocumentsEnv> env, QWidget* screen,
                                                       OrderPtr order, bool silent = false);
// Every sub-order's document, one after another, with one flash for them all.
QCoro::Task<printing::PrintOutcome> printAllSubOrderDocuments(std::shared_ptr<const OrderDocumentsEnv> env,
                                                              QWidget* screen, std::vector<OrderPtr> subOrders);
// The roll ticket on the saved printer, at its roll width.
QCoro::Task<printing::PrintOutcome> printOrderThermalReceipt(std::shared_ptr<const OrderDocumentsEnv> env,
                                                             QWidget* screen, OrderPtr order);

} // namespace tavrin::orders
