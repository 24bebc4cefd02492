#pragma once

#include "features/admin/view/state/admin_session_bloc.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace tavrin::ui {
class AppActionButton;
class AppInput;
class TextController;
} // namespace tavrin::ui

class QVBoxLayout;

namespace tavrin::admin {

// The administrator's credential form: identifier and password, the last failure, and a submit
// that signs the administrator in. When administrator mode turns active it closes its modal
// and runs the success action.
class AdminCredentialsModalContent : public QWidget {
    Q_OBJECT
public:
    AdminCredentialsModalContent(std::shared_ptr<AdminSessionBloc> admin, std::function<void()> closeModal,
                                 std::function<void()> onSuccess, QWidget* parent = nullptr);
    ~AdminCredentialsModalContent() override;

    [[nodiscard]] ui::TextController& identifier() { return *m_identifier; }
    [[nodiscard]] ui::TextController& password() { return *m_password; }
    [[nodiscard]] ui::AppActionButton* submitButton() const { return m_submit; }
    [[nodiscard]] QWidget* errorBanner() const { return m_banner; }
    [[nodiscard]] bool canSubmit() const;
    void submit();

private:
    void refresh();

    std::shared_ptr<AdminSessionBloc> m_admin;
    std::function<void()> m_closeModal;
    std::function<void()> m_onSuccess;
    ui::TextController* m_identifier;
    ui::TextController* m_password;
    ui::AppActionButton* m_submit = nullptr;
    QVBoxLayout* m_bannerSlot = nullptr;
    QPointer<QWidget> m_banner;
    bool m_wasActive = false;
};

} // namespace tavrin::admin
