/*
 * Declares the form's text inputs, their options and the caption widget that goes with them. A
 * caller fills an options struct and constructs a field over a TextController it keeps owning; the
 * field holds that controller weakly and carries edits both ways. AppInput offers static variants
 * for common kinds of input and shows its own validation message, while InputField only returns
 * one. An InputDecoration can be passed through the options to override colours, padding and
 * border.
 */
#pragma once

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/inputs/validators.h"

#include <QColor>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QLabel;
class QToolButton;
class QHBoxLayout;

namespace tavrin::ui {

// The look a form hands to its fields.
struct InputDecoration {
    // When false, fillColor is ignored and the field uses a surface colour in dark schemes and
    // white in light ones.
    bool filled = false;
    std::optional<QColor> fillColor;
    std::optional<QColor> hintColor;
    std::optional<TextRole> hintRole;
    // Start/end sides: they follow the field's layout direction.
    std::optional<DirectionalInsets> contentPadding;
    std::optional<QColor> borderColor;
    // Leaving this empty selects the scheme's primary colour and a 2 px border on focus; setting
    // it keeps borderWidth.
    std::optional<QColor> focusedBorderColor;
    std::optional<QColor> errorBorderColor;
    double borderWidth = 1;
    double radius = 8;
};

// Once per application: a pointer press outside the focused text field takes its focus away.
void installTapOutsideUnfocus();

// The shared outlined look of the sign-in inputs.
[[nodiscard]] InputDecoration outlinedInputDecoration(const QWidget* context);

enum class TextInputAction { none, next, done, search, newline, send };
enum class Capitalization { none, sentences, words, characters };

struct AppInputOptions {
    QString accessibleName;
    QString label;
    QString hint;
    QString errorText;
    // The field takes ownership of prefix and suffix when it lays them out, so options holding
    // them should not be used for a second field.
    QWidget* prefix = nullptr;
    QWidget* suffix = nullptr;
    KeyboardKind keyboard = KeyboardKind::text;
    TextInputAction action = TextInputAction::none;
    QStringList autofillHints;
    // Empty means the default for the keyboard kind, or no validation if the field is obscured.
    std::optional<Validator> validator;
    std::function<void(const QString&)> onChanged;
    std::function<void(const QString&)> onSubmitted;
    // Characters a field lets through; every edit (typed or pasted) is filtered.
    std::optional<QRegularExpression> allowedCharacters;
    // A value above 1 selects the multi-line editor unless the field is obscured.
    // KeyboardKind::multiline selects it even at 1.
    int maxLines = 1;
    std::optional<int> minLines;
    // Disables the editor, so the text cannot be focused or selected either.
    bool readOnly = false;
    bool autofocus = false;
    bool obscure = false;
    // Has an effect only together with obscure; showClearButton, in contrast, is ignored for
    // obscured fields.
    bool revealToggle = false;
    bool showClearButton = false;
    Capitalization capitalization = Capitalization::none;
    bool dense = false;
    std::optional<InputDecoration> decoration;
};

// The standard text field over a caller-owned controller.
class AppInput : public QWidget {
    Q_OBJECT
public:
    AppInput(TextController* controller, AppInputOptions options, QWidget* parent = nullptr);
    ~AppInput() override;

    static AppInput* text(TextController* c, const QString& accessibleName, AppInputOptions o = {}, QWidget* parent = nullptr);
    static AppInput* email(TextController* c, const QString& label, const QString& hint, AppInputOptions o = {},
                           QWidget* parent = nullptr);
    static AppInput* password(TextController* c, const QString& label, const QString& hint, bool isNew = false,
                              AppInputOptions o = {}, QWidget* parent = nullptr);
    static AppInput* number(TextController* c, const QString& hint, const QString& label, QWidget* suffix = nullptr,
                            QWidget* parent = nullptr);
    static AppInput* phone(TextController* c, QWidget* parent = nullptr);
    static AppInput* search(TextController* c, const QString& hint, std::function<void(const QString&)> onChanged,
                            QWidget* parent = nullptr);
    static AppInput* multiline(TextController* c, const QString& hint, const QString& accessibleName,
                               const QString& label = {}, QWidget* parent = nullptr);

    // Null is accepted and detaches the field. The controller is not owned and must be kept alive
    // by the caller.
    void setController(TextController* c);
    void setObscure(bool obscure);
    void setErrorText(const QString& e);

