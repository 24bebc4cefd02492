/*
 * Shows the printer settings as two panes over one state, m_state: an overview of this device's
 * printer and the location printers, and a chooser of discovered printers. User actions change
 * m_state, save through the printer service or the datasource where needed, and end in render(),
 * which rebuilds the panes from that state. Discovery and the test print are coroutines that hold
 * a QPointer to the modal and check it after a wait. The IP row is built once and then shown or
 * hidden, so typed text survives a render.
 */
#include "core/printing/view/printer_config_modal.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include "core/failures/failure_text.h"
#include "core/failures/local_failure.h"
#include "core/l10n/localization.h"
#include "core/logging/log.h"
#include "core/printing/view/printer_edit_form.h"
#include "core/printing/view/printing_widgets.h"
#include "core/time/clock.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/cards/app_section_card.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/app_text_link.h"
#include "core/utils/widgets/common/layout_helpers.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/app_modal_shell.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace tavrin::printing {

namespace {

// Window width from which the device's action buttons sit in a row; present() uses the same limit
// for `expanded`.
constexpr int kWideFrom = 920;

// The pixmap is scaled to the label's fixed square, so the icon takes up size by size whatever
// resolution the pixmap has.
QLabel* iconLabel(ui::AppIcon icon, int size, const QColor& color)
{
    auto* l = new QLabel;
    l->setTextFormat(Qt::PlainText);
    l->setPixmap(ui::iconPixmap(icon, size, color, 1.8, 2.0));
    l->setFixedSize(size, size);
    l->setScaledContents(true);
    return l;
}

// A bordered box with a centred text: the placeholder of an empty list.
class EmptyBox final : public QWidget {
public:
    EmptyBox(const ui::Theme& t, const QString& text) : m_theme(t)
    {
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(16, 16, 16, 16);
        QLabel* l = wrappedLabel(text, t.style(ui::TextRole::bodySmall), t.scheme.onSurfaceVariant);
        l->setAlignment(Qt::AlignCenter);
        col->addWidget(l);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(m_theme.scheme.outlineVariant, 1, Qt::DashLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the centre of the 1-wide pen on pixel centres; on the bare
        // rect, half of the line would fall outside the widget and be clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    // Held by value, because painting happens after the constructor's reference may have gone.
    ui::Theme m_theme;
};

// The printer-off card or the empty discovery: icon, title, note and one button.
QWidget* notConnected(const ui::Theme& t, const QString& title, const QString& buttonLabel, std::function<void()> onPress)
{
    const ui::ColorScheme& cs = t.scheme;
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(8, 12, 8, 8);
    col->setSpacing(6);
    col->addWidget(iconLabel(ui::AppIcon::printerOff, 32, cs.onSurfaceVariant), 0, Qt::AlignHCenter);
    QLabel* head = wrappedLabel(title, t.style(ui::TextRole::titleSmall).withWeight(700), cs.onSurface);
    head->setAlignment(Qt::AlignCenter);
    col->addWidget(head);
    QLabel* note = wrappedLabel(ui::tx("Connect a printer or add it by IP address, then refresh",
                                    "وصّل طابعة أو أضفها عبر عنوان IP ثم اضغط تحديث"),
                                t.style(ui::TextRole::bodySmall), cs.onSurfaceVariant);
    note->setAlignment(Qt::AlignCenter);
    col->addWidget(note);
    auto* button = new ui::AppActionButton(buttonLabel);
    button->setButtonStyle(ui::AppButtonStyles::primary());
    button->setOnPressed(std::move(onPress));
    col->addSpacing(6);
    col->addWidget(button, 0, Qt::AlignHCenter);
    return box;
}

} // namespace

// --- dialog

PrinterConfigModal::PrinterConfigModal(const ui::Theme& theme, std::shared_ptr<PrinterConfigDatasource> ds,
                                       std::shared_ptr<ThermalPrinterServiceContract> service,
                                       std::shared_ptr<TimerFactory> timers, QWidget* parent)
    : QWidget(parent), m_theme(theme), m_ds(std::move(ds)), m_service(std::move(service)), m_timers(std::move(timers))
{
    // The constructor builds the fixed frame once and leaves empty slots (m_deviceBody,
    // m_locationsSlot, m_chooserHeader, m_chooserRest) for render() to fill. The slots and the IP
    // row must therefore exist before the first render() at the end.
    setLayoutDirection(ui::defaultKitEnv()->direction());
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    m_overview = new QWidget;
    auto* overview = new QVBoxLayout(m_overview);
    overview->setContentsMargins(0, 0, 0, 0);
    overview->setSpacing(16);
    // Two nested boxes: renderDevice() empties the inner one through m_deviceBody, while the
    // introductory line in the outer one stays.
    auto* deviceBox = new QWidget;
    m_deviceBody = new QVBoxLayout(deviceBox);
    m_deviceBody->setContentsMargins(0, 0, 0, 0);
    m_deviceBody->setSpacing(12);
    auto* device = new QWidget;
    auto* deviceCol = new QVBoxLayout(device);
    deviceCol->setContentsMargins(0, 0, 0, 0);
    deviceCol->setSpacing(12);
    deviceCol->addWidget(wrappedLabel(ui::tx("Receipts, order tickets and main-order waybills print here.",
                                          "تُطبع الإيصالات وتذاكر الطلبات وبوالص الطلب الرئيسي هنا."),
                                      theme.style(ui::TextRole::bodySmall), theme.scheme.onSurfaceVariant));
    deviceCol->addWidget(deviceBox);
    ui::SectionTitledOptions so;
    so.collapsible = false;
    so.tinted = true;
    so.bodyPadding = QMarginsF(16, 4, 16, 16);
    overview->addWidget(ui::AppSectionCard::titled(ui::tx("This device", "هذا الجهاز"), device, so));
    m_locationsSlot = new QVBoxLayout;
    m_locationsSlot->setContentsMargins(0, 0, 0, 0);
    overview->addLayout(m_locationsSlot);
    col->addWidget(m_overview);

    // Three stacked parts: header, IP row and rest. renderChooser() clears the first and the last
    // and leaves the row between them in place.
    m_chooser = new QWidget;
    m_chooserBody = new QVBoxLayout(m_chooser);
    m_chooserBody->setContentsMargins(0, 0, 0, 0);
    m_chooserBody->setSpacing(12);
    m_chooserHeader = new QVBoxLayout;
    m_chooserHeader->setContentsMargins(0, 0, 0, 0);
    m_chooserBody->addLayout(m_chooserHeader);
    m_ipRow = buildIpRow();
    m_chooserBody->addWidget(m_ipRow);
    m_chooserRest = new QVBoxLayout;
    m_chooserRest->setContentsMargins(0, 0, 0, 0);
    m_chooserRest->setSpacing(12);
    m_chooserBody->addLayout(m_chooserRest);
    col->addWidget(m_chooser);
    col->addStretch(1);

    // Typing only changes whether "Add IP" can be pressed; the field itself is never rebuilt.
    connect(&m_ip, &ui::TextController::changed, this, [this](const QString&) { syncAddIp(); });
    // The location printers come straight from the datasource, so the first render can already
    // show them; initPrinters() then fills in the device's printer and the discovered list and
    // renders again.
    m_state.locations = m_ds->locationPrinters();
    render();
    initPrinters();
}

bool PrinterConfigModal::isValidIpv4(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(
        "^(?:(?:25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)\\.){3}(?:25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)$"));
    return re.match(text.trimmed()).hasMatch();
}

// Measures the host window, not the modal, which present() limits to 560 and which could not reach
// 920 itself. Until the modal is placed in a window, window() returns the modal and its own width
// is used.
bool PrinterConfigModal::wide() const
{
    const QWidget* w = window();
    return w && w != this ? w->width() >= kWideFrom : width() >= kWideFrom;
}

QString PrinterConfigModal::displayName(const DiscoveredPrinter& p) const { return m_ds->displayName(p.url, p.name); }

// Entries whose tile is null are skipped. While discovery runs, or after it found nothing,
// renderChooser() leaves m_tiles empty, and so is this result.
std::vector<PrinterTile*> PrinterConfigModal::discoveryTiles() const
{
    std::vector<PrinterTile*> tiles;
    for (const auto& [tile, printer] : m_tiles)
        if (tile)
            tiles.push_back(tile);
    return tiles;
}

std::optional<DiscoveredPrinter> PrinterConfigModal::printerOf(const PrinterTile* tile) const
{
    // The test for a null `t` keeps a null argument from matching an entry whose tile is gone;
    // such a call returns nothing.
    for (const auto& [t, printer] : m_tiles)
        if (t && t == tile)
            return printer;
    return std::nullopt;
}

void PrinterConfigModal::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Only crossing the limit needs new widgets: a window going from 1000 to 950 changes nothing,
    // from 950 to 900 it renders again. Before the first render m_renderedWide is unset and the
    // resize is ignored.
    if (m_renderedWide && *m_renderedWide != wide())
        render();
}

