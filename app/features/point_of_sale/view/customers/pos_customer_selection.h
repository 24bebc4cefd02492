#pragma once

#include "features/point_of_sale/domain/entities/pos_entities.h"
#include "features/point_of_sale/view/sheet/pos_modal_sheet.h"
#include "features/point_of_sale/view/sheet/pos_screens_environment.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {
class Timer;
class TimerFactory;
} // namespace tavrin

namespace tavrin::ui {
class AppActionButton;
}

namespace tavrin::pos::customers {

class PosFormField;
class PosCustomerDetailsForm;

using ContinueStep = std::function<QCoro::Task<void>(QString phoneNumber, std::optional<PosCustomerEntity> selectedCustomer)>;
using ClearStep = std::function<QCoro::Task<void>()>;
using CreateStep = std::function<QCoro::Task<void>(QString firstName, QString lastName, QString email, QString phoneNumber)>;

// The body of "Select a customer": the phone field with local suggestions at once and the
// server's 400 ms after the last keystroke, Continue and, for a tab with a customer, Unselect.
class PosSelectCustomerContent : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 400;
    PosSelectCustomerContent(bool hasSelectedCustomer, std::vector<PosCustomerEntity> customers,
                             std::optional<QString> initialPhone, ContinueStep onContinue, ClearStep onClearSelection,
                             std::shared_ptr<PosCustomerUseCase> useCase, TimerFactory& timers, QWidget* parent = nullptr);
    ~PosSelectCustomerContent() override;

    [[nodiscard]] PosFormField* phoneField() const { return m_phone; }
    [[nodiscard]] const std::vector<PosCustomerEntity>& suggestions() const { return m_suggestions; }
    [[nodiscard]] QList<QWidget*> suggestionRows() const;
    [[nodiscard]] const std::optional<PosCustomerEntity>& picked() const { return m_picked; }
    [[nodiscard]] bool isSearching() const { return m_searching; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] ui::AppActionButton* continueButton() const { return m_continue; }
    [[nodiscard]] ui::AppActionButton* unselectButton() const { return m_unselect; }
    void selectSuggestion(int index);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void onInputChanged();
    void debounceSearch();
    [[nodiscard]] std::vector<PosCustomerEntity> filteredLocalCustomers() const;
    QCoro::Task<void> performRemoteSearch(QString query);
    QCoro::Task<void> handleContinue();
    QCoro::Task<void> handleClearSelection();
    void setSuggestions(std::vector<PosCustomerEntity> list);
    void syncContinue();

    std::vector<PosCustomerEntity> m_customers;
    ContinueStep m_onContinue;
    ClearStep m_onClear;
    std::shared_ptr<PosCustomerUseCase> m_useCase;
    std::unique_ptr<Timer> m_debounce;
    QString m_pendingQuery;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Each remote search takes the next number; only the newest one's answer is shown.
    int m_generation = 0;

    PosFormField* m_phone;
    QScrollArea* m_box;
    QWidget* m_rows;
    QVBoxLayout* m_rowsLayout;
    ui::AppActionButton* m_continue;
    ui::AppActionButton* m_unselect = nullptr;
    std::optional<PosCustomerEntity> m_picked;
    std::vector<PosCustomerEntity> m_suggestions;
    bool m_busy = false;
    bool m_searching = false;
};

// The body of "Customer not found": the four fields and Continue, which runs `onCreate`.
class PosCustomerNotFoundContent : public QWidget {
    Q_OBJECT
public:
    PosCustomerNotFoundContent(const std::optional<QString>& phone, CreateStep onCreate, QWidget* parent = nullptr);
    [[nodiscard]] PosCustomerDetailsForm* form() const { return m_form; }
    [[nodiscard]] ui::AppActionButton* continueButton() const { return m_continue; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

private:
    QCoro::Task<void> handleContinue();
    CreateStep m_onCreate;
    PosCustomerDetailsForm* m_form;
    ui::AppActionButton* m_continue;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_busy = false;

public:
    ~PosCustomerNotFoundContent() override { *m_alive = false; }
};

ui::ModalRoute* PosSelectCustomerModal(QWidget* context, bool hasSelectedCustomer, std::vector<PosCustomerEntity> customers,
                                      std::optional<QString> initialPhone, ClearStep onClearSelection, ContinueStep onContinue,
                                      std::shared_ptr<PosCustomerUseCase> useCase, TimerFactory& timers);
ui::ModalRoute* PosCustomerNotFoundModal(QWidget* context, std::optional<QString> phone, CreateStep onCreate);

// Attaches a customer to the active order tab by phone number, creating one when nobody has it.
class PosCustomerSelectionFlow {
public:
    static constexpr int kLookupWaitMs = 400;
    static constexpr int kCreateWaitMs = 4000;
    static QCoro::Task<void> onSelectCustomerTap(QWidget* context, std::shared_ptr<PosScreensEnvironment> env);
    // The customer with that phone key in the customers container, waiting up to 400 ms for it.
    static QCoro::Task<std::optional<PosCustomerEntity>> findCustomerByPhone(std::shared_ptr<PosScreensEnvironment> env,
                                                                            QString key);
};

} // namespace tavrin::pos::customers
