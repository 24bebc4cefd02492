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
    const std::optional<QString> alias = nameOf ? nameOf(printer) : std::nullopt;
    const QString first = alias.value_or(printer.name);
    if (first != printer.name)
        return {first, printer.name};
    for (const auto& detail : {printer.model, printer.location})
        if (detail && !detail->trimmed().isEmpty())
            return {first, detail->trimmed()};
    return {first, printer.id};
}

// --- entry

PrinterPickerEntry::PrinterPickerEntry(const ui::Theme& theme, PlatformPrinter printer, PickerLines lines, QWidget* parent)
    : QAbstractButton(parent), m_theme(theme), m_printer(std::move(printer)), m_lines(std::move(lines))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(m_lines.first);
    const ui::ColorScheme& cs = theme.scheme;
    auto* row = printerTileRow(this, theme, ui::AppIcon::printer, m_printer.isDefault, m_lines.first,
                               theme.style(ui::TextRole::titleSmall).withWeight(700), m_lines.second);
    if (m_printer.isDefault) {
        auto* badge = new ui::KavBadge(ui::KavBadgeTone::primary, ui::tx("Default", "افتراضي"));
        badge->setUppercase(false);
        row->addWidget(badge, 0, Qt::AlignVCenter);
    } else {
        auto* chevron = new QLabel;
        // A forward chevron points along the reading direction.
        const ui::AppIcon glyph = ui::defaultKitEnv()->isAr() ? ui::mirrored(ui::AppIcon::chevronRight)
                                                                      : ui::AppIcon::chevronRight;
        chevron->setPixmap(ui::iconPixmap(glyph, 18, cs.onSurfaceVariant, 2.0, 2.0));
        chevron->setFixedSize(18, 18);
        chevron->setScaledContents(true);
        row->addWidget(chevron, 0, Qt::AlignVCenter);
    }
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize PrinterPickerEntry::sizeHint() const { return {360, layout()->sizeHint().height()}; }

void PrinterPickerEntry::paintEvent(QPaintEvent*)
{
    const ui::ColorScheme& cs = m_theme.scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_printer.isDefault ? ui::withOpacity(cs.primary, 0.45) : cs.outlineVariant, 1));
    p.setBrush(underMouse() ? cs.surfaceContainerHigh : cs.surfaceContainerLow);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// --- content

PrinterPickerContent::PrinterPickerContent(const ui::Theme& theme, std::vector<PlatformPrinter> printers,
                                           const QString& title, const std::optional<QString>& subtitle,
                                           const PrinterNameOf& nameOf, QWidget* parent)
    : QWidget(parent), m_theme(theme)
{
    const ui::ColorScheme& cs = theme.scheme;
    m_subtitle = subtitle.value_or(ui::tx("Your choice is saved as the default printer", "سيتم حفظ اختيارك كطابعة افتراضية"));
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
        auto* entry = new PrinterPickerEntry(theme, p, pickerLines(p, nameOf));
        connect(entry, &QAbstractButton::clicked, this, [this, entry] { Q_EMIT chosen(entry->printer()); });
        m_entries.push_back(entry);
        entries->addWidget(entry);
    }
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
    if (!result || !result->isValid())
        co_return std::nullopt;
    const QString id = result->toString();
    for (const PlatformPrinter& p : sorted)
        if (p.id == id)
            co_return p;
    co_return std::nullopt;
}

} // namespace tavrin::printing
