// Receipt PDF (aim under 20 ms), the shift report of a 1,000-order session (aim under 1 s),
// and cart operations on a 500-line tab.
#include "features/point_of_sale/data/pdf/receipt_pdf_service.h"
#include "features/point_of_sale/data/pdf/x_report_pdf_service.h"
#include "features/point_of_sale/data/x_report_data_builder.h"
#include "features/point_of_sale/domain/services/receipt_data_builder.h"
#include "features/point_of_sale/domain/services/zatca_tlv_encoder.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace tavrin::pos;

namespace {

PosCartLineEntity line(int id)
{
    return PosCartLineEntity{id, QStringLiteral("{\"en\":\"Item %1\",\"ar\":\"صنف %1\"}").arg(id), 9.5, 15, 1 + id % 3,
                             std::nullopt, std::nullopt, id % 5 == 0 ? 10.0 : 0.0};
}

void BM_ReceiptPdf(benchmark::State& state)
{
    std::vector<PosCartLineEntity> lines;
    for (int i = 0; i < 12; ++i)
        lines.push_back(line(i + 1));
    const QDateTime at = QDateTime::currentDateTime();
    const QString qr = ZatcaTlvEncoder::encode(QStringLiteral("متجر"), at, QStringLiteral("300000000000003"), 150, 19.5);
    const std::vector<TenderEntity> tenders{TenderEntity{"c", "Cash", 200, TenderStatus::idle, {}, {}, {}, {}}};
    ReceiptSeller seller;
    seller.sellerNameAr = QStringLiteral("متجر");
    seller.sellerNameEn = QStringLiteral("Store");
    const ReceiptData r = ReceiptDataBuilder::build(seller, at, lines,
                                                    QStringLiteral("20260101-POS-000001"), qr, tenders, 2, 130.5, 19.5, 148);
    const ReceiptPdfService service;
    for (auto _ : state)
        benchmark::DoNotOptimize(service.generate(r));
}
BENCHMARK(BM_ReceiptPdf)->Unit(benchmark::kMillisecond);

void BM_XReportThousandOrders(benchmark::State& state)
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
    src.tax = {4500, 30000, 34500};
    src.payments = {{std::nullopt, QStringLiteral("Cash"), 20000}, {QStringLiteral("mada"), QStringLiteral("Card (mada)"), 14500}};
    const XReportPdfService service;
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        const XReportData r = XReportDataBuilder::assemble(QStringLiteral("en"), src, CloseSessionData{1, 0, 20000, 14500, 1000, 34500, {}, {}, {}}, {}, now);
        benchmark::DoNotOptimize(service.generate(r));
    }
}
BENCHMARK(BM_XReportThousandOrders)->Unit(benchmark::kMillisecond);

void BM_CartOnFiveHundredLines(benchmark::State& state)
{
    namespace ev = orders_event;
    PosOrdersBloc bloc;
    bloc.add(ev::CreateNewOrder{});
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
        benchmark::DoNotOptimize(bloc.state().activeTab().total());
        ++n;
    }
}
BENCHMARK(BM_CartOnFiveHundredLines)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
