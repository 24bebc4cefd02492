/*
 * Prints an order's waybill, or a roll ticket built from the order itself, and tells the user how
 * it went. printDocument finds the link and paper, settles on a printer, falls back to the ticket
 * when there is no waybill or the printer does not take its paper, and hands PDF bytes to the
 * print service; its callers turn the returned Ending into one flash. printOrderThermalReceipt
 * skips the waybill and location steps. The coroutines can outlive the widget they started from,
 * so they hold the environment by shared_ptr and the screen by QPointer, tested again before the
 * screen is used after a wait.
 */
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
    // Made on the first call and kept for the whole run, so the returned reference stays valid.
    static const DevChannelLog log = DevLog::channel(QStringLiteral("print"));
    return log;
}

bool arabicOf(const QWidget* screen) { return ui::Ctx::isAr(screen); }

QString pickerTitle(const QWidget* screen) { return ui::tx(screen, "Select a printer...", "اختر طابعة..."); }

// A location's or item's name in the active language, else English, else nothing.
QString nameIn(const Labels& name, bool arabic)
{
    // An Arabic name made of blanks counts as missing: with ar = "  " and en = "Main" the result
    // is "Main" on an Arabic screen too. Without an "en" entry the result is empty, and a caller
    // that needs a name has to test for that, as buildOrderTicketData does for the pickup
    // location.
    if (arabic) {
        const QString ar = name.value(QLatin1String("ar")).toString();
        if (!ar.trimmed().isEmpty())
            return ar;
    }
    return name.value(QLatin1String("en")).toString();
}

// How a print ended, as the screen says it: closing the picker is "no printer chosen", while
// cancelling the platform's own dialog is "cancelled".
struct Ending {
    // Starts as failed, so an Ending whose outcome was not set reads as a failure, not as a
    // success.
    PrintOutcome outcome = PrintOutcome::failed;
    bool noPrinterChosen = false;
};

// Needs a living screen; the callers test their QPointer first. noPrinterChosen is read only for a
// dismissed outcome and has no effect beside failed or printed.
void report(QWidget* screen, Ending ending)
{
    switch (ending.outcome) {
    case PrintOutcome::failed:
        ui::AppFlash::show(screen, ui::AppFlashStatus::error, ui::tx(screen, "Print failed", "فشلت الطباعة"));
        break;
    case PrintOutcome::printed:
        ui::AppFlash::show(screen, ui::AppFlashStatus::success, ui::tx(screen, "Sent to printer", "تم الإرسال إلى الطابعة"));
        break;
    case PrintOutcome::dismissed:
        if (ending.noPrinterChosen)
            ui::AppFlash::show(screen, ui::AppFlashStatus::warning,
                               ui::tx(screen, "No printer chosen: nothing was printed", "لم يتم اختيار طابعة: لم تتم الطباعة"));
        else
            ui::AppFlash::show(screen, ui::AppFlashStatus::neutral, ui::tx(screen, "Printing cancelled", "تم إلغاء الطباعة"));
        break;
    }
}

// Keeps the printers that are available now. A failed listing is logged and comes back as an empty
// list, so to the callers it looks the same as a computer without printers.
std::vector<PlatformPrinter> availableOf(const Result<std::vector<PlatformPrinter>>& listed)
{
    std::vector<PlatformPrinter> out;
    if (!listed) {
        printLog()([] { return QStringLiteral("printer list failed"); }, listed.error().toString());
        return out;
    }
    for (const auto& p : *listed)
        if (p.isAvailable)
            out.push_back(p);
    return out;
}

// Carries three answers: a printer the user has just picked; dismissed, which ends the print; or
// neither, which leaves the choice to the print service.
struct DefaultPick {
    std::optional<PrinterRef> printer;
    bool dismissed = false;
};