QCoro::Task<> PrinterConfigModal::initPrinters()
{
    // The modal can be closed while discovery runs. The local shared_ptr keeps the service alive
    // across the wait, and no member is touched afterwards until `self` has been tested.
    const QPointer<PrinterConfigModal> self(this);
    auto service = m_service;
    service->loadConfig();
    const std::vector<DiscoveredPrinter> listed = co_await service->listAvailablePrinters();
    const std::optional<PrinterConfig> config = service->config();
    if (!self)
        co_return;
    // Drops repeated URLs and keeps the first entry of each, in listing order: URLs x, y, x become
    // x, y. The URL is a printer's identity throughout this dialog, so a repeat would show two
    // tiles marked as selected.
    std::vector<DiscoveredPrinter> kept;
    for (const DiscoveredPrinter& p : listed)
        if (std::none_of(kept.begin(), kept.end(), [&](const DiscoveredPrinter& k) { return k.url == p.url; }))
            kept.push_back(p);
    std::optional<DiscoveredPrinter> selected;
    if (config) {
        const auto it = std::find_if(kept.begin(), kept.end(), [&](const DiscoveredPrinter& k) { return k.url == config->url; });
        if (it != kept.end()) {
            selected = *it;
        } else {
            // A saved printer that discovery no longer finds stays the device's printer.
            selected = DiscoveredPrinter{config->url, config->name, config->connectionType};
            // It also joins the list, so the chooser shows a selected tile for it and the list
            // does not count as empty.
            kept.push_back(*selected);
        }
    }
    m_state.discovered = std::move(kept);
    m_state.selected = selected;
    // With no saved printer, auto-print starts switched on, the same value clearPrinter() goes
    // back to.
    m_state.autoPrint = config ? config->enabled : true;
    m_state.loading = false;
    // With nothing to pick, typing an address is the way forward, so the field opens by itself. A
    // later discovery that finds printers does not close it again.
    if (m_state.discovered.empty())
        m_state.showIpField = true;
    render();
}

