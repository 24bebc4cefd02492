/*
 * Declares a widget that works through what it is handed: the environment supplies its operations
 * as callbacks, and the close-session state is held jointly through a shared pointer. The getters
 * give out the live controls and the texts on show, so a caller can read or drive the page without
 * searching its child tree. Report generation is a coroutine, so it can still be waiting when
 * other things on screen have changed or gone.
 */
#pragma once

#include "features/point_of_sale/view/closing/close_session_modal.h"
#include "core/components/database/src/connection/app_database.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace tavrin::pos::payment {
class DisabledFade;
}

namespace tavrin::pos::closing {

class TurnChevron;

// The first page of the close-session modal: the session's figures against what the cashier
// counted, the reason for a difference, the sync of the session's orders and the shift report.
class CloseSessionSummaryPage : public QWidget {
    Q_OBJECT
public:
    CloseSessionSummaryPage(std::shared_ptr<ClosingEnvironment> env, std::shared_ptr<CloseSessionShared> shared,
                            CloseSessionModal* modal, QWidget* parent = nullptr);
    ~CloseSessionSummaryPage() override;

    // The control getters pass on the page's own pointers, which are null until the controls are
    // created. A caller borrows them and must not delete them or keep them beyond the page.
    [[nodiscard]] QLineEdit* cashField() const { return m_cash; }
    [[nodiscard]] QLineEdit* cardField() const { return m_card; }
    [[nodiscard]] QPlainTextEdit* noteField() const { return m_note; }
    [[nodiscard]] QCheckBox* allowBox() const { return m_allow; }
    [[nodiscard]] QPushButton* closeButton() const { return m_close; }
    [[nodiscard]] QPushButton* dailySalesButton() const { return m_daily; }
    [[nodiscard]] QPushButton* cashInOutButton() const { return m_cashInOut; }
    [[nodiscard]] QWidget* headerCloseButton() const { return m_headerClose; }
    [[nodiscard]] QString syncBannerText() const;
    [[nodiscard]] QString differenceBarText() const;
    [[nodiscard]] QString cashDifferenceText() const;
    [[nodiscard]] QString cardDifferenceText() const;
    [[nodiscard]] QString refusalText() const; // why Close Session is refused, empty when it is not
    [[nodiscard]] bool generatingReport() const { return m_generating; }
    static constexpr int kFooterFadeMs = 150;
    [[nodiscard]] payment::DisabledFade* closeFade() const { return m_closeFade; }
    [[nodiscard]] payment::DisabledFade* dailyFade() const { return m_dailyFade; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void onCountChanged();
    void refresh();
    QCoro::Task<void> generateXReport();

    std::shared_ptr<ClosingEnvironment> m_env;
    std::shared_ptr<CloseSessionShared> m_shared;
    // A QPointer turns null by itself when the modal is destroyed, so test it before each use,
    // above all after a co_await.
    QPointer<CloseSessionModal> m_modal;
    // Held by shared pointer so that a callback or coroutine can keep its own copy and still read
    // the flag once the page's members are gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // The type that ClosingEnvironment::watchPending returns for its subscription to the count of
    // waiting orders.
    db::WatchHandle m_pendingWatch;
    bool m_generating = false;
    bool m_cashInOutExpanded = false;

    QWidget* m_headerClose = nullptr;
    QLabel* m_syncBanner = nullptr;
    QLabel* m_refusal = nullptr;
    QLabel* m_cashCounted = nullptr;
    QLabel* m_cashDiff = nullptr;
    QLabel* m_cardCounted = nullptr;
    QLabel* m_cardDiff = nullptr;
    QLabel* m_noteLabel = nullptr;
    QWidget* m_cashInOutDetail = nullptr;
    TurnChevron* m_cashInOutChevron = nullptr;
    payment::DisabledFade* m_closeFade = nullptr;
    payment::DisabledFade* m_dailyFade = nullptr;
    QLabel* m_diffBar = nullptr;
    QWidget* m_diffSymbol = nullptr;
    QWidget* m_diffBand = nullptr;
    QLineEdit* m_cash = nullptr;
    QLineEdit* m_card = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QCheckBox* m_allow = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_cashInOut = nullptr;
    QPushButton* m_daily = nullptr;
};

} // namespace tavrin::pos::closing
