#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "features/point_of_sale/data/pdf/receipt_pdf_service.h"
#include "features/point_of_sale/domain/repositories/sale_finalization_sources.h"

#include <memory>

namespace tavrin::pos {

// The open session from the local database.
class StoredSaleSessionSource final : public SaleSessionSource {
public:
    explicit StoredSaleSessionSource(db::AppDatabase& database) : m_db(database) {}
    QCoro::Task<Result<std::optional<SaleSession>>> openSession() override;

private:
    db::AppDatabase& m_db;
};

// Receipts drawn by the receipt PDF service on a worker.
class OffThreadReceiptRenderer final : public ReceiptRenderer {
public:
    explicit OffThreadReceiptRenderer(std::shared_ptr<const ReceiptPdfService> pdf) : m_pdf(std::move(pdf)) {}
    QCoro::Task<ReceiptDocument> render(ReceiptData receipt) override;

private:
    std::shared_ptr<const ReceiptPdfService> m_pdf;
};

} // namespace tavrin::pos
