/*
 * Wraps the printer service in the functions of a ReceiptPrinter, each holding a shared reference
 * that keeps it alive.
 */
#include "features/point_of_sale/view/payment/receipt_printer.h"

#include "core/failures/failure_text.h"
#include "core/printing/data/thermal_printer_service.h"

namespace tavrin::pos::payment {

ReceiptPrinter receiptPrinterOver(std::shared_ptr<printing::ThermalPrinterServiceContract> service)
{
    ReceiptPrinter p;
    p.savedPrinterEnabled = [service]() -> std::optional<bool> {
        const auto config = service->config();
        return config ? std::optional<bool>(config->enabled) : std::nullopt;
    };
    // Captures live in the lambda, not in the coroutine, so `service` is read only before the
    // wait.
    p.print = [service](QByteArray pdf) -> QCoro::Task<PrintOutcome> {
        auto pending = service->printReceipt(std::move(pdf));
        const Result<bool> result = co_await std::move(pending);
        if (!result)
            co_return PrintOutcome{false, failureText(result.error())};
        // A false without an error carries no message; the caller falls back to its own.
        co_return PrintOutcome{*result, std::nullopt};
    };
    return p;
}

} // namespace tavrin::pos::payment
