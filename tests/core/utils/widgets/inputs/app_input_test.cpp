/*
 * Tests the validators, the AppInput variants, the field title and the lower-level InputField.
 * Text lives in a TextController that the test owns and the field listens to, so edits are checked
 * on the controller and outside changes on the editor. The variants adjust the options they are
 * given, for example a password refuses several lines. Validators take their language from a
 * widget's locale when they are made. Typing tests send real key events, so the filters run as
 * they would for a user.
 */
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/validators.h"
#include "core/utils/layout/theme.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

namespace {
QWidget* arabicContext(QWidget* w)
{
    w->setLocale(QLocale(QLocale::Arabic));
    return w;
}
} // namespace

TEST(ValidatorsTest, EmailAndNumberMessagesInBothLanguages)
{
    QWidget en;
    en.setLocale(QLocale(QLocale::English));
    QWidget ar;
    arabicContext(&ar);
    // The validator is a callable bound to the widget's language. It returns the message to show,
    // or nullopt when the value is fine.
    const Validator email = Validators::email(&en);
    // For an e-mail, a missing value and an empty one give the same message; the number check
    // below tells them apart.
    EXPECT_EQ(email(std::nullopt), QStringLiteral("Required"));
    EXPECT_EQ(email(QString()), QStringLiteral("Required"));
    EXPECT_EQ(email(QStringLiteral("nope")), QStringLiteral("Enter a valid email"));
    EXPECT_EQ(email(QStringLiteral("a@b.co")), std::nullopt);
    EXPECT_EQ(Validators::email(&ar)(QStringLiteral("x")), QStringLiteral("أدخل بريداً إلكترونياً صحيحاً"));
    const Validator number = Validators::number(&en);
    EXPECT_EQ(number(std::nullopt), QStringLiteral("Required"));
    EXPECT_EQ(number(QString()), QStringLiteral("Enter a valid number")); // empty is no number, not "Required"
    EXPECT_EQ(number(QStringLiteral("12")), std::nullopt);
    EXPECT_EQ(number(QStringLiteral("12.5")), std::nullopt);
    EXPECT_EQ(number(QStringLiteral("1x")), QStringLiteral("Enter a valid number"));
    EXPECT_EQ(Validators::number(&ar)(std::nullopt), QStringLiteral("مطلوب"));
}

TEST(ValidatorsTest, DefaultByKeyboardKind)
{
    QWidget w;
    // Only the e-mail and plain number keyboards bring a default check. Decimal and signed numbers
    // get none, so a field using those keyboards has no check unless it is given one.
    EXPECT_TRUE(Validators::getValidator(&w, KeyboardKind::emailAddress));
    EXPECT_TRUE(Validators::getValidator(&w, KeyboardKind::number));
    EXPECT_FALSE(Validators::getValidator(&w, KeyboardKind::numberDecimal));
    EXPECT_FALSE(Validators::getValidator(&w, KeyboardKind::numberSigned));
    EXPECT_FALSE(Validators::getValidator(&w, KeyboardKind::text));
    EXPECT_FALSE(Validators::getValidator(&w, KeyboardKind::visiblePassword));
}

TEST(ValidatorsTest, MessagesKeepTheLanguageOfCreation)
{
    QWidget w;
    w.setLocale(QLocale(QLocale::English));
    TextController c;
    AppInput* field = AppInput::email(&c, QStringLiteral("Email"), QString(), {}, &w);
    // The locale changes after the field is built, and the message must still be English. A field
    // has to be built again to speak the new language.
    w.setLocale(QLocale(QLocale::Arabic));
    EXPECT_EQ(field->validate(), QStringLiteral("Required"));
    EXPECT_EQ(field->shownError(), QStringLiteral("Required"));
}

