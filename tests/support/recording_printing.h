#pragma once

#include "core/printing/data/thermal_printer_service.h"
#include "core/printing/domain/platform_printing.h"

#include <coroutine>
#include <optional>
#include <utility>
#include <vector>

namespace tavrin::testing {

// An answer that comes only when the test says so: coroutines that await it stay suspended
// until release(); a gate never released is a platform that never answers.
class ReleaseGate {
public:
    void hold() { m_released = false; }
    [[nodiscard]] bool released() const { return m_released; }
    void release()
    {
        m_released = true;
        auto waiters = std::exchange(m_waiters, {});
        for (auto h : waiters)
            h.resume();
    }
    auto wait()
    {
        struct Awaiter {
            ReleaseGate* gate;
            bool await_ready() const noexcept { return gate->m_released; }
            void await_suspend(std::coroutine_handle<> h) { gate->m_waiters.push_back(h); }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }

private:
    bool m_released = true;
    std::vector<std::coroutine_handle<>> m_waiters;
};

// The platform printing service as a script: the printers it lists, what a direct print and the
// dialogs answer, and a record of every job, dialog and chooser it was asked for.
class RecordingPrinting final : public printing::PlatformPrinting {
public:
    struct Direct {
        printing::PlatformPrinter printer;
        printing::PrintJob job;
    };

    printing::PrintingCapabilities caps{true, true, true};
    Result<std::vector<printing::PlatformPrinter>> printers = std::vector<printing::PlatformPrinter>{};
    Result<bool> directAnswer = true;
    bool dialogPrints = true;
    std::optional<printing::PlatformPrinter> chooserAnswer;
    // Held gates make the listing or the direct print wait until released.
    ReleaseGate listGate;
    ReleaseGate printGate;

    std::vector<Direct> directJobs;
    std::vector<printing::PrintJob> dialogJobs;
    std::vector<QString> chooserTitles;
    std::vector<std::optional<QRect>> chooserAnchors;
    int listCalls = 0;

    [[nodiscard]] printing::PrintingCapabilities capabilities() override { return caps; }

    QCoro::Task<Result<std::vector<printing::PlatformPrinter>>> listPrinters() override
    {
        ++listCalls;
        co_await listGate.wait();
        co_return printers;
    }
    QCoro::Task<Result<bool>> directPrint(printing::PlatformPrinter printer, printing::PrintJob job) override
    {
        directJobs.push_back(Direct{std::move(printer), std::move(job)});
        co_await printGate.wait();
        co_return directAnswer;
    }
    QCoro::Task<bool> printWithDialog(printing::PrintJob job, QPointer<QObject>) override
    {
        dialogJobs.push_back(std::move(job));
        co_return dialogPrints;
    }
    QCoro::Task<std::optional<printing::PlatformPrinter>> choosePrinter(QString title, std::optional<QRect> anchor,
                                                                        QPointer<QObject>) override
    {
        chooserTitles.push_back(std::move(title));
        chooserAnchors.push_back(anchor);
        co_return chooserAnswer;
    }
};

// The till's printer service as a script, for the screens that print: the printers it offers,
// what printing and the test page answer (held until released when the gate is held), and a
// record of every call. Saving and clearing change its cached printer as the real one does.
class RecordingPrinterService final : public printing::ThermalPrinterServiceContract {
public:
    std::optional<printing::PrinterConfig> saved;
    std::vector<printing::DiscoveredPrinter> printers;
    Result<bool> receiptAnswer = true;
    Result<bool> testAnswer = true;
    Result<bool> dialogAnswer = true;
    ReleaseGate listGate;
    ReleaseGate testGate;

    int loads = 0;
    int lists = 0;
    int tests = 0;
    std::vector<printing::PrinterConfig> saves;
    int clears = 0;
    std::vector<QByteArray> receipts;
    std::vector<QByteArray> dialogs;

    void loadConfig() override { ++loads; }
    void saveConfig(const printing::PrinterConfig& config) override
    {
        saves.push_back(config);
        saved = config;
    }
    void clearConfig() override
    {
        ++clears;
        saved.reset();
    }
    QCoro::Task<std::vector<printing::DiscoveredPrinter>> listAvailablePrinters() override
    {
        ++lists;
        co_await listGate.wait();
        co_return printers;
    }
    QCoro::Task<Result<bool>> printReceipt(QByteArray pdf) override
    {
        receipts.push_back(std::move(pdf));
        co_return receiptAnswer;
    }
    QCoro::Task<Result<bool>> testPrint() override
    {
        ++tests;
        co_await testGate.wait();
        co_return testAnswer;
    }
    QCoro::Task<Result<bool>> printViaDialog(QByteArray pdf) override
    {
        dialogs.push_back(std::move(pdf));
        co_return dialogAnswer;
    }
    [[nodiscard]] std::optional<printing::PrinterConfig> config() const override { return saved; }
};

} // namespace tavrin::testing
