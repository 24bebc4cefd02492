/*
 * Sends the wallet's transfer for a code and closes the page once the transfer succeeds. Codes
 * come in through onCode and onTypedCode, which post a TransferWallet event to the shared bloc.
 * The outcome comes back as a state change, which onState compares with the last seen transferring
 * flag to find the moment a transfer ends. The armed flag gates scanned codes alone.
 */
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

WalletTransferPage::WalletTransferPage(std::shared_ptr<OrdersDeliveryBloc> bloc, std::shared_ptr<scanning::CameraController> camera,
                                       CameraPageServices services, QWidget* parent)
    : DeliveryCameraPage(std::move(camera), ui::tx(parent, "Wallet Transfer", "تحويل الرصيد"),
                         ui::tx(parent, "Scan Collect Wallet QR Code To Transfer Order Payments",
                                "ضع الباركود داخل إطار الماسح الضوئي لتحويل الرصيد "),
                         std::move(services),
                         {ui::tx(parent, "Enter code manually", "إدخال الرمز يدويًا"), ui::tx(parent, "Collection code", "رمز التحصيل"),
                          ui::tx(parent, "Transfer", "تحويل")},
                         parent),
      m_bloc(std::move(bloc))
{
    if (!m_bloc)
        throw std::logic_error("the wallet transfer page needs the delivery container");
    setObjectName(QStringLiteral("walletTransferPage"));
    // Seeded from the live state, so a transfer already running when the page opens is also seen
    // to end here.
    m_wasTransferring = m_bloc->state().wallet.isTransferring;
    closeButton()->setObjectName(QStringLiteral("transferClose"));
    connect(closeButton(), &QAbstractButton::clicked, this, [this] {
        // The reload is posted before the pop, so it does not depend on the page outliving it.
        addEvent(*m_bloc, E::LoadWallet{});
        if (auto* nav = Navigator::of(this))
            nav->pop();
    });
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { onState(); });
    place();
}

WalletTransferPage::~WalletTransferPage() { disconnect(m_bloc.get(), nullptr, this, nullptr); }

void WalletTransferPage::onCode(const QString& token)
{
    if (!m_armed)
        return;
    // Cleared before the event goes out, so reading the same code again sends nothing until a
    // failed transfer arms the page.
    m_armed = false;
    addEvent(*m_bloc, E::TransferWallet{token});
}

void WalletTransferPage::onTypedCode(const QString& token) { addEvent(*m_bloc, E::TransferWallet{token}); }

void WalletTransferPage::onState()
{
    const WalletSection& w = m_bloc->state().wallet;
    const bool ended = m_wasTransferring && !w.isTransferring;
    m_wasTransferring = w.isTransferring;
    // Each transfer's end is its own outcome, even when its reply equals the one before.
    if (!ended)
        return;
    // An error is looked at before any reply and keeps the page open for another try.
    if (w.transferError) {
        m_armed = true;
        return;
    }
    if (w.transferResp)
        if (auto* nav = Navigator::of(this); nav && nav->canPop())
            nav->pop();
}

} // namespace tavrin::delivery
