/*
 * Runs two full-page camera scanners over a shared layering of picture, scan frame and controls.
 * The add page looks each scanned code up in the container, then either adds one piece at once or
 * stops the camera for a review dialog; both ways end in the container's add outcome, which is
 * matched to the items this page is waiting for and shown as a banner and a chip. The stock page
 * looks nothing up: it hands the first usable code to its close callback. Each page starts its
 * reader when built and disposes it when destroyed, and the add page's coroutines check a shared
 * alive flag after a wait before they touch the page again.
 */
#include "features/inventory/view/scanner/inventory_scanner_pages.h"

#include "core/logging/zone.h"
#include "core/scanning/view/camera_preview.h"
#include "core/time/clock.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/inventory/view/add_product/add_product_widgets.h"
#include "features/inventory/view/scanner/camera_scan_overlay.h"
#include "features/inventory/view/components/inventory_widget_helpers.h"
#include "features/inventory/view/state/inventory_bloc.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin::inventory {

namespace {

const L10nText kNoItems{QStringLiteral("No Items Found"), QStringLiteral("لم بتم العثور على منتجات")};
const L10nText kHint{QStringLiteral("Point the scanner at a product barcode"), QStringLiteral("وجّه الماسح الضوئي نحو باركود المنتج")};

// Black at `opacity` along one edge, fading to nothing at the other: keeps the controls and texts
// over the camera's picture readable.
class FadeBand final : public QWidget {
public:
    FadeBand(double opacity, bool fromTop, QWidget* parent) : QWidget(parent), m_opacity(opacity), m_fromTop(fromTop) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The gradient starts at the dark edge: from 0 down to the height for a top band, from the
        // height up to 0 for a bottom one.
        QLinearGradient fade(0, m_fromTop ? 0 : height(), 0, m_fromTop ? height() : 0);
        fade.setColorAt(0, QColor::fromRgbF(0, 0, 0, float(m_opacity)));
        fade.setColorAt(1, Qt::transparent);
        p.fillRect(rect(), fade);
    }

private:
    double m_opacity;
    bool m_fromTop;
};

// The bar's 36 by 36 buttons: active on the success container, otherwise faint white.
void setControlActive(ui::KitIconButton* button, bool active)
{
    const ui::AppColors colors = ui::themeOf(button).appColors();
    ui::KitIconButton::Look look;
    look.size = 36;
    look.radius = 12;
    look.iconSize = 18;
    look.fill = active ? colors.successContainer : QColor::fromRgbF(1, 1, 1, 0.10f);
    // An active button keeps its fill under the pointer; only the faint white one brightens, from
    // 10 to 18 percent.
    look.hoverFill = active ? colors.successContainer : QColor::fromRgbF(1, 1, 1, 0.18f);
    look.icon = look.hoverIcon = active ? colors.success : QColor::fromRgbF(1, 1, 1, 0.70f);
    button->setLook(look);
}

ui::KitIconButton* controlButton(ui::Glyph glyph, const QString& name, QWidget* parent)
{
    auto* button = new ui::KitIconButton(glyph, parent);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(36, 36);
    // Starts inactive; the torch button is the one that is later switched to the active look.
    setControlActive(button, false);
    return button;
}

void styleSegment(ui::KitPillButton* segment, bool selected)
{
    ui::KitPillButton::Look look;
    look.fill = selected ? CameraScanOverlay::accent(segment) : QColor(Qt::transparent);
    // The selected segment does not react to hovering, while the other, transparent at rest, gets
    // a faint white fill.
    look.hoverFill = selected ? look.fill : QColor::fromRgbF(1, 1, 1, 0.08f);
    look.text = selected ? QColor(Qt::white) : QColor::fromRgbF(1, 1, 1, 0.6f);
    look.borderWidth = 0;
    look.radius = 10;
    look.height = 32;
    look.padX = 14;
    look.font = ui::themeOf(segment).font(ui::TextRole::labelLarge);
    segment->setLook(look);
}

QLabel* darkText(const QString& text, ui::TextRole role, double opacity, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Plain text keeps Qt from reading markup characters in a text as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(ui::themeOf(parent).font(role));
    keepOnDark(label, opacity);
    return label;
}