// Renders twice: at once with the loading placeholders, then from initPrinters() with the result,
// which also reads the saved printer and auto-print again. There is no guard on the modal here, so
// nothing may touch its members after the await.
QCoro::Task<> PrinterConfigModal::refresh()
{
    m_state.loading = true;
    m_state.ipError.reset();
    render();
    co_await initPrinters();
}

void PrinterConfigModal::openChooser()
{
    m_state.choosing = true;
    render();
}

void PrinterConfigModal::backToOverview()
{
    m_state.choosing = false;
    render();
}

void PrinterConfigModal::toggleIpField()
{
    m_state.showIpField = !m_state.showIpField;
    render();
}

void PrinterConfigModal::selectPrinter(const DiscoveredPrinter& printer)
{
    // `printer` may belong to the click handler of a tile that render() is about to clear, so it
    // is copied and saved before that call. The current auto-print setting carries over to the new
    // printer.
    m_state.selected = printer;
    m_state.choosing = false;
    m_service->saveConfig(PrinterConfig{printer.name, printer.url, printer.connectionType, m_state.autoPrint});
    render();
}

void PrinterConfigModal::addManualIp()
{
    const QString address = m_ip.text().trimmed();
    // The rejected text stays in the field, so that it can be corrected instead of typed again.
    if (!isValidIpv4(address)) {
        m_state.ipError = ui::tx("Invalid IP address", "عنوان IP غير صالح");
        render();
        return;
    }
    m_state.addingIp = true;
    m_state.ipError.reset();
    const DiscoveredPrinter printer{address, QStringLiteral("Network Printer (%1)").arg(address), QStringLiteral("network")};
    m_state.addingIp = false;
    // An address that is already listed is selected without adding a second tile for it.
    if (std::none_of(m_state.discovered.begin(), m_state.discovered.end(),
                     [&](const DiscoveredPrinter& p) { return p.url == address; }))
        m_state.discovered.push_back(printer);
    m_state.showIpField = false;
    // Clearing emits `changed`, which runs syncAddIp() and disables the button again.
    // selectPrinter() then saves, returns to the overview and renders, so no render is needed
    // here.
    m_ip.clear();
    selectPrinter(printer);
}

