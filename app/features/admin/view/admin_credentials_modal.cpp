/*
 * Builds the administrator's credential form and keeps it in step with the shared
 * AdminSessionBloc. Typing and bloc state changes both lead to refresh(), which sets the button,
 * the error banner and, once administrator mode turns active, runs the two callbacks. submit()
 * sends an event and returns; its outcome arrives later as a state change.
 */
#include "features/admin/view/admin_credentials_modal.h"

#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/text_controller.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavrin::admin {

AdminCredentialsModalContent::AdminCredentialsModalContent(std::shared_ptr<AdminSessionBloc> admin,
                                                           std::function<void()> closeModal, std::function<void()> onSuccess,
                                                           QWidget* parent)
    : QWidget(parent), m_admin(std::move(admin)), m_closeModal(std::move(closeModal)), m_onSuccess(std::move(onSuccess)),
      m_identifier(new ui::TextController({}, this)), m_password(new ui::TextController({}, this))
{
    setLayoutDirection(ui::kitEnv(parent)->direction());
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    const QString idLabel = ui::tx(parent, "Email or Phone number", "البريد الإلكتروني أو رقم الجوال");
    layout->addWidget(ui::textLabel(idLabel, this));
    ui::AppInputOptions idOptions;
    idOptions.dense = true;
    idOptions.accessibleName = idLabel; // the label above is a separate widget: the field says its own name
    auto* idField = ui::AppInput::email(m_identifier, QString(), QString(), idOptions, this);
    idField->setObjectName(QStringLiteral("adminIdentifier"));
    layout->addWidget(idField);
    const QString pwLabel = ui::tx(parent, "Password", "كلمة المرور");
    layout->addWidget(ui::textLabel(pwLabel, this));
    ui::AppInputOptions pwOptions;
    pwOptions.dense = true;
    pwOptions.accessibleName = pwLabel;
    pwOptions.action = ui::TextInputAction::done;
    // The done action submits whenever both fields are filled, whatever the state.
    pwOptions.onSubmitted = [this](const QString&) {
        if (canSubmit())
            submit();
    };
    auto* pwField = ui::AppInput::password(m_password, QString(), QString(), false, pwOptions, this);
    pwField->setObjectName(QStringLiteral("adminPassword"));
    layout->addWidget(pwField);
    // An empty layout that reserves the banner's place between the password and the button;
    // refresh() fills and clears it.
    m_bannerSlot = new QVBoxLayout();
    layout->addLayout(m_bannerSlot);
    m_submit = new ui::AppActionButton(ui::tx(parent, "Submit", "إرسال"), this);
    m_submit->setObjectName(QStringLiteral("adminSubmit"));
    m_submit->setFilled(true);
    m_submit->setMinimumHeight(48);
    m_submit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed); // as wide as the form
    m_submit->setOnPressed([this] { submit(); });
    layout->addWidget(m_submit);

    // With the form as context object, Qt drops these connections when the form is destroyed,
    // although the shared bloc may live on.
    connect(m_identifier, &ui::TextController::changed, this, [this] { refresh(); });
    connect(m_password, &ui::TextController::changed, this, [this] { refresh(); });
    connect(m_admin.get(), &BlocBase::stateChanged, this, [this] { refresh(); });
    // Read before the first refresh(), so a form created while administrator mode is already
    // active does not close itself at once.
    m_wasActive = m_admin->state().isActive();
    refresh();
}

AdminCredentialsModalContent::~AdminCredentialsModalContent() = default;

bool AdminCredentialsModalContent::canSubmit() const
{
    return adminCanSubmit(m_identifier->text(), m_password->text());
}

// Makes no check of its own: the done action tests canSubmit() first, and the button is disabled
// while the fields do not qualify.
void AdminCredentialsModalContent::submit()
{
    m_admin->add(AdminSessionEvent::LoginRequested::of(adminLoginParams(m_identifier->text(), m_password->text())));
}

// Can run any number of times for the same state: it compares what is shown with what is wanted
// and changes the difference.
void AdminCredentialsModalContent::refresh()
{
    const AdminSessionState& st = m_admin->state();
    const bool authenticating = st.kind() == AdminSessionState::Kind::authenticating;
    m_submit->setBusy(authenticating);
    m_submit->setEnabled(canSubmit() && !authenticating);

    QString message;
    if (st.kind() == AdminSessionState::Kind::failed && st.failure())
        message = ui::kitEnv(this)->text(st.failure()->exception.message());
    // The shown text is kept as a property on the banner, so typing after a failure leaves the
    // same banner in place. A different message, or none as during a new attempt, removes it.
    if (m_banner && (message.isEmpty() || m_banner->property("message").toString() != message)) {
        m_banner->deleteLater();
        m_banner = nullptr;
    }
    if (!message.isEmpty() && !m_banner) {
        m_banner = new ui::KavErrorBanner(message, nullptr, this);
        m_banner->setProperty("message", message);
        m_bannerSlot->addWidget(m_banner);
    }

    // Reacts to the change from inactive to active, not to the active state itself.
    if (st.isActive() && !m_wasActive) {
        // Set before the callbacks run, so a refresh() they might trigger does not run them a
        // second time.
        m_wasActive = true;
        // Closing comes first: the callbacks from buildAdminCredentialsPage note in the closing
        // step whether the modal was still open, and the success step opens the panel only if it
        // was.
        if (m_closeModal)
            m_closeModal();
        if (m_onSuccess)
            m_onSuccess();
    }
    // Also records a return to inactive, so a later activation counts as a new change.
    m_wasActive = st.isActive();
}

} // namespace tavrin::admin
