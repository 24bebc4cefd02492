/*
 * Draws receipts as one-page PDFs as long as their content and finds a way to print these or other
 * PDFs. `layOutTicket` runs twice over the same data, first without a painter to measure the
 * height, then on the page made to that height. `printPdfBytes` picks the route: the printer the
 * caller names, else the saved one, else one the user chooses, which is then saved. A direct print
 * that fails ends in the platform's dialog, so the user can still print.
 */
#include "core/printing/data/thermal_print_service.h"

#include "core/logging/dev_log.h"
#include "core/printing/data/pdf_fonts.h"
#include "core/utils/qr/qr_image.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

namespace tavrin::printing {

QString toString(PrintOutcome o)
{
    switch (o) {
    case PrintOutcome::printed: return QStringLiteral("PrintOutcome.printed");
    case PrintOutcome::dismissed: return QStringLiteral("PrintOutcome.dismissed");
    case PrintOutcome::failed: return QStringLiteral("PrintOutcome.failed");
    }
    return {};
}

namespace {

const DevChannelLog& printLog()
{
    static const DevChannelLog log = DevLog::channel(QStringLiteral("print"));
    return log;
}

// --- the roll ticket

constexpr double kTopBottom = 12;
// Side of the QR square in points: 92 / 72 * 25.4 is about 32 mm.
constexpr double kQrSize = 92;

QFont ticketFont(double pt, bool bold)
{
    QFont f(PdfFonts::kArabic); // Almarai carries Latin as well: one face for the whole ticket
    // The cast drops fractions, so only whole sizes come out as asked.
    f.setPixelSize(int(pt));     // pixels on a 72 dpi page are points
    f.setBold(bold);
    return f;
}

// Walks the ticket top to bottom; draws when given a painter, and always returns the height used.
class TicketLayout {
public:
    TicketLayout(QPainter* painter, double pageWidth, double side, bool rtl)
        : m_p(painter), m_left(side), m_width(pageWidth - 2 * side), m_pageWidth(pageWidth), m_rtl(rtl)
    {
    }

    // Top edge of the next block. Each step must advance it equally with and without a painter, or
    // the measured page would not fit the drawing.
    double y = kTopBottom;

    void space(double pt) { y += pt; }

    void centred(const QString& text, const QFont& font)
    {
        const double h = textHeight(text, font, m_width);
        draw(QRectF(m_left, y, m_width, h), text, font, Qt::AlignHCenter);
        y += h;
    }

    void divider()
    {
        // The line runs through the middle of a 12 point band; the band is counted even when
        // nothing is drawn.
        if (m_p) {
            QPen pen(Qt::black, 0.8);
            // 3 points are 3 / 0.8 = 3.75 pen widths.
            pen.setDashPattern({3 / 0.8, 3 / 0.8}); // the pattern is in pen widths
            m_p->setPen(pen);
            m_p->drawLine(QPointF(m_left, y + 6), QPointF(m_left + m_width, y + 6));
            m_p->setPen(Qt::black);
        }
        y += 12;
    }

    // Label at the start, value in the rest of the line aligned to its far end.
    void detail(const QString& label, const QString& value)
    {
        const QFont lf = ticketFont(8, false);
        const QFont vf = ticketFont(8, true);
        y += 1.5;
        // The label gets its own width but at most 60% of the line, and the value gets the rest
        // after a gap of 8. On a 200 point line a label measuring 150 is cut to 120 and wraps,
        // leaving the value 200 - 120 - 8 = 72.
        const double labelW = std::min(QFontMetricsF(lf).horizontalAdvance(label) + 1, m_width * 0.6);
        const double valueW = std::max(0.0, m_width - labelW - 8);
        // The taller of the two sets the row, so a wrapped label or value does not run into the
        // next one.
        const double h = std::max(textHeight(label, lf, labelW), textHeight(value, vf, valueW));
        draw(start(labelW, h), label, lf, startAlign());
        draw(end(valueW, h), value, vf, endAlign());
        y += h + 1.5;
    }

