#pragma once

#include "core/helpers/biometric_service.h"
#include "core/utils/widgets/input_fields/phone_field.h"
#include "core/utils/widgets/inputs/text_controller.h"

#include <QList>
#include <QObject>
#include <optional>

namespace tavrin::authenticate {

// What the sign-in form holds: the typed identifier and password, the identifier's mode and
// what the computer offers for a biometric re-login. The screen owns it, so what was typed
// survives a change between the compact and the wide body.
class LoginFormController : public QObject {
    Q_OBJECT
public:
    explicit LoginFormController(QObject* parent = nullptr);

    [[nodiscard]] ui::TextController* emailController() const { return m_email; }
    [[nodiscard]] ui::TextController* passwordController() const { return m_password; }
    [[nodiscard]] ui::PhoneController* phoneController() const { return m_phone; }

    [[nodiscard]] IdentifierType identifierType() const { return m_type; }
    void setIdentifierType(IdentifierType type);

    [[nodiscard]] bool biometricAvailable() const { return m_bioAvailable; }
    [[nodiscard]] const QList<BiometricType>& biometricTypes() const { return m_bioTypes; }
    // Stores the availability and the kinds (none stores the empty list); tells observers only
    // when something changed.
    void setBio(bool available, std::optional<QList<BiometricType>> types = std::nullopt);

    [[nodiscard]] bool hasCachedCredentials() const { return m_hasCached; }
    void setHasCachedCredentials(bool has);

    // The trimmed e-mail, or "+", the calling code and the national number.
    [[nodiscard]] QString identifier() const;
    // A password and an identifier are there (the password may be blanks alone).
    [[nodiscard]] bool canSubmit() const;

Q_SIGNALS:
    // A flag or the mode changed.
    void changed();
    // Any of the three texts changed.
    void textsChanged();

private:
    ui::TextController* m_email;
    ui::TextController* m_password;
    ui::PhoneController* m_phone;
    IdentifierType m_type = IdentifierType::email;
    bool m_bioAvailable = false;
    QList<BiometricType> m_bioTypes;
    bool m_hasCached = false;
};

} // namespace tavrin::authenticate