// The page's layers, bottom to top: the camera's picture, the dimmed frame of the scan window,
// and the chrome the page lays its bars and texts in.
QWidget* layerCamera(QWidget* page, const scanning::CameraController& camera)
{
    // The page paints its own black background, so whatever the picture does not cover stays dark.
    page->setAutoFillBackground(true);
    QPalette black = page->palette();
    black.setColor(QPalette::Window, Qt::black);
    page->setPalette(black);
    auto* layers = new QGridLayout(page);
    layers->setContentsMargins(0, 0, 0, 0);
    // The three layers share one grid cell, so each is stretched over the whole page and they
    // overlap. The chrome has to be on top for its buttons to be seen and clicked.
    layers->addWidget(new scanning::CameraPreview(camera, page), 0, 0);
    layers->addWidget(new CameraScanOverlay(page), 0, 0);
    auto* chrome = new QWidget(page);
    layers->addWidget(chrome, 0, 0);
    chrome->raise();
    return chrome;
}

// The first barcode's raw value, trimmed; empty when there is none.
QString firstValue(const std::vector<scanning::BarcodeDetection>& barcodes)
{
    if (barcodes.empty())
        return {};
    return barcodes.front().rawValue.value_or(QString()).trimmed();
}

} // namespace

// Builds the widgets first, then connects the signals, and starts the camera last, so a detection
// or outcome finds the hint, the added bar and the timer already there.
InventoryAddScannerPage::InventoryAddScannerPage(CameraPageEnv env, QWidget* parent) : QWidget(parent), m_env(std::move(env))
{
    // These four are used without further checks later on. The close callback may be empty and is
    // tested before each call.
    if (!m_env.bloc || !m_env.camera || !m_env.clock || !m_env.timers)
        throw std::logic_error("the add-scanner page needs the container, a camera reader, the clock and the timers");
    // Remembers the outcome that already stands in the container, so an addition made before this
    // page opened is not reported as new.
    m_lastAction = m_env.bloc->state().addProductAction;
    QWidget* chrome = layerCamera(this, *m_env.camera);
    m_chrome = new QVBoxLayout(chrome);
    m_chrome->setContentsMargins(0, 0, 0, 0);
    m_chrome->setSpacing(12);

    auto* top = new FadeBand(0.7, true, chrome);
    auto* bar = new QHBoxLayout(top);
    bar->setContentsMargins(16, 12, 16, 24);
    // In Arabic the bar runs from right to left, so the way back is drawn with the forward arrow.
    const bool rtl = languageOf(this) == QLatin1String("ar");
    m_back = controlButton(rtl ? ui::Glyph::arrowForward : ui::Glyph::back, ui::tx(this, "Back", "رجوع"), top);
    connect(m_back, &QAbstractButton::clicked, this, [this] {
        if (m_env.close)
            m_env.close(std::nullopt);
    });
    bar->addWidget(m_back);
    // The stretches on both sides, with a 36 wide button at either end, keep the mode toggle in
    // the middle of the bar.
    bar->addStretch(1);
    auto* toggle = new QWidget(top);
    toggle->setObjectName(QStringLiteral("scanModeToggle"));
    auto* segments = new QHBoxLayout(toggle);
    segments->setContentsMargins(2, 2, 2, 2);
    segments->setSpacing(2);
    m_singleButton = new ui::KitPillButton(ui::tx(this, "Single", "فردي"), toggle);
    m_multiButton = new ui::KitPillButton(ui::tx(this, "Multi", "متعدد"), toggle);
    for (auto* segment : {m_singleButton, m_multiButton}) {
        segment->setCursor(Qt::PointingHandCursor);
        segments->addWidget(segment);
    }
    connect(m_singleButton, &QAbstractButton::clicked, this, [this] { setSingle(true); });
    connect(m_multiButton, &QAbstractButton::clicked, this, [this] { setSingle(false); });
    bar->addWidget(toggle);
    bar->addStretch(1);
    m_torch = controlButton(ui::Glyph::flashOff, ui::tx(this, "Torch", "الكشاف"), top);
    connect(m_torch, &QAbstractButton::clicked, this, [this] { toggleTorch(); });
    bar->addWidget(m_torch);
    m_chrome->addWidget(top);
    m_chrome->addStretch(1);
    m_hint = darkText(kHint.resolve(languageOf(this)), ui::TextRole::bodyLarge, 0.9, chrome);
    m_chrome->addWidget(m_hint);
    m_added = new FadeBand(0.85, false, chrome);
    auto* added = new QVBoxLayout(m_added);
    added->setContentsMargins(16, 32, 16, 16);
    added->setSpacing(8);
    m_added->hide();
    m_chrome->addWidget(m_added);
    // Room under the hint while nothing was added; the added bar takes its place.
    m_hintRoom = new QWidget(chrome);
    m_hintRoom->setFixedHeight(24);
    m_chrome->addWidget(m_hintRoom);
    // Needs both segments to exist, as it styles the pair; the page starts in single mode.
    setSingle(true);

    m_feedbackTimer = m_env.timers->create();
    m_feedbackTimer->setSingleShot(true);
    connect(m_feedbackTimer.get(), &Timer::timeout, this, [this] {
        if (m_banner)
            m_banner->deleteLater();
    });
    // Connected before the camera is started below, so the first detection is not missed.
    connect(m_env.camera.get(), &scanning::CameraController::detected, this,
            [this](const std::vector<scanning::BarcodeDetection>& b) { onDetect(b); });
    connect(m_env.bloc.get(), &BlocBase::stateChanged, this, [this] {
        // The container signals other state changes too. Only an add outcome that differs from the
        // last one seen is passed on.
        const auto action = m_env.bloc->state().addProductAction;
        if (action == m_lastAction)
            return;
        m_lastAction = action;
        onAddProductAction(action);
    });
    // The camera is a parameter and not a capture: a coroutine keeps its parameters in its own
    // frame, whereas captures would be gone with the temporary lambda at the first suspension.
    runDetached([](std::shared_ptr<scanning::CameraController> camera) -> QCoro::Task<> { (void)co_await camera->start(); }(m_env.camera));
    followTheme(this);
}

