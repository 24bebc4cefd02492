/*
 * Lays out the sign-in fields over a LoginFormController and turns what the person does into
 * events for the AuthBloc. The controller holds the texts, the identifier type and the biometric
 * facts, and its signals drive refresh, which sets the sign-in button's state and adds or removes
 * the biometric button. A change of cached credentials arrives from the bloc and is copied to the
 * controller, where it meets the answer of the biometric service. Once both hold, the check starts
 * by itself a single time. The coroutines can outlive the widget, so they look at a shared flag
 * before they touch it again.
 */
#include "features/authenticate/view/log_in_form.h"

#include "core/logging/zone.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_slide_action.h"
#include "core/utils/widgets/common/app_text_link.h"
#include "core/utils/widgets/input_fields/phone_field.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "features/authenticate/view/auth_components.h"
#include "features/authenticate/view/autofill_context.h"
#include "features/authenticate/view/login_form_controller.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::authenticate {

namespace {

ui::BiometricKind kindOf(BiometricType t)
{
    switch (t) {
    case BiometricType::Face:
        return ui::BiometricKind::face;
    case BiometricType::Fingerprint:
        return ui::BiometricKind::fingerprint;
    case BiometricType::Iris:
        return ui::BiometricKind::iris;
    case BiometricType::Strong:
        return ui::BiometricKind::strong;
    case BiometricType::Weak:
        return ui::BiometricKind::weak;
    }
    // A value without a case above counts as weak.
    return ui::BiometricKind::weak;
}

} // namespace