    // Runs the field's validator (the given one or the keyboard's default) and shows its message.
    std::optional<QString> validate();
    // Not const, because the first call may have to resolve the default validator.
    [[nodiscard]] const std::optional<Validator>& validator()
    {
        ensureValidator();
        return m_validator;
    }

    [[nodiscard]] bool isObscured() const { return m_obscured; }
    [[nodiscard]] bool hasText() const { return m_hasText; }
    [[nodiscard]] bool clearButtonVisible() const;
    [[nodiscard]] bool hasClearButton() const { return m_clear != nullptr; }
    [[nodiscard]] bool hasRevealButton() const { return m_eye != nullptr; }
    [[nodiscard]] QString shownError() const;
    // Follows the current display state: a hidden text counts as one line, and revealing it brings
    // back the configured maximum.
    [[nodiscard]] int effectiveMaxLines() const { return m_obscured ? 1 : m_opts.maxLines; }
    [[nodiscard]] const AppInputOptions& options() const { return m_opts; }
    // Exactly one of lineEdit() and textEdit() is non-null after construction; editor() returns
    // whichever exists.
    [[nodiscard]] QLineEdit* lineEdit() const { return m_line; }
    [[nodiscard]] QPlainTextEdit* textEdit() const { return m_multi; }
    [[nodiscard]] QWidget* editor() const;
    void pressClear();
    void toggleReveal();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void build();
    void ensureValidator();
    void restyle();
    void onEdited(const QString& text);
    void onControllerChanged(const QString& text);
    void syncHasText();
    void syncEcho();

    // Becomes null by itself if the controller is destroyed first, which is why uses of it are
    // guarded by a null check.
    QPointer<TextController> m_controller;
    AppInputOptions m_opts;
    std::optional<Validator> m_validator;
    // What is displayed now. It differs from m_opts.obscure while a password is revealed.
    bool m_obscured = false;
    bool m_hasText = false;
    // True while the field itself writes into the editor, so the resulting change signal is not
    // taken for user input.
    bool m_syncing = false;
    // Separates "not decided yet" from "decided to have none", which an empty m_validator alone
    // could not express.
    bool m_validatorResolved = false;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    QLabel* m_error = nullptr;
    QToolButton* m_clear = nullptr;
    QToolButton* m_eye = nullptr;
    QWidget* m_trailing = nullptr;
    // Kept so that setController() and the destructor can cut exactly this link.
    QMetaObject::Connection m_ctlConn;
};

// A field's caption; required ones end with " *" in the error colour.
class FieldTitle : public QWidget {
    Q_OBJECT
public:
    FieldTitle(const QString& title, bool required, QWidget* parent = nullptr);
    // Logical order, with the asterisk last; painting places it to the left of the title in
    // right-to-left layouts.
    [[nodiscard]] QString plainText() const { return m_title + (m_required ? QStringLiteral(" *") : QString()); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_title;
    bool m_required;
};

// The older field with its own password toggle (customer and support-ticket forms).
class InputField : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString label;
        KeyboardKind keyboard = KeyboardKind::text;
        std::optional<Validator> validator;
        double radius = 10;
        std::function<void(const QString&)> onChanged;
        // Hidden while the eye occupies the trailing end, as suffixShown() reports.
        QWidget* suffixIcon = nullptr;
        std::optional<QColor> enabledBorderColor;
    };
    InputField(TextController* controller, Options o, QWidget* parent = nullptr);
    // Can be called at any time; it recomputes the password state and lays the row out again.
    void setKeyboard(KeyboardKind k);
    [[nodiscard]] bool isPassword() const { return m_isPassword; }
    [[nodiscard]] bool obscured() const { return m_obscure; }
    void toggleObscure();
    [[nodiscard]] std::optional<QString> validate() const;
    [[nodiscard]] QLineEdit* lineEdit() const { return m_line; }
    // Where the eye sits: leading in right-to-left layouts, trailing otherwise.
    [[nodiscard]] bool eyeIsLeading() const;
    [[nodiscard]] bool suffixShown() const;
    [[nodiscard]] QToolButton* eye() const { return m_eye; }

protected:
    bool event(QEvent* e) override;

private:
    void rebuild();
    // Fixed at construction. If the controller is destroyed, edits still reach onChanged.
    QPointer<TextController> m_controller;
    Options m_opts;
    bool m_isPassword = false;
    bool m_obscure = false;
    QLineEdit* m_line;
    QToolButton* m_eye = nullptr;
    QHBoxLayout* m_row;
};

} // namespace tavrin::ui
