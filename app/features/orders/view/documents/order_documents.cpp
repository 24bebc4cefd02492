#include "features/orders/view/documents/order_documents.h"

#include "core/logging/dev_log.h"
#include "core/printing/view/printer_picker_dialog.h"
#include "core/time/clock.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/orders/support/order_formatting.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <exception>

namespace tavrin::orders {

using printing::PaperFormat;
using printing::PlatformPrinter;
using printing::PrintOutcome;
using printing::PrinterRef;

namespace {

const DevChannelLog& printLog()
{
    static const DevChannelLog log = DevLog::channel(QStringLiteral("print"));
    return log;
}

bool arabicOf(const QWidget* screen) { return ui::Ctx::isAr(screen); }

QString pickerTitle(const QWidget* screen) { return ui::tx(screen, "Select a printer...", "اختر طابعة..."); }

// A location's or item's name in the active language, else English, else nothing.
QString nameIn(const Labels& name, bool arabic)
{
    if (arabic) {
        const QString ar = name.value(QLatin1String("ar")).toString();
        if (!ar.trimmed().isEmpty())
            return ar;
    }
    return name.value(QLatin1String("en")).toString();
}

void report(QWidget* screen, PrintOutcome outcome)
{
    if (outcome == PrintOutcome::failed)
        ui::AppFlash::show(screen, ui::AppFlashStatus::error, ui::tx(screen, "Print failed", "فشلت الطباعة"));
    else if (outcome == PrintOutcome::printed)
        ui::AppFlash::show(screen, ui::AppFlashStatus::success, ui::tx(screen, "Sent to printer", "تم الإرسال إلى الطابعة"));
}

struct LocationPick {
    std::optional<PrinterRef> printer;
    bool dismissed = false;
};

// Asks which printer prints for another location, and remembers the answer for that location.
QCoro::Task<LocationPick> pickForLocation(std::shared_ptr<const OrderDocumentsEnv> env, QPointer<QWidget> screen,
                                          QString code, QString locationName, PaperFormat paper)
{
    if (!env->platform || !env->platform->capabilities().listPrinters || !screen) {
        printLog()([] { return QStringLiteral("no printer list: the default printer prints"); });
        co_return LocationPick{};
    }
    auto listed = co_await env->platform->listPrinters();
    std::vector<PlatformPrinter> suitable;
    if (listed) {
        for (const auto& p : *listed) {
            if (!p.isAvailable)
                continue;
            const auto papers = env->printerConfig->papersFor(p.id);
            if (papers.empty() || std::find(papers.begin(), papers.end(), paper) != papers.end())
                suitable.push_back(p);
        }
    } else {
        printLog()([] { return QStringLiteral("printer list failed"); }, listed.error().toString());
    }
    if (!screen)
        co_return LocationPick{std::nullopt, true};
    if (suitable.empty()) {
        const L10nText label = printing::paperLabel(paper);
        ui::AppFlash::show(screen, ui::AppFlashStatus::warning,
                           arabicOf(screen) ? QStringLiteral("لا توجد طابعة مهيأة لورق ") + label.ar
                                            : QStringLiteral("No printer set up for ") + label.en);
        co_return LocationPick{};
    }
    const QString subtitle = arabicOf(screen) ? QStringLiteral("سيتم حفظه كطابعة ") + locationName
                                              : QStringLiteral("Saved as ") + locationName + QStringLiteral("'s printer");
    auto picking = env->pickPrinter(screen.data(), suitable, locationName, subtitle);
    const auto picked = co_await std::move(picking);
    if (!picked)
        co_return LocationPick{std::nullopt, true};
    const PrinterRef ref{picked->id, picked->name, QStringLiteral("system")};
    if (auto bound = env->printerConfig->bindLocation(code, locationName, ref); !bound)
        printLog()([] { return QStringLiteral("location printer not saved"); }, bound.error().toString());
    printLog()([code, name = picked->name] { return QStringLiteral("location %1 → %2").arg(code, name); });
    co_return LocationPick{ref, false};
}

std::optional<QString> parentCustomer(const SubOrderDetails& sub)
{
    if (sub.parentOrder)
        if (const auto* main = sub.parentOrder->mainDetails())
            return main->customer.fullName;
    return std::nullopt;
}

} // namespace

decltype(OrderDocumentsEnv::pickPrinter) printerPickerDialog(std::shared_ptr<printing::PrinterConfigDatasource> config)
{
    return [config](QWidget* screen, std::vector<PlatformPrinter> printers, QString title,
                    QString subtitle) -> QCoro::Task<std::optional<PlatformPrinter>> {
        const printing::PrinterNameOf nameOf = [config](const PlatformPrinter& p) -> std::optional<QString> {
            const QString shown = config->displayName(p.id, p.name);
            return shown == p.name ? std::nullopt : std::optional<QString>(shown);
        };
        co_return co_await printing::showPrinterPickerDialog(screen, std::move(printers), std::move(title),
                                                             std::move(subtitle), nameOf);
    };
}

bool preparedElsewhere(const std::optional<QString>& boundCode, const std::optional<QString>& sourceCode)
{
    return boundCode != sourceCode;
}

printing::ThermalReceiptData buildOrderTicketData(const OrderDocumentsEnv& env, const QWidget* screen,
                                                  const OrderEntity& order)
{
    const bool arabic = arabicOf(screen);
    // Without a clock of its own the ticket takes the screen's (the kit environment's).
    const FormatContext ctx{arabic, env.clock ? env.clock->now() : ui::kitEnv(screen)->clock().now()};
    printing::ThermalReceiptData data;
    if (env.companyName)
        if (auto name = env.companyName())
            data.storeName = name->resolve(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
    data.title = orderRef(order, ctx);
    data.subtitle = orderDateTime(order.createdAt, ctx);

    const auto row = [&](const char* en, const char* ar, const QString& value) {
        data.detailRows.emplace_back(QString::fromUtf8(arabic ? ar : en), value);
    };
    std::optional<QString> customer;
    QString destination;
    if (const auto* sub = order.subDetails()) {
        std::optional<qint64> parentId;
        if (sub->parentSummary)
            parentId = sub->parentSummary->id;
        else if (sub->parentOrder)
            parentId = sub->parentOrder->id;
        if (parentId)
            row("Parent Order", "الطلب الرئيسي", QStringLiteral("#%1-%2").arg(ctx.tx(QStringLiteral("ORD"), QStringLiteral("طلب"))).arg(*parentId));
        customer = parentCustomer(*sub);
        destination = nameIn(sub->destination.name, arabic);
    } else if (const auto* main = order.mainDetails()) {
        customer = main->customer.fullName;
        destination = nameIn(main->pickupLocation.name, arabic);
        if (destination.trimmed().isEmpty())
            destination = nameIn(main->responsibleLocation.name, arabic);
    }
    if (customer && !customer->trimmed().isEmpty())
        row("Customer", "العميل", *customer);
    row("Destination", "الوجهة", destination);

    data.itemsTitle = ctx.tx(QStringLiteral("Items"), QStringLiteral("العناصر"));
    for (const auto& item : order.items)
        data.itemRows.emplace_back(int(item.quantity), nameIn(item.name, arabic));
    data.qrData = order.qrData;
    if (order.qrData)
        data.qrCaption = ctx.tx(QStringLiteral("Scan to pickup order"), QStringLiteral("امسح الرمز لاستلام الطلب"));
    data.isRtl = arabic;
    return data;
}

QCoro::Task<PrintOutcome> printOrderDocument(std::shared_ptr<const OrderDocumentsEnv> env, QWidget* screenWidget,
                                             OrderPtr order, bool silent)
{
    QPointer<QWidget> screen(screenWidget);
    std::optional<QString> link;
    std::optional<WaybillSettings> settings;
    if (const auto* main = order->mainDetails()) {
        link = main->waybillFileLink;
        settings = main->waybillSettings;
    } else if (const auto* sub = order->subDetails()) {
        link = sub->waybillFileLink;
        settings = sub->waybillSettings;
    }
    if (link && link->trimmed().isEmpty())
        link.reset();
    if (settings && !settings->paperOptions.isEmpty())
        if (auto saved = env->printerConfig->rememberSupportedPapers(settings->paperOptions); !saved)
            printLog()([] { return QStringLiteral("supported papers not saved"); }, saved.error().toString());

    const PaperFormat documentPaper = printing::paperFormatFromWire(settings ? settings->paper : std::nullopt);
    PaperFormat printPaper = link ? documentPaper : PaperFormat::receipt80mm;

    std::optional<PrinterRef> printer;
    if (const auto* sub = order->subDetails()) {
        const std::optional<QString> source = sub->source.code;
        const std::optional<QString> bound = env->boundLocationCode ? env->boundLocationCode() : std::nullopt;
        if (!source) {
            printLog()([id = order->id] { return QStringLiteral("sub-order %1 has no source location: default printer").arg(id); });
        } else if (preparedElsewhere(bound, source)) {
            if (auto saved = env->printerConfig->locationPrinter(*source)) {
                printer = saved->printer;
            } else {
                const QString name = nameIn(sub->source.name, arabicOf(screen));
                auto picking = pickForLocation(env, screen, *source, name, printPaper);
                const LocationPick pick = co_await std::move(picking);
                if (pick.dismissed)
                    co_return PrintOutcome::dismissed;
                printer = pick.printer;
            }
        }
    }
    if (!screen)
        co_return PrintOutcome::dismissed;

    bool ticket = !link;
    if (link) {
        std::optional<QString> address;
        if (printer)
            address = printer->url;
        else if (auto saved = env->printerConfig->load())
            address = saved->url;
        if (address && !env->printerConfig->acceptsPaper(*address, documentPaper)) {
            printLog()([documentPaper] { return QStringLiteral("printer takes no %1: roll ticket instead").arg(printing::toString(documentPaper)); });
            ticket = true;
            printPaper = PaperFormat::receipt80mm;
        }
    }

    QByteArray bytes;
    if (ticket) {
        const auto data = buildOrderTicketData(*env, screen, *order);
        auto pdf = printing::ThermalPrintService::buildReceiptPdf(data, env->printService->rollWidthFor(printer));
        if (pdf)
            bytes = *pdf;
        else
            printLog()([] { return QStringLiteral("ticket not drawn"); }, pdf.error().toString());
    } else {
        auto fetching = env->fetchDocument(*link);
        auto fetched = co_await std::move(fetching);
        if (fetched)
            bytes = *fetched;
        else
            printLog()([] { return QStringLiteral("waybill not downloaded"); });
    }

    if (!screen)
        co_return PrintOutcome::dismissed;
    PrintOutcome outcome = PrintOutcome::failed;
    if (!bytes.isEmpty()) {
        // Named arguments: g++ 12 mishandles temporaries inside a co_await expression.
        printing::PrintContext context{screen.data(), std::nullopt};
        QString title = pickerTitle(screen);
        try {
            auto printing = env->printService->printPdfBytes(bytes, std::move(context), std::move(title), printer, printPaper);
            outcome = co_await std::move(printing);
        } catch (const std::exception& e) {
            printLog()([] { return QStringLiteral("print service failed"); }, QString::fromUtf8(e.what()));
            outcome = PrintOutcome::failed;
        }
    }
    if (screen && !silent)
        report(screen, outcome);
    co_return outcome;
}

QCoro::Task<PrintOutcome> printAllSubOrderDocuments(std::shared_ptr<const OrderDocumentsEnv> env, QWidget* screenWidget,
                                                    std::vector<OrderPtr> subOrders)
{
    QPointer<QWidget> screen(screenWidget);
    int failed = 0, printed = 0;
    for (const auto& sub : subOrders) {
        if (!screen)
            co_return PrintOutcome::dismissed;
        auto printing = printOrderDocument(env, screen, sub, true);
        const PrintOutcome one = co_await std::move(printing);
        failed += one == PrintOutcome::failed;
        printed += one == PrintOutcome::printed;
    }
    if (!screen)
        co_return PrintOutcome::dismissed;
    const PrintOutcome outcome = failed ? PrintOutcome::failed : printed ? PrintOutcome::printed : PrintOutcome::dismissed;
    report(screen, outcome);
    co_return outcome;
}

QCoro::Task<PrintOutcome> printOrderThermalReceipt(std::shared_ptr<const OrderDocumentsEnv> env, QWidget* screenWidget,
                                                   OrderPtr order)
{
    QPointer<QWidget> screen(screenWidget);
    PrintOutcome outcome = PrintOutcome::failed;
    printing::ThermalReceiptData data = buildOrderTicketData(*env, screen, *order);
    printing::PrintContext context{screen.data(), std::nullopt};
    QString title = pickerTitle(screen);
    try {
        auto printing = env->printService->printReceipt(std::move(data), std::move(context), std::move(title));
        outcome = co_await std::move(printing);
    } catch (const std::exception& e) {
        printLog()([] { return QStringLiteral("print service failed"); }, QString::fromUtf8(e.what()));
    }
    if (screen)
        report(screen, outcome);
    co_return outcome;
}

} // namespace tavrin::orders