    void itemsTitle(const QString& text)
    {
        QFont f = ticketFont(7, false);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        const double h = textHeight(text, f, m_width);
        draw(start(m_width, h), text, f, startAlign());
        y += h;
    }

    void item(int quantity, const QString& name)
    {
        const QFont qf = ticketFont(9, true);
        const QFont nf = ticketFont(9, false);
        y += 2;
        const QString qty = QString::number(quantity) + QLatin1Char('x');
        // The quantity has a fixed column of 20 points, so the names line up whatever the number.
        const double nameW = m_width - 20;
        const double h = std::max(textHeight(qty, qf, 20), textHeight(name, nf, nameW));
        draw(start(20, h), qty, qf, startAlign());
        // The box lies at the line's end but the text is aligned to its start, which puts the name
        // right beside the quantity.
        draw(end(nameW, h), name, nf, startAlign());
        y += h + 2;
    }

    void qr(const QString& data)
    {
        // Centred on the page; with equal side margins this is also the centre of the text.
        const double x = (m_pageWidth - kQrSize) / 2;
        if (m_p) {
            ui::paintQrModules(*m_p, QRectF(x, y, kQrSize, kQrSize), ui::qrModules(data), Qt::black);
        }
        y += kQrSize;
    }

private:
    static double textHeight(const QString& text, const QFont& font, double width)
    {
        const QFontMetricsF fm(font);
        // The 10000 points of height leave room for the text to wrap freely. Width is kept to at
        // least 1, as a value column can shrink to 0, and empty text still takes one line's
        // height.
        const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1.0, width), 10000), Qt::TextWordWrap, text);
        return std::max(fm.height(), r.height());
    }
    // A box of `w` at the line's start (left, or right when right to left) and at its end.
    [[nodiscard]] QRectF start(double w, double h) const
    {
        // With a left edge of 10, a line of 180 and a box of 20, x is 10 left to right and 10 +
        // 180 - 20 = 170 right to left.
        return m_rtl ? QRectF(m_left + m_width - w, y, w, h) : QRectF(m_left, y, w, h);
    }
    [[nodiscard]] QRectF end(double w, double h) const
    {
        return m_rtl ? QRectF(m_left, y, w, h) : QRectF(m_left + m_width - w, y, w, h);
    }
    [[nodiscard]] Qt::Alignment startAlign() const { return m_rtl ? Qt::AlignRight : Qt::AlignLeft; }
    [[nodiscard]] Qt::Alignment endAlign() const { return m_rtl ? Qt::AlignLeft : Qt::AlignRight; }
    // The ticket's direction places the boxes; each text keeps its own direction inside its box,
    // so a Latin date on a right-to-left ticket does not reorder.
    void draw(const QRectF& box, const QString& text, const QFont& font, Qt::Alignment horizontal)
    {
        if (!m_p)
            return;
        // Without AlignAbsolute, Qt swaps left and right for right-to-left text, and the side
        // chosen by `startAlign` or `endAlign` would flip.
        QTextOption opt(horizontal | Qt::AlignAbsolute | Qt::AlignTop);
        opt.setWrapMode(QTextOption::WordWrap);
        opt.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        m_p->setFont(font);
        m_p->setPen(Qt::black);
        m_p->drawText(box, text, opt);
    }

    QPainter* m_p;
    double m_left;
    double m_width;
    double m_pageWidth;
    bool m_rtl;
};

// Returns the full page height, both end margins included. A null `p` only measures; everything
// else must be the same in both passes.
double layOutTicket(QPainter* p, const ThermalReceiptData& d, double pageWidth, double side)
{
    TicketLayout l(p, pageWidth, side, d.isRtl);
    if (d.storeName) {
        l.centred(*d.storeName, ticketFont(10, false));
        l.divider();
    }
    l.centred(d.title, ticketFont(14, true));
    l.space(2);
    l.centred(d.subtitle, ticketFont(7, false));
    l.divider();
    for (const auto& [label, value] : d.detailRows)
        l.detail(label, value);
    // The closing divider belongs to the rows, so an empty section does not leave two dividers in
    // a row.
    if (!d.detailRows.empty())
        l.divider();
    l.itemsTitle(d.itemsTitle.toUpper());
    for (const auto& [qty, name] : d.itemRows)
        l.item(qty, name);
    if (!d.itemRows.empty())
        l.divider();
    // The caption appears only together with a code.
    if (d.qrData && !d.qrData->isEmpty()) {
        l.space(8);
        l.qr(*d.qrData);
        if (d.qrCaption) {
            l.space(4);
            l.centred(*d.qrCaption, ticketFont(7, false));
        }
    }
    l.space(6);
    return l.y + kTopBottom;
}

} // namespace

