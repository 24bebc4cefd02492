/*
 * Sends finished PDF bytes to the saved printer, with a time limit on listings and direct prints
 * but none on the print dialog, and draws a small test page. printReceipt and testPrint work from
 * m_config, a cached copy of the stored settings that the constructor, loadConfig, saveConfig and
 * clearConfig keep current, and both go through printTo. Of the two, only testPrint falls back to
 * the dialog by itself; a caller of printReceipt gets the false or the failure and decides what
 * follows.
 */
#include "core/printing/data/thermal_printer_service.h"

#include "core/async/with_timeout.h"
#include "core/time/clock.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tavrin::printing {

namespace {

// Direct prints and the dialog share this job, so the page is given as A4 even for the 80 mm test
// page.
PrintJob a4Job(QByteArray pdf)
{
    PrintJob job;
    job.pdf = std::move(pdf);
    job.page = PageFormat::of(PaperFormat::a4);
    job.documentName = QStringLiteral("Receipt");
    job.usePrinterPaper = true;
    job.fixedLayout = false; // adapted to the printer's page
    return job;
}

} // namespace

ThermalPrinterServiceImpl::ThermalPrinterServiceImpl(std::shared_ptr<PrinterConfigDatasource> config,
                                                     std::shared_ptr<PlatformPrinting> platform,
                                                     std::shared_ptr<TimerFactory> timers,
                                                     std::shared_ptr<const Clock> clock)
    : m_ds(std::move(config)), m_platform(std::move(platform)), m_timers(std::move(timers)), m_clock(std::move(clock))
{
    loadConfig();
}

void ThermalPrinterServiceImpl::loadConfig() { m_config = m_ds->load(); }

// Stores first and then refreshes the cached copy, so the next printReceipt uses the new printer
// without a loadConfig.
void ThermalPrinterServiceImpl::saveConfig(const PrinterConfig& config)
{
    m_ds->save(config);
    m_config = config;
}

void ThermalPrinterServiceImpl::clearConfig()
{
    m_ds->clear();
    m_config.reset();
}

QCoro::Task<std::vector<DiscoveredPrinter>> ThermalPrinterServiceImpl::listAvailablePrinters()
{
    auto listing = m_platform->listPrinters();
    // There are two layers to unwrap: the outer one is empty after 5 s without an answer, the
    // inner one carries the platform's own error.
    const auto listed = co_await withTimeout(std::move(listing), kListTimeoutMs, *m_timers);
    std::vector<DiscoveredPrinter> printers;
    if (!listed || !listed->has_value())
        co_return printers; // timed out or failed: nothing to offer
    for (const PlatformPrinter& p : listed->value())
        if (p.isAvailable)
            printers.push_back(DiscoveredPrinter{p.id, p.name, QStringLiteral("system")});
    co_return printers;
}

// Rebuilds the platform printer from the saved url and name, so no listing is needed first.
// Waiting ends after 10 s with false, while a platform error comes back as a failure.
QCoro::Task<Result<bool>> ThermalPrinterServiceImpl::printTo(PrinterConfig printer, QByteArray pdf)
{
    auto sending = m_platform->directPrint(PlatformPrinter::fromSaved(printer.url, printer.name), a4Job(std::move(pdf)));
    const auto sent = co_await withTimeout(std::move(sending), kPrintTimeoutMs, *m_timers);
    if (!sent)
        co_return false; // no answer in time
    co_return std::move(*sent);
}

QCoro::Task<Result<bool>> ThermalPrinterServiceImpl::printReceipt(QByteArray pdf)
{
    // A printer that is switched off fails with the same reason as a missing one, and nothing
    // reaches the platform.
    if (!m_config || !m_config->enabled)
        co_return fail(Failure::local(kNoPrinter));
    co_return co_await printTo(*m_config, std::move(pdf));
}

QByteArray ThermalPrinterServiceImpl::testPage(const PrinterConfig& printer, const QDateTime& now)
{
    // These are 80, 120 and 5 mm in points: 80 / 25.4 * 72 = 226.77. The text width below is then
    // 226.77 - 28.34 = 198.43.
    constexpr double kW = 226.77, kH = 340.16, kMargin = 14.17;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dpi one painter unit is one point, so the sizes above and the font pixel sizes need no
    // conversion.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(kW, kH), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    writer.setTitle(QStringLiteral("Test Print"));
    QPainter p(&writer);
    p.setPen(Qt::black);
    const double width = kW - 2 * kMargin;
    double y = kMargin;
    // Measures the wrapped text before drawing it, so a long printer name takes the rows it needs
    // and pushes the following lines down.
    auto line = [&](const QString& text, int px, bool bold) {
        QFont f = p.font();
        f.setPixelSize(px);
        f.setBold(bold);
        p.setFont(f);
        const QRectF box = QFontMetricsF(f).boundingRect(QRectF(0, 0, width, 1000), Qt::TextWordWrap, text);
        p.drawText(QRectF(kMargin, y, width, box.height()), Qt::AlignHCenter | Qt::TextWordWrap, text);
        y += box.height();
    };
    line(QStringLiteral("Test Print"), 20, true);
    y += 12;
    line(QStringLiteral("Printer: ") + printer.name, 11, false);
    line(QStringLiteral("Connection: ") + printer.connectionType, 11, false);
    y += 12;
    line(now.toString(Qt::ISODate), 10, false);
    y += 24;
    line(QStringLiteral("If you see this, printing works!"), 11, false);
    // Ending the painter completes the PDF; bytes returned before that would lack its closing
    // part.
    p.end();
    return bytes;
}

QCoro::Task<Result<bool>> ThermalPrinterServiceImpl::testPrint()
{
    if (!m_config)
        co_return fail(Failure::local(kNoPrinter)); // the test page ignores the auto-print switch
    QByteArray page = testPage(*m_config, m_clock->now());
    // Passes a copy because the page is needed again: a failure and a false answer both lead to
    // the dialog, whose answer replaces this one.
    Result<bool> direct = co_await printTo(*m_config, page);
    if (direct && *direct)
        co_return direct;
    co_return co_await printViaDialog(std::move(page));
}

QCoro::Task<Result<bool>> ThermalPrinterServiceImpl::printViaDialog(QByteArray pdf)
{
    // The null context opens the dialog without a parent screen. Dismissing it is a plain false,
    // not a failure.
    const bool printed = co_await m_platform->printWithDialog(a4Job(std::move(pdf)), QPointer<QObject>());
    co_return printed;
}

} // namespace tavrin::printing
