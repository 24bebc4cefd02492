#pragma once

#include "core/constant/enums/identifier_type.h"
#include "core/utils/widgets/keyboard/onscreen_keyboard.h"
#include "core/utils/widgets/inputs/app_input.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QLabel;

namespace tavrin::ui {

// The current phone number as a country (ISO code) and a national significant number.
class PhoneController : public QObject {
    Q_OBJECT
public:
    explicit PhoneController(QString country = QStringLiteral("SA"), QObject* parent = nullptr);
    [[nodiscard]] const QString& country() const { return m_country; }
    [[nodiscard]] const QString& nationalNumber() const { return m_national; }
    void setCountry(const QString& iso);
    // Parses the text: "+…" (or the full-width plus) as an international number that may change
    // the country; anything else as a national number of the current country.
    void changeNationalNumber(const QString& text);
    [[nodiscard]] QString e164() const;

Q_SIGNALS:
    void changed();

private:
    QString m_country;
    QString m_national;
};

// True when the national number is a valid mobile number of the country.
[[nodiscard]] bool isValidMobileNumber(const QString& country, const QString& national);
// The field's check: empty is valid; otherwise "Invalid mobile phone number" (in both languages).
[[nodiscard]] std::optional<QString> validatePhone(const QString& country, const QString& national);
[[nodiscard]] int callingCodeFor(const QString& country);

// A country button and the national number, always left to right.
class PhoneFieldView : public QWidget {
    Q_OBJECT
public:
    PhoneFieldView(PhoneController* controller, std::function<void()> onSubmit, QWidget* focusNode = nullptr,
                   std::optional<InputDecoration> decoration = {}, QWidget* parent = nullptr);
    [[nodiscard]] QLineEdit* numberEdit() const { return m_edit; }
    [[nodiscard]] QComboBox* countryBox() const { return m_country; }
    [[nodiscard]] QString shownError() const;
    void focusNumber();
    // A key from the on-screen keyboard (tablets only): digits append, backspace removes the
    // last digit, enter submits and drops the focus; anything else is ignored.
    void onRawKey(const OnscreenKey& key);

protected:
    bool event(QEvent* e) override;

private:
    void syncFromController();
    void revalidate();
    QPointer<PhoneController> m_ctl;
    std::function<void()> m_onSubmit;
    std::optional<InputDecoration> m_decoration;
    QComboBox* m_country;
    QLineEdit* m_edit;
    QLabel* m_error;
    bool m_syncing = false;
};

// The single e-mail-or-phone field of the sign-in form.
class IdentifierInputField : public QWidget {
    Q_OBJECT
public:
    IdentifierInputField(TextController* email, PhoneController* phone, std::function<void(IdentifierType)> onModeChanged,
                         std::function<void()> onSubmit, std::optional<InputDecoration> decoration = {},
                         QWidget* parent = nullptr);
    [[nodiscard]] bool phoneMode() const { return m_phoneMode; }
    [[nodiscard]] AppInput* emailInput() const { return m_emailInput; }
    // Made when the field first turns to a phone number; none before.
    [[nodiscard]] PhoneFieldView* phoneView() const { return m_phoneView; }

private:
    void handleEmailChanged();
    void handlePhoneChanged();
    void apply();
    QPointer<TextController> m_email;
    QPointer<PhoneController> m_phone;
    std::function<void(IdentifierType)> m_onMode;
    std::function<void()> m_onSubmit;
    std::optional<InputDecoration> m_decoration;
    bool m_phoneMode = false;
    AppInput* m_emailInput;
    PhoneFieldView* m_phoneView = nullptr;
};

} // namespace tavrin::ui
