#pragma once

#include "features/point_of_sale/domain/entities/receipt_data.h"
#include "features/point_of_sale/view/payment/payment_environment.h"

#include <QByteArray>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <memory>

class QPushButton;

namespace tavrin::pos::payment {

class IconBadge;

// The shared receipt-print action with its messages to the cashier.
struct PosReceiptActions {
    static inline const QString kNotConfigured = QStringLiteral("Printer not configured");
    static inline const QString kPrintFailed = QStringLiteral("Print failed");
    static inline const QString kNoReceipt = QStringLiteral("The receipt could not be rendered");
    // Prints the receipt PDF; a missing PDF is rendered again from `receipt` first, off the UI
    // thread. `rendering` is set while that render runs: a print asked for meanwhile starts
    // nothing. A context gone before the bytes arrive prints nothing.
    static QCoro::Task<void> printReceipt(QWidget* context, const PaymentEnvironment& env, QByteArray pdf,
                                          std::shared_ptr<const ReceiptData> receipt, std::shared_ptr<bool> rendering = {});
};

// The last screen of a sale: the check mark, how it was paid and the change, the receipt actions
// and "New Order", which closes the finished tab.
class PaymentSuccessPane : public QWidget {
    Q_OBJECT
public:
    PaymentSuccessPane(std::shared_ptr<PaymentEnvironment> env, std::shared_ptr<const ReceiptData> receipt, QByteArray pdf,
                       QString orderId, QString reference, bool narrow, bool autoPrint = true, QWidget* parent = nullptr);
    ~PaymentSuccessPane() override;

    [[nodiscard]] bool isNarrow() const { return m_narrow; }
    [[nodiscard]] QString summaryLine() const;
    [[nodiscard]] QString reference() const { return m_reference; }
    [[nodiscard]] QPushButton* newOrderButton() const { return m_newOrder; }
    [[nodiscard]] QPushButton* printButton() const { return m_print; }
    [[nodiscard]] bool hasChangeRow() const { return m_changeRow != nullptr; }
    [[nodiscard]] IconBadge* checkMark() const { return m_check; }

    static constexpr int kCheckMs = 500;
    static constexpr int kRingDelayMs = 300;
    static constexpr int kRingMs = 1000;

    QCoro::Task<void> printReceipt();
    void newOrder();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void toast(const QString& text);

    std::shared_ptr<PaymentEnvironment> m_env;
    std::shared_ptr<const ReceiptData> m_receipt;
    QByteArray m_pdf;
    QString m_orderId;
    QString m_reference;
    bool m_narrow;
    bool m_autoPrint;
    bool m_started = false;
    bool m_newOrderDone = false;
    QPushButton* m_newOrder = nullptr;
    QPushButton* m_print = nullptr;
    QWidget* m_changeRow = nullptr;
    IconBadge* m_check = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::shared_ptr<bool> m_rendering = std::make_shared<bool>(false);
};

} // namespace tavrin::pos::payment
