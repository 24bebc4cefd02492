#pragma once

#include "features/point_of_sale/domain/services/money_rules.h"
#include "features/point_of_sale/domain/services/near_pay_service.h"
#include "features/point_of_sale/view/payment/payment_environment.h"
#include "features/point_of_sale/view/state/near_pay_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "view/till/till_fixture.h"

#include "support/recording_printing.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavrin::pos::payment::testing {

using till::testing::item;
using till::testing::Window;
namespace oev = orders_event;

// The printer as the screens see it, recording every job.
struct RecordingPrinter {
    std::optional<bool> enabled; // none: no printer saved
    PrintOutcome answer{true, std::nullopt};
    std::vector<QByteArray> jobs;
};

// A sale's end as the engine does it: the first write stores the tab's sale and reports it; a tab
// that already holds its written order is never written again. `failReceipts` fails that many
// receipts after the write.
struct RecordingFinalizer {
    int writes = 0;
    int calls = 0;
    int failReceipts = 0;
    bool noSession = false;
    // The words of a sale that could not be stored, as the finalisation gives them.
    std::optional<L10nText> failWrite;
    std::vector<SectionState> tabs;
};

// A terminal that connects but whose card reader never reports ready.
class SilentReader final : public NearPayServiceContract {
public:
    tavrin::testing::ReleaseGate gate;
    SilentReader() { gate.hold(); }
    QCoro::Task<bool> initialize(QString, QString, QString, std::optional<QString>) override { co_return true; }
    QCoro::Task<bool> setup() override
    {
        co_await gate.wait();
        co_return false;
    }
    QCoro::Task<std::optional<NearPayResult>> findGhostTransaction() override { co_return std::nullopt; }
    void close() override {}
};

// The containers and services of the payment screens, on fake time, with this platform's
// terminal (which never connects).
struct PaymentWorld {
    tavrin::testing::FakeTime time;
    std::shared_ptr<PosOrdersBloc> orders = std::make_shared<PosOrdersBloc>();
    std::shared_ptr<NearPayServiceImpl> terminal = std::make_shared<NearPayServiceImpl>();
    std::shared_ptr<NearPayBloc> nearPay;
    std::shared_ptr<PaymentEnvironment> env = std::make_shared<PaymentEnvironment>();
    RecordingPrinter printer;
    RecordingFinalizer finalizer;
    std::optional<PosConfigurationEntity> config;
    int closes = 0;
    int renders = 0;

    explicit PaymentWorld(std::shared_ptr<NearPayServiceContract> reader = {})
    {
        auto orders_ = orders;
        nearPay = std::make_shared<NearPayBloc>(
            reader ? reader : std::shared_ptr<NearPayServiceContract>(terminal), [orders_](const QString& id, TenderStatus s) { orders_->add(oev::UpdateTenderStatus{id, s, {}, {}, {}, {}}); },
            time);
        env->orders = orders;
        env->nearPay = nearPay;
        env->timers = &time;
        env->paymentConfig = [this]() -> QCoro::Task<std::optional<PosConfigurationEntity>> { co_return config; };
        env->closeTerminal = [this] { ++closes; };
        env->renderReceipt = [this](ReceiptData r) -> QCoro::Task<std::optional<QByteArray>> {
            ++renders;
            co_return QByteArray("%PDF-again-") + r.referenceNumber.toUtf8();
        };
        env->finalize = [this](SectionState tab) -> QCoro::Task<FinalizeOutcome> {
            ++finalizer.calls;
            finalizer.tabs.push_back(tab);
            FinalizeOutcome out;
            if (finalizer.noSession) {
                out.kind = FinalizeOutcome::Kind::noSession;
                co_return out;
            }
            if (finalizer.failWrite) {
                out.error = finalizer.failWrite->en;
                out.errorAr = finalizer.failWrite->ar;
                co_return out;
            }
            const QString reference = QStringLiteral("20261227-OL1-RSD399-7K2QD-%1").arg(tab.order.id, 6, 10, QLatin1Char('0'));
            if (!tab.payment.writtenOrder) {
                ++finalizer.writes;
                orders->add(oev::OrderWritten{tab.order.id, WrittenSale{700 + tab.order.id, reference, QStringLiteral("qr"), {}}});
            }
            out.referenceNumber = reference;
            if (finalizer.failReceipts > 0) {
                --finalizer.failReceipts;
                out.error = QStringLiteral("font missing");
                co_return out;
            }
            auto receipt = std::make_shared<ReceiptData>();
            receipt->referenceNumber = reference;
            receipt->total = tab.total();
            double tendered = 0;
            for (const auto& t : tab.payment.tenders) {
                receipt->tenders.push_back({t.method, t.amount, t.cardScheme, t.approvalCode});
                tendered += t.amount;
            }
            receipt->change = changeDue(tab.total(), tendered);
            out.kind = FinalizeOutcome::Kind::finalized;
            out.receipt = receipt;
            out.receiptPdf = QByteArray("%PDF-receipt");
            co_return out;
        };
        env->printer.savedPrinterEnabled = [this] { return printer.enabled; };
        env->printer.print = [this](QByteArray pdf) -> QCoro::Task<PrintOutcome> {
            printer.jobs.push_back(pdf);
            co_return printer.answer;
        };
    }

    // One tab holding 2 × 10.00 and 1 × 50.00 at 15 % tax: 80.50 due.
    void fillCart()
    {
        orders->add(oev::CreateNewOrder{});
        orders->add(oev::AddItem{item(1, R"({"en":"Arabic Coffee","ar":"قهوة عربية"})", 10), 2});
        orders->add(oev::AddItem{item(2, R"({"en":"Date Cake","ar":"كعكة التمر"})", 50), 1});
        settle();
    }
    [[nodiscard]] const SectionState& tab() const { return orders->state().activeTab(); }
    void settle() { tavrin::testing::settle(); }
};

// A payment pane of kind `Pane` over the world's screens, filling `w`'s window, settled.
template <typename Pane>
Pane* mount(PaymentWorld& world, Window& w)
{
    auto* pane = new Pane(world.env, &w.window);
    auto* l = new QVBoxLayout(&w.window);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(pane);
    world.settle();
    return pane;
}

// A collection with an approved card payment: 30.00 by card, the rest in cash still to come.
inline void approvedCardThenCash(PaymentWorld& world, bool withUuid = true)
{
    world.fillCart();
    world.orders->add(oev::AddTender{kCard, 30, QStringLiteral("k1")});
    world.orders->add(oev::AddTender{kCash, 50.50, QStringLiteral("c1")});
    world.orders->add(oev::UpdateTenderStatus{QStringLiteral("k1"), TenderStatus::approved,
                                              withUuid ? std::optional<QString>(QStringLiteral("uuid-1")) : std::nullopt, {}, {}, {}});
    world.orders->add(oev::BeginCollection{});
    world.settle();
}

// The texts of the toasts on the window, oldest first.
[[nodiscard]] inline QStringList toasts(QWidget& window)
{
    QStringList out;
    for (QWidget* t : window.findChildren<QWidget*>(QStringLiteral("tavrinToast"), Qt::FindDirectChildrenOnly))
        for (QLabel* l : t->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                out << l->text();
    return out;
}

} // namespace tavrin::pos::payment::testing
