// Receipt PDF (aim under 20 ms), the shift report of a 1,000-order session (aim under 1 s),
// what a print start costs the UI thread now that both are drawn on a worker, and cart
// operations on a 500-line tab.
#include "features/point_of_sale/data/pdf/pdf_render_worker.h"
#include "features/point_of_sale/data/pdf/receipt_pdf_service.h"
#include "features/point_of_sale/data/pdf/x_report_pdf_service.h"
#include "features/point_of_sale/data/x_report_data_builder.h"
#include "features/point_of_sale/domain/services/receipt_data_builder.h"
#include "features/point_of_sale/domain/services/zatca_tlv_encoder.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace tavrin::pos;

namespace {

// The fifth value cycles through 2, 3 and 1 and the last is 10 on every fifth id, so the lines are
// not all alike: of the receipt's twelve, ids 5 and 10 carry it.
PosCartLineEntity line(int id)
{
    return PosCartLineEntity{id, QStringLiteral("{\"en\":\"Item %1\",\"ar\":\"صنف %1\"}").arg(id), 9.5, 15, 1 + id % 3,
                             std::nullopt, std::nullopt, id % 5 == 0 ? 10.0 : 0.0};
}

ReceiptData sampleReceipt()
{
    std::vector<PosCartLineEntity> lines;
    for (int i = 0; i < 12; ++i)
        lines.push_back(line(i + 1));
    // One time for both the QR code and the receipt, so the two agree.
    const QDateTime at = QDateTime::currentDateTime();
    // Summed as whole halalas, so no rounding error builds up over the lines; the division by 100
    // happens once, for the encoder: 12345 becomes 123.45.
    qint64 total = 0, vat = 0;
    for (const auto& l : lines) {
        total += l.netHalalas() + l.taxHalalas();
        vat += l.taxHalalas();
    }
    const QString qr = ZatcaTlvEncoder::encode(QStringLiteral("متجر"), at, QStringLiteral("300000000000003"),
                                               double(total) / 100, double(vat) / 100);
    const std::vector<TenderEntity> tenders{TenderEntity{"c", "Cash", 200, TenderStatus::idle, {}, {}, {}, {}}};
    ReceiptSeller seller;
    seller.sellerNameAr = QStringLiteral("متجر");
    seller.sellerNameEn = QStringLiteral("Store");
    return ReceiptDataBuilder::build(seller, at, lines, QStringLiteral("20260101-POS-0E4FPR-NQK8N-000001"), qr, tenders)
        .value();
}

// The receipt and the service are made once outside the loop, so only generating the document is
// timed.
void BM_ReceiptPdf(benchmark::State& state)
{
    const ReceiptData r = sampleReceipt();
    const ReceiptPdfService service;
    for (auto _ : state)
        benchmark::DoNotOptimize(service.generate(r));
}
BENCHMARK(BM_ReceiptPdf)->Unit(benchmark::kMillisecond);

// Three lines an order give 3,000 rows with distinct SKUs, spread over 12 categories but only
// three item names.
XReportSources thousandOrders()
{
    XReportSources src;
    for (int order = 0; order < 1000; ++order)
        for (int l = 0; l < 3; ++l) {
            tavrin::db::SessionItemLine e;
            e.categoryNames = {QStringLiteral("{\"en\":\"Cat %1\",\"ar\":\"فئة %1\"}").arg((order + l) % 12)};
            e.catalogName = QStringLiteral("{\"en\":\"Item %1\"}").arg(l);
            e.sku = QStringLiteral("SKU%1").arg(order * 3 + l);
            e.item.quantity = 1;
            e.item.subtotal = 10;
            e.item.rowTotalInclTax = 11.5;
            src.items.push_back(e);
        }
    // These agree with the rows above: 3,000 times 10 is 30,000, 3,000 times 11.5 is 34,500, and
    // the difference is 4,500. The two payments, 20,000 and 14,500, add up to the same 34,500, so
    // a change to the rows has to be carried through here.
    src.tax = {4500, 30000, 34500};
    src.payments = {{std::nullopt, QStringLiteral("Cash"), 20000}, {QStringLiteral("mada"), QStringLiteral("Card (mada)"), 14500}};
    return src;
}

// Repeats the 1,000 orders, both payments and the 34,500 of thousandOrders(), and has to change
// with them.
const CloseSessionData kThousandOrderFigures{1, 0, 20000, 14500, 1000, 34500, {}, {}, {}};

void BM_XReportThousandOrders(benchmark::State& state)
{
    const XReportSources src = thousandOrders();
    const XReportPdfService service;
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        // Assembling the figures is timed together with drawing them; building the source rows is
        // not.
        const XReportData r = XReportDataBuilder::assemble(QStringLiteral("en"), src, kThousandOrderFigures, {}, now);
        benchmark::DoNotOptimize(service.generate(r));
    }
}
BENCHMARK(BM_XReportThousandOrders)->Unit(benchmark::kMillisecond);

