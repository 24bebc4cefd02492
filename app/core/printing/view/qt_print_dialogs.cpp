/*
 * Runs the print dialog and the printer chooser through the loaded printing backend. Both tasks
 * fetch the backend first and give it the context's window as parent. Neither awaits anything, so
 * each runs straight on to its co_return.
 */
#include "core/printing/view/qt_print_dialogs.h"

#include "core/failures/failure_text.h"
#include "core/logging/log.h"
#include "core/printing/printing_backend.h"
#include "core/printing/printing_backend_loader.h"

#include <QWidget>

namespace tavrin::printing {

namespace {

QWidget* parentWidget(const QPointer<QObject>& context)
{
    // A destroyed context reads as null and one that is no widget fails the cast; either way the
    // dialog gets no parent.
    auto* w = qobject_cast<QWidget*>(context.data());
    return w ? w->window() : nullptr;
}

printing::PrintingBackend* backend()
{
    auto loaded = printing::printingBackend();
    if (!loaded) {
        // The failure ends here as a log line; callers see only null and answer false or none.
        qCWarning(lcApp) << "printing is not available:" << failureText(loaded.error());
        return nullptr;
    }
    return *loaded;
}

} // namespace

QCoro::Task<bool> QtPrintDialogs::printWithDialog(PrintJob job, QPointer<QObject> context)
{
    auto* printing = backend();
    if (!printing)
        co_return false;
    co_return printing->printWithDialog(CupsPrinting::documentOf(job), parentWidget(context));
}

QCoro::Task<std::optional<PlatformPrinter>> QtPrintDialogs::choosePrinter(QString title, std::optional<QRect> anchor,
                                                                          QPointer<QObject> context)
{
    auto* printing = backend();
    if (!printing)
        co_return std::nullopt;
    // Only the anchor's bottom-left corner is passed on.
    const auto chosen = printing->choosePrinter(title, anchor ? std::optional(anchor->bottomLeft()) : std::nullopt,
                                                parentWidget(context));
    if (!chosen)
        co_return std::nullopt;
    co_return PlatformPrinter::fromSaved(*chosen, *chosen);
}

} // namespace tavrin::printing