// The order matters. The alive flag falls first, because closing the review can resume
// handleSingleScan, which must then return without touching the page. The camera is disposed last.
InventoryAddScannerPage::~InventoryAddScannerPage()
{
    *m_alive = false;
    // QObject's own destructor would drop this connection only after the members are gone, so it
    // is cut here while they still exist.
    disconnect(m_env.bloc.get(), nullptr, this, nullptr);
    closeReview(); // the dialog lives on the window, not on this page
    m_env.camera->dispose();
}

// The mode is read when a code is detected, so a switch during a running lookup affects the next
// scan and not the current one.
void InventoryAddScannerPage::setSingle(bool single)
{
    m_single = single;
    styleSegment(m_singleButton, single);
    styleSegment(m_multiButton, !single);
}

void InventoryAddScannerPage::toggleTorch()
{
    m_env.camera->toggleTorch();
    // The button's glyph and look follow the page's own flag, flipped with each click.
    m_torchOn = !m_torchOn;
    m_torch->setGlyph(m_torchOn ? ui::Glyph::flash : ui::Glyph::flashOff);
    setControlActive(m_torch, m_torchOn);
}

void InventoryAddScannerPage::onDetect(const std::vector<scanning::BarcodeDetection>& barcodes)
{
    // The camera may report the same barcode many times a second. While one scan is being handled
    // the rest are dropped here, before they reach the repeat filter.
    if (m_scanBusy)
        return;
    const QString code = firstValue(barcodes);
    // An empty code is rejected first and so never enters the repeat filter, which judges a code
    // by the time at which it was seen.
    if (code.isEmpty() || !m_repeat.accept(code, m_env.clock->nowMs()))
        return;
    runDetached(m_single ? handleSingleScan(code) : handleMultiScan(code));
}

// Leaves the camera running: the page is busy only during the lookup, and the add outcome arrives
// later through onAddProductAction.
QCoro::Task<> InventoryAddScannerPage::handleMultiScan(QString code)
{
    m_scanBusy = true;
    // The copy lives in the coroutine's frame and outlasts the page, so it can be read after the
    // wait even when this no longer points to anything.
    auto alive = m_alive;
    auto lookup = m_env.bloc->findItemByBarcode(code);
    const auto found = co_await std::move(lookup);
    if (!*alive)
        co_return;
    m_scanBusy = false;
    if (!found) {
        showFeedback(ScanFeedbackTone::error, kNoItems.resolve(languageOf(this)), code, ui::AppIcon::searchOff);
        co_return;
    }
    // Entered before the add is requested, so the outcome finds its item even if it is signalled
    // during the call.
    m_pending.insert(found->itemId, *found);
    m_env.bloc->addProduct(*found, 1);
}