// The printer for a document no location claims. The saved printer prints as the service
// decides; without one the themed picker asks, even over an empty list (no print queue), so
// the platform's own dialog never stands in for it. The choice becomes the saved printer.
QCoro::Task<DefaultPick> pickDefault(std::shared_ptr<const OrderDocumentsEnv> env, QPointer<QWidget> screen)
{
    // Nobody is asked when a printer is saved, or when there is no platform, no way to list
    // printers or no picker. The tests run left to right, so platform is known to be set before
    // capabilities() is called on it.
    if (env->printerConfig->load() || !env->platform || !env->platform->capabilities().listPrinters || !env->pickPrinter)
        co_return DefaultPick{};
    const auto listed = co_await env->platform->listPrinters();
    std::vector<PlatformPrinter> available = availableOf(listed);
    // The screen may have closed while the printers were listed. With nothing to show a picker
    // over, this counts as dismissed.
    if (!screen)
        co_return DefaultPick{std::nullopt, true};
    // Chosen before the list is moved into the picker below: afterwards available.empty() would no
    // longer tell whether there were printers.
    const QString subtitle = available.empty()
                                 ? ui::tx(screen, "No printer is set up on this computer", "لا توجد طابعة مهيأة على هذا الجهاز")
                                 : ui::tx(screen, "Your choice is saved as the default printer", "سيتم حفظ اختيارك كطابعة افتراضية");
    auto picking = env->pickPrinter(screen.data(), std::move(available), pickerTitle(screen), subtitle);
    const auto picked = co_await std::move(picking);
    if (!picked)
        co_return DefaultPick{std::nullopt, true};
    // Mind the order of the strings: PrinterRef takes the id and then the name, while the
    // PrinterConfig below takes the name and then the id.
    const PrinterRef ref{picked->id, picked->name, QStringLiteral("system")};
    // A failed save is only logged. The ref is still returned, so this print goes to the printer
    // the user chose.
    if (auto saved = env->printerConfig->save(printing::PrinterConfig{picked->name, picked->id, QStringLiteral("system"), true}); !saved)
        printLog()([] { return QStringLiteral("default printer not saved"); }, saved.error().toString());
    co_return DefaultPick{ref, false};
}

// With no printer and dismissed false, printDocument goes on to pickDefault; with dismissed true
// it stops there.
struct LocationPick {
    std::optional<PrinterRef> printer;
    bool dismissed = false;
};

// Asks which printer prints for another location, and remembers the answer for that location.
QCoro::Task<LocationPick> pickForLocation(std::shared_ptr<const OrderDocumentsEnv> env, QPointer<QWidget> screen,
                                          QString code, QString locationName, PaperFormat paper)
{
    // The answer here is empty and not dismissed, so the order can still go to the default printer
    // instead of being dropped.
    if (!env->platform || !env->platform->capabilities().listPrinters || !screen) {
        printLog()([] { return QStringLiteral("no printer list: the default printer prints"); });
        co_return LocationPick{};
    }
    const auto listed = co_await env->platform->listPrinters();
    const std::vector<PlatformPrinter> available = availableOf(listed);
    // Narrows the list to printers fit for the paper. A printer with no recorded papers has
    // nothing known against it and stays in. For a roll ticket, a printer with an empty record and
    // one recorded with receipt80mm are both offered, while one recorded only with other papers is
    // left out.
    std::vector<PlatformPrinter> suitable;
    for (const auto& p : available) {
        const auto papers = env->printerConfig->papersFor(p.id);
        if (papers.empty() || std::find(papers.begin(), papers.end(), paper) != papers.end())
            suitable.push_back(p);
    }
    if (!screen)
        co_return LocationPick{std::nullopt, true};
    // With no printer at all the default's picker says so; a warning about paper would mislead.
    if (available.empty())
        co_return LocationPick{};
    // There are printers, but none takes this paper. After the warning, the empty answer sends
    // printDocument to the default printer, where a waybill's paper is tested once more.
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
    // Bound under the location's code, the key printDocument passes to locationPrinter for later
    // sub-orders. A failed save is logged and the print goes on with the chosen printer.
    if (auto bound = env->printerConfig->bindLocation(code, locationName, ref); !bound)
        printLog()([] { return QStringLiteral("location printer not saved"); }, bound.error().toString());
    printLog()([code, name = picked->name] { return QStringLiteral("location %1 → %2").arg(code, name); });
    co_return LocationPick{ref, false};
}

// Finds the customer only through a parentOrder that has main details. A sub-order carrying just a
// parentSummary gives none, and its ticket then has no customer row.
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
    // The returned function holds a share of the datasource, which therefore lives at least as
    // long as the picker bound into the environment.
    return [config](QWidget* screen, std::vector<PlatformPrinter> printers, QString title,
                    QString subtitle) -> QCoro::Task<std::optional<PlatformPrinter>> {
        // Has its own share of config, so the alias lookup does not depend on the enclosing
        // closure. It answers none when the display name equals the printer's own name, so only a
        // differing alias is reported.
        const printing::PrinterNameOf nameOf = [config](const PlatformPrinter& p) -> std::optional<QString> {
            const QString shown = config->displayName(p.id, p.name);
            return shown == p.name ? std::nullopt : std::optional<QString>(shown);
        };
        co_return co_await printing::showPrinterPickerDialog(screen, std::move(printers), std::move(title),
                                                             std::move(subtitle), nameOf);
    };
}

// Compares the optionals themselves: none against "B2" is elsewhere, "B2" against "B2" is not, and
// none against none is not either. printDocument deals with a missing source code before it asks.
bool preparedElsewhere(const std::optional<QString>& boundCode, const std::optional<QString>& sourceCode)
{
    return boundCode != sourceCode;
}

