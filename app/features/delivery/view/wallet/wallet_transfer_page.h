#pragma once

#include "features/delivery/view/scan/scan_order_page.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace tavrin::ui {
class AppActionButton;
class AppInput;
class TextController;
} // namespace tavrin::ui

namespace tavrin::delivery {

// The typed collect code's form: "Transfer" waits for a code that is not blank.
class ManualCollectForm : public QWidget {
    Q_OBJECT
public:
    ManualCollectForm(std::function<void(const QString& trimmed)> submit, QWidget* parent = nullptr);
    [[nodiscard]] ui::TextController* code() const { return m_code; }
    [[nodiscard]] ui::AppActionButton* transferButton() const { return m_transfer; }
    [[nodiscard]] QWidget* codeEditor() const;
    // The field takes the keyboard, so the driver types at once.
    void focusCode();
    void submit();

private:
    std::function<void(const QString&)> m_submit;
    ui::TextController* m_code = nullptr;
    ui::AppInput* m_input = nullptr;
    ui::AppActionButton* m_transfer = nullptr;
};

// Transfers the wallet to whoever collects it: the collector's code scanned with the camera, one
// per arming (armed again after a failed transfer), or typed. A success closes the page.
class WalletTransferPage : public DeliveryCameraPage {
    Q_OBJECT
public:
    WalletTransferPage(std::shared_ptr<OrdersDeliveryBloc> bloc, std::shared_ptr<scanning::CameraController> camera,
                       QWidget* parent = nullptr);
    ~WalletTransferPage() override;

    [[nodiscard]] bool armed() const { return m_armed; }
    [[nodiscard]] ui::AppActionButton* manualButton() const { return m_manual; }
    // The typed-code form while its modal is open.
    [[nodiscard]] ManualCollectForm* manualForm() const { return m_form; }
    void openManualEntry();

protected:
    void onCode(const QString& token) override;
    [[nodiscard]] int bottomStrip() const override;
    void placeBottom(const QRect& strip) override;

private:
    void onState();

    std::shared_ptr<OrdersDeliveryBloc> m_bloc;
    bool m_armed = true;
    bool m_wasTransferring = false;
    ui::AppActionButton* m_manual = nullptr;
    QPointer<ManualCollectForm> m_form;
};

} // namespace tavrin::delivery