void PrinterConfigModal::setAutoPrint(bool on)
{
    m_state.autoPrint = on;
    // A saved configuration needs a printer, so without one the setting stays in m_state and is
    // written by the next selectPrinter().
    if (m_state.selected)
        m_service->saveConfig(
            PrinterConfig{m_state.selected->name, m_state.selected->url, m_state.selected->connectionType, on});
    render();
}

QCoro::Task<> PrinterConfigModal::testPrint()
{
    const QPointer<PrinterConfigModal> self(this);
    // Each run takes a new number, and a run that finds another number after a wait stops. If run
    // 1 is showing its success when the button is pressed again, run 2 starts, and run 1 wakes up,
    // sees 2 and leaves the new status alone.
    const int seq = ++m_state.testSeq;
    m_state.testStatus = TestPrintStatus::printing;
    m_state.testError.reset();
    render();
    auto service = m_service;
    auto timers = m_timers;
    const Result<bool> result = co_await service->testPrint();
    if (!self || m_state.testSeq != seq)
        co_return;
    // Two outcomes count as failure: an error, and a result without error whose value is false.
    // Only the first has something to log.
    const bool printed = result && *result;
    m_state.testStatus = printed ? TestPrintStatus::success : TestPrintStatus::failed;
    if (!printed && !result)
        qCWarning(lcApp).noquote() << "The test page was not printed:" << failureText(result.error());
    // The printer service's own words ("No printer configured", what the printer said) as it gave
    // them; any other failure by its message in the dialog's language, its record left to the log.
    if (!printed) {
        if (result)
            m_state.testError = ui::tx("Print failed", "فشلت الطباعة");
        else if (isLocalFailure(result.error()))
            m_state.testError = result.error().exception.cause();
        else
            m_state.testError = ui::Ctx::tr(this, result.error().exception.message());
    }
    render();
    // A failure stays on screen twice as long as a success, leaving time to read the message. The
    // timers are a local copy, because the modal may be gone before the delay ends.
    co_await delay(*timers, printed ? 2000 : 4000);
    if (!self || m_state.testSeq != seq)
        co_return;
    m_state.testStatus = TestPrintStatus::idle;
    m_state.testError.reset();
    render();
}

void PrinterConfigModal::clearPrinter()
{
    ++m_state.testSeq; // a pending test print no longer updates the button
    m_service->clearConfig();
    m_state.selected.reset();
    m_state.autoPrint = true;
    m_state.testStatus = TestPrintStatus::idle;
    m_state.testError.reset();
    render();
}

// The strings are taken by value because the coroutine outlives the call that started it. Note the
// order: editPrinter() takes the URL before the name, the reverse of this method, and as both are
// QString the compiler would not notice a swap.
QCoro::Task<> PrinterConfigModal::rename(QString name, QString url)
{
    const QPointer<PrinterConfigModal> self(this);
    const bool saved = co_await editPrinter(this, m_ds, std::move(url), std::move(name));
    // The new name is not stored in m_state; render() picks it up by asking the datasource for
    // display names and aliases again. A cancelled edit changes nothing on screen.
    if (self && saved)
        render();
}

void PrinterConfigModal::unbindLocation(const QString& code)
{
    m_ds->unbindLocation(code);
    // Reads the bindings back from the datasource instead of erasing the entry here, so the list
    // shows what is actually stored.
    m_state.locations = m_ds->locationPrinters();
    render();
}

// --- rendering

void PrinterConfigModal::syncAddIp()
{
    // Checks only that something was typed; whether it is an address is decided in addManualIp().
    // render() calls this too, because the row's widgets outlive a render and would otherwise keep
    // an outdated state.
    m_addIp->setBusy(m_state.addingIp);
    m_addIp->setEnabled(!m_ip.text().trimmed().isEmpty() && !m_state.addingIp);
}

// The single way from m_state to the screen: methods that change the state call it last. Both
// panes are rebuilt, including the hidden one, so switching panes never shows old content.
void PrinterConfigModal::render()
{
    // Recorded before building, so that resizeEvent() compares against the width class these
    // widgets are laid out for.
    m_renderedWide = wide();
    m_overview->setVisible(!m_state.choosing);
    m_chooser->setVisible(m_state.choosing);
    renderDevice();
    renderLocations();
    renderChooser();
    // New widgets show on the next turn of the event loop; size the modal once they have.
    QMetaObject::invokeMethod(this, [this] { fitToContent(); }, Qt::QueuedConnection);
    Q_EMIT rendered();
}

