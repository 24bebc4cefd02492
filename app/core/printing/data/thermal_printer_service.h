#pragma once

#include "core/printing/data/printer_config_datasource.h"
#include "core/printing/domain/platform_printing.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace tavrin {
class Clock;
class TimerFactory;
} // namespace tavrin

namespace tavrin::printing {

// A printer offered by the till's printer service.
struct DiscoveredPrinter {
    QString url;
    QString name;
    QString connectionType;
    bool operator==(const DiscoveredPrinter&) const = default;
};

// The till's printer service: the saved printer, the printers on offer, receipts, the test page.
// A print answers true when it printed, false when it was declined or had no answer in time, and
// a failure with the reason (the platform's, or no printer saved) otherwise.
class ThermalPrinterServiceContract {
public:
    virtual ~ThermalPrinterServiceContract() = default;
    virtual void loadConfig() = 0;
    virtual void saveConfig(const PrinterConfig& config) = 0;
    virtual void clearConfig() = 0;
    virtual QCoro::Task<std::vector<DiscoveredPrinter>> listAvailablePrinters() = 0;
    virtual QCoro::Task<Result<bool>> printReceipt(QByteArray pdf) = 0;
    virtual QCoro::Task<Result<bool>> testPrint() = 0;
    virtual QCoro::Task<Result<bool>> printViaDialog(QByteArray pdf) = 0;
    [[nodiscard]] virtual std::optional<PrinterConfig> config() const = 0;
};

class ThermalPrinterServiceImpl final : public ThermalPrinterServiceContract {
public:
    static constexpr int kListTimeoutMs = 5000;
    static constexpr int kPrintTimeoutMs = 10000;
    static inline const QString kNoPrinter = QStringLiteral("No printer configured");

    // Reads the saved printer at once.
    ThermalPrinterServiceImpl(std::shared_ptr<PrinterConfigDatasource> config, std::shared_ptr<PlatformPrinting> platform,
                              std::shared_ptr<TimerFactory> timers, std::shared_ptr<const Clock> clock);

    void loadConfig() override;
    void saveConfig(const PrinterConfig& config) override;
    void clearConfig() override;
    QCoro::Task<std::vector<DiscoveredPrinter>> listAvailablePrinters() override;
    QCoro::Task<Result<bool>> printReceipt(QByteArray pdf) override;
    QCoro::Task<Result<bool>> testPrint() override;
    QCoro::Task<Result<bool>> printViaDialog(QByteArray pdf) override;
    [[nodiscard]] std::optional<PrinterConfig> config() const override { return m_config; }

    // The one-page 80 x 120 mm test document for a printer.
    [[nodiscard]] static QByteArray testPage(const PrinterConfig& printer, const QDateTime& now);

private:
    QCoro::Task<Result<bool>> printTo(PrinterConfig printer, QByteArray pdf);

    std::shared_ptr<PrinterConfigDatasource> m_ds;
    std::shared_ptr<PlatformPrinting> m_platform;
    std::shared_ptr<TimerFactory> m_timers;
    std::shared_ptr<const Clock> m_clock;
    std::optional<PrinterConfig> m_config;
};

} // namespace tavrin::printing