TEST(AppInputTest, PasswordIsSingleLineWithoutClearOrDefaultValidatorAndHidesFromPrediction)
{
    QWidget w;
    TextController c(QStringLiteral("secret"));
    AppInputOptions o;
    // The clear button and the five lines are asked for on purpose: the password variant must
    // override both.
    o.showClearButton = true;
    o.maxLines = 5;
    AppInput* field = AppInput::password(&c, QStringLiteral("Password"), QString(), false, o, &w);
    EXPECT_FALSE(field->hasClearButton());
    EXPECT_TRUE(field->hasRevealButton());
    EXPECT_EQ(field->effectiveMaxLines(), 1);
    EXPECT_FALSE(field->validator());
    ASSERT_TRUE(field->lineEdit());
    EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Password);
    const auto hints = field->lineEdit()->inputMethodHints();
    // These hints ask the input method not to store, predict or capitalise what is typed. They are
    // separate flags, so each is tested alone.
    EXPECT_TRUE(hints & Qt::ImhSensitiveData);
    EXPECT_TRUE(hints & Qt::ImhNoPredictiveText);
    EXPECT_TRUE(hints & Qt::ImhNoAutoUppercase);
    EXPECT_EQ(field->options().autofillHints, QStringList{QStringLiteral("password")});
    // The fourth argument marks a new password, which changes only the autofill hint checked here:
    // newPassword in place of password.
    EXPECT_EQ(AppInput::password(&c, {}, {}, true, {}, &w)->options().autofillHints, QStringList{QStringLiteral("newPassword")});
}

TEST(AppInputTest, RevealThenChangedObscureHidesAgain)
{
    QWidget w;
    TextController c(QStringLiteral("pw"));
    AppInput* field = AppInput::password(&c, QStringLiteral("Password"), QString(), false, {}, &w);
    // Reveal is the user's own toggle; it shows the text while the obscure setting stays as it
    // was.
    field->toggleReveal();
    EXPECT_FALSE(field->isObscured());
    EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Normal);
    // Going to false and back makes the second call a real change of the setting, and that change
    // must cancel the earlier reveal.
    field->setObscure(false);
    field->setObscure(true);
    EXPECT_TRUE(field->isObscured());
    EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Password);
}

TEST(AppInputTest, ClearButtonFollowsTextAndReportsEmptyOnce)
{
    QWidget w;
    w.show();
    TextController c;
    std::vector<QString> changes;
    AppInputOptions o;
    o.showClearButton = true;
    o.onChanged = [&](const QString& t) { changes.push_back(t); };
    AppInput* field = AppInput::text(&c, QStringLiteral("Name"), o, &w);
    EXPECT_FALSE(field->clearButtonVisible());
    QTest::keyClicks(field->lineEdit(), QStringLiteral("a"));
    EXPECT_TRUE(field->clearButtonVisible());
    EXPECT_EQ(c.text(), QStringLiteral("a"));
    // Typing has already been reported, so the list is emptied to count only what the clear button
    // sends.
    changes.clear();
    field->pressClear();
    EXPECT_EQ(c.text(), QString());
    EXPECT_FALSE(field->clearButtonVisible());
    EXPECT_EQ(field->lineEdit()->text(), QString());
    // Clearing changes both the controller and the editor, but the listener must hear of it just
    // once, with empty text.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], QString());
}

TEST(AppInputTest, ErrorTextAndReadOnly)
{
    QWidget w;
    TextController c;
    AppInputOptions o;
    o.errorText = QString();
    o.readOnly = true;
    AppInput* field = AppInput::text(&c, QStringLiteral("Name"), o, &w);
    EXPECT_EQ(field->shownError(), QString());
    // Read-only is done by disabling the editor, so isEnabled is the property to check, not
    // QLineEdit's own read-only flag.
    EXPECT_FALSE(field->lineEdit()->isEnabled());
    // An error set later replaces the one given in the options.
    field->setErrorText(QStringLiteral("Bad"));
    w.show();
    EXPECT_EQ(field->shownError(), QStringLiteral("Bad"));
}

TEST(AppInputTest, NumberAndPhoneFilterEveryEdit)
{
    QWidget w;
    w.show();
    TextController num, tel;
    AppInput* n = AppInput::number(&num, QString(), QString(), nullptr, &w);
    AppInput* p = AppInput::phone(&tel, &w);
    // Only digits pass: from 1a2.3- the letter, the point and the minus are dropped, which leaves
    // 123.
    QTest::keyClicks(n->lineEdit(), QStringLiteral("1a2.3-"));
    EXPECT_EQ(num.text(), QStringLiteral("123"));
    QApplication::clipboard()->setText(QStringLiteral("4x5"));
    // A paste runs through the same filter as typing. 4x5 becomes 45 and goes in at the cursor
    // after 123, giving 12345.
    n->lineEdit()->paste();
    EXPECT_EQ(num.text(), QStringLiteral("12345"));
    // The phone filter also keeps the plus, spaces, brackets and hyphens, so only the final a and
    // # are lost.
    QTest::keyClicks(p->lineEdit(), QStringLiteral("+966 (5) 1-2a#"));
    EXPECT_EQ(tel.text(), QStringLiteral("+966 (5) 1-2"));
    EXPECT_EQ(p->editor()->accessibleName(), QStringLiteral("Phone number"));
    EXPECT_TRUE(n->validator()); // the number keyboard's default check
}

