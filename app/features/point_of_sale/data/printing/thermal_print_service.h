#pragma once

#include "features/point_of_sale/data/printing/platform_printing.h"
#include "features/point_of_sale/data/printing/printer_config_datasource.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavrin::pos {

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
class ThermalPrintService {
public:
    using ConfigSource = std::function<std::shared_ptr<PrinterConfigDatasource>()>;
    using PlatformSource = std::function<std::shared_ptr<PlatformPrinting>()>;
    // The printer picker dialog (a widget, supplied by the view side): none when closed.
    using PickerDialog = std::function<QCoro::Task<std::optional<PlatformPrinter>>(
        QPointer<QObject> context, std::vector<PlatformPrinter> printers, QString title)>;
    // Raw bytes to a roll printer without the platform service; none on this platform.
    using RawRollTransport = std::function<bool(const QByteArray&)>;

    // Set by the composition at start-up; while unset nothing counts as saved.
    static inline ConfigSource configSource;
    static inline PlatformSource platformSource;
    static inline PickerDialog pickerDialog;
    static inline RawRollTransport rawRollTransport;

    static constexpr double kWidth58Pt = 161.57;
    static constexpr double kWidth80Pt = 226.77;

    static QCoro::Task<PrintOutcome> printPdfBytes(QByteArray pdf, PrintContext context, QString pickerTitle,
                                                   std::optional<PrinterRef> printer = std::nullopt,
                                                   PaperFormat paper = PaperFormat::receipt80mm);
    // Fails only when the ticket fonts cannot be loaded.
    [[nodiscard]] static std::expected<QByteArray, QString> buildReceiptPdf(const ThermalReceiptData& data,
                                                                            RollWidth width);
    [[nodiscard]] static RollWidth rollWidthFor(const std::optional<PrinterRef>& printer);
    // `failed` when the ticket cannot be built.
    static QCoro::Task<PrintOutcome> printReceipt(ThermalReceiptData data, PrintContext context, QString pickerTitle);
    [[nodiscard]] static bool canPrintPdfDocument();
    [[nodiscard]] static std::optional<QString> configuredPrinterLabel();

private:
    static QCoro::Task<bool> directPrint(std::shared_ptr<PlatformPrinting> platform, PlatformPrinter printer,
                                         QByteArray pdf, PaperFormat paper);
    static QCoro::Task<PrintOutcome> dialogFallback(std::shared_ptr<PlatformPrinting> platform, QByteArray pdf,
                                                    PaperFormat paper, PrintContext context);
};

} // namespace tavrin::pos