void PrinterConfigModal::fitToContent()
{
    // The modal frame scrolls its body, and a scroll area asks for little height of its own: ask
    // for the body's whole height, up to most of the window, so the dialog grows with its content.
    QScrollArea* scroll = nullptr;
    // Takes the nearest scroll area above the modal, which belongs to the surrounding frame; the
    // chooser's own list scrolls below the modal and is not found this way.
    for (QWidget* p = parentWidget(); p && !scroll; p = p->parentWidget())
        scroll = qobject_cast<QScrollArea*>(p);
    ui::ModalRoute* route = ui::ModalNavigator::routeOf(this);
    // Without a surrounding scroll area there is no height to set, so the route, if there is one,
    // just lays itself out again.
    if (!scroll || !scroll->widget()) {
        if (route)
            route->relayout();
        return;
    }
    // A window 1000 high gives a cap of 900 - 96 = 804, so content asking for 500 gets 504 and
    // content asking for 900 gets 804. In a window 300 high the sum is 174, and the floor of 240
    // applies.
    const int cap = std::max(240, int(window()->height() * 0.9) - 96);
    const int target = std::min(scroll->widget()->sizeHint().height() + 4, cap);
    // The minimum height is also what the animation writes, so a render in mid-glide continues
    // from the height reached so far.
    const int from = scroll->minimumHeight();
    const int ms = ui::AppMotion::duration(this, 200);
    // One animation is created on first need and reused. It is a child of the modal and goes with
    // it.
    if (!m_resize) {
        m_resize = new QVariantAnimation(this);
        m_resize->setEasingCurve(QEasingCurve::OutCubic);
        connect(m_resize, &QVariantAnimation::valueChanged, this, [this, scroll](const QVariant& v) {
            scroll->setMinimumHeight(v.toInt());
            if (ui::ModalRoute* r = ui::ModalNavigator::routeOf(this))
                r->relayout();
        });
    }
    // Stopped before anything else, as a run still going towards the old target would overwrite
    // the height set below.
    m_resize->stop();
    // The first size and unanimated platforms jump; later changes of pane or row glide.
    if (from == 0 || from == target || ms == 0) {
        scroll->setMinimumHeight(target);
        if (route)
            route->relayout();
        return;
    }
    m_resize->setStartValue(from);
    m_resize->setEndValue(target);
    m_resize->setDuration(ms);
    m_resize->start();
}