// Awaits the render and then raises the flag the caller's loop watches. The task is taken by value
// and so lives in the coroutine, but done is a reference and must outlive it.
QCoro::Task<> keepUntilDone(QCoro::Task<tavrin::printing::RenderedPdf> render, bool& done)
{
    const tavrin::printing::RenderedPdf out = co_await std::move(render);
    benchmark::DoNotOptimize(out.bytes.has_value());
    done = true;
}

// The UI thread's share of a print: the iteration time is the start (the call that hands the
// render to the worker); the counters are the longest single pass of the event loop while the
// document is drawn (taking the bytes included) and the time until the bytes are in.
template <class Start>
void uiThreadTimeOfAPrintStart(benchmark::State& state, Start start)
{
    double longestPass = 0;
    double untilBytes = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QCoro::Task<tavrin::printing::RenderedPdf> render = start();
        // The manual time, in seconds, is read before the wait, so drawing the document is not
        // part of the iteration time.
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        bool done = false;
        auto kept = keepUntilDone(std::move(render), done);
        while (!done) {
            QElapsedTimer pass;
            pass.start();
            // Returns at once when nothing is pending, so the loop spins and a pass measures work
            // done on this thread, not idle waiting.
            QCoreApplication::processEvents();
            longestPass = std::max(longestPass, double(pass.nsecsElapsed()) / 1e6);
        }
        // The clock has run since before start(), so this includes the start itself.
        untilBytes += double(clock.nsecsElapsed()) / 1e6;
    }
    state.counters["longest_ui_pass_ms"] = longestPass;
    // An average over the iterations, where the other counter is the worst pass of them all; the
    // lower bound of 1 avoids dividing by zero when none ran.
    state.counters["bytes_in_ms"] = untilBytes / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_ReceiptPrintStartOnTheUiThread(benchmark::State& state)
{
    const ReceiptData r = sampleReceipt();
    const auto service = std::make_shared<const ReceiptPdfService>();
    uiThreadTimeOfAPrintStart(state, [&] { return renderReceiptOffThread(service, r); });
}
// UseManualTime makes the library use the time set in the loop. The count is fixed because a start
// is very short: left to choose, the library would repeat whole renders until those short times
// added up to its minimum.
BENCHMARK(BM_ReceiptPrintStartOnTheUiThread)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

// As the Daily Sales button starts it once the session's rows are read: figures and document on the worker.
void BM_XReportPrintStartOnTheUiThread(benchmark::State& state)
{
    const XReportSources src = thousandOrders();
    const auto service = std::make_shared<const XReportPdfService>();
    const QDateTime now = QDateTime::currentDateTime();
    uiThreadTimeOfAPrintStart(state, [&] {
        // The closure owns a copy of the rows and a share of the service, so the worker depends on
        // nothing local to this function. The copy is made inside the start and is therefore part
        // of the measured time.
        std::function<tavrin::Result<QByteArray>()> draw = [service, read = src, now] {
            return service->generate(XReportDataBuilder::assemble(QStringLiteral("en"), read, kThousandOrderFigures, {}, now));
        };
        return tavrin::printing::renderOffThread(std::move(draw));
    });
}
BENCHMARK(BM_XReportPrintStartOnTheUiThread)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

void BM_CartOnFiveHundredLines(benchmark::State& state)
{
    namespace ev = orders_event;
    PosOrdersBloc bloc;
    bloc.add(ev::CreateNewOrder{});
    // Distinct ids from 1 to 500, matching the ids the updates below go through.
    for (int i = 1; i <= 500; ++i) {
        PosItemEntity item;
        item.id = i;
        item.price = 9.5;
        item.taxPercent = 15;
        bloc.add(ev::AddItem{item, 1});
    }
    int n = 0;
    for (auto _ : state) {
        bloc.add(ev::UpdateQuantity{1 + n % 500, 2 + n % 7, std::nullopt});
        // Reading the total belongs to the timed operation, so the cost of working it out after a
        // change is counted.
        benchmark::DoNotOptimize(bloc.state().activeTab().total());
        ++n;
    }
}
BENCHMARK(BM_CartOnFiveHundredLines)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before the application object, which picks its platform plugin when constructed. That
    // object has to exist before the benchmarks run, because the print ones turn its event loop.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
