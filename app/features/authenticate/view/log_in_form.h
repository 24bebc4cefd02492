#pragma once

#include "core/helpers/biometric_service.h"
#include "features/authenticate/view/state/auth_bloc.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin::ui {
class AppActionButton;
class AppInput;
class BiometricButton;
class IdentifierInputField;
} // namespace tavrin::ui

class QVBoxLayout;

namespace tavrin::authenticate {

class LoginFormController;

// The sign-in form: the e-mail-or-phone field, the password, the forgot-password link, the
// sign-in button and, with cached credentials on a computer that offers it, the biometric
// button. It sends the sign-in container its events and never navigates.
class LogInForm : public QWidget {
    Q_OBJECT
public:
    LogInForm(LoginFormController* controller, std::shared_ptr<AuthBloc> auth, std::function<void()> onForgotPassword,
              bool plainLayout, std::shared_ptr<const BiometricService> biometrics = {}, QWidget* parent = nullptr);
    ~LogInForm() override;

    // Checks, validates and sends the sign-in; nothing when it may not.
    void submit();
    // Asks for the biometric check and signs in with the cached credentials when it passes.
    void onBiometricTap();

    [[nodiscard]] ui::IdentifierInputField* identifierField() const { return m_identifier; }
    [[nodiscard]] ui::AppInput* passwordInput() const { return m_password; }
    [[nodiscard]] ui::AppActionButton* signInButton() const { return m_signIn; }
    [[nodiscard]] ui::BiometricButton* biometricButton() const { return m_bio; }
    [[nodiscard]] QWidget* forgotLink() const { return m_forgot; }
    [[nodiscard]] bool autoTriggered() const { return m_autoTriggered; }

    [[nodiscard]] static const char* biometricReasonEn() { return "Use biometrics to sign in"; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QCoro::Task<> initBiometric();
    QCoro::Task<> runBiometric();
    void maybeAutoTriggerBiometric();
    void refresh();
    [[nodiscard]] bool validate();

    QPointer<LoginFormController> m_ctl;
    std::shared_ptr<AuthBloc> m_auth;
    std::function<void()> m_onForgot;
    std::shared_ptr<const BiometricService> m_biometrics;
    ui::IdentifierInputField* m_identifier = nullptr;
    ui::AppInput* m_password = nullptr;
    ui::AppActionButton* m_signIn = nullptr;
    QWidget* m_forgot = nullptr;
    QVBoxLayout* m_bioSlot = nullptr;
    ui::BiometricButton* m_bio = nullptr;
    bool m_autoTriggered = false;
    bool m_lastCached = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tavrin::authenticate
