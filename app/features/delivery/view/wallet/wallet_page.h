#pragma once

#include "features/delivery/view/state/orders_delivery_bloc.h"
#include "features/delivery/view/wallet/wallet_figures.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include <QScrollArea>

class QVBoxLayout;

namespace tavrin {
class Timer;
class TimerFactory;
} // namespace tavrin

namespace tavrin::delivery {

// A transaction's row texts in the active language: credit rows for "credit", every other type
// a transfer out.
struct TransactionRowText {
    QString title;
    QString subtitle;
    QString amount;
    QString date;
    bool credit = false;
};
[[nodiscard]] TransactionRowText transactionRowText(const Transaction& t, bool arabic);

// When scrolling asks for the next wallet page: at 95 % of the list's extent, more than 85 px
// from where it last asked, and not while a wait of 500 ms is running.
class WalletLoadMoreTrigger {
public:
    static constexpr double kEndShare = 0.95;
    static constexpr int kMinTravelPx = 85;
    static constexpr int kDebounceMs = 500;
    // Whether the position starts a wait (remembered as the last trigger position).
    [[nodiscard]] bool onScroll(int position, int maxExtent, bool waiting);

private:
    int m_last = 0;
};

// The driver's wallet: the balance, card and cash, the collection on wide windows, and the paged
// history of transactions; the next page loads as the list scrolls to its end.
class WalletPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 920;

    WalletPage(std::shared_ptr<OrdersDeliveryBloc> bloc, TimerFactory& timers, QWidget* parent = nullptr);
    ~WalletPage() override;

    [[nodiscard]] bool showsWide() const { return m_wide; }
    // The list's rows: one per transaction, then the progress row when more can load.
    [[nodiscard]] QList<QWidget*> rows() const { return m_rows; }
    [[nodiscard]] QWidget* progressRow() const { return m_progress; }
    [[nodiscard]] QWidget* feedback() const { return m_feedback; }
    [[nodiscard]] int placeholders() const { return m_placeholders; }
    [[nodiscard]] QScrollArea* scroll() const { return m_scroll; }
    [[nodiscard]] WalletHeader* header() const { return m_header; }
    // Empty while another page lies over the compact page.
    [[nodiscard]] bool bodyShown() const { return m_body != nullptr; }
    void refresh();

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildShell(bool wide);
    void sync(bool force);
    void buildBody();
    void fillList(QVBoxLayout* list);
    QWidget* transactionRow(const Transaction& t, QWidget* parent);
    void onScroll(int value);
    void openTransfer();
    [[nodiscard]] bool onTop() const;

    std::shared_ptr<OrdersDeliveryBloc> m_bloc;
    std::unique_ptr<Timer> m_debounce;
    WalletLoadMoreTrigger m_trigger;
    bool m_wide = false;
    bool m_built = false;
    QPointer<QWidget> m_shell;
    QVBoxLayout* m_shellColumn = nullptr;
    QPointer<QWidget> m_body;
    QPointer<QScrollArea> m_scroll;
    QPointer<WalletHeader> m_header;
    QList<QWidget*> m_rows;
    QPointer<QWidget> m_progress;
    QPointer<QWidget> m_feedback;
    int m_placeholders = 0;
    std::optional<WalletSection> m_shownWallet;
    std::optional<WalletBalance> m_shownBalance;
    QMetaObject::Connection m_navConnection;
};

} // namespace tavrin::delivery