// Stops the camera, looks the code up and keeps the page busy until the review has ended and the
// camera runs again. Each wait that is followed by use of the page is followed by an alive check
// first.
QCoro::Task<> InventoryAddScannerPage::handleSingleScan(QString code)
{
    m_scanBusy = true;
    auto alive = m_alive;
    // Holds the reader for the whole coroutine, so it can be called without going through the
    // page's members.
    auto camera = m_env.camera;
    (void)co_await camera->stop();
    if (!*alive)
        co_return;
    auto lookup = m_env.bloc->findItemByBarcode(code);
    const auto found = co_await std::move(lookup);
    if (!*alive)
        co_return;
    if (!found) {
        showFeedback(ScanFeedbackTone::error, kNoItems.resolve(languageOf(this)), code, ui::AppIcon::searchOff);
        m_scanBusy = false;
        (void)co_await camera->start();
        co_return;
    }
    // The review dialog over the camera until it adds or is closed; its outcome arrives as the
    // container's add outcome.
    m_pending.insert(found->itemId, *found);
    // Set before the dialog opens, so a banner or added bar that is updated meanwhile stays hidden
    // behind it.
    m_reviewing = true;
    showOverlays(false);
    auto review = AddProductTile::showReview(this, m_env.bloc, *found);
    // Taken before the wait, while the dialog just opened is the top modal, so that the destructor
    // can close it.
    m_review = ui::ModalNavigator::of(this)->top();
    (void)co_await std::move(review);
    if (!*alive)
        co_return;
    m_reviewing = false;
    m_review = nullptr;
    showOverlays(true);
    (void)co_await camera->start();
    if (!*alive)
        co_return;
    // Cleared only after the restart has finished, so no detection is handled while the camera is
    // still coming back.
    m_scanBusy = false;
}

// Does nothing when no review is open, as the handle is cleared once the dialog ends.
void InventoryAddScannerPage::closeReview()
{
    if (m_review)
        ui::closeModalOf(m_review->panel());
}

void InventoryAddScannerPage::showOverlays(bool shown)
{
    if (m_banner)
        m_banner->setVisible(shown);
    m_hint->setVisible(shown);
    // The added bar returns only if something was added; the spacer under the hint shows exactly
    // when the bar does not.
    m_added->setVisible(shown && !m_sessionAdds.isEmpty());
    // isVisibleTo asks whether the bar would show if the page did, so the answer also holds while
    // the page itself is not yet on screen.
    m_hintRoom->setVisible(!m_added->isVisibleTo(this));
}

void InventoryAddScannerPage::onAddProductAction(const InventoryAddProductState& action)
{
    // The initial kind carries no outcome, so there is nothing to report.
    if (action.kind == InventoryAddProductState::Kind::initial)
        return;
    const auto it = m_pending.constFind(action.itemId);
    if (it == m_pending.constEnd())
        return; // an addition this page did not start
    // Copied out of the map, because the removal on the next line invalidates the iterator.
    const InventoryItemEntity item = *it;
    m_pending.remove(action.itemId);
    const QString lang = languageOf(this);
    const QString name = item.name.valueFor(lang).value_or(QString());
    if (action.kind == InventoryAddProductState::Kind::failure) {
        // A failure without details still shows the item's name, with an empty message.
        showFeedback(ScanFeedbackTone::error, name, action.failure ? action.failure->exception.message().resolve(lang) : QString());
        return;
    }
    // The session list is replaced before the rebuild, which reads it for the count and the chips.
    // Adding 3 pieces then shows "+3" in the banner.
    m_sessionAdds = rules::addToSession(m_sessionAdds, item, action.quantity);
    rebuildAdded();
    showFeedback(ScanFeedbackTone::success, name, QStringLiteral("+%1").arg(action.quantity));
}

void InventoryAddScannerPage::showFeedback(ScanFeedbackTone tone, const QString& title, const QString& message, std::optional<ui::AppIcon> icon)
{
    // Stopped first, so the time left from the previous banner cannot cut the new one short.
    m_feedbackTimer->stop();
    if (m_banner)
        m_banner->deleteLater();
    m_banner = new ScanFeedbackBanner({tone, title, message, {}, true, icon}, m_added->parentWidget());
    // Near the top, under the bar.
    m_chrome->insertWidget(1, m_banner);
    m_chrome->setAlignment(m_banner, Qt::AlignHCenter);
    m_banner->setMaximumWidth(480);
    // A page 400 wide gives a banner 368 wide, 16 free on each side; from 512 on it stays at 480.
    m_banner->setMinimumWidth(std::min(480, width() - 32));
    // During a review the banner is made hidden, and showOverlays reveals it afterwards if its
    // three seconds have not run out.
    m_banner->setVisible(!m_reviewing);
    m_feedbackTimer->start(3000);
}

