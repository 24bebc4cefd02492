#pragma once

#include "features/delivery/view/scan/scan_order_page.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace tavrin::delivery {

// Transfers the wallet to whoever collects it: the collector's code scanned with the camera or a
// keyboard scanner, one per arming (armed again after a failed transfer), or typed, which neither
// needs nor takes the arming. A success closes the page.
class WalletTransferPage : public DeliveryCameraPage {
    Q_OBJECT
public:
    WalletTransferPage(std::shared_ptr<OrdersDeliveryBloc> bloc, std::shared_ptr<scanning::CameraController> camera,
                       CameraPageServices services = {}, QWidget* parent = nullptr);
    ~WalletTransferPage() override;

    [[nodiscard]] bool armed() const { return m_armed; }

protected:
    void onCode(const QString& token) override;
    void onTypedCode(const QString& token) override;

private:
    void onState();

    std::shared_ptr<OrdersDeliveryBloc> m_bloc;
    bool m_armed = true;
    bool m_wasTransferring = false;
};

} // namespace tavrin::delivery
