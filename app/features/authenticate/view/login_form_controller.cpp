/*
 * Holds the inputs of the sign-in form and reports over two signals, textsChanged for typing and
 * changed for the mode and the flags. The setters compare before they store, so repeating a value
 * emits nothing.
 */
#include "features/authenticate/view/login_form_controller.h"

namespace tavrin::authenticate {

LoginFormController::LoginFormController(QObject* parent)
    : QObject(parent), m_email(new ui::TextController({}, this)), m_password(new ui::TextController({}, this)),
      m_phone(new ui::PhoneController(QStringLiteral("SA"), this))
{
    connect(m_email, &ui::TextController::changed, this, &LoginFormController::textsChanged);
    connect(m_password, &ui::TextController::changed, this, &LoginFormController::textsChanged);
    connect(m_phone, &ui::PhoneController::changed, this, &LoginFormController::textsChanged);
}

void LoginFormController::setIdentifierType(IdentifierType type)
{
    if (type == m_type)
        return;
    m_type = type;
    Q_EMIT changed();
}

void LoginFormController::setBio(bool available, std::optional<QList<BiometricType>> types)
{
    if (available == m_bioAvailable && (!types || *types == m_bioTypes))
        return;
    m_bioAvailable = available;
    m_bioTypes = types.value_or(QList<BiometricType>{});
    Q_EMIT changed();
}

void LoginFormController::setHasCachedCredentials(bool has)
{
    if (has == m_hasCached)
        return;
    m_hasCached = has;
    Q_EMIT changed();
}

QString LoginFormController::identifier() const
{
    // The mode alone decides which text counts. Switching it clears neither, so the other one is
    // still there on the way back.
    if (m_type == IdentifierType::phone)
        return m_phone->e164();
    return m_email->text().trimmed();
}

bool LoginFormController::canSubmit() const
{
    if (m_password->text().isEmpty())
        return false;
    // Checks that a number is there, not that it is valid. The e-mail below is trimmed first, so
    // blanks alone do not count.
    if (m_type == IdentifierType::phone)
        return !m_phone->nationalNumber().isEmpty();
    return !m_email->text().trimmed().isEmpty();
}

} // namespace tavrin::authenticate
