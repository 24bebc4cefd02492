/*
 * Tests the phone controller, the mobile check, the phone field and the identifier input that
 * switches between e-mail and phone. The identifier input works on two controllers owned by the
 * test: text entering the e-mail controller can move into the phone controller, and emptying the
 * phone controller switches back. Focus checks need an active window, which the shared form sets
 * up. The last test covers the number rules that the whole process shares.
 */
#include "core/utils/widgets/input_fields/phone_field.h"
#include "core/utils/widgets/input_fields/phone_number_rules.h"
#include "support/test_dirs.h"
#include "core/utils/layout/theme.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

TEST(PhoneControllerTest, NationalAndInternationalText)
{
    PhoneController c(QStringLiteral("SA"));
    int notes = 0;
    QObject::connect(&c, &PhoneController::changed, [&] { ++notes; });
    // The national leading zero is dropped: 0512345678 is stored as 512345678 and the country
    // stays SA.
    c.changeNationalNumber(QStringLiteral("0512345678"));
    EXPECT_EQ(c.nationalNumber(), QStringLiteral("512345678"));
    EXPECT_EQ(c.country(), QStringLiteral("SA"));
    // A leading plus makes the text international, so the country comes from the number and not
    // from the current choice: +971501234567 gives AE with 501234567 left as the national part.
    c.changeNationalNumber(QStringLiteral("+971501234567"));
    EXPECT_EQ(c.country(), QStringLiteral("AE"));
    EXPECT_EQ(c.nationalNumber(), QStringLiteral("501234567"));
    // U+FF0B is the full-width plus sign, which some keyboards produce; it has to be read like the
    // ASCII plus.
    c.changeNationalNumber(QString(QChar(0xFF0B)) + QStringLiteral("966512345678"));
    EXPECT_EQ(c.country(), QStringLiteral("SA"));
    EXPECT_EQ(c.e164(), QStringLiteral("+966512345678"));
    // A lone plus has no digits to keep, so the number that was there before is gone.
    c.changeNationalNumber(QStringLiteral("+"));
    EXPECT_TRUE(c.nationalNumber().isEmpty());
    // Four edits, four notifications in total, although some of them change the country and the
    // number together. A separate signal for each part would raise this count.
    EXPECT_EQ(notes, 4);
}

TEST(PhoneValidationTest, MobileOnly)
{
    // An empty number is no error here; a caller that needs a number must test for that itself.
    EXPECT_EQ(validatePhone(QStringLiteral("SA"), QString()), std::nullopt);
    EXPECT_EQ(validatePhone(QStringLiteral("SA"), QStringLiteral("512345678")), std::nullopt);
    // Nine digits are not enough: 112345678 has the length of 512345678 but is not a mobile number
    // in SA.
    EXPECT_EQ(validatePhone(QStringLiteral("SA"), QStringLiteral("112345678")), QStringLiteral("Invalid mobile phone number"));
    EXPECT_EQ(validatePhone(QStringLiteral("SA"), QStringLiteral("12")), QStringLiteral("Invalid mobile phone number"));
    EXPECT_EQ(validatePhone(QStringLiteral("AE"), QStringLiteral("501234567")), std::nullopt);
}

namespace {
// Shared set-up for the identifier tests: a shown window with one identifier input, both of its
// controllers, and a record of each mode change and submit the input reports.
struct Form {
    QWidget win;
    TextController email;
    PhoneController phone;
    std::vector<IdentifierType> modes;
    int submits = 0;
    IdentifierInputField* field;
    explicit Form(QLocale loc = QLocale(QLocale::English))
    {
        // The locale is set before the field is built, so the field inherits it from its parent
        // from the start.
        win.setLocale(loc);
        field = new IdentifierInputField(&email, &phone, [this](IdentifierType t) { modes.push_back(t); },
                                         [this] { ++submits; }, std::nullopt, &win);
        auto* l = new QVBoxLayout(&win);
        l->addWidget(field);
        win.resize(500, 200);
        win.show();
        // Qt gives keyboard focus only inside the active window, so without this call the hasFocus
        // checks could not succeed.
        QApplication::setActiveWindow(&win);
    }
};
} // namespace

TEST(IdentifierInputFieldTest, ADigitFirstSwitchesToThePhoneField)
{
    Form f;
    EXPECT_FALSE(f.field->phoneMode());
    // The phone part (and the phone-number rules it lists its countries from) waits for a number.
    EXPECT_EQ(f.field->phoneView(), nullptr);
    // The key goes to the e-mail editor, yet the digit must end up in the phone controller; the
    // switch may not lose the character that caused it.
    QTest::keyClicks(f.field->emailInput()->lineEdit(), QStringLiteral("5"));
    EXPECT_TRUE(f.field->phoneMode());
    ASSERT_NE(f.field->phoneView(), nullptr);
    EXPECT_TRUE(f.field->phoneView()->isVisible());
    EXPECT_FALSE(f.field->emailInput()->isVisible());
    EXPECT_EQ(f.phone.nationalNumber(), QStringLiteral("5"));
    EXPECT_EQ(f.modes, (std::vector<IdentifierType>{IdentifierType::phone}));
    // Focus may arrive after the switch itself, so this polls for up to a second instead of
    // checking once.
    EXPECT_TRUE(tavrin::testing::waitUntil([&] { return f.field->phoneView()->numberEdit()->hasFocus(); }, 1000));
    // Erasing the number goes back to the e-mail field with the text that started the switch.
    f.phone.changeNationalNumber(QString());
    EXPECT_FALSE(f.field->phoneMode());
    EXPECT_EQ(f.modes.back(), IdentifierType::email);
    EXPECT_EQ(f.email.text(), QStringLiteral("5"));
    EXPECT_TRUE(tavrin::testing::waitUntil([&] { return f.field->emailInput()->editor()->hasFocus(); }, 1000));
}