ThermalPrintService::ThermalPrintService(std::shared_ptr<PrinterConfigDatasource> config,
                                         std::shared_ptr<PlatformPrinting> platform, PickerDialog picker,
                                         RawRollTransport rawRoll)
    : m_config(std::move(config)), m_platform(std::move(platform)), m_picker(std::move(picker)),
      m_rawRoll(std::move(rawRoll))
{
}

Result<QByteArray> ThermalPrintService::buildReceiptPdf(const ThermalReceiptData& data, RollWidth width)
{
    // Has to come before measuring: text measured with a substitute face would give another
    // height.
    if (auto fonts = PdfFonts::ensureLoaded(); !fonts)
        return fail(fonts.error());
    const bool narrow = width == RollWidth::mm58;
    const double pageWidth = narrow ? kWidth58Pt : kWidth80Pt;
    const double side = narrow ? 5 : 10;
    // First pass, for the height alone.
    const double height = layOutTicket(nullptr, data, pageWidth, side);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dpi one painter unit is one point, so the layout's numbers and the pixel font sizes
    // apply unchanged.
    writer.setResolution(72);
    // ExactMatch keeps Qt from swapping the measured size for a standard one that is merely close.
    writer.setPageSize(QPageSize(QSizeF(pageWidth, height), QPageSize::Point, QString(), QPageSize::ExactMatch));
    // The layout already keeps its own margins; page margins would shift and narrow the drawing
    // area.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    writer.setTitle(data.title);
    QPainter painter(&writer);
    layOutTicket(&painter, data, pageWidth, side);
    // Finishes the PDF; until then `bytes` does not hold the whole document.
    painter.end();
    return bytes;
}

// A named printer's width comes first, then the saved printer's; with neither, the datasource's
// default for no printer applies.
RollWidth ThermalPrintService::rollWidthFor(const std::optional<PrinterRef>& printer) const
{
    if (printer)
        return m_config->rollWidth(printer->url);
    const auto saved = m_config->load();
    return m_config->rollWidth(saved ? std::optional<QString>(saved->url) : std::nullopt);
}

bool ThermalPrintService::canPrintPdfDocument() const { return m_platform->capabilities().canPrint; }

std::optional<QString> ThermalPrintService::configuredPrinterLabel() const
{
    const auto saved = m_config->load();
    if (!saved)
        return std::nullopt;
    // The user's alias for the printer wins over its saved name.
    return m_config->displayName(saved->url, saved->name);
}

QCoro::Task<bool> ThermalPrintService::directPrint(PlatformPrinter printer, QByteArray pdf, PaperFormat paper)
{
    printLog()([&] { return QStringLiteral("direct → %1 (%2)").arg(printer.name, wireWord(paper)); });
    PrintJob job;
    job.pdf = std::move(pdf);
    job.page = PageFormat::of(paper);
    // A roll job asks for the paper in the printer, while the sheet formats go by their own size.
    job.usePrinterPaper = paper == PaperFormat::receipt80mm;
    job.fixedLayout = true;
    const auto sent = co_await m_platform->directPrint(std::move(printer), std::move(job));
    // An error and a plain "not sent" both become false, as the caller answers either with the
    // dialog.
    co_return sent.has_value() && *sent;
}

QCoro::Task<PrintOutcome> ThermalPrintService::dialogFallback(QByteArray pdf, PaperFormat paper, PrintContext context)
{
    PrintJob job;
    job.pdf = std::move(pdf);
    job.page = PageFormat::of(paper);
    const bool printed = co_await m_platform->printWithDialog(std::move(job), context.screen);
    // The dialog reports only whether it printed, so every other ending counts as dismissed.
    co_return printed ? PrintOutcome::printed : PrintOutcome::dismissed;
}

