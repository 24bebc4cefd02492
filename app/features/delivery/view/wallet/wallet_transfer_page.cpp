#include "features/delivery/view/wallet/wallet_transfer_page.h"

#include "core/logging/zone.h"
#include "core/routing/navigator.h"
#include "core/scanning/data/camera_scanner_adapter.h"
#include "core/scanning/view/camera_preview.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tavrin::delivery {

using E = OrdersDeliveryEvent;

ManualCollectForm::ManualCollectForm(std::function<void(const QString&)> onSubmit, QWidget* parent)
    : QWidget(parent), m_submit(std::move(onSubmit))
{
    setObjectName(QStringLiteral("manualCollectForm"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 8, 24, 24);
    col->setSpacing(16);
    m_code = new ui::TextController(QString(), this);
    ui::AppInputOptions o;
    o.label = ui::tx(this, "Collection code", "رمز التحصيل");
    o.hint = o.label;
    o.autofocus = true;
    o.action = ui::TextInputAction::done;
    o.onSubmitted = [this](const QString&) { submit(); };
    col->addWidget(ui::AppInput::text(m_code, o.label, o, this));
    m_transfer = new ui::AppActionButton(ui::tx(this, "Transfer", "تحويل"), this);
    m_transfer->setObjectName(QStringLiteral("manualTransfer"));
    m_transfer->setFilled(true);
    m_transfer->setOnPressed([this] { submit(); });
    m_transfer->setEnabled(false);
    col->addWidget(m_transfer);
    connect(m_code, &ui::TextController::changed, this,
            [this](const QString& t) { m_transfer->setEnabled(!t.trimmed().isEmpty()); });
}

void ManualCollectForm::submit()
{
    const QString code = m_code->text().trimmed();
    if (code.isEmpty())
        return;
    // The code leaves the form with the request and is not kept.
    m_code->clear();
    if (m_submit)
        m_submit(code);
}

WalletTransferPage::WalletTransferPage(std::shared_ptr<OrdersDeliveryBloc> bloc, std::shared_ptr<scanning::CameraController> camera,
                                       QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_camera(std::move(camera))
{
    if (!m_bloc || !m_camera)
        throw std::logic_error("the wallet transfer page needs the delivery container and a camera reader");
    setObjectName(QStringLiteral("walletTransferPage"));
    m_wasTransferring = m_bloc->state().wallet.isTransferring;
    m_preview = new scanning::CameraPreview(*m_camera, this);
    m_overlay = new ui::QrScanOverlay(this);
    m_noCamera = cameraPageText(ui::tx(this, "No camera is available on this computer", "لا توجد كاميرا متاحة على هذا الجهاز"),
                                14, 500, this);
    m_noCamera->setVisible(!m_camera->isAvailable());
    m_title = cameraPageText(ui::tx(this, "Wallet Transfer", "تحويل الرصيد"), 20, 700, this);
    m_hint = cameraPageText(ui::tx(this, "Scan Collect Wallet QR Code To Transfer Order Payments",
                                   "ضع الباركود داخل إطار الماسح الضوئي لتحويل الرصيد "),
                            15, 500, this);
    m_close = cameraCloseButton(this);
    m_close->setObjectName(QStringLiteral("transferClose"));
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        m_bloc->add(E::LoadWallet{});
        if (auto* nav = Navigator::of(this))
            nav->pop();
    });
    m_manual = new ui::AppActionButton(ui::tx(this, "Enter code manually", "إدخال الرمز يدويًا"), this);
    m_manual->setObjectName(QStringLiteral("enterCodeManually"));
    m_manual->setFilled(true);
    m_manual->setOnPressed([this] { openManualEntry(); });
    connect(m_camera.get(), &scanning::CameraController::detected, this,
            [this](const std::vector<scanning::BarcodeDetection>& b) { onCapture(b); });
    connect(m_camera.get(), &scanning::CameraController::stateChanged, this,
            [this] { m_noCamera->setVisible(!m_camera->isAvailable() || m_camera->error().has_value()); });
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { onState(); });
    if (m_camera->isAvailable())
        runDetached([](std::shared_ptr<scanning::CameraController> c) -> QCoro::Task<> { (void)co_await c->start(); }(m_camera));
    place();
}

