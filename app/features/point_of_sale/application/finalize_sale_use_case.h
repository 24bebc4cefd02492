#pragma once

#include "features/point_of_sale/application/create_order_use_case.h"
#include "features/point_of_sale/domain/entities/pos_session_context.h"
#include "features/point_of_sale/domain/entities/sale_tab.h"
#include "features/point_of_sale/domain/repositories/sale_finalization_sources.h"

#include <QByteArray>

#include <memory>

namespace tavrin::pos {

// What one finalisation gave: the stored sale with its receipt, or why it stopped.
struct FinalizeOutcome {
    enum class Kind { finalized, noSession, failed };
    Kind kind = Kind::failed;
    std::optional<qint64> orderId;        // set once the sale is stored, also when a later step failed
    std::optional<QString> referenceNumber;
    std::shared_ptr<const ReceiptData> receipt;
    QByteArray receiptPdf;
    QString error;                        // failed only: the text after "Order failed: "
    QString errorAr;                      // its Arabic, where the till words the failure itself
};

// A fully collected tab becomes a stored sale: the open session, the tax QR payload, the
// reference number, the one order write, the receipt data and its PDF. A tab whose sale is
// already stored is never written again: it goes on from the receipt with what was stored. A
// write refused because its reference is taken by then is made once more under the next free one.
class FinalizeSaleUseCase {
public:
    using OrderWritten = std::function<void(int tabId, WrittenSale sale)>;
    FinalizeSaleUseCase(std::shared_ptr<SaleSessionSource> sessions, std::shared_ptr<CreateOrderUseCase> createOrder,
                        std::shared_ptr<SaleReferenceSource> references, std::shared_ptr<ReceiptRenderer> receipts,
                        PosSessionContextSource session, std::function<QDateTime()> trustedNow, OrderWritten orderWritten);

    // `tab` as read once when the finalisation starts.
    QCoro::Task<FinalizeOutcome> finalize(SaleTab tab);

    // The tenders as stored: each to the halala, summing to `total`; cash keeps only what the other
    // tenders left due, a cash tender that was all change is left out.
    [[nodiscard]] static std::vector<TenderEntity> storedTenders(const std::vector<TenderEntity>& tenders, double total);
    // The first tender's method in lower case, "cash" without one.
    [[nodiscard]] static QString paymentMethod(const std::vector<TenderEntity>& tenders);

private:
    std::shared_ptr<SaleSessionSource> m_sessions;
    std::shared_ptr<CreateOrderUseCase> m_createOrder;
    std::shared_ptr<SaleReferenceSource> m_references;
    std::shared_ptr<ReceiptRenderer> m_receipts;
    PosSessionContextSource m_session;
    std::function<QDateTime()> m_now;
    OrderWritten m_orderWritten;
};

} // namespace tavrin::pos
