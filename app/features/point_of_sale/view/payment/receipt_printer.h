#pragma once

#include "features/point_of_sale/view/payment/payment_environment.h"

#include <memory>

namespace tavrin::printing {
class ThermalPrinterServiceContract;
}

namespace tavrin::pos::payment {

// The payment screens' printer over the till's printer service: its saved printer and its receipt job.
[[nodiscard]] ReceiptPrinter receiptPrinterOver(std::shared_ptr<printing::ThermalPrinterServiceContract> service);

} // namespace tavrin::pos::payment
