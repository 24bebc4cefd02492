#include "features/point_of_sale/data/datasources/stored_sale_sources.h"

#include "core/components/database/src/daos/session_dao.h"
#include "features/point_of_sale/data/pdf/pdf_render_worker.h"

namespace tavrin::pos {

QCoro::Task<Result<std::optional<SaleSession>>> StoredSaleSessionSource::openSession()
{
    // A sale is stored under its session whatever the keyring says: its token is needed only to
    // send it, and the sync waits for the keyring for that.
    auto sessionTask = m_db.sessionDao().getActiveSessionWithoutTokens();
    const auto session = co_await std::move(sessionTask);
    if (!session)
        co_return fail(Failure::local(session.error().toString()));
    if (!*session)
        co_return std::optional<SaleSession>();
    co_return std::optional<SaleSession>(SaleSession{(*session)->id, (*session)->cashierInfo});
}

QCoro::Task<ReceiptDocument> OffThreadReceiptRenderer::render(ReceiptData receipt)
{
    auto task = renderReceiptOffThread(m_pdf, std::move(receipt));
    printing::RenderedPdf drawn = co_await std::move(task);
    co_return ReceiptDocument{std::move(drawn.bytes)};
}

} // namespace tavrin::pos
