#pragma once

#include "features/orders/view/actions/order_actions.h"

#include <QHash>
#include <QSet>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {
class Timer;
}

namespace tavrin::ui {
class AppActionButton;
class ModalRoute;
} // namespace tavrin::ui

namespace tavrin::dynamic_form {
class PaginatedSelectField;
}

namespace tavrin::orders {

// One sub-order being put together: whole order lines prepared at one location.
struct SubOrderDraft {
    QList<qint64> itemIds; // in the order they were ticked
    qint64 responsibleId = 0;
    QString responsibleLabel;
    qint64 receiverId = 0;
    QString receiverLabel;
    std::optional<qint64> driverId;
    std::optional<QString> driverLabel;
    bool operator==(const SubOrderDraft&) const = default;
};

// The split of a main order into sub-orders: tick lines, name where they are prepared (and who
// delivers), add them as a draft; once every line sits in a draft, one request sends them all.
class SplitFlow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCloseAfterMs = 1200;
    static constexpr int kSideBySideFrom = 620;
    static constexpr int kWideWindowFrom = 640;

    SplitFlow(OrderActionsEnv env, OrderPtr order, QWidget* parent = nullptr);
    ~SplitFlow() override;

    // Operations of the form.
    void toggleItem(qint64 itemId);
    void toggleAll();
    void createDraft();
    void removeDraft(int index);
    void sendAll();
    void chooseResponsible(const QVariant& value);
    void chooseDriver(const QVariant& value);
    void setAutoPrint(bool on);

    [[nodiscard]] bool allDistributed() const;
    [[nodiscard]] bool allSelected() const;
    // The first draft's location that cannot print at once, none when all can.
    [[nodiscard]] std::optional<QString> autoPrintBlockedBy() const;
    [[nodiscard]] QString locLabel(qint64 id) const;
    [[nodiscard]] QString drvLabel(qint64 id) const;
    [[nodiscard]] QString itemName(const OrderItemEntity& item) const;

    [[nodiscard]] const QList<qint64>& selectedIds() const { return m_selected; }
    [[nodiscard]] const QList<SubOrderDraft>& drafts() const { return m_drafts; }
    [[nodiscard]] std::optional<int> draftOf(qint64 itemId) const;
    [[nodiscard]] std::optional<qint64> responsibleId() const { return m_responsibleId; }
    [[nodiscard]] std::optional<qint64> receiverId() const { return m_receiverId; }
    [[nodiscard]] std::optional<qint64> driverId() const { return m_driverId; }
    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] bool isSending() const { return m_sending; }
    [[nodiscard]] const std::optional<QString>& builderError() const { return m_builderError; }
    [[nodiscard]] const std::optional<QString>& sendError() const { return m_sendError; }
    [[nodiscard]] bool autoPrint() const { return m_autoPrint; }

    // What is on screen, for the tests and the pictures.
    [[nodiscard]] bool sideBySide() const { return m_sideBySide; }
    [[nodiscard]] ui::AppActionButton* addButton() const { return m_addButton; }
    [[nodiscard]] ui::AppActionButton* confirmButton() const { return m_confirm; }
    [[nodiscard]] QAbstractButton* selectAllBox() const { return m_selectAll; }
    [[nodiscard]] QAbstractButton* printSwitch() const { return m_printSwitch; }
    [[nodiscard]] QLabel* builderErrorLabel() const { return m_builderErrorLabel; }
    [[nodiscard]] QLabel* footerMessage() const { return m_footerMessage; }
    [[nodiscard]] QLabel* scrollHint() const { return m_scrollHint; }
    [[nodiscard]] QList<QWidget*> draftCards() const { return m_draftCards; }
    [[nodiscard]] QList<QWidget*> draftRemoveButtons() const { return m_removeButtons; }
    [[nodiscard]] QString receiverText() const;

Q_SIGNALS:
    // Every request is done and the documents printed (or the pause passed): the modal may close.
    void finished();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    friend struct SplitFlowFetch;
    void seed();
    void onState();
    void learnOptions(const QList<dynamic_form::DynamicFilterOption>& options, bool drivers);
    void finish(std::vector<OrderPtr> created);
    QCoro::Task<> printThenClose(std::vector<OrderPtr> created);
    void closeModal();
    void rebuild();
    [[nodiscard]] QWidget* buildPool(bool expand);
    [[nodiscard]] QWidget* buildBuilder();
    [[nodiscard]] QWidget* buildDrafts();
    [[nodiscard]] QWidget* buildFooter();
    [[nodiscard]] dynamic_form::DynamicFilterField responsibleField() const;
    [[nodiscard]] dynamic_form::DynamicFilterField driverField() const;
    [[nodiscard]] bool windowWide() const;
    [[nodiscard]] QString distributeHint() const;

    OrderActionsEnv m_env;
    OrderPtr m_order;
    QList<qint64> m_selected;
    QSet<qint64> m_justToggled; // rows whose tint moves in the next build
    QHash<qint64, int> m_assigned;
    QList<SubOrderDraft> m_drafts;
    std::optional<qint64> m_responsibleId;
    std::optional<qint64> m_receiverId;
    std::optional<qint64> m_driverId;
    bool m_done = false;
    bool m_awaiting = false;
    bool m_sending = false;
    std::optional<QString> m_builderError;
    std::optional<QString> m_sendError;
    QHash<qint64, QString> m_locationLabels;
    QHash<qint64, QString> m_driverLabels;
    QHash<qint64, QString> m_locationCodes;
    bool m_autoPrint = true;
    OperationFlow m_lastAction = OperationFlow::idle();
    QList<dynamic_form::DynamicFilterOption> m_locationSeeds;
    QList<dynamic_form::DynamicFilterOption> m_driverSeeds;
    std::unique_ptr<Timer> m_closeTimer;

    bool m_sideBySide = false;
    bool m_wideWindow = true;
    QVBoxLayout* m_contentCol = nullptr;
    QVBoxLayout* m_footerCol = nullptr;
    QScrollArea* m_scroll = nullptr;
    dynamic_form::PaginatedSelectField* m_respSelect = nullptr;
    dynamic_form::PaginatedSelectField* m_driverSelect = nullptr;
    ui::AppActionButton* m_addButton = nullptr;
    ui::AppActionButton* m_confirm = nullptr;
    QAbstractButton* m_selectAll = nullptr;
    QAbstractButton* m_printSwitch = nullptr;
    QLabel* m_builderErrorLabel = nullptr;
    QLabel* m_footerMessage = nullptr;
    QLabel* m_scrollHint = nullptr;
    QList<QWidget*> m_draftCards;
    QList<QWidget*> m_removeButtons;
};

// Opens the split of a main order over the page; never offered for a sub-order.
class CreateSubOrdersModal {
public:
    static ui::ModalRoute* show(QWidget* context, const OrderActionsEnv& env, const OrderPtr& order);
};

} // namespace tavrin::orders
