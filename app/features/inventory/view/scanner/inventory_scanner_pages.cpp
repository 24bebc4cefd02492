#include "features/inventory/view/scanner/inventory_scanner_pages.h"

#include "core/logging/zone.h"
#include "core/scanning/view/camera_preview.h"
#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/inventory/view/add_product/add_product_widgets.h"
#include "features/inventory/view/scanner/camera_scan_overlay.h"
#include "features/inventory/view/components/inventory_components.h"
#include "features/inventory/view/state/inventory_bloc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavrin::inventory {

namespace {

const L10nText kNoItems{QStringLiteral("No Items Found"), QStringLiteral("لم بتم العثور على منتجات")};
const L10nText kHint{QStringLiteral("Point the scanner at a product barcode"), QStringLiteral("وجّه الماسح الضوئي نحو باركود المنتج")};

// The camera's picture under the dimmed frame of the scan window.
QWidget* cameraView(const scanning::CameraController& camera, QWidget* parent)
{
    auto* box = new QWidget(parent);
    // Black where the camera has no picture yet.
    box->setAutoFillBackground(true);
    QPalette black = box->palette();
    black.setColor(QPalette::Window, Qt::black);
    box->setPalette(black);
    auto* stack = new QStackedLayout(box);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(new CameraScanOverlay(box));
    stack->addWidget(new scanning::CameraPreview(camera, box));
    return box;
}

// The first barcode's raw value, trimmed; empty when there is none.
QString firstValue(const std::vector<scanning::BarcodeDetection>& barcodes)
{
    if (barcodes.empty())
        return {};
    return barcodes.front().rawValue.value_or(QString()).trimmed();
}

} // namespace

InventoryAddScannerPage::InventoryAddScannerPage(CameraPageEnv env, QWidget* parent) : QWidget(parent), m_env(std::move(env))
{
    if (!m_env.bloc || !m_env.camera || !m_env.clock || !m_env.timers)
        throw std::logic_error("the add-scanner page needs the container, a camera reader, the clock and the timers");
    m_lastAction = m_env.bloc->state().addProductAction;
    m_column = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* back = new QPushButton(ui::tx(this, "Back", "رجوع"), this);
    connect(back, &QPushButton::clicked, this, [this] {
        if (m_env.close)
            m_env.close(std::nullopt);
    });
    bar->addWidget(back);
    bar->addStretch(1);
    m_singleButton = new QPushButton(ui::tx(this, "Single", "فردي"), this);
    m_multiButton = new QPushButton(ui::tx(this, "Multi", "متعدد"), this);
    for (auto* b : {m_singleButton, m_multiButton})
        b->setCheckable(true);
    connect(m_singleButton, &QPushButton::clicked, this, [this] { setSingle(true); });
    connect(m_multiButton, &QPushButton::clicked, this, [this] { setSingle(false); });
    bar->addWidget(m_singleButton);
    bar->addWidget(m_multiButton);
    bar->addStretch(1);
    auto* torch = new QPushButton(QStringLiteral("⚡"), this);
    connect(torch, &QPushButton::clicked, this, [this] { m_env.camera->toggleTorch(); });
    bar->addWidget(torch);
    m_column->addLayout(bar);
    m_column->addWidget(cameraView(*m_env.camera, this), 1);
    m_hint = new QLabel(kHint.resolve(languageOf(this)), this);
    m_column->addWidget(m_hint, 0, Qt::AlignHCenter);
    m_added = new QWidget(this);
    new QVBoxLayout(m_added);
    m_column->addWidget(m_added);
    setSingle(true);

    m_feedbackTimer = m_env.timers->create();
    m_feedbackTimer->setSingleShot(true);
    connect(m_feedbackTimer.get(), &Timer::timeout, this, [this] {
        if (m_banner)
            m_banner->deleteLater();
    });
    connect(m_env.camera.get(), &scanning::CameraController::detected, this,
            [this](const std::vector<scanning::BarcodeDetection>& b) { onDetect(b); });
    connect(m_env.bloc.get(), &BlocBase::stateChanged, this, [this] {
        const auto action = m_env.bloc->state().addProductAction;
        if (action == m_lastAction)
            return;
        m_lastAction = action;
        onAddProductAction(action);
    });
    runDetached([](std::shared_ptr<scanning::CameraController> camera) -> QCoro::Task<> { (void)co_await camera->start(); }(m_env.camera));
    followTheme(this);
}

InventoryAddScannerPage::~InventoryAddScannerPage()
{
    *m_alive = false;
    disconnect(m_env.bloc.get(), nullptr, this, nullptr);
    closeReview(); // the dialog lives on the window, not on this page
    m_env.camera->dispose();
}

void InventoryAddScannerPage::setSingle(bool single)
{
    m_single = single;
    m_singleButton->setChecked(single);
    m_multiButton->setChecked(!single);
}

void InventoryAddScannerPage::onDetect(const std::vector<scanning::BarcodeDetection>& barcodes)
{
    if (m_scanBusy)
        return;
    const QString code = firstValue(barcodes);
    if (code.isEmpty() || !m_repeat.accept(code, m_env.clock->nowMs()))
        return;
    runDetached(m_single ? handleSingleScan(code) : handleMultiScan(code));
}