// A null biometrics is replaced by a default-made service, so the coroutines need no null check.
// The controller and the auth container are used here unchecked, so both must be given.
LogInForm::LogInForm(LoginFormController* controller, std::shared_ptr<AuthBloc> auth, std::function<void()> onForgotPassword,
                     bool plainLayout, std::shared_ptr<const BiometricService> biometrics, QWidget* parent)
    : QWidget(parent), m_ctl(controller), m_auth(std::move(auth)), m_onForgot(std::move(onForgotPassword)),
      m_biometrics(biometrics ? std::move(biometrics) : std::make_shared<const BiometricService>())
{
    setObjectName(QStringLiteral("logInForm"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* body = this;
    if (!plainLayout) {
        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setStyleSheet(QStringLiteral("QScrollArea,QScrollArea>QWidget>QWidget{background:transparent;}"));
        body = new QWidget(scroll);
        body->setAutoFillBackground(false);
        scroll->setWidget(body);
        outer->addWidget(scroll);
    }
    // A widget has one layout, so the plain form reuses the outer one, while the scrolled form
    // gives its inner body a layout of its own.
    auto* col = body == this ? outer : new QVBoxLayout(body);
    if (body != this)
        col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    const double h = ui::windowHeight(parent ? parent : this);
    const ui::InputDecoration deco = ui::outlinedInputDecoration(parent ? parent : this);

    col->addWidget(new ui::FieldTitle(ui::tx(parent, "Email or Phone number", "البريد الإلكتروني أو رقم الجوال"), true, body));
    col->addSpacing(6);
    m_identifier = new ui::IdentifierInputField(
        m_ctl->emailController(), m_ctl->phoneController(),
        [this](IdentifierType t) {
            // m_ctl is a QPointer and turns null if the controller is deleted before the form.
            if (m_ctl)
                m_ctl->setIdentifierType(t);
        },
        [this] { submit(); }, deco, body);
    col->addWidget(m_identifier);
    // The field may open in phone mode (a number typed before the body was rebuilt).
    m_ctl->setIdentifierType(m_identifier->phoneMode() ? IdentifierType::phone : IdentifierType::email);

    col->addSpacing(qRound(h * 0.015));
    col->addWidget(new ui::FieldTitle(ui::tx(parent, "Password", "كلمة المرور"), true, body));
    col->addSpacing(6);
    ui::AppInputOptions pw;
    pw.action = ui::TextInputAction::done;
    pw.accessibleName = ui::tx(parent, "Password", "كلمة المرور");
    pw.autofillHints = {QStringLiteral("password")};
    pw.decoration = deco;
    pw.onSubmitted = [this](const QString&) { submit(); };
    m_password = ui::AppInput::password(m_ctl->passwordController(), QString(),
                                        ui::tx(parent, "Enter your password", "أدخل كلمة المرور"), false, pw, body);
    m_password->setObjectName(QStringLiteral("passwordInput"));
    col->addWidget(m_password);

    col->addSpacing(qRound(h * 0.02));
    auto* linkRow = new QHBoxLayout();
    linkRow->setContentsMargins(0, 0, 0, 0);
    m_forgot = new ui::AppTextLink(ui::tx(parent, "Forget Password ?", "نسيت كلمة المرور؟"),
                                   [this] {
                                       if (m_onForgot)
                                           m_onForgot();
                                   },
                                   authAccent(), std::nullopt, ui::AppTextLinkSize::small, ui::AppTextLinkWeight::thick, body);
    m_forgot->setObjectName(QStringLiteral("forgotLink"));
    linkRow->addWidget(m_forgot);
    linkRow->addStretch(1);
    col->addLayout(linkRow);

    col->addSpacing(qRound(h * 0.02));
    m_signIn = makeSignInButton(m_ctl->canSubmit(), [this] { submit(); }, body);
    col->addWidget(m_signIn);
    // Holds the place under the sign-in button. It stays empty until refresh puts the biometric
    // button in, so the rest of the column need not be rebuilt.
    m_bioSlot = new QVBoxLayout();
    m_bioSlot->setContentsMargins(0, 0, 0, 0);
    col->addLayout(m_bioSlot);
    if (body != this)
        col->addStretch(1);

    connect(m_ctl, &LoginFormController::textsChanged, this, &LogInForm::refresh);
    connect(m_ctl, &LoginFormController::changed, this, &LogInForm::refresh);
    connect(m_ctl, &LoginFormController::changed, this, &LogInForm::maybeAutoTriggerBiometric);
    m_lastCached = m_auth->state().accessState.hasCachedCredentials;
    connect(m_auth.get(), &BlocBase::stateChanged, this, [this] {
        const bool cached = m_auth->state().accessState.hasCachedCredentials;
        // The container changes state for other reasons too; only a flip of this flag is passed
        // on.
        if (cached == m_lastCached)
            return;
        m_lastCached = cached;
        if (m_ctl)
            m_ctl->setHasCachedCredentials(cached);
    });

    // Started after the connections above, so an answer that comes at once still reaches their
    // slots.
    runDetached(initBiometric());
    m_auth->add(AuthEvent::CheckCachedCredentials{});
    // Picks up what the controller already held before this form was connected to it.
    refresh();
}

// A suspended coroutine holds its own reference to the flag, so it can still read it after the
// form is gone.
LogInForm::~LogInForm() { *m_alive = false; }

void LogInForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The page takes keys as it appears; a field the person already chose keeps them.
    if (QWidget* focused = window()->focusWidget(); focused && isAncestorOf(focused) && focused->isVisible())
        return;
    QLineEdit* first = m_identifier->phoneMode() ? m_identifier->phoneView()->numberEdit() : m_identifier->emailInput()->lineEdit();
    first->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<> LogInForm::initBiometric()
{
    // Both are copied before the first co_await. Afterwards the form may be destroyed, and reading
    // m_alive or m_biometrics through it would be invalid; the copies live in the coroutine's own
    // frame.
    const std::shared_ptr<bool> alive = m_alive;
    const std::shared_ptr<const BiometricService> bio = m_biometrics;
    const bool available = co_await bio->isAvailable();
    if (!*alive)
        co_return;
    if (!available) {
        if (m_ctl)
            m_ctl->setBio(false);
        co_return;
    }
    const QList<BiometricType> kinds = co_await bio->available();
    // The order matters: m_ctl is a member of the form, so it may be read only once the flag says
    // the form exists.
    if (*alive && m_ctl)
        m_ctl->setBio(true, kinds);
}

void LogInForm::maybeAutoTriggerBiometric()
{
    // Availability and cached credentials arrive separately and in either order. This runs on each
    // change of the controller, so whichever comes second gets through the checks.
    if (m_autoTriggered || !m_ctl)
        return;
    if (!m_ctl->biometricAvailable() || !m_ctl->hasCachedCredentials())
        return;
    if (m_auth->state().accessState.status == AuthStatus::authenticated)
        return;
    // Set before the timer fires, so another change in between does not queue a second prompt. It
    // is not reset here, so after a refused check the person has to press the button.
    m_autoTriggered = true;
    // After the current frame, and only if the form is still there.
    QTimer::singleShot(0, this, [this] { onBiometricTap(); });
}

void LogInForm::onBiometricTap() { runDetached(runBiometric()); }

QCoro::Task<> LogInForm::runBiometric()
{
    const std::shared_ptr<bool> alive = m_alive;
    const std::shared_ptr<const BiometricService> bio = m_biometrics;
    const bool ok = co_await bio->authenticate(ui::tx(this, biometricReasonEn(), "استخدم القياسات الحيوية لتسجيل الدخول"));
    // A failed or refused check sends nothing and leaves the form as it was. The flag is tested
    // before m_auth, which belongs to the form.
    if (ok && *alive)
        m_auth->add(AuthEvent::BiometricLogin{});
}

// Can run any number of times: the biometric button is built only when it is wanted and missing,
// and removed only when it is present and no longer wanted.
void LogInForm::refresh()
{
    if (!m_ctl)
        return;
    m_signIn->setEnabled(m_ctl->canSubmit());
    const bool showBio = m_ctl->biometricAvailable() && m_ctl->hasCachedCredentials();
    if (showBio && !m_bio) {
        // The kinds are read once, when the button is built; a later change of the list does not
        // alter a button already shown.
        QList<ui::BiometricKind> kinds;
        for (BiometricType t : m_ctl->biometricTypes())
            kinds << kindOf(t);
        m_bioSlot->addSpacing(16);
        m_bio = new ui::BiometricButton(kinds, [this] { onBiometricTap(); }, this);
        m_bio->setObjectName(QStringLiteral("biometricButton"));
        m_bioSlot->addWidget(m_bio, 0, Qt::AlignHCenter);
    } else if (!showBio && m_bio) {
        // Takes out the spacing as well as the button's item, otherwise 16 pixels would be added
        // on each return of the button. Deleting a layout item does not delete its widget, hence
        // the separate deletion below.
        while (QLayoutItem* item = m_bioSlot->takeAt(0))
            delete item;
        // Deferred, so a call that came from the button itself can finish first; the pointer is
        // cleared at once so the next refresh can build a new one.
        m_bio->deleteLater();
        m_bio = nullptr;
    }
}

// True when the validator of the current mode returns no message. It uses m_ctl unchecked, so the
// caller must have tested it.
bool LogInForm::validate()
{
    if (m_ctl->identifierType() == IdentifierType::phone) {
        const ui::PhoneController* phone = m_ctl->phoneController();
        // The phone entry already shows its message under the number.
        return !ui::validatePhone(phone->country(), phone->nationalNumber()).has_value();
    }
    return !m_identifier->emailInput()->validate().has_value();
}

void LogInForm::submit()
{
    // Checked here as well as on the button, because submitting from either field comes straight
    // to this method.
    if (!m_ctl || !m_ctl->canSubmit())
        return;
    if (!validate())
        return;
    AutofillContext::finish();
    // The form's part ends here; the outcome is left to the container's state.
    m_auth->add(AuthEvent::LoginRequest::of(
        LoginParams{m_ctl->identifier(), m_ctl->identifierType(), m_ctl->passwordController()->text()}));
}

} // namespace tavrin::authenticate