// Builds the bar's contents anew from the session list instead of updating single chips, so the
// count and the chips always agree.
void InventoryAddScannerPage::rebuildAdded()
{
    auto* layout = m_added->layout();
    // takeAt hands over the layout item but not its widget, so the two are released separately:
    // the widget once control is back in the event loop, the item at once.
    while (auto* item = layout->takeAt(0)) {
        if (auto* w = item->widget())
            w->deleteLater();
        delete item;
    }
    m_added->setVisible(!m_sessionAdds.isEmpty() && !m_reviewing);
    m_hintRoom->setVisible(!m_added->isVisibleTo(this));
    if (m_sessionAdds.isEmpty())
        return;
    auto* headerRow = new QWidget(m_added);
    auto* header = new QHBoxLayout(headerRow);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(8);
    auto* title = darkText(ui::tx(this, "Added", "تم الإضافة"), ui::TextRole::titleSmall, 1.0, headerRow);
    // darkText centres and wraps its label; a header beside a badge needs one line at the leading
    // edge.
    title->setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
    title->setWordWrap(false);
    header->addWidget(title);
    auto* count = new ui::AppCountBadge(int(m_sessionAdds.size()), true, false, headerRow);
    count->setObjectName(QStringLiteral("addedCount"));
    header->addWidget(count);
    header->addStretch(1);
    layout->addWidget(headerRow);
    auto* scroll = new QScrollArea(m_added);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* row = new QWidget(scroll);
    auto* chips = new QHBoxLayout(row);
    chips->setContentsMargins(0, 0, 0, 0);
    for (const auto& entry : m_sessionAdds) {
        auto* chip = new RecentScanChip(entry.item, entry.quantity, true, row);
        chip->setFixedWidth(230);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    scroll->setWidget(row);
    // Measured after the chips are in the row, since their height decides it; the bar then scrolls
    // sideways only.
    scroll->setFixedHeight(row->sizeHint().height());
    layout->addWidget(scroll);
    followTheme(m_added);
}

// Needs nothing but the camera reader; without a close callback the button and a scan simply have
// no effect outside the page.
InventoryScannerPage::InventoryScannerPage(CameraPageEnv env, QWidget* parent) : QWidget(parent), m_env(std::move(env))
{
    if (!m_env.camera)
        throw std::logic_error("the stock scanner needs a camera reader");
    QWidget* chrome = layerCamera(this, *m_env.camera);
    auto* column = new QVBoxLayout(chrome);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(8);
    m_close = new ui::KitIconButton(ui::Glyph::close, chrome);
    m_close->setAccessibleName(ui::tx(this, "Close", "إغلاق"));
    m_close->setToolTip(m_close->accessibleName());
    m_close->setCursor(Qt::PointingHandCursor);
    ui::KitIconButton::Look look;
    look.size = 40;
    look.iconSize = 20;
    look.circle = true;
    look.fill = QColor::fromRgbF(0, 0, 0, 0.4f);
    look.hoverFill = QColor::fromRgbF(0, 0, 0, 0.55f);
    look.icon = look.hoverIcon = Qt::white;
    m_close->setLook(look);
    m_close->setFixedSize(40, 40);
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        if (m_env.close)
            m_env.close(std::nullopt);
    });
    column->addWidget(m_close, 0, Qt::AlignLeading);
    column->addWidget(darkText(ui::tx(this, "Scan a barcode...", "امسح الباركود..."), ui::TextRole::titleLarge, 1.0, chrome));
    column->addWidget(darkText(kHint.resolve(languageOf(this)), ui::TextRole::bodyMedium, 0.85, chrome));
    column->addStretch(1);
    column->addWidget(darkText(ui::tx(this, "Scan barcode to add product", "امسح الرمز الشريطي لإضافة المنتج"), ui::TextRole::bodyLarge, 0.9,
                               chrome));
    connect(m_env.camera.get(), &scanning::CameraController::detected, this,
            [this](const std::vector<scanning::BarcodeDetection>& b) { onDetect(b); });
    // The task holds the reader through its parameter and never touches the page, so it needs no
    // alive flag.
    runDetached([](std::shared_ptr<scanning::CameraController> camera) -> QCoro::Task<> { (void)co_await camera->start(); }(m_env.camera));
    followTheme(this);
}

InventoryScannerPage::~InventoryScannerPage() { m_env.camera->dispose(); }

// Reports at most one code in the page's life; later detections are ignored.
void InventoryScannerPage::onDetect(const std::vector<scanning::BarcodeDetection>& barcodes)
{
    if (m_done)
        return;
    // Takes the first value that is not blank after trimming: for a blank one followed by " 123 ",
    // it reports "123".
    for (const auto& b : barcodes) {
        const QString code = b.rawValue.value_or(QString()).trimmed();
        if (code.isEmpty())
            continue;
        // Set before the callback, so detections that arrive while the page is being closed are
        // dropped. Nothing of the page is used after the call, which may take the page down.
        m_done = true;
        if (m_env.close)
            m_env.close(code);
        return;
    }
}

} // namespace tavrin::inventory
