#include "features/delivery/view/wallet/wallet_transfer_page.h"

#include "core/routing/navigator.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"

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
    m_input = ui::AppInput::text(m_code, o.label, o, this);
    col->addWidget(m_input);
    m_transfer = new ui::AppActionButton(ui::tx(this, "Transfer", "تحويل"), this);
    m_transfer->setObjectName(QStringLiteral("manualTransfer"));
    m_transfer->setFilled(true);
    m_transfer->setOnPressed([this] { submit(); });
    m_transfer->setEnabled(false);
    col->addWidget(m_transfer);
    // A side sheet is the window's height: the field keeps its own, the space goes below.
    col->addStretch(1);
    connect(m_code, &ui::TextController::changed, this,
            [this](const QString& t) { m_transfer->setEnabled(!t.trimmed().isEmpty()); });
}

QWidget* ManualCollectForm::codeEditor() const { return m_input->editor(); }

void ManualCollectForm::focusCode() { codeEditor()->setFocus(Qt::OtherFocusReason); }

void ManualCollectForm::submit()
{
    const QString code = m_code->text().trimmed();
    if (code.isEmpty())
        return;
    // The code leaves the form with the request and is not kept.
    m_code->clear();
    // Sending closes the modal, which may take this form with it: the callback runs from a copy.
    if (auto send = m_submit)
        send(code);
}

WalletTransferPage::WalletTransferPage(std::shared_ptr<OrdersDeliveryBloc> bloc, std::shared_ptr<scanning::CameraController> camera,
                                       QWidget* parent)
    : DeliveryCameraPage(std::move(camera), ui::tx(parent, "Wallet Transfer", "تحويل الرصيد"),
                         ui::tx(parent, "Scan Collect Wallet QR Code To Transfer Order Payments",
                                "ضع الباركود داخل إطار الماسح الضوئي لتحويل الرصيد "),
                         parent),
      m_bloc(std::move(bloc))
{
    if (!m_bloc)
        throw std::logic_error("the wallet transfer page needs the delivery container");
    setObjectName(QStringLiteral("walletTransferPage"));
    m_wasTransferring = m_bloc->state().wallet.isTransferring;
    closeButton()->setObjectName(QStringLiteral("transferClose"));
    connect(closeButton(), &QAbstractButton::clicked, this, [this] {
        addEvent(*m_bloc, E::LoadWallet{});
        if (auto* nav = Navigator::of(this))
            nav->pop();
    });
    m_manual = new ui::AppActionButton(ui::tx(this, "Enter code manually", "إدخال الرمز يدويًا"), this);
    m_manual->setObjectName(QStringLiteral("enterCodeManually"));
    m_manual->setFilled(true);
    m_manual->setOnPressed([this] { openManualEntry(); });
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { onState(); });
    place();
}

WalletTransferPage::~WalletTransferPage()
{
    disconnect(m_bloc.get(), nullptr, this, nullptr);
    if (m_form)
        ui::ModalNavigator::closeIfTop(m_form);
}

void WalletTransferPage::openManualEntry()
{
    std::weak_ptr<OrdersDeliveryBloc> weak = m_bloc;
    auto holder = std::make_shared<QPointer<ManualCollectForm>>();
    // The modal closes before the transfer is sent.
    auto* form = new ManualCollectForm([weak, holder](const QString& code) {
        if (*holder)
            ui::ModalNavigator::closeIfTop(*holder);
        if (auto b = weak.lock())
            addEvent(*b, E::TransferWallet{code});
    });
    *holder = form;
    m_form = form;
    ui::AdaptiveOptions o;
    o.title.title = ui::tx(this, "Enter code manually", "إدخال الرمز يدويًا");
    o.showDragHandle = true;
    ui::AppModal::adaptive(this, form, o);
    // The sheet takes the focus as it opens; the field is what the driver came for.
    if (*holder)
        form->focusCode();
}

void WalletTransferPage::onCode(const QString& token)
{
    if (!m_armed)
        return;
    m_armed = false;
    addEvent(*m_bloc, E::TransferWallet{token});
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

int WalletTransferPage::bottomStrip() const { return m_manual ? m_manual->sizeHint().height() : 0; }

void WalletTransferPage::placeBottom(const QRect& strip)
{
    if (!m_manual)
        return;
    const int w = std::min(strip.width() - 48, m_manual->sizeHint().width() + 24);
    m_manual->setGeometry(strip.x() + (strip.width() - w) / 2, strip.y(), w, strip.height());
    m_manual->raise();
}

} // namespace tavrin::delivery
