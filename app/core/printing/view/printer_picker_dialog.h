#pragma once

#include "core/printing/domain/platform_printing.h"
#include "core/utils/layout/theme.h"

#include <QAbstractButton>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace tavrin::printing {

class PrinterTile;

// A label for a printer (an alias), or none for its own name.
using PrinterNameOf = std::function<std::optional<QString>(const PlatformPrinter&)>;

// Default printers first, then by name without regard to case.
[[nodiscard]] std::vector<PlatformPrinter> sortedForPicker(std::vector<PlatformPrinter> printers);

struct PickerLines {
    QString first;
    QString second;
    bool operator==(const PickerLines&) const = default;
};
// The entry's two lines: the label (alias or name) over the model or location, or over the
// identifier when neither is known; under an alias, the printer's own name.
[[nodiscard]] PickerLines pickerLines(const PlatformPrinter& printer, const PrinterNameOf& nameOf);

// The picker's content: header with icon, title, subtitle and close, then the list of entries.
class PrinterPickerContent final : public QWidget {
    Q_OBJECT
public:
    PrinterPickerContent(const ui::Theme& theme, std::vector<PlatformPrinter> printers, const QString& title,
                         const std::optional<QString>& subtitle, const PrinterNameOf& nameOf, QWidget* parent = nullptr);
    [[nodiscard]] std::vector<PrinterTile*> entries() const;
    // The printer an entry stands for; none for a widget that is not one of its entries.
    [[nodiscard]] std::optional<PlatformPrinter> printerOf(const PrinterTile* entry) const;
    [[nodiscard]] QAbstractButton* closeButton() const { return m_close; }
    [[nodiscard]] QString subtitle() const { return m_subtitle; }

Q_SIGNALS:
    void chosen(const tavrin::printing::PlatformPrinter& printer);
    void closed();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ui::Theme m_theme;
    std::vector<std::pair<PrinterTile*, PlatformPrinter>> m_entries;
    QAbstractButton* m_close = nullptr;
    QString m_subtitle;
};

// The modal picker over `context`: the chosen printer, or none when it is closed.
QCoro::Task<std::optional<PlatformPrinter>> showPrinterPickerDialog(QWidget* context, std::vector<PlatformPrinter> printers,
                                                                    QString title,
                                                                    std::optional<QString> subtitle = std::nullopt,
                                                                    PrinterNameOf nameOf = {});

} // namespace tavrin::printing