QCoro::Task<PrintOutcome> ThermalPrintService::printPdfBytes(QByteArray pdf, PrintContext context, QString pickerTitle,
                                                             std::optional<PrinterRef> printer, PaperFormat paper)
{
    const PrintingCapabilities caps = m_platform->capabilities();

    if (!caps.directPrint) {
        if (paper == PaperFormat::receipt80mm) {
            printLog()([] { return QStringLiteral("raw roll transport: none on this platform"); });
            // The transport gets `pdf` without a move, so the bytes are still there for the dialog
            // if it declines.
            if (m_rawRoll && m_rawRoll(pdf))
                co_return PrintOutcome::printed;
        }
        co_return co_await dialogFallback(std::move(pdf), paper, context);
    }

    if (printer) {
        // A printer the caller names is used as it is: its enabled flag belongs to the saved one.
        if (co_await directPrint(PlatformPrinter::fromSaved(printer->url, printer->name), pdf, paper))
            co_return PrintOutcome::printed;
        // `directPrint` took its own copy of the bytes, so `pdf` can still be moved here.
        // QByteArray shares its data, which makes that copy cheap.
        co_return co_await dialogFallback(std::move(pdf), paper, context);
    }

    if (const auto saved = m_config->load()) {
        // A disabled saved printer is not replaced by a new choice: the job goes straight to the
        // dialog.
        if (!saved->enabled)
            co_return co_await dialogFallback(std::move(pdf), paper, context);
        if (co_await directPrint(PlatformPrinter::fromSaved(saved->url, saved->name), pdf, paper))
            co_return PrintOutcome::printed;
        co_return co_await dialogFallback(std::move(pdf), paper, context);
    }

    // Choosing a printer needs a live screen to ask on.
    if (!context.mounted())
        co_return co_await dialogFallback(std::move(pdf), paper, context);

    std::optional<PlatformPrinter> chosen;
    if (caps.listPrinters) {
        const auto listed = co_await m_platform->listPrinters();
        std::vector<PlatformPrinter> available;
        if (listed)
            for (const auto& p : *listed)
                if (p.isAvailable)
                    available.push_back(p);
        // Checked again because the screen may have closed while the list was awaited. A failed
        // listing also ends here, with `available` empty.
        if (available.empty() || !context.mounted() || !m_picker)
            co_return co_await dialogFallback(std::move(pdf), paper, context);
        chosen = co_await m_picker(context.screen, std::move(available), pickerTitle);
    } else {
        chosen = co_await m_platform->choosePrinter(pickerTitle, context.anchor, context.screen);
    }
    // Closing the chooser is the user's answer, so no dialog follows it.
    if (!chosen)
        co_return PrintOutcome::dismissed;

    // Saved before printing, so the choice is kept whether or not this job goes through. The
    // printer's `id` becomes the `url` under which its options are looked up.
    m_config->save(PrinterConfig{chosen->name, chosen->id, QStringLiteral("system"), true});
    printLog()([&] { return QStringLiteral("default printer → ") + chosen->name; });
    if (co_await directPrint(*chosen, pdf, paper))
        co_return PrintOutcome::printed;
    co_return co_await dialogFallback(std::move(pdf), paper, context);
}

QCoro::Task<PrintOutcome> ThermalPrintService::printReceipt(ThermalReceiptData data, PrintContext context,
                                                            QString pickerTitle)
{
    // No printer is named here or in the print below, so the ticket is drawn for the saved
    // printer's roll, the one tried first. Only a PDF that cannot be built gives `failed`.
    auto pdf = buildReceiptPdf(data, rollWidthFor(std::nullopt));
    if (!pdf)
        co_return PrintOutcome::failed;
    co_return co_await printPdfBytes(std::move(*pdf), std::move(context), std::move(pickerTitle), std::nullopt,
                                     PaperFormat::receipt80mm);
}

} // namespace tavrin::printing