// Fills the ticket from the order alone, with nothing downloaded. The screen must be alive,
// because the language and, without env.clock, the time are read from it.
printing::ThermalReceiptData buildOrderTicketData(const OrderDocumentsEnv& env, const QWidget* screen,
                                                  const OrderEntity& order)
{
    const bool arabic = arabicOf(screen);
    // Without a clock of its own the ticket takes the screen's (the kit environment's).
    const FormatContext ctx{arabic, env.clock ? env.clock->now() : ui::kitEnv(screen)->clock().now()};
    printing::ThermalReceiptData data;
    // Both the function and its answer may be absent; storeName then keeps its initial value.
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
        // The summary's id is preferred and the full parent's is the fallback. Id 42 gives
        // "#ORD-42" in English; with neither source the row is left out.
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
        // A main order without a usable pickup name shows the responsible location instead.
        if (destination.trimmed().isEmpty())
            destination = nameIn(main->responsibleLocation.name, arabic);
    }
    // A blank customer gets no row, whereas the Destination row is added even when its value is
    // empty.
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

namespace {

// The document printed, without a word on screen: the callers say how it went.
QCoro::Task<Ending> printDocument(std::shared_ptr<const OrderDocumentsEnv> env, QPointer<QWidget> screen, OrderPtr order)
{
    // Each kind of details carries its own link and settings. An order with neither kind leaves
    // both empty and ends up as a roll ticket.
    std::optional<QString> link;
    std::optional<WaybillSettings> settings;
    if (const auto* main = order->mainDetails()) {
        link = main->waybillFileLink;
        settings = main->waybillSettings;
    } else if (const auto* sub = order->subDetails()) {
        link = sub->waybillFileLink;
        settings = sub->waybillSettings;
    }
    // From here on the empty optional is the one sign of "no waybill". A link of blanks would
    // otherwise be taken for a document to download.
    if (link && link->trimmed().isEmpty())
        link.reset();
    // Done before a printer is chosen, so the papers are handed over however the print ends. A
    // failed save does not stop it.
    if (settings && !settings->paperOptions.isEmpty())
        if (auto saved = env->printerConfig->rememberSupportedPapers(settings->paperOptions); !saved)
            printLog()([] { return QStringLiteral("supported papers not saved"); }, saved.error().toString());

    // Two papers are kept apart: documentPaper belongs to the waybill and is tested against the
    // printer, printPaper is what the service is finally told. They part when a roll ticket takes
    // the waybill's place.
    const PaperFormat documentPaper = printing::paperFormatFromWire(settings ? settings->paper : std::nullopt);
    PaperFormat printPaper = link ? documentPaper : PaperFormat::receipt80mm;

    // Filled in this order: the saved printer of the location that prepares the sub-order, a fresh
    // pick for that location, a fresh pick of the default. Still empty at the end is valid and
    // means that the print service decides.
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
                // Passing printPaper and not documentPaper means that a sub-order without a
                // waybill is offered printers for the roll.
                auto picking = pickForLocation(env, screen, *source, name, printPaper);
                const LocationPick pick = co_await std::move(picking);
                if (pick.dismissed)
                    co_return Ending{PrintOutcome::dismissed, true};
                printer = pick.printer;
            }
        }
    }
    // Reached by main orders, by sub-orders prepared here or without a source code, and by
    // location picks that came back empty.
    if (!printer) {
        auto picking = pickDefault(env, screen);
        const DefaultPick pick = co_await std::move(picking);
        if (pick.dismissed)
            co_return Ending{PrintOutcome::dismissed, true};
        printer = pick.printer;
    }
    if (!screen)
        co_return Ending{PrintOutcome::dismissed};

    // The paper test needs an address: the chosen printer's, else the saved one's. With neither
    // there is nothing to test, and the waybill goes out as it is.
    bool ticket = !link;
    if (link) {
        std::optional<QString> address;
        if (printer)
            address = printer->url;
        else if (auto saved = env->printerConfig->load())
            address = saved->url;
        // Both ticket and printPaper have to change here: a roll ticket sent with the waybill's
        // paper would be printed for the wrong size. The waybill is then not downloaded at all.
        if (address && !env->printerConfig->acceptsPaper(*address, documentPaper)) {
            printLog()([documentPaper] { return QStringLiteral("printer takes no %1: roll ticket instead").arg(printing::toString(documentPaper)); });
            ticket = true;
            printPaper = PaperFormat::receipt80mm;
        }
    }

    // Empty bytes are the shared mark of failure: a ticket that was not drawn and a download that
    // failed or brought nothing both skip the print below and leave the outcome failed.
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

    // The screen may have closed during the download, and the print context below is built on it.
    if (!screen)
        co_return Ending{PrintOutcome::dismissed};
    PrintOutcome outcome = PrintOutcome::failed;
    if (!bytes.isEmpty()) {
        // Named arguments: g++ 12 mishandles temporaries inside a co_await expression.
        printing::PrintContext context{screen.data(), std::nullopt};
        QString title = pickerTitle(screen);
        // An exception from the service becomes a failed outcome, so a batch can go on with its
        // next sub-order.
        try {
            auto printing = env->printService->printPdfBytes(bytes, std::move(context), std::move(title), printer, printPaper);
            outcome = co_await std::move(printing);
        } catch (const std::exception& e) {
            printLog()([] { return QStringLiteral("print service failed"); }, QString::fromUtf8(e.what()));
            outcome = PrintOutcome::failed;
        }
    }
    co_return Ending{outcome};
}

} // namespace

