#pragma once

#include "core/printing/domain/platform_printing.h"

#include <functional>
#include <memory>

namespace tavrin::printing {

struct PrintDocument;

// The dialogs of the platform printing service; widgets, so the view side supplies them.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    virtual QCoro::Task<bool> printWithDialog(PrintJob job, QPointer<QObject> context) = 0;
    virtual QCoro::Task<std::optional<PlatformPrinter>> choosePrinter(QString title, std::optional<QRect> anchor,
                                                                      QPointer<QObject> context) = 0;
};

// Printing through the local CUPS scheduler: queues are listed and PDF bytes are sent to a queue on
// a worker thread, so the UI never waits on the scheduler. libcups is reached through core's
// printing plugin, loaded with the first call; a plugin that cannot load is an error like a
// scheduler that is down. Without dialogs (no view side registered) the dialog steps answer "not
// printed" and "nothing chosen".
class CupsPrinting final : public PlatformPrinting {
public:
    using DialogsSource = std::function<std::shared_ptr<PrintDialogs>()>;
    explicit CupsPrinting(DialogsSource dialogs = {}) : m_dialogs(std::move(dialogs)) {}

    [[nodiscard]] PrintingCapabilities capabilities() override;
    QCoro::Task<Result<std::vector<PlatformPrinter>>> listPrinters() override;
    QCoro::Task<Result<bool>> directPrint(PlatformPrinter printer, PrintJob job) override;
    QCoro::Task<bool> printWithDialog(PrintJob job, QPointer<QObject> context) override;
    QCoro::Task<std::optional<PlatformPrinter>> choosePrinter(QString title, std::optional<QRect> anchor,
                                                              QPointer<QObject> context) override;

    // The blocking calls behind the tasks, for the worker thread.
    [[nodiscard]] static Result<std::vector<PlatformPrinter>> listPrintersNow();
    [[nodiscard]] static Result<bool> printNow(const PlatformPrinter& printer, const PrintJob& job);
    // The IPP "media" keyword of a page, empty for the unbounded roll.
    [[nodiscard]] static QString mediaFor(const PageFormat& page);
    // The job as the printing stack takes it.
    [[nodiscard]] static printing::PrintDocument documentOf(const PrintJob& job);

private:
    [[nodiscard]] std::shared_ptr<PrintDialogs> dialogs() const { return m_dialogs ? m_dialogs() : nullptr; }
    DialogsSource m_dialogs;
};

} // namespace tavrin::printing