WalletTransferPage::~WalletTransferPage()
{
    disconnect(m_bloc.get(), nullptr, this, nullptr);
    disconnect(m_camera.get(), nullptr, this, nullptr);
    if (m_form)
        ui::ModalNavigator::closeIfTop(m_form);
    if (m_camera->isRunning())
        runDetached([](std::shared_ptr<scanning::CameraController> c) -> QCoro::Task<> { (void)co_await c->stop(); }(m_camera));
    m_camera->dispose();
}

bool WalletTransferPage::showsNoCamera() const { return !m_noCamera->isHidden(); }

void WalletTransferPage::openManualEntry()
{
    std::weak_ptr<OrdersDeliveryBloc> weak = m_bloc;
    auto holder = std::make_shared<QPointer<ManualCollectForm>>();
    // The modal closes before the transfer is sent.
    auto* form = new ManualCollectForm([weak, holder](const QString& code) {
        if (*holder)
            ui::ModalNavigator::closeIfTop(*holder);
        if (auto b = weak.lock())
            b->add(E::TransferWallet{code});
    });
    *holder = form;
    m_form = form;
    ui::AdaptiveOptions o;
    o.title.title = ui::tx(this, "Enter code manually", "إدخال الرمز يدويًا");
    o.showDragHandle = true;
    ui::AppModal::adaptive(this, form, o);
}

void WalletTransferPage::onCapture(const std::vector<scanning::BarcodeDetection>& barcodes)
{
    const std::optional<QString> token = m_repeat.accept(barcodes);
    if (!token || !m_armed)
        return;
    m_armed = false;
    m_bloc->add(E::TransferWallet{*token});
}

void WalletTransferPage::onState()
{
    const WalletSection& w = m_bloc->state().wallet;
    const bool ended = m_wasTransferring && !w.isTransferring;
    m_wasTransferring = w.isTransferring;
    // Each transfer's end is its own outcome, even when its reply equals the one before.
    if (!ended)
        return;
    if (w.transferError) {
        m_armed = true;
        return;
    }
    if (w.transferResp)
        if (auto* nav = Navigator::of(this); nav && nav->canPop())
            nav->pop();
}

void WalletTransferPage::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

void WalletTransferPage::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    place();
}

void WalletTransferPage::place()
{
    const QRect r = rect();
    const int w = std::max(0, r.width() - 48);
    m_preview->setGeometry(r);
    m_overlay->setGeometry(r);
    // Inside the scan window, where the picture would be.
    m_noCamera->setGeometry(ui::QrScanOverlay::windowRect(QSizeF(r.size())).toRect().adjusted(16, 16, -16, -16));
    m_close->setGeometry(r.width() - 44 - 20, 24, 44, 44);
    m_title->setGeometry(72, 28, std::max(0, r.width() - 144), 36);
    const int manualH = m_manual->sizeHint().height();
    const int manualW = std::min(w, m_manual->sizeHint().width() + 24);
    m_manual->setGeometry((r.width() - manualW) / 2, r.height() - manualH - 32, manualW, manualH);
    const int hintH = std::max(44, m_hint->heightForWidth(std::max(1, w)));
    m_hint->setGeometry(24, r.height() - manualH - 48 - hintH, w, hintH);
    for (QWidget* top : {static_cast<QWidget*>(m_overlay), static_cast<QWidget*>(m_noCamera), static_cast<QWidget*>(m_title),
                         static_cast<QWidget*>(m_hint), static_cast<QWidget*>(m_manual), static_cast<QWidget*>(m_close)})
        top->raise();
}

} // namespace tavrin::delivery
