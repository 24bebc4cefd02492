/*
 * Runs receipt and X report drawing away from the calling thread and checks what comes back.
 * Recording services show which thread drew, a held one shows that the caller's event loop goes on
 * meanwhile, and failing ones show how errors return. Each render is started as a task whose
 * result slot stays empty until it ends, so the tests wait on that slot while events are served.
 */
#include "features/point_of_sale/data/pdf/pdf_render_worker.h"
#include "features/point_of_sale/domain/services/receipt_data_builder.h"
#include "features/point_of_sale/domain/services/zatca_tlv_encoder.h"

#include "support/pdf_text.h"
#include "support/recording_pdf_services.h"
#include "support/start_task.h"
#include "support/wait.h"

#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavrin::pos {
namespace {

using tavrin::testing::startTask;
using tavrin::testing::waitUntil;
using tavrin::testing::pdfText;
using testing::RecordingReceipt;
using testing::RecordingReport;

// Three teas at 10 with 15% tax make 30.00 plus 4.50, the 34.50 and 4.50 given to the tax code;
// they must be changed together with the line. The 50 in cash leaves 15.50 in change.
ReceiptData receipt()
{
    ReceiptSeller seller;
    seller.sellerNameAr = QStringLiteral("متجر الريحان");
    seller.sellerNameEn = QStringLiteral("Rayhan Store");
    const std::vector<PosCartLineEntity> lines{PosCartLineEntity{1, QStringLiteral("Green tea"), 10, 15, 3, {}, {}, 0}};
    const std::vector<TenderEntity> tenders{TenderEntity{"c", "Cash", 50, TenderStatus::idle, {}, {}, {}, {}}};
    const QDateTime at(QDate(2025, 1, 1), QTime(14, 5), Qt::LocalTime);
    const QString qr = ZatcaTlvEncoder::encode(seller.sellerNameAr, at, QString(), 34.50, 4.50);
    return ReceiptDataBuilder::build(seller, at, lines, "20250101-RYD01-0E4FPR-NQK8N-000007", qr, tenders).value();
}

// The figures are filled in by hand and agree with each other: one item at 9 makes the section,
// the total and the cash payment.
XReportData report()
{
    XReportData r;
    r.sessionLabel = QStringLiteral("Olaya/Till 1/42");
    r.cashierName = QStringLiteral("Sara");
    r.sections = {XReportCategorySection{QStringLiteral("Misc"), 1, 9, {{QString(), QStringLiteral("Water"), 1, 9, {}}}}};
    r.totalQuantity = 1;
    r.totalAmount = 9;
    r.payments = {{QStringLiteral("Cash"), 9}};
    r.paymentsTotal = 9;
    return r;
}

// Holds the render until the test releases it (or five seconds pass, so a render wrongly run on
// the calling thread ends the test with a failure instead of a hang).
class HeldReceipt final : public ReceiptPdfService {
public:
    Result<QByteArray> generate(const ReceiptData&) const override
    {
        started.release();
        // The outcome of the wait is ignored on purpose: after the timeout the render simply ends,
        // and the test's own checks report the failure.
        release.tryAcquire(1, 5000);
        return QByteArray("%PDF-held");
    }
    // Mutable because generate is const, yet has to signal that it began and wait to be let go.
    mutable QSemaphore started;
    mutable QSemaphore release;
};

// Fails in either of the two ways a renderer can: by returning an error or by throwing.
class FailingReceipt final : public ReceiptPdfService {
public:
    explicit FailingReceipt(bool throws) : m_throws(throws) {}
    Result<QByteArray> generate(const ReceiptData&) const override
    {
        if (m_throws)
            throw std::runtime_error("code too long");
        return fail(Failure::local(QStringLiteral("font asset not readable")));
    }

private:
    bool m_throws;
};

TEST(PdfRenderWorker, TheReceiptIsDrawnOnAWorkerAndReadsAsTheDirectOne)
{
    auto service = std::make_shared<RecordingReceipt>();
    auto done = startTask(renderReceiptOffThread(service, receipt()));
    ASSERT_TRUE(waitUntil([&] { return done->has_value(); }, 20000));
    ASSERT_TRUE((*done)->bytes.has_value()) << (*done)->bytes.error().toString().toStdString();
    // A service that never ran would leave a null thread, so this has to hold before the
    // comparison with the current thread means anything.
    ASSERT_NE(service->thread.load(), nullptr);
    EXPECT_NE(service->thread.load(), QThread::currentThread());
    const auto direct = ReceiptPdfService().generate(receipt());
    ASSERT_TRUE(direct.has_value());
    const QString text = pdfText(*(*done)->bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Rayhan Store"))) << text.toStdString();
    // The extracted text is compared rather than the raw bytes, so only what a reader sees has to
    // match.
    EXPECT_EQ(text, pdfText(*direct));
}

// The same checks as for the receipt, as the X report goes through its own entry function.
TEST(PdfRenderWorker, TheXReportIsDrawnOnAWorkerAndReadsAsTheDirectOne)
{
    auto service = std::make_shared<RecordingReport>();
    auto done = startTask(renderXReportOffThread(service, report()));
    ASSERT_TRUE(waitUntil([&] { return done->has_value(); }, 20000));
    ASSERT_TRUE((*done)->bytes.has_value()) << (*done)->bytes.error().toString().toStdString();
    ASSERT_NE(service->thread.load(), nullptr);
    EXPECT_NE(service->thread.load(), QThread::currentThread());
    const auto direct = XReportPdfService().generate(report());
    ASSERT_TRUE(direct.has_value());
    const QString text = pdfText(*(*done)->bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Water"))) << text.toStdString();
    EXPECT_EQ(text, pdfText(*direct));
}

TEST(PdfRenderWorker, TheCallingThreadKeepsServingEventsWhileARenderRuns)
{
    auto service = std::make_shared<HeldReceipt>();
    auto done = startTask(renderReceiptOffThread(service, receipt()));
    // This wait blocks the thread without serving events, so it succeeds only if the render begins
    // without help from the caller's event loop.
    ASSERT_TRUE(service->started.tryAcquire(1, 5000));
    bool served = false;
    // A zero timer fires only when the event loop runs, so it proves that events are served while
    // the render is held.
    QTimer::singleShot(0, [&] { served = true; });
    ASSERT_TRUE(waitUntil([&] { return served; }));
    EXPECT_FALSE(done->has_value()) << "the render is still held";
    // Must come after the check above; once released, the render may finish at any moment.
    service->release.release();
    ASSERT_TRUE(waitUntil([&] { return done->has_value(); }));
    EXPECT_EQ((*done)->bytes.value_or(QByteArray()), QByteArray("%PDF-held"));
}

TEST(PdfRenderWorker, AFailureComesBackAsTheRendersError)
{
    struct Case {
        std::shared_ptr<const ReceiptPdfService> service;
        QString error;
    };
    // A returned error, a thrown exception and a missing service all have to arrive as the same
    // kind of local failure. The exception's text is kept as the message, and the null service
    // yields an error instead of a call through it.
    const Case cases[] = {
        {std::make_shared<FailingReceipt>(false), QStringLiteral("font asset not readable")},
        {std::make_shared<FailingReceipt>(true), QStringLiteral("code too long")},
        {nullptr, QStringLiteral("no receipt renderer")},
    };
    for (const Case& c : cases) {
        auto done = startTask(renderReceiptOffThread(c.service, receipt()));
        ASSERT_TRUE(waitUntil([&] { return done->has_value(); }));
        ASSERT_FALSE((*done)->bytes.has_value());
        EXPECT_EQ((*done)->bytes.error(), Failure::local(c.error));
    }
}

} // namespace
} // namespace tavrin::pos
