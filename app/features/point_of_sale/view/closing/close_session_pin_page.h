#pragma once

#include "features/point_of_sale/view/closing/close_session_modal.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrin::pos::closing {

// The second page of the close-session modal: an employee's ID and PIN confirm the close. The
// PIN stays in its masked field and in the close request; nothing else keeps or prints it.
class CloseSessionPinPage : public QWidget {
    Q_OBJECT
public:
    CloseSessionPinPage(std::shared_ptr<ClosingEnvironment> env, std::shared_ptr<CloseSessionShared> shared,
                        CloseSessionModal* modal, QWidget* parent = nullptr);
    ~CloseSessionPinPage() override;

    [[nodiscard]] QLineEdit* employeeField() const { return m_employee; }
    [[nodiscard]] QLineEdit* pinField() const { return m_pin; }
    [[nodiscard]] QPushButton* submitButton() const { return m_submit; }
    [[nodiscard]] QPushButton* backButton() const { return m_back; }
    [[nodiscard]] QString pinError() const;
    [[nodiscard]] bool canSubmit() const;
    [[nodiscard]] bool awaitingResult() const { return m_awaiting; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void onFieldChanged();
    void onSubmit();
    void onGateState();
    void refresh();

    std::shared_ptr<ClosingEnvironment> m_env;
    std::shared_ptr<CloseSessionShared> m_shared;
    QPointer<CloseSessionModal> m_modal;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_awaiting = false;
    QLineEdit* m_employee = nullptr;
    QLineEdit* m_pin = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_submit = nullptr;
    QPushButton* m_back = nullptr;
};

} // namespace tavrin::pos::closing
