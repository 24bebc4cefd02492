#include "features/point_of_sale/view/payment/receipt_printer.h"

#include "core/printing/data/thermal_printer_service.h"

namespace tavrin::pos::payment {

ReceiptPrinter receiptPrinterOver(std::shared_ptr<printing::ThermalPrinterServiceContract> service)
{
    ReceiptPrinter p;
    p.savedPrinterEnabled = [service]() -> std::optional<bool> {
        const auto config = service->config();
        return config ? std::optional<bool>(config->enabled) : std::nullopt;
    };
    p.print = [service](QByteArray pdf) -> QCoro::Task<PrintOutcome> {
        auto pending = service->printReceipt(std::move(pdf));
        const printing::PrintResult result = co_await std::move(pending);
        co_return PrintOutcome{result.success, result.message};
    };
    return p;
}

} // namespace tavrin::pos::payment