TEST(IdentifierInputFieldTest, LettersSpacesAndArabicIndicDigitsKeepTheEmailField)
{
    for (const QString& first : {QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("٥")}) {
        Form f;
        // The event carries the text itself, so a character outside Latin-1 such as the
        // Arabic-Indic five reaches the editor unchanged. The e-mail field must keep each of these
        // as ordinary text.
        QTest::sendKeyEvent(QTest::Click, f.field->emailInput()->lineEdit(), Qt::Key_unknown, first, Qt::NoModifier);
        EXPECT_EQ(f.email.text(), first);
        EXPECT_FALSE(f.field->phoneMode()) << first.toStdString();
        EXPECT_TRUE(f.modes.empty());
    }
}

TEST(IdentifierInputFieldTest, PastedInternationalNumberTakesTheCountry)
{
    Form f;
    // Starting from AE proves that SA is taken from the +966 prefix and is not just left over from
    // before.
    f.phone.setCountry(QStringLiteral("AE"));
    // Setting the controller's text stands for a paste: the switch follows the text of the
    // controller and does not depend on key events.
    f.email.setText(QStringLiteral("+966512345678"));
    EXPECT_TRUE(f.field->phoneMode());
    EXPECT_EQ(f.phone.country(), QStringLiteral("SA"));
    EXPECT_EQ(f.phone.nationalNumber(), QStringLiteral("512345678"));
    EXPECT_EQ(f.field->phoneView()->shownError(), QString());
    // A national number keeps the country, so this is checked as an SA number, and the error shows
    // at once without a submit.
    f.phone.changeNationalNumber(QStringLiteral("112345678"));
    EXPECT_EQ(f.field->phoneView()->shownError(), QStringLiteral("Invalid mobile phone number"));
    // Return reports a submit even while the error is showing, so a submit handler must not take
    // the call as proof of a valid number.
    QTest::keyClick(f.field->phoneView()->numberEdit(), Qt::Key_Return);
    EXPECT_EQ(f.submits, 1);
}

TEST(IdentifierInputFieldTest, StartsInPhoneModeOnlyWithANumberAndNoEmail)
{
    QWidget w;
    TextController email;
    PhoneController phone;
    phone.changeNationalNumber(QStringLiteral("512345678"));
    IdentifierInputField a(&email, &phone, {}, {}, std::nullopt, &w);
    EXPECT_TRUE(a.phoneMode());
    // With both controllers filled the e-mail wins; the same phone controller started the first
    // input in phone mode.
    TextController email2(QStringLiteral("x@y.com"));
    IdentifierInputField b(&email2, &phone, {}, {}, std::nullopt, &w);
    EXPECT_FALSE(b.phoneMode());
}

TEST(PhoneFieldViewTest, OnscreenKeys)
{
    PhoneController c(QStringLiteral("SA"));
    int submits = 0;
    QWidget win;
    auto* v = new PhoneFieldView(&c, [&] { ++submits; }, nullptr, std::nullopt, &win);
    win.show();
    // Keys are built by hand and passed straight to onRawKey, so no on-screen keyboard widget is
    // needed.
    const OnscreenKey backspace{kTextKeyFlex, OnscreenActionKey{QStringLiteral("backspace"), {}, {}, false, {}}};
    const OnscreenKey enter{kTextKeyFlex, OnscreenActionKey{QStringLiteral("enter"), {}, {}, false, {}}};
    const auto text = [](const char* t) { return OnscreenKey{kTextKeyFlex, OnscreenTextKey{QString::fromLatin1(t), {}, {}}}; };
    v->onRawKey(backspace); // empty: nothing
    EXPECT_EQ(c.nationalNumber(), QString());
    v->onRawKey(text("5"));
    v->onRawKey(text("a")); // letters are ignored
    v->onRawKey(text("1"));
    EXPECT_EQ(c.nationalNumber(), QStringLiteral("51"));
    v->onRawKey(backspace);
    EXPECT_EQ(c.nationalNumber(), QStringLiteral("5"));
    v->focusNumber();
    v->onRawKey(enter);
    EXPECT_EQ(submits, 1);
    EXPECT_FALSE(v->numberEdit()->hasFocus());
}

// The rules come from the libphonenumber plugin (the digits-only fallback knows no regions), and
// a preload on a worker and a first use on this thread meet on the same rules.
TEST(PhoneNumberRulesTest, LoadedFromThePluginOncePerProcess)
{
    preloadPhoneNumberRules();
    const PhoneNumberRules& rules = phoneNumberRules();
    // Comparing addresses shows that a later call returns the same object and does not load the
    // rules again.
    EXPECT_EQ(&rules, &phoneNumberRules());
    EXPECT_EQ(rules.countryCodeForRegion(QStringLiteral("SA")), 966);
    EXPECT_TRUE(rules.supportedRegions().contains(QStringLiteral("AE")));
    // ZZ is libphonenumber's code for an unknown region, so AE can only come from the +971 prefix.
    // The spaces must be gone from the national part.
    const auto parsed = rules.parse(QStringLiteral("+971 50 123 4567"), QStringLiteral("ZZ"));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->region, QStringLiteral("AE"));
    EXPECT_EQ(parsed->national, QStringLiteral("501234567"));
    EXPECT_TRUE(rules.isValidMobile(QStringLiteral("512345678"), QStringLiteral("SA")));
}
