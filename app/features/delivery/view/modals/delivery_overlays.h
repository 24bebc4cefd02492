#pragma once

#include "features/delivery/view/state/orders_delivery_bloc.h"

#include "core/platform/photo_source.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavrin {
class Timer;
class TimerFactory;
} // namespace tavrin

namespace tavrin::ui {
class AppActionButton;
class AppSelectableCard;
class ModalRoute;
class OtpModal;
class TextController;
} // namespace tavrin::ui

namespace tavrin::delivery {

// What the driver's overlays work with: the one delivery container, the app's timers and the
// photo source of the hand-over.
struct DeliveryOverlayServices {
    std::shared_ptr<OrdersDeliveryBloc> bloc;
    TimerFactory* timers = nullptr;
    std::shared_ptr<PhotoSource> photos;
};

// The customer's code for an order, then for a cash-on-delivery order how the customer paid.
ui::ModalRoute* openCompleteOrder(QWidget* from, const DeliveryOverlayServices& services, const Order& order);
// The proof-of-delivery photo of a sub-order.
ui::ModalRoute* openCompleteSubOrder(QWidget* from, const DeliveryOverlayServices& services, const SubOrder& sub);
// Why a delivery cannot go on: a fixed reason or the driver's own words.
ui::ModalRoute* openIssueReport(QWidget* from, const DeliveryOverlayServices& services, const Order& order);
// How the customer of an order paid.
ui::ModalRoute* openCollectPayment(QWidget* from, const DeliveryOverlayServices& services, const Order& order);

// The one-time-code step. A cash-on-delivery order goes on to the payment step; any other
// completes with "credit" and the code.
class CompleteOtpStep : public QWidget {
    Q_OBJECT
public:
    CompleteOtpStep(const DeliveryOverlayServices& services, Order order, std::function<void()> onContinue,
                    QWidget* parent = nullptr);
    ~CompleteOtpStep() override;
    [[nodiscard]] ui::OtpModal* otp() const { return m_otp; }
    [[nodiscard]] bool submitting() const { return m_submitting; }
    // The typed code is dropped from the field.
    void wipeCode();

private:
    void submit(const QString& code);
    void resend();
    void onState();
    void sync();

    DeliveryOverlayServices m_s;
    Order m_order;
    std::function<void()> m_onContinue;
    ui::OtpModal* m_otp = nullptr;
    bool m_submitting = false;
    bool m_resending = false;
    OperationFlow m_last;
};

// How the customer of a cash-on-delivery order paid; a failure shows for 2 seconds, then the flow
// goes back to the code.
class CompletePaymentStep : public QWidget {
    Q_OBJECT
public:
    static constexpr int kErrorPaneMs = 2000;
    CompletePaymentStep(const DeliveryOverlayServices& services, Order order, std::function<void()> onBack,
                        QWidget* parent = nullptr);
    ~CompletePaymentStep() override;
    void choose(int method);
    [[nodiscard]] ui::AppActionButton* sendButton() const { return m_send; }
    [[nodiscard]] bool showsError() const { return m_errorPane != nullptr; }
    [[nodiscard]] QList<ui::AppSelectableCard*> methods() const { return m_methods; }

private:
    void build();
    void send();
    void onState();

    DeliveryOverlayServices m_s;
    Order m_order;
    std::function<void()> m_onBack;
    std::optional<int> m_method;
    bool m_submitting = false;
    bool m_submitted = false;
    OperationFlow m_last;
    QVBoxLayout* m_column = nullptr;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_errorPane;
    ui::AppActionButton* m_send = nullptr;
    QList<ui::AppSelectableCard*> m_methods;
    std::unique_ptr<Timer> m_back;
};

// The two steps of an order's completion.
class CompleteOrderFlow : public QWidget {
    Q_OBJECT
public:
    enum class Step { otp, payment };
    CompleteOrderFlow(const DeliveryOverlayServices& services, Order order, QWidget* parent = nullptr);
    [[nodiscard]] Step step() const { return m_step; }
    [[nodiscard]] CompleteOtpStep* otpStep() const { return m_otp; }
    [[nodiscard]] CompletePaymentStep* paymentStep() const { return m_payment; }
    void show(Step step);

private:
    DeliveryOverlayServices m_s;
    Order m_order;
    Step m_step = Step::otp;
    QVBoxLayout* m_column = nullptr;
    QPointer<CompleteOtpStep> m_otp;
    QPointer<CompletePaymentStep> m_payment;
};

// The photo that completes a sub-order.
class ProofPhotoStep : public QWidget {
    Q_OBJECT
public:
    ProofPhotoStep(const DeliveryOverlayServices& services, SubOrder sub, QWidget* parent = nullptr);
    ~ProofPhotoStep() override;
    void capture();
    void removePhoto();
    void send();
    [[nodiscard]] bool hasPhoto() const { return m_photo.has_value(); }
    [[nodiscard]] ui::AppActionButton* sendButton() const { return m_send; }
    [[nodiscard]] QString errorText() const { return m_error; }

private:
    QCoro::Task<> runCapture();
    void build();
    void onState();

    DeliveryOverlayServices m_s;
    SubOrder m_sub;
    std::optional<CapturedPhoto> m_photo;
    QString m_error;
    bool m_uploading = false;
    OperationFlow m_last;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QVBoxLayout* m_column = nullptr;
    QPointer<QWidget> m_body;
    ui::AppActionButton* m_send = nullptr;
};

// The reasons a delivery cannot go on, in the language shown.
[[nodiscard]] QStringList issueReasons(bool arabic);

class IssueReportForm : public QWidget {
    Q_OBJECT
public:
    IssueReportForm(const DeliveryOverlayServices& services, Order order, QWidget* parent = nullptr);
    // 1 to 11, in list order; the last is the driver's own words.
    void select(int number);
    void setOwnWords(const QString& text);
    void report();
    [[nodiscard]] ui::AppActionButton* reportButton() const { return m_report; }
    [[nodiscard]] bool showsOwnWords() const;
    [[nodiscard]] QString errorText() const { return m_error; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void build();
    void syncReport();
    void onState();
    [[nodiscard]] bool otherChosen() const;

    DeliveryOverlayServices m_s;
    Order m_order;
    int m_selected = -1;
    int m_drawnSelected = -1;
    ui::TextController* m_words = nullptr;
    bool m_submitting = false;
    QString m_error;
    OperationFlow m_last;
    QVBoxLayout* m_column = nullptr;
    QPointer<QWidget> m_body;
    ui::AppActionButton* m_report = nullptr;
};

// The amount to collect, cash or card, and the confirmation.
class CollectPaymentForm : public QWidget {
    Q_OBJECT
public:
    CollectPaymentForm(const DeliveryOverlayServices& services, Order order, QWidget* parent = nullptr);
    void choose(CustomerPaymentMethod m);
    void confirm();
    [[nodiscard]] ui::AppActionButton* confirmButton() const { return m_confirm; }
    [[nodiscard]] QString amountText() const { return m_amount; }

private:
    void build();
    void onState();

    DeliveryOverlayServices m_s;
    Order m_order;
    std::optional<CustomerPaymentMethod> m_method;
    bool m_awaiting = false;
    bool m_submitting = false;
    QString m_amount;
    OperationFlow m_last;
    QVBoxLayout* m_column = nullptr;
    QPointer<QWidget> m_body;
    QList<ui::AppSelectableCard*> m_tiles;
    ui::AppActionButton* m_confirm = nullptr;
};

} // namespace tavrin::delivery