QCoro::Task<> InventoryAddScannerPage::handleMultiScan(QString code)
{
    m_scanBusy = true;
    auto alive = m_alive;
    auto lookup = m_env.bloc->findItemByBarcode(code);
    const auto found = co_await std::move(lookup);
    if (!*alive)
        co_return;
    m_scanBusy = false;
    if (!found) {
        showFeedback(ScanFeedbackTone::error, kNoItems.resolve(languageOf(this)), code);
        co_return;
    }
    m_pending.insert(found->itemId, *found);
    m_env.bloc->addProduct(*found, 1);
}

QCoro::Task<> InventoryAddScannerPage::handleSingleScan(QString code)
{
    m_scanBusy = true;
    auto alive = m_alive;
    auto camera = m_env.camera;
    (void)co_await camera->stop();
    if (!*alive)
        co_return;
    auto lookup = m_env.bloc->findItemByBarcode(code);
    const auto found = co_await std::move(lookup);
    if (!*alive)
        co_return;
    if (!found) {
        showFeedback(ScanFeedbackTone::error, kNoItems.resolve(languageOf(this)), code);
        m_scanBusy = false;
        (void)co_await camera->start();
        co_return;
    }
    // The review dialog over the camera until it adds or is closed; its outcome arrives as the
    // container's add outcome.
    m_pending.insert(found->itemId, *found);
    m_reviewing = true;
    showOverlays(false);
    auto review = AddProductTile::showReview(this, m_env.bloc, *found);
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
    m_scanBusy = false;
}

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
    m_added->setVisible(shown);
}

void InventoryAddScannerPage::onAddProductAction(const InventoryAddProductState& action)
{
    if (action.kind == InventoryAddProductState::Kind::initial)
        return;
    const auto it = m_pending.constFind(action.itemId);
    if (it == m_pending.constEnd())
        return; // an addition this page did not start
    const InventoryItemEntity item = *it;
    m_pending.remove(action.itemId);
    const QString lang = languageOf(this);
    const QString name = item.name.valueFor(lang).value_or(QString());
    if (action.kind == InventoryAddProductState::Kind::failure) {
        showFeedback(ScanFeedbackTone::error, name, action.failure ? action.failure->exception.message().resolve(lang) : QString());
        return;
    }
    m_sessionAdds = rules::addToSession(m_sessionAdds, item, action.quantity);
    rebuildAdded();
    showFeedback(ScanFeedbackTone::success, name, QStringLiteral("+%1").arg(action.quantity));
}

void InventoryAddScannerPage::showFeedback(ScanFeedbackTone tone, const QString& title, const QString& message)
{
    m_feedbackTimer->stop();
    if (m_banner)
        m_banner->deleteLater();
    m_banner = new ScanFeedbackBanner({tone, title, message, {}, true}, this);
    m_column->insertWidget(1, m_banner);
    m_banner->setVisible(!m_reviewing);
    m_feedbackTimer->start(3000);
}

void InventoryAddScannerPage::rebuildAdded()
{
    auto* layout = m_added->layout();
    while (auto* item = layout->takeAt(0)) {
        if (auto* w = item->widget())
            w->deleteLater();
        delete item;
    }
    if (m_sessionAdds.isEmpty())
        return;
    layout->addWidget(new QLabel(ui::tx(this, "Added", "تم الإضافة") + QStringLiteral("  %1").arg(m_sessionAdds.size()), m_added));
    auto* row = new QWidget(m_added);
    auto* chips = new QHBoxLayout(row);
    for (const auto& entry : m_sessionAdds) {
        auto* chip = new RecentScanChip(entry.item, entry.quantity, true, row);
        chip->setFixedWidth(230);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    layout->addWidget(row);
    followTheme(m_added);
}

InventoryScannerPage::InventoryScannerPage(CameraPageEnv env, QWidget* parent) : QWidget(parent), m_env(std::move(env))
{
    if (!m_env.camera)
        throw std::logic_error("the stock scanner needs a camera reader");
    auto* column = new QVBoxLayout(this);
    auto* close = new QPushButton(QStringLiteral("×"), this);
    connect(close, &QPushButton::clicked, this, [this] {
        if (m_env.close)
            m_env.close(std::nullopt);
    });
    column->addWidget(close, 0, Qt::AlignLeading);
    column->addWidget(new QLabel(ui::tx(this, "Scan a barcode...", "امسح الباركود..."), this), 0, Qt::AlignHCenter);
    column->addWidget(new QLabel(kHint.resolve(languageOf(this)), this), 0, Qt::AlignHCenter);
    column->addWidget(cameraView(*m_env.camera, this), 1);
    column->addWidget(new QLabel(ui::tx(this, "Scan barcode to add product", "امسح الرمز الشريطي لإضافة المنتج"), this), 0, Qt::AlignHCenter);
    connect(m_env.camera.get(), &scanning::CameraController::detected, this,
            [this](const std::vector<scanning::BarcodeDetection>& b) { onDetect(b); });
    runDetached([](std::shared_ptr<scanning::CameraController> camera) -> QCoro::Task<> { (void)co_await camera->start(); }(m_env.camera));
    followTheme(this);
}

InventoryScannerPage::~InventoryScannerPage() { m_env.camera->dispose(); }

void InventoryScannerPage::onDetect(const std::vector<scanning::BarcodeDetection>& barcodes)
{
    if (m_done)
        return;
    for (const auto& b : barcodes) {
        const QString code = b.rawValue.value_or(QString()).trimmed();
        if (code.isEmpty())
            continue;
        m_done = true;
        if (m_env.close)
            m_env.close(code);
        return;
    }
}

} // namespace tavrin::inventory
