#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "core/routing/app_route.h"

#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace tavrin {
class Clock;
class TimerFactory;
} // namespace tavrin

namespace tavrin::pos {

class PosOrdersBloc;
class PosCatalogBloc;
class PosCustomersBloc;
class PosScannerBloc;
class PosCustomerUseCase;
class WatchCatalogUseCase;

// What the selling screens around the till (modals, customers, scanning) are handed by the
// composition: the app-wide containers and the use cases they call directly.
struct PosScreensEnvironment {
    std::shared_ptr<PosOrdersBloc> orders;
    std::shared_ptr<PosCatalogBloc> catalog;
    std::shared_ptr<PosCustomersBloc> customers;
    std::shared_ptr<PosScannerBloc> scanner;
    std::shared_ptr<PosCustomerUseCase> customerUseCase;
    std::shared_ptr<WatchCatalogUseCase> catalogUseCase;
    TimerFactory* timers = nullptr; // the application's when absent
    Clock* clock = nullptr;         // the application environment's when absent

    // "not_started", "in_progress" or "completed", at once and on every change.
    std::function<db::WatchHandle(QObject* context, std::function<void(const QString&)>)> watchBootstrapPhase;
    std::function<void()> leave; // pops the top page of the page stack
    std::function<void()> back;  // back to the previous page

    [[nodiscard]] TimerFactory& timerFactory() const;
    [[nodiscard]] const Clock& clockRef() const;
};

} // namespace tavrin::pos
