#pragma once

#include "features/point_of_sale/application/close_session_use_cases.h"
#include "features/point_of_sale/domain/entities/pos_session_context.h"
#include "features/point_of_sale/domain/repositories/local_sale_writer.h"

#include <functional>
#include <memory>

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::pos {

// The sync engine's work the till's screens start: the full reload of the local data, a push
// of the sales still waiting to be sent, and sending the refused ones again.
struct PosSyncActions {
    std::function<QCoro::Task<Result<void>>()> reloadAll;
    std::function<void()> triggerPush;
    std::function<void()> sendRefusedAgain;
};

// What the point of sale takes from outside its slice; the composition fills it.
struct PosCollaborators {
    // The app session at each call: tenant, bound location, user and device.
    PosSessionContextSource session;
    // The sync layer's local-first writes and customer search, built on first use.
    std::function<std::shared_ptr<LocalSaleWriter>(ServiceLocator&)> saleWriter;
    // The tenant logo's bytes for the shift report; none leaves the logo out.
    BuildShiftReportUseCase::LogoLoader logo;
    PosSyncActions sync;
};

// The point-of-sale engine's services: the catalogue reads, the cart, order and customer
// containers, the sale write and finalisation, the till session gate, the card terminal, the
// barcode lookup, the receipts, the shift report and the reference numbers.
void registerPointOfSale(ServiceLocator& sl, PosCollaborators collaborators);

} // namespace tavrin::pos