void PrinterConfigModal::renderDevice()
{
    const ui::ColorScheme& cs = m_theme.scheme;
    // Reset before the layout is cleared: the loading and not-connected branches return without
    // making new ones, and the pointers would otherwise still name the removed widgets.
    m_testButton = nullptr;
    m_switch = nullptr;
    ui::clearLayout(m_deviceBody);
    if (m_state.loading) {
        m_deviceBody->addWidget(new ui::SkeletonBox(std::nullopt, 56, 12, ui::SkeletonShape::rectangle));
        return;
    }
    if (!m_state.selected) {
        m_deviceBody->addWidget(notConnected(m_theme, ui::tx("Not connected", "غير متصل"),
                                             ui::tx("Select a printer...", "اختر طابعة..."), [this] { openChooser(); }));
        return;
    }
    // A copy, because the rename callback below is called after this method has returned and
    // m_state.selected may have changed by then.
    const DiscoveredPrinter sel = *m_state.selected;
    PrinterRow::Spec spec;
    spec.title = displayName(sel);
    spec.caption = printerCaption(sel.name, sel.connectionType);
    spec.papers = m_ds->papersFor(sel.url);
    spec.icon = connectionIcon(sel.connectionType);
    spec.onRename = [this, sel] { rename(sel.name, sel.url); };
    m_deviceBody->addWidget(new PrinterRow(m_theme, spec));

    // Auto-print: two lines and the switch.
    auto* toggle = new QWidget;
    auto* row = new QHBoxLayout(toggle);
    row->setContentsMargins(4, 0, 4, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(wrappedLabel(ui::tx("Auto-print", "طباعة تلقائية"),
                                  m_theme.style(ui::TextRole::titleSmall).withWeight(600), cs.onSurface));
    texts->addWidget(wrappedLabel(ui::tx("Print receipt on validate", "طباعة الإيصال عند التحقق"),
                                  m_theme.style(ui::TextRole::bodySmall), cs.onSurfaceVariant));
    row->addLayout(texts, 1);
    m_switch = new PrinterSwitch(m_theme);
    // Set before the signal is connected. The other way round, restoring a switched-on state would
    // emit `toggled` and run setAutoPrint(), which saves the configuration and renders again from
    // inside this render.
    m_switch->setChecked(m_state.autoPrint);
    m_switch->setAccessibleName(ui::tx("Auto-print", "طباعة تلقائية"));
    connect(m_switch, &QAbstractButton::toggled, this, [this](bool on) { setAutoPrint(on); });
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    m_deviceBody->addWidget(toggle);

    // Test print, change, clear.
    struct Look {
        QString label;
        ui::AppIcon icon;
        QColor color;
    };
    // The test button's label, icon and colour follow from testStatus alone, so testPrint() and
    // clearPrinter() need only set the status and render.
    const Look look = [&]() -> Look {
        switch (m_state.testStatus) {
        case TestPrintStatus::idle: return {ui::tx("Test Print", "طباعة تجريبية"), ui::AppIcon::printer, cs.primary};
        case TestPrintStatus::printing: return {ui::tx("Printing...", "جاري الطباعة..."), ui::AppIcon::printer, cs.primary};
        case TestPrintStatus::success: return {ui::tx("Done!", "تم!"), ui::AppIcon::checkCircle, m_theme.appColors().success};
        case TestPrintStatus::failed: return {ui::tx("Failed", "فشل"), ui::AppIcon::warning, cs.error};
        }
        return {};
    }();
    m_testButton = new ui::AppActionButton(look.label);
    m_testButton->setButtonStyle(ui::AppButtonStyles::primary(look.color));
    m_testButton->setAppIcon(look.icon);
    m_testButton->setBusy(m_state.testStatus == TestPrintStatus::printing);
    // Disabled while printing, so a second test page cannot be requested from here before the
    // first one has an answer.
    m_testButton->setEnabled(m_state.testStatus != TestPrintStatus::printing);
    m_testButton->setOnPressed([this] { testPrint(); });
    auto* change = new ui::AppActionButton(ui::tx("Change printer", "تغيير الطابعة"));
    change->setButtonStyle(ui::AppButtonStyles::secondary());
    change->setOnPressed([this] { openChooser(); });
    auto* clear = new ui::AppActionButton(ui::tx("Clear", "فصل"));
    clear->setButtonStyle(ui::AppButtonStyles::secondary(ui::withOpacity(cs.error, 0.12), cs.error));
    clear->setOnPressed([this] { clearPrinter(); });
    auto* actions = new QWidget;
    // Both layouts are cast to their common base, since the two branches of the conditional need
    // one type. From 920 up the buttons share a row in equal parts; below that they are stacked.
    QBoxLayout* line = wide() ? static_cast<QBoxLayout*>(new QHBoxLayout(actions))
                              : static_cast<QBoxLayout*>(new QVBoxLayout(actions));
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(wide() ? 12 : 8);
    for (auto* b : {static_cast<QWidget*>(m_testButton), static_cast<QWidget*>(change), static_cast<QWidget*>(clear)}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        line->addWidget(b, 1);
    }
    m_deviceBody->addWidget(actions);
    if (m_state.testError)
        m_deviceBody->addWidget(new PrinterNoteBanner(m_theme, *m_state.testError));
}

void PrinterConfigModal::renderLocations()
{
    ui::clearLayout(m_locationsSlot);
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    col->addWidget(wrappedLabel(ui::tx("A sub-order's waybill prints at the location that prepares it.",
                                    "تُطبع بوليصة الطلب الفرعي في القسم الذي يقوم بتجهيزه."),
                                m_theme.style(ui::TextRole::bodySmall), m_theme.scheme.onSurfaceVariant));
    // The bindings are keyed by location code, so they are copied into a vector to be ordered by
    // name.
    std::vector<LocationPrinter> rows;
    for (const auto& [code, lp] : m_state.locations)
        rows.push_back(lp);
    // Case is ignored, and the stable sort leaves equal names in the map's order. A location
    // without a name compares as empty text and comes first, although its row is titled with its
    // code.
    std::stable_sort(rows.begin(), rows.end(), [](const LocationPrinter& a, const LocationPrinter& b) {
        return a.locationName.value_or(QString()).compare(b.locationName.value_or(QString()), Qt::CaseInsensitive) < 0;
    });
    const auto aliases = m_ds->aliases();
    for (const LocationPrinter& lp : rows) {
        PrinterRow::Spec spec;
        spec.title = lp.locationName.value_or(lp.locationCode);
        // Aliases are looked up by printer URL, so two locations bound to one printer both show
        // its alias; without one, the printer's own name is shown.
        const auto alias = aliases.find(lp.printer.url);
        spec.caption = alias != aliases.end() ? alias->second : lp.printer.name;
        spec.papers = m_ds->papersFor(lp.printer.url);
        spec.icon = connectionIcon(lp.printer.connectionType);
        spec.onRename = [this, ref = lp.printer] { rename(ref.name, ref.url); };
        spec.onRemove = [this, code = lp.locationCode] { unbindLocation(code); };
        col->addWidget(new PrinterRow(m_theme, spec));
    }
    if (rows.empty())
        col->addWidget(new EmptyBox(m_theme, ui::tx("A location appears here the first time you pick a printer for one of its sub-orders.",
                                                 "يظهر القسم هنا أول مرة تختار فيها طابعة لأحد طلباته الفرعية.")));
    ui::SectionTitledOptions so;
    so.collapsible = false;
    so.tinted = true;
    so.count = int(rows.size());
    so.bodyPadding = QMarginsF(16, 4, 16, 16);
    m_locationsSlot->addWidget(ui::AppSectionCard::titled(ui::tx("Location printers", "طابعات الأقسام"), body, so));
}

// Called once, from the constructor. It sets m_addIp, which syncAddIp() uses without a null check,
// so it has to run before the first render.
QWidget* PrinterConfigModal::buildIpRow()
{
    auto* rowBox = new QWidget;
    auto* row = new QHBoxLayout(rowBox);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    ui::AppInputOptions o;
    o.hint = QStringLiteral("192.168.1.100");
    o.accessibleName = ui::tx("Add IP", "إضافة IP");
    o.keyboard = ui::KeyboardKind::numberDecimal;
    // Filters single characters, not the form: "1..2" can still be typed and is turned down by
    // isValidIpv4() when added.
    o.allowedCharacters = QRegularExpression(QStringLiteral("[0-9.]"));
    o.prefix = iconLabel(ui::AppIcon::wifi, 18, m_theme.scheme.onSurfaceVariant);
    o.action = ui::TextInputAction::done;
    // This path does not pass through the button and its enabled state. An empty field submitted
    // here ends in the invalid address message.
    o.onSubmitted = [this](const QString&) { addManualIp(); };
    m_ipInput = new ui::AppInput(&m_ip, o);
    row->addWidget(m_ipInput, 1);
    m_addIp = new ui::AppActionButton(ui::tx("Add IP", "إضافة IP"));
    m_addIp->setButtonStyle(ui::AppButtonStyles::primary());
    m_addIp->setOnPressed([this] { addManualIp(); });
    row->addWidget(m_addIp, 0, Qt::AlignVCenter);
    return rowBox;
}

void PrinterConfigModal::renderChooser()
{
    const ui::ColorScheme& cs = m_theme.scheme;
    ui::clearLayout(m_chooserHeader);
    ui::clearLayout(m_chooserRest);
    // Cleared along with the tiles themselves, so that discoveryTiles() and printerOf() answer for
    // the list now on screen.
    m_tiles.clear();

    auto* header = new QWidget;
    auto* h = new QHBoxLayout(header);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    // "Back" points against the reading direction, which is to the right in Arabic.
    auto* back = new ui::AppToolbarIconButton(ui::defaultKitEnv()->isAr() ? ui::AppIcon::chevronRight
                                                                                 : ui::AppIcon::chevronLeft,
                                              ui::tx("Back", "رجوع"), cs.onSurface);
    back->setOnTap([this] { backToOverview(); });
    h->addWidget(back);
    QLabel* title = ui::makeLabel(ui::tx("Printer", "الطابعة").toUpper(),
                                  m_theme.style(ui::TextRole::labelLarge).withWeight(700), cs.onSurfaceVariant);
    h->addWidget(title, 1);
    auto* addIp = new ui::AppTextLink(ui::tx("Add IP", "إضافة IP"), [this] { toggleIpField(); },
                                      m_state.showIpField ? cs.primary : cs.onSurfaceVariant, ui::AppIcon::plus);
    m_addIpLink = addIp;
    h->addWidget(addIp);
    // The handler tests `loading` itself as well as the link being disabled, so a second discovery
    // is not started from here while one is running.
    auto* refreshLink = new ui::AppTextLink(ui::tx("Refresh", "تحديث"), [this] { if (!m_state.loading) refresh(); },
                                            m_state.loading ? ui::withOpacity(cs.onSurfaceVariant, 0.38) : cs.primary,
                                            ui::AppIcon::reload);
    refreshLink->setEnabled(!m_state.loading);
    m_refreshLink = refreshLink;
    h->addWidget(refreshLink);
    m_chooserHeader->addWidget(header);

    m_ipRow->setVisible(m_state.showIpField);
    syncAddIp();
    if (m_state.ipError)
        m_chooserRest->addWidget(new PrinterNoteBanner(m_theme, *m_state.ipError));

    // During discovery three grey rows and a spinner stand in for the list, and no tiles exist.
    if (m_state.loading) {
        auto* list = new QWidget;
        auto* col = new QVBoxLayout(list);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(8);
        for (int i = 0; i < 3; ++i)
            col->addWidget(new ui::SkeletonBox(std::nullopt, 56, 12, ui::SkeletonShape::rectangle));
        auto* searching = new QHBoxLayout;
        searching->setSpacing(8);
        searching->addStretch(1);
        searching->addWidget(new ui::AppSpinner(16, 2, cs.primary));
        searching->addWidget(ui::makeLabel(ui::tx("Searching for printers...", "جارٍ البحث عن الطابعات..."),
                                           m_theme.style(ui::TextRole::bodySmall), cs.onSurfaceVariant));
        searching->addStretch(1);
        col->addLayout(searching);
        m_chooserRest->addWidget(list);
        return;
    }
    if (m_state.discovered.empty()) {
        m_chooserRest->addWidget(notConnected(m_theme, ui::tx("No printers detected", "لا توجد طابعات"),
                                              ui::tx("Refresh", "تحديث"), [this] { refresh(); }));
        return;
    }
    auto* list = new QWidget;
    auto* col = new QVBoxLayout(list);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    for (const DiscoveredPrinter& p : m_state.discovered) {
        const bool selected = m_state.selected && m_state.selected->url == p.url;
        auto* tile = new PrinterTile(m_theme, PrinterTile::Kind::choice, connectionIcon(p.connectionType), displayName(p),
                                     printerCaption(p.name, p.connectionType), selected);
        // The printer is captured by value, because initPrinters() can replace m_state.discovered
        // while the tile is still there.
        connect(tile, &QAbstractButton::clicked, this, [this, p] { selectPrinter(p); });
        m_tiles.emplace_back(tile, p);
        col->addWidget(tile);
    }
    // The list is stretched to the scroll area's height; this takes up the spare room and keeps
    // the tiles at the top at their own height.
    col->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(list);
    list->setAutoFillBackground(false); // setWidget turns it on
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    // The area is as high as its tiles up to 292 and scrolls beyond that: content of 180 gives
    // 180, content of 500 gives 292. The hint has to be read after the tiles have been added.
    scroll->setFixedHeight(std::min(list->sizeHint().height(), 292));
    m_chooserRest->addWidget(scroll);
}

// --- presenting

ui::ModalRoute* PrinterConfigModal::present(QWidget* context, std::shared_ptr<PrinterConfigDatasource> ds,
                                            std::shared_ptr<ThermalPrinterServiceContract> service,
                                            std::shared_ptr<TimerFactory> timers, PrinterConfigModal** out)
{
    // `context` must not be null: its theme is taken here, and its window's width decides the
    // layout below.
    auto* modal = new PrinterConfigModal(ui::themeOf(context), std::move(ds), std::move(service), std::move(timers));
    // Optional; it gives the caller the modal itself, since the return value is the route around
    // it. The pointer does not keep the modal alive.
    if (out)
        *out = modal;
    ui::ModalShellOptions o;
    o.title = ui::tx("Printer Settings", "إعدادات الطابعة");
    o.subtitle = ui::tx("Configure receipt printer", "تكوين طابعة الإيصالات");
    o.icon = ui::AppIcon::printer;
    o.showClose = true;
    o.scrollable = true;
    auto* shell = new ui::AppModalShell(modal, std::move(o));
    shell->setLayoutDirection(ui::defaultKitEnv()->direction());
    ui::AdaptiveOptions a;
    a.desktop = ui::ModalShape::dialog;
    a.expanded = context->window()->width() >= kWideFrom;
    a.maxWidth = 560;
    return ui::AppModal::adaptive(context, shell, a);
}

} // namespace tavrin::printing
