/*
 * Lets the user pick one of the platform's printers in a modal dialog. The list is sorted, each
 * printer is reduced to two lines of text, and each becomes a tile that reports its printer
 * through the chosen signal. showPrinterPickerDialog pops the route with the printer's id, or with
 * nothing on close, and after the wait looks the id up in its own copy of the list.
 */
#include "core/printing/view/printer_picker_dialog.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include "core/l10n/localization.h"
#include "core/printing/view/printing_widgets.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin::printing {

// The sort is stable, so names that differ only in case keep their incoming order: Bar, bar, Alpha
// and a default Zebra come out as Zebra, Alpha, Bar, bar.
std::vector<PlatformPrinter> sortedForPicker(std::vector<PlatformPrinter> printers)
{
    std::stable_sort(printers.begin(), printers.end(), [](const PlatformPrinter& a, const PlatformPrinter& b) {
        if (a.isDefault != b.isDefault)
            return a.isDefault;
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return printers;
}

PickerLines pickerLines(const PlatformPrinter& printer, const PrinterNameOf& nameOf)
{
    // nameOf may be empty, as it is by default in showPrinterPickerDialog, and calling an empty
    // std::function throws.
    const std::optional<QString> alias = nameOf ? nameOf(printer) : std::nullopt;
    const QString first = alias.value_or(printer.name);
    // An alias equal to the printer's name counts as no alias, or the same text would stand on
    // both lines.
    if (first != printer.name)
        return {first, printer.name};
    // The model wins over the location, and blank text is passed over: a model of spaces with the
    // location " Bar " gives "Bar" as the second line.
    for (const auto& detail : {printer.model, printer.location})
        if (detail && !detail->trimmed().isEmpty())
            return {first, detail->trimmed()};
    return {first, printer.id};
}

// --- content

PrinterPickerContent::PrinterPickerContent(const ui::Theme& theme, std::vector<PlatformPrinter> printers,
                                           const QString& title, const std::optional<QString>& subtitle,
                                           const PrinterNameOf& nameOf, QWidget* parent)
    : QWidget(parent), m_theme(theme)
{
    const ui::ColorScheme& cs = theme.scheme;
    m_subtitle = subtitle.value_or(ui::tx("Your choice is saved as the default printer", "سيتم حفظ اختيارك كطابعة افتراضية"));
    // Has to come before the header is laid out, because its margins are resolved from
    // layoutDirection().
    setLayoutDirection(ui::defaultKitEnv()->direction());
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(ui::DirectionalInsets{20, 18, 12, 14}.resolveRounded(layoutDirection()));
    header->setSpacing(12);
    header->addWidget(new PrinterIconBox(theme, ui::AppIcon::printer, true, 40), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(wrappedLabel(title, theme.style(ui::TextRole::titleMedium).withWeight(700), cs.onSurface));
    texts->addWidget(wrappedLabel(m_subtitle, theme.style(ui::TextRole::bodySmall), cs.onSurfaceVariant));
    header->addLayout(texts, 1);
    auto* close = new ui::AppToolbarIconButton(ui::AppIcon::close, ui::tx("Close", "إغلاق"), cs.onSurfaceVariant);
    close->setOnTap([this] { Q_EMIT closed(); });
    m_close = close;
    header->addWidget(close, 0, Qt::AlignTop);
    col->addLayout(header);

    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette pal = divider->palette();
    pal.setColor(QPalette::Window, cs.outlineVariant);
    divider->setPalette(pal);
    col->addWidget(divider);

    auto* list = new QWidget;
    auto* entries = new QVBoxLayout(list);
    entries->setContentsMargins(16, 14, 16, 16);
    entries->setSpacing(8);
    for (const PlatformPrinter& p : sortedForPicker(std::move(printers))) {
        const PickerLines lines = pickerLines(p, nameOf);
        auto* entry = new PrinterTile(theme, PrinterTile::Kind::entry, ui::AppIcon::printer, lines.first, lines.second, p.isDefault);
        // The printer is captured by value: p refers into a temporary sorted list that is gone
        // once the loop ends.
        connect(entry, &QAbstractButton::clicked, this, [this, p] { Q_EMIT chosen(p); });
        m_entries.emplace_back(entry, p);
        entries->addWidget(entry);
    }
    // The scroll area stretches the list to its viewport; this takes up the spare height, so a few
    // entries stay at the top.
    entries->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(list);
    list->setAutoFillBackground(false); // setWidget turns it on
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    // As tall as the entries, up to about six of them; more scroll.
    scroll->setMinimumHeight(std::min(list->sizeHint().height(), 6 * 70 + 30));
    col->addWidget(scroll, 1);
}

std::vector<PrinterTile*> PrinterPickerContent::entries() const
{
    std::vector<PrinterTile*> out;
    for (const auto& [entry, printer] : m_entries)
        out.push_back(entry);
    return out;
}

// Compares pointers only and never dereferences entry, so null or a foreign tile simply finds
// nothing.
std::optional<PlatformPrinter> PrinterPickerContent::printerOf(const PrinterTile* entry) const
{
    for (const auto& [tile, printer] : m_entries)
        if (tile == entry)
            return printer;
    return std::nullopt;
}

// Paints the rounded card behind the children. The list and its viewport do not fill their
// backgrounds, so this colour shows through them.
void PrinterPickerContent::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_theme.scheme.surfaceContainerLowest);
    p.drawRoundedRect(QRectF(rect()), 20, 20);
}

QCoro::Task<std::optional<PlatformPrinter>> showPrinterPickerDialog(QWidget* context, std::vector<PlatformPrinter> printers,
                                                                    QString title, std::optional<QString> subtitle,
                                                                    PrinterNameOf nameOf)
{
    if (!context)
        co_return std::nullopt;
    auto* content = new PrinterPickerContent(ui::themeOf(context), printers, title, subtitle, nameOf);
    ui::DialogOptions o;
    o.maxWidth = 420;
    ui::ModalRoute* route = ui::AppModal::dialog(context, content, true, o);
    const QPointer<ui::ModalRoute> guard(route);
    // Shared by both signals. A route that is gone or already popped is left alone, so a second
    // click cannot pop twice, and one covered by another modal is not popped, since pop would take
    // the one on top.
    auto popWith = [guard](std::optional<QVariant> value) {
        if (!guard || guard->isPopped())
            return;
        if (ui::ModalNavigator* nav = ui::ModalNavigator::of(guard); nav && nav->top() == guard)
            nav->pop(std::move(value));
    };
    const std::vector<PlatformPrinter> sorted = sortedForPicker(printers);
    QObject::connect(content, &PrinterPickerContent::chosen, route, [popWith](const PlatformPrinter& p) {
        popWith(QVariant::fromValue(p.id));
    });
    QObject::connect(content, &PrinterPickerContent::closed, route, [popWith] { popWith(std::nullopt); });
    const auto result = co_await ui::AppModal::result(route);
    // Closing pops with no value, so only a chosen entry gets past this check.
    if (!result || !result->isValid())
        co_return std::nullopt;
    const QString id = result->toString();
    for (const PlatformPrinter& p : sorted)
        if (p.id == id)
            co_return p;
    co_return std::nullopt;
}

} // namespace tavrin::printing
