#pragma once

#include "core/failures/rest_client_exception.h"
#include "features/tickets/domain/people_present.h"
#include "features/tickets/view/state/ticket_chat_bloc.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QBoxLayout;
class QLabel;

namespace tavrin {
class Timer;
}

namespace tavrin::ui {
class TextController;
class AppActionButton;
class AppInput;
class DropDownCustom;
}

namespace tavrin::tickets {

// The form's loads: the backend's categories and types, and the people present today.
struct CreateTicketLoads {
    std::function<QCoro::Task<Result<TicketFieldsResponse>>()> fields;
    LoadPeoplePresent people;
};

// A new ticket: title, description, category and type from the backend's list, and on a shared
// device the person it is raised for. It resets itself once the backend has taken it.
class CreateTicketForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kResetDelayMs = 500;

    CreateTicketForm(std::shared_ptr<TicketChatBloc> bloc, CreateTicketLoads loads, QWidget* parent = nullptr);
    ~CreateTicketForm() override;

    [[nodiscard]] ui::AppInput* titleField() const { return m_title; }
    [[nodiscard]] ui::AppInput* descriptionField() const { return m_description; }
    [[nodiscard]] ui::DropDownCustom* categoryField() const { return m_category; }
    [[nodiscard]] ui::DropDownCustom* typeField() const { return m_type; }
    // None on a personal device.
    [[nodiscard]] ui::DropDownCustom* employeeField() const { return m_employee; }
    [[nodiscard]] ui::AppActionButton* submitButton() const { return m_submit; }
    [[nodiscard]] QString submitError() const;
    // The button's text: "Submit", or empty while it shows the spinner or the check mark.
    [[nodiscard]] const QString& buttonLabel() const { return m_buttonLabel; }
    [[nodiscard]] const QString& loadError() const { return m_loadError; }
    [[nodiscard]] bool canSubmit() const;
    // Validates; when every field passes, asks the container to create the ticket.
    void submit();
    void clearForm();

    // True while the type and reporter fields stand one under the other (a row too narrow for
    // both their texts).
    [[nodiscard]] bool picksStacked() const;

Q_SIGNALS:
    void fieldsSettled();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void arrangePicks();
    QCoro::Task<> reloadFields();
    QCoro::Task<QVariantList> categoryItems();
    QCoro::Task<QVariantList> typeItems();
    QCoro::Task<QVariantList> employeeItems();
    void syncButton();
    void onState();

    std::shared_ptr<TicketChatBloc> m_bloc;
    CreateTicketLoads m_loads;
    ui::TextController* m_titleText;
    ui::TextController* m_descriptionText;
    ui::AppInput* m_title = nullptr;
    ui::AppInput* m_description = nullptr;
    ui::DropDownCustom* m_category = nullptr;
    ui::DropDownCustom* m_type = nullptr;
    ui::DropDownCustom* m_employee = nullptr;
    QBoxLayout* m_picks = nullptr;
    QLabel* m_error = nullptr;
    ui::AppActionButton* m_submit = nullptr;

    std::optional<QString> m_selectedCategory;
    std::optional<TicketTypeResponse> m_selectedType;
    std::optional<PersonPresent> m_selectedPerson;
    std::optional<TicketFieldsResponse> m_fields;
    bool m_fieldsLoading = false;
    std::optional<RestClientException> m_fieldsError;
    QString m_loadError;
    QString m_buttonLabel;
    TicketChatState::Kind m_lastCreate = TicketChatState::Kind::initial;
    std::unique_ptr<Timer> m_resetTimer;
};

} // namespace tavrin::tickets
