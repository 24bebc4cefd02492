#pragma once

#include "core/failures/failure.h"
#include "core/printing/data/printer_config_datasource.h"
#include "core/printing/domain/platform_printing.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavrin::printing {

enum class PrintOutcome { printed, dismissed, failed };
[[nodiscard]] QString toString(PrintOutcome o);

// A short roll ticket of the orders screens.
struct ThermalReceiptData {
    std::optional<QString> storeName;
    QString title;
    QString subtitle;
    std::vector<std::pair<QString, QString>> detailRows; // label, value
    QString itemsTitle;
    std::vector<std::pair<int, QString>> itemRows; // quantity, name
    std::optional<QString> qrData;
    std::optional<QString> qrCaption;
    bool isRtl = false;
};

// The screen that asked for printing: gone (null) once it closes; `anchor` is the global
// rectangle of the control that asked, when it has been laid out.
struct PrintContext {
    QPointer<QObject> screen;
    std::optional<QRect> anchor;
    [[nodiscard]] bool mounted() const { return !screen.isNull(); }
};

// The orders screens' printing: PDF bytes on the saved printer, on a given one, or on one the
// user picks (which becomes the saved printer), falling back to the platform print dialog.
class ThermalPrintServiceContract {
public:
    virtual ~ThermalPrintServiceContract() = default;
    virtual QCoro::Task<PrintOutcome> printPdfBytes(QByteArray pdf, PrintContext context, QString pickerTitle,
                                                    std::optional<PrinterRef> printer = std::nullopt,
                                                    PaperFormat paper = PaperFormat::receipt80mm) = 0;
    // The roll ticket at the saved printer's width; `failed` when the ticket cannot be built.
    virtual QCoro::Task<PrintOutcome> printReceipt(ThermalReceiptData data, PrintContext context, QString pickerTitle) = 0;
    [[nodiscard]] virtual RollWidth rollWidthFor(const std::optional<PrinterRef>& printer) const = 0;
    [[nodiscard]] virtual bool canPrintPdfDocument() const = 0;
    [[nodiscard]] virtual std::optional<QString> configuredPrinterLabel() const = 0;
};

class ThermalPrintService final : public ThermalPrintServiceContract {
public:
    // The printer picker dialog (a widget, supplied by the view side): none when closed.
    using PickerDialog = std::function<QCoro::Task<std::optional<PlatformPrinter>>(
        QPointer<QObject> context, std::vector<PlatformPrinter> printers, QString title)>;
    // Raw bytes to a roll printer without the platform service; none on this platform.
    using RawRollTransport = std::function<bool(const QByteArray&)>;

    static constexpr double kWidth58Pt = 161.57;
    static constexpr double kWidth80Pt = 226.77;

    // Without a picker a choice among listed printers goes to the print dialog.
    ThermalPrintService(std::shared_ptr<PrinterConfigDatasource> config, std::shared_ptr<PlatformPrinting> platform,
                        PickerDialog picker = {}, RawRollTransport rawRoll = {});

    QCoro::Task<PrintOutcome> printPdfBytes(QByteArray pdf, PrintContext context, QString pickerTitle,
                                            std::optional<PrinterRef> printer = std::nullopt,
                                            PaperFormat paper = PaperFormat::receipt80mm) override;
    QCoro::Task<PrintOutcome> printReceipt(ThermalReceiptData data, PrintContext context, QString pickerTitle) override;
    [[nodiscard]] RollWidth rollWidthFor(const std::optional<PrinterRef>& printer) const override;
    [[nodiscard]] bool canPrintPdfDocument() const override;
    [[nodiscard]] std::optional<QString> configuredPrinterLabel() const override;

    // The ticket as a PDF one roll wide and as long as its content; fails only when the ticket
    // fonts cannot be loaded.
    [[nodiscard]] static Result<QByteArray> buildReceiptPdf(const ThermalReceiptData& data, RollWidth width);

private:
    QCoro::Task<bool> directPrint(PlatformPrinter printer, QByteArray pdf, PaperFormat paper);
    QCoro::Task<PrintOutcome> dialogFallback(QByteArray pdf, PaperFormat paper, PrintContext context);

    std::shared_ptr<PrinterConfigDatasource> m_config;
    std::shared_ptr<PlatformPrinting> m_platform;
    PickerDialog m_picker;
    RawRollTransport m_rawRoll;
};

} // namespace tavrin::printing