// When silent is set or the screen has gone, the outcome is returned without a flash, and telling
// the user is left to the caller.
QCoro::Task<PrintOutcome> printOrderDocument(std::shared_ptr<const OrderDocumentsEnv> env, QWidget* screenWidget,
                                             OrderPtr order, bool silent)
{
    QPointer<QWidget> screen(screenWidget);
    auto printing = printDocument(env, screen, std::move(order));
    const Ending ending = co_await std::move(printing);
    if (screen && !silent)
        report(screen, ending);
    co_return ending.outcome;
}

QCoro::Task<PrintOutcome> printAllSubOrderDocuments(std::shared_ptr<const OrderDocumentsEnv> env, QWidget* screenWidget,
                                                    std::vector<OrderPtr> subOrders)
{
    QPointer<QWidget> screen(screenWidget);
    int failed = 0, printed = 0;
    bool noPrinterChosen = false;
    // Strictly one at a time: a printer picked and saved for the first sub-order is already known
    // when the next one looks for its printer.
    for (const auto& sub : subOrders) {
        if (!screen)
            co_return PrintOutcome::dismissed;
        auto printing = printDocument(env, screen, sub);
        const Ending one = co_await std::move(printing);
        // Each comparison adds 0 or 1. A dismissed print is counted in neither sum, and cancelling
        // the platform's dialog does not end the batch.
        failed += one.outcome == PrintOutcome::failed;
        printed += one.outcome == PrintOutcome::printed;
        // A closed picker ends the batch: every sub-order after it would ask the same again.
        if (one.noPrinterChosen) {
            noPrinterChosen = true;
            break;
        }
    }
    if (!screen)
        co_return PrintOutcome::dismissed;
    // Failure outranks success, and success outranks dismissal. Two printed and one failed give
    // failed; two printed and then a closed picker give printed, without the "no printer" warning.
    // An empty list gives dismissed.
    const PrintOutcome outcome = failed ? PrintOutcome::failed : printed ? PrintOutcome::printed : PrintOutcome::dismissed;
    report(screen, Ending{outcome, outcome == PrintOutcome::dismissed && noPrinterChosen});
    co_return outcome;
}

// Prints the ticket even for an order that has a waybill, and does not consult the printers bound
// to locations.
QCoro::Task<PrintOutcome> printOrderThermalReceipt(std::shared_ptr<const OrderDocumentsEnv> env, QWidget* screenWidget,
                                                   OrderPtr order)
{
    QPointer<QWidget> screen(screenWidget);
    auto picking = pickDefault(env, screen);
    const DefaultPick pick = co_await std::move(picking);
    // pickDefault also answers dismissed when the screen closed during the listing, so the flash
    // needs its own test.
    if (pick.dismissed || !screen) {
        if (screen)
            report(screen, Ending{PrintOutcome::dismissed, true});
        co_return PrintOutcome::dismissed;
    }
    // Stays failed when the ticket cannot be drawn or the service throws; both paths below only
    // log.
    PrintOutcome outcome = PrintOutcome::failed;
    const printing::ThermalReceiptData data = buildOrderTicketData(*env, screen, *order);
    // The picked printer goes by name, at its own roll width; the saved one the service finds itself.
    auto pdf = printing::ThermalPrintService::buildReceiptPdf(data, env->printService->rollWidthFor(pick.printer));
    if (pdf) {
        printing::PrintContext context{screen.data(), std::nullopt};
        QString title = pickerTitle(screen);
        try {
            auto printing = env->printService->printPdfBytes(*pdf, std::move(context), std::move(title), pick.printer,
                                                             PaperFormat::receipt80mm);
            outcome = co_await std::move(printing);
        } catch (const std::exception& e) {
            printLog()([] { return QStringLiteral("print service failed"); }, QString::fromUtf8(e.what()));
        }
    } else {
        printLog()([] { return QStringLiteral("ticket not drawn"); }, pdf.error().toString());
    }
    if (screen)
        report(screen, Ending{outcome});
    co_return outcome;
}

} // namespace tavrin::orders
