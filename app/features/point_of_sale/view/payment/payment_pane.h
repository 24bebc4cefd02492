#pragma once

#include "features/point_of_sale/domain/entities/keypad_key.h"
#include "features/point_of_sale/domain/entities/pos_entities.h"
#include "features/point_of_sale/view/payment/payment_environment.h"
#include "features/point_of_sale/view/payment/payment_motion.h"
#include "features/point_of_sale/view/payment/tender_tile.h"
#include "features/point_of_sale/view/state/pos_orders_state.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavrin::pos::till {
class PosKeypad;
}

namespace tavrin::pos::payment {

class TenderTile;

// The payment screen of the active tab: tenders with their amounts, what remains or the change,
// the cash and card actions, the payment keypad and "Validate". Every change is an event to
// the cart container; the pane keeps only the session's payment configuration.
class PaymentPane : public QWidget {
    Q_OBJECT
public:
    explicit PaymentPane(std::shared_ptr<PaymentEnvironment> env, QWidget* parent = nullptr);

    static constexpr int kNarrowBelow = 920;
    static constexpr int kWideFrom = 1180;
    // The end pane's width for a window of width w; none for the narrow layout.
    [[nodiscard]] static std::optional<double> endPaneWidthFor(double windowWidth);

    void onKeyTap(const KeypadKey& key);
    void onCashTap();
    void onCardTap();
    void onTenderTap(const TenderEntity& tender);
    void onRemove(const TenderEntity& tender);
    void onValidate();

    [[nodiscard]] bool isNarrow() const { return m_narrow; }
    // The narrow layout's key height for a window this tall.
    [[nodiscard]] static int narrowKeyHeightFor(double windowHeight);
    [[nodiscard]] bool hasCash() const;
    [[nodiscard]] bool hasCard() const;
    [[nodiscard]] QPushButton* cashButton() const { return m_cash; }
    [[nodiscard]] QPushButton* cardButton() const { return m_card; }
    [[nodiscard]] QPushButton* validateButton() const { return m_validate; }
    [[nodiscard]] till::PosKeypad* keypad() const { return m_keypad; }
    [[nodiscard]] std::vector<TenderTile*> tiles() const;
    // The remaining/change caption and amount, or the narrow strip's.
    [[nodiscard]] QString statusCaption() const;
    [[nodiscard]] QString statusAmount() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QCoro::Task<void> loadConfig();
    void syncTenderAmount(const QString& tenderId, const QString& buffer);
    void rebuild();
    void buildLayout();
    void selectWithBuffer(const QString& id, double amount);
    // What is still due on the tab when every tender but this one is counted.
    [[nodiscard]] static double dueBesides(const SectionState& tab, const QString& tenderId);
    // The refusal of a key or a tap, shown as the pane shows its other errors.
    void refuse(const QString& message);

    std::shared_ptr<PaymentEnvironment> m_env;
    std::optional<PosConfigurationEntity> m_config;
    bool m_narrow = false;
    bool m_built = false;
    int m_endWidth = -1;
    int m_keyHeight = 0;
    QWidget* m_content = nullptr;
    QWidget* m_total = nullptr;
    QLabel* m_orderPill = nullptr;
    QLabel* m_breakdown = nullptr;
    QVBoxLayout* m_tiles = nullptr;
    QWidget* m_status = nullptr;
    QLabel* m_statusCaption = nullptr;
    QWidget* m_statusAmountHost = nullptr;
    QString m_statusAmount;
    QPushButton* m_cash = nullptr;
    QPushButton* m_card = nullptr;
    QPushButton* m_validate = nullptr;
    till::PosKeypad* m_keypad = nullptr;
    // Each tender's last tile frame, so a rebuilt tile eases into its new one.
    TransitionMemory<TenderTile::Frame> m_tileMemory;
};

} // namespace tavrin::pos::payment
