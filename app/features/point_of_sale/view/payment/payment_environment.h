#pragma once

#include "features/point_of_sale/application/finalize_sale_use_case.h"
#include "features/point_of_sale/domain/entities/pos_entities.h"
#include "features/point_of_sale/view/state/pos_orders_state.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {
class TimerFactory;
} // namespace tavrin

namespace tavrin::pos {
class NearPayBloc;
class PosOrdersBloc;
} // namespace tavrin::pos

namespace tavrin::pos::payment {

// What a print job answered: a message only where the printer service gave one.
struct PrintOutcome {
    bool success = false;
    std::optional<QString> message;
};

// The till's printer as the payment screens use it; the composition fills it from the printer service.
struct ReceiptPrinter {
    // The saved printer's enabled flag; none when no printer is saved.
    std::function<std::optional<bool>()> savedPrinterEnabled;
    std::function<QCoro::Task<PrintOutcome>(QByteArray pdf)> print;
};

// What the payment screens are given: the app-wide containers, the steps of a sale's end and the printer.
struct PaymentEnvironment {
    std::shared_ptr<PosOrdersBloc> orders;
    std::shared_ptr<NearPayBloc> nearPay;
    TimerFactory* timers = nullptr; // the application's when absent

    // The open till session's payment configuration; none without a session or configuration.
    std::function<QCoro::Task<std::optional<PosConfigurationEntity>>()> paymentConfig;
    // Stops whatever the card terminal is doing (a charge or a reversal in flight).
    std::function<void()> closeTerminal;
    // Stores the tab's sale and builds its receipt; a sale already stored is never written again.
    std::function<QCoro::Task<FinalizeOutcome>(SectionState tab)> finalize;
    // Renders a receipt again when its PDF is missing, off the UI thread; none when that fails.
    std::function<QCoro::Task<std::optional<QByteArray>>(ReceiptData)> renderReceipt;
    ReceiptPrinter printer;

    [[nodiscard]] TimerFactory& timerFactory() const;
};

} // namespace tavrin::pos::payment
