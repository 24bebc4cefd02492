#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "features/point_of_sale/domain/entities/pos_cashier.h"
#include "features/point_of_sale/domain/entities/pos_order_entities.h"
#include "features/point_of_sale/domain/entities/pos_session_context.h"

#include <QByteArray>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <expected>
#include <functional>
#include <memory>
#include <optional>

namespace tavrin {
class TimerFactory;
}

namespace tavrin::printing {
class ThermalPrinterServiceContract;
}

namespace tavrin::pos {

class CreateOrderUseCase;
class ReceiptPdfService;

// What the order history and details pages are given by the composition.
struct HistoryEnvironment {
    std::shared_ptr<CreateOrderUseCase> orders;
    // The open till session's id (none without one), at once and on every change.
    std::function<db::WatchHandle(QObject* context, std::function<void(std::optional<qint64>)> sink)> watchOpenSessionId;
    // The app session at the moment of a reprint.
    PosSessionContextSource session;
    // The open till session's cashier, none without one: the receipt's cashier.
    std::function<QCoro::Task<std::optional<PosCashier>>()> cashier;
    std::shared_ptr<ReceiptPdfService> receiptPdf;
    std::shared_ptr<printing::ThermalPrinterServiceContract> printer;
    std::function<void(const PosOrderEntity& order)> openDetails;
    std::function<void()> back;
    TimerFactory* timers = nullptr; // the application's when absent
};

} // namespace tavrin::pos
