#include "features/point_of_sale/application/finalize_sale_use_case.h"

#include "core/failures/failure_text.h"
#include "core/failures/local_failure.h"
#include "core/logging/log.h"
#include "features/point_of_sale/application/close_session_use_cases.h"
#include "features/point_of_sale/domain/services/money_rules.h"
#include "features/point_of_sale/domain/services/zatca_tlv_encoder.h"

#include <algorithm>

namespace tavrin::pos {

namespace {

// The cashier reads what happened and what to do, in both languages; the technical text goes to
// the log only.
void tellFailure(FinalizeOutcome& out, const Failure& f)
{
    qCWarning(lcApp).noquote() << "The sale could not be finished:" << failureText(f);
    const L10nText words = isLocalFailure(f) ? localFailureWords(localFailureKind(f.exception.cause())) : f.exception.message();
    out.error = words.en;
    out.errorAr = words.ar;
}

} // namespace

FinalizeSaleUseCase::FinalizeSaleUseCase(std::shared_ptr<SaleSessionSource> sessions, std::shared_ptr<CreateOrderUseCase> createOrder,
                                         std::shared_ptr<SaleReferenceSource> references,
                                         std::shared_ptr<ReceiptRenderer> receipts, PosSessionContextSource session,
                                         std::function<QDateTime()> trustedNow, OrderWritten orderWritten)
    : m_sessions(std::move(sessions)), m_createOrder(std::move(createOrder)), m_references(std::move(references)),
      m_receipts(std::move(receipts)),
      m_session(std::move(session)), m_now(std::move(trustedNow)), m_orderWritten(std::move(orderWritten))
{
}

std::vector<TenderEntity> FinalizeSaleUseCase::storedTenders(const std::vector<TenderEntity>& tenders, double total)
{
    // Card and other tenders are kept as charged (never above the total: the pane and the cart refuse
    // it); cash covers the rest in the order it was given, and what it exceeds that by is the change,
    // which is not stored. So the stored tenders sum to the total whichever came first.
    qint64 cashDue = toHalalas(total);
    for (const auto& t : tenders)
        if (t.method != kCash)
            cashDue -= toHalalas(t.amount);
    cashDue = std::max<qint64>(cashDue, 0);
    std::vector<TenderEntity> out;
    for (auto t : tenders) {
        qint64 amount = toHalalas(t.amount);
        if (t.method == kCash) {
            amount = std::min(amount, cashDue);
            cashDue -= amount;
            if (amount <= 0)
                continue; // all of it went back as change
        }
        t.amount = fromHalalas(amount);
        out.push_back(std::move(t));
    }
    return out;
}

QString FinalizeSaleUseCase::paymentMethod(const std::vector<TenderEntity>& tenders)
{
    return tenders.empty() ? QStringLiteral("cash") : tenders.front().method.toLower();
}

QCoro::Task<FinalizeOutcome> FinalizeSaleUseCase::finalize(SaleTab tab)
{
    FinalizeOutcome out;
    auto sessionTask = m_sessions->openSession();
    const auto session = co_await std::move(sessionTask);
    if (!session) {
        tellFailure(out, session.error());
        co_return out;
    }
    if (!*session) {
        out.kind = FinalizeOutcome::Kind::noSession;
        co_return out;
    }
    const double subtotal = tab.subtotal;
    const double discount = tab.discount;
    const double tax = tab.tax;
    const double total = tab.total;
    const std::vector<TenderEntity> tenders = storedTenders(tab.tenders, total);
    const PosSessionContext context = m_session ? m_session() : PosSessionContext{};
    // The receipt names who opened the till session, as the till's bar does, not the signed-in account.
    ReceiptSeller seller = context.receiptSeller();
    const QString cashier = LoadCloseSessionDataUseCase::cashierOf((*session)->cashierInfo).first.trimmed();
    seller.cashierName = cashier.isEmpty() ? QStringLiteral("Cashier") : cashier;

    WrittenSale sale;
    if (tab.writtenOrder) {
        // Stored by an earlier attempt whose receipt failed: the receipt shows what was stored.
        sale = *tab.writtenOrder;
    } else {
        sale.issuedAt = m_now();
        sale.qrCodeData = ZatcaTlvEncoder::encode(context.qrSellerName(), sale.issuedAt, context.vatNumber.value_or(QString()),
                                                  total, tax);
        CreateOrderParams params;
        params.posSessionId = (*session)->id;
        params.paymentMethod = paymentMethod(tenders);
        params.subtotal = subtotal;
        params.taxAmount = tax;
        params.discountAmount = discount;
        params.totalPrice = total;
        params.totalDue = total;
        params.cartLines = tab.items;
        params.tenders = tenders;
        if (tab.customer)
            params.customerId = tab.customer->id;
        params.qrCodeData = sale.qrCodeData;
        std::optional<Failure> refused;
        std::optional<qint64> written;
        while (!written) {
            auto takeTask = m_references->take(tab.id);
            const Result<SaleReference> reference = co_await std::move(takeTask);
            if (!reference) {
                tellFailure(out, reference.error());
                co_return out;
            }
            // The same reference again: what refused the write was not a stored sale of it.
            if (refused && reference->text == sale.referenceNumber) {
                tellFailure(out, *refused);
                co_return out;
            }
            sale.referenceNumber = reference->text;
            sale.sequence = reference->sequence;
            out.referenceNumber = sale.referenceNumber;
            params.referenceNumber = sale.referenceNumber;
            auto writeTask = m_createOrder->call(params);
            const auto result = co_await std::move(writeTask);
            if (result) {
                written = *result;
                break;
            }
            const bool duplicate = isLocalFailure(result.error())
                                   && localFailureKind(result.error().exception.cause()) == LocalFailureKind::duplicate;
            if (refused || !duplicate) {
                tellFailure(out, result.error());
                co_return out;
            }
            refused = result.error();
        }
        sale.orderId = *written;
        if (m_orderWritten)
            m_orderWritten(tab.id, sale);
    }
    out.orderId = sale.orderId;
    out.referenceNumber = sale.referenceNumber;
    // The receipt shows the cash handed over and the change; the stored rows keep what was applied.
    Result<ReceiptData> built =
        ReceiptDataBuilder::build(seller, sale.issuedAt, tab.items, sale.referenceNumber, sale.qrCodeData, tab.tenders);
    if (!built) {
        tellFailure(out, built.error());
        co_return out;
    }
    auto receipt = std::make_shared<ReceiptData>(std::move(*built));
    // Drawn on a worker: the payment screen stays live while the document is made.
    if (!m_receipts) {
        out.error = QStringLiteral("no receipt renderer");
        co_return out;
    }
    auto render = m_receipts->render(*receipt);
    const ReceiptDocument pdf = co_await std::move(render);
    if (!pdf.bytes) {
        out.error = failureText(pdf.bytes.error());
        co_return out;
    }
    out.kind = FinalizeOutcome::Kind::finalized;
    out.receipt = std::move(receipt);
    out.receiptPdf = *pdf.bytes;
    co_return out;
}

} // namespace tavrin::pos