TEST(AppInputTest, ControllerSwapMovesTheListener)
{
    QWidget w;
    TextController a(QStringLiteral("one")), b(QStringLiteral("two"));
    AppInput* field = AppInput::text(&a, QStringLiteral("x"), {}, &w);
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("one"));
    // The swap must do two things: show the new controller's text at once, and stop listening to
    // the old one. The later change to a would overwrite the editor if its listener were still
    // attached.
    field->setController(&b);
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("two"));
    a.setText(QStringLiteral("ignored"));
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("two"));
    b.setText(QStringLiteral("three"));
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("three"));
}

TEST(AppInputTest, PressOutsideTakesTheFocusAway)
{
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    TextController c;
    AppInput* field = AppInput::text(&c, QStringLiteral("x"), {});
    auto* elsewhere = new QLabel(QStringLiteral("elsewhere"));
    l->addWidget(field);
    l->addWidget(elsewhere);
    w.show();
    // Focus needs an active window; otherwise the ASSERT below would stop the test before the
    // clicks.
    QApplication::setActiveWindow(&w);
    field->lineEdit()->setFocus();
    ASSERT_TRUE(field->lineEdit()->hasFocus());
    QTest::mouseClick(field->lineEdit(), Qt::LeftButton); // inside keeps it
    EXPECT_TRUE(field->lineEdit()->hasFocus());
    // A plain QLabel does not take focus when clicked, so the field has to notice the press
    // outside and give up its focus itself.
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    EXPECT_FALSE(field->lineEdit()->hasFocus());
}

TEST(AppInputTest, MultilineVariant)
{
    QWidget w;
    TextController c(QStringLiteral("hello"));
    AppInput* m = AppInput::multiline(&c, QStringLiteral("Notes"), QStringLiteral("Notes"), {}, &w);
    // This variant edits in a QPlainTextEdit, so textEdit is the accessor to use. With default
    // options it grows between 3 and 8 lines.
    ASSERT_TRUE(m->textEdit());
    EXPECT_EQ(m->textEdit()->toPlainText(), QStringLiteral("hello"));
    EXPECT_EQ(m->options().maxLines, 8);
    EXPECT_EQ(m->options().minLines, 3);
}

TEST(FieldTitleTest, RequiredMark)
{
    EXPECT_EQ(FieldTitle(QStringLiteral("Name"), true).plainText(), QStringLiteral("Name *"));
    EXPECT_EQ(FieldTitle(QStringLiteral("Name"), false).plainText(), QStringLiteral("Name"));
}

TEST(InputFieldTest, EyePlacementByDirectionAndKindChange)
{
    TextController c;
    auto* suffix = new QLabel(QStringLiteral("S"));
    QWidget host;
    // The direction is set on the host and inherited, so the field must work out the eye's side
    // from its effective direction.
    host.setLayoutDirection(Qt::RightToLeft);
    auto* f = new InputField(&c, {.keyboard = KeyboardKind::visiblePassword, .suffixIcon = suffix}, &host);
    EXPECT_TRUE(f->eyeIsLeading());
    // The eye and the suffix compete for one end. Right to left the eye leads and the suffix
    // stays; left to right the eye takes the trailing end and the suffix is hidden.
    EXPECT_TRUE(f->suffixShown());
    // Changed after construction: the field must place the eye again on a direction change, not
    // only when it is built.
    host.setLayoutDirection(Qt::LeftToRight);
    EXPECT_FALSE(f->eyeIsLeading());
    EXPECT_FALSE(f->suffixShown());
    f->toggleObscure();
    EXPECT_FALSE(f->obscured());
    f->setKeyboard(KeyboardKind::visiblePassword); // a kind change hides the text again
    EXPECT_TRUE(f->obscured());
    EXPECT_EQ(f->lineEdit()->layoutDirection(), Qt::LeftToRight);
}
