/*
 * Builds the themed text inputs, keeps their editors in step with a shared TextController, and
 * installs an application-wide filter that drops text focus on outside clicks. In AppInput, user
 * edits pass through onEdited to the character filter, the controller and then the callback, while
 * controller changes come back through onControllerChanged; m_syncing stops the two paths from
 * feeding each other. Child widgets are created once in build(), and restyle() reapplies theme,
 * direction and focus state as events arrive. InputField is a smaller relative that lays its row
 * out again in rebuild(). The static variants mostly fill in AppInputOptions before constructing.
 */
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/layout/kit_marks.h"
#include "core/utils/layout/app_tokens.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/keyboard/onscreen_keyboard.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin::ui {

InputDecoration outlinedInputDecoration(const QWidget* context)
{
    const ColorScheme& s = themeOf(context).scheme;
    InputDecoration d;
    d.filled = true;
    d.fillColor = s.isDark() ? withOpacity(QColor(Qt::white), 0.02) : QColor(Qt::white);
    d.hintColor = s.outlineVariant;
    d.hintRole = TextRole::bodySmall;
    d.contentPadding = DirectionalInsets{16, 12, 16, 12};
    d.borderColor = withOpacity(s.outline, 0.2);
    // Being set at all matters here: while focusedBorderColor is empty, a focused field takes the
    // scheme's primary colour and a 2 px border instead of borderWidth.
    d.focusedBorderColor = withOpacity(s.outline, 0.2); // the focused border does not differ
    d.errorBorderColor = s.error;
    d.radius = 8;
    return d;
}

namespace {
// Sees events for the whole application before their receivers do. It always returns false, so the
// same press that removes the focus still reaches the widget under the pointer.
class TapOutsideUnfocus : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonPress)
            return false;
        QWidget* focused = QApplication::focusWidget();
        auto* target = qobject_cast<QWidget*>(o);
        // Both casts give null when nothing has focus, so textField also guards the focused
        // pointer used below.
        const bool textField = qobject_cast<QLineEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused);
        // Presses inside a QPlainTextEdit land on its viewport, a child widget, hence the
        // isAncestorOf test. The clear and eye buttons are not children of the editor, so pressing
        // them counts as outside. Receivers that are not widgets, such as window objects, give a
        // null target and are skipped.
        if (textField && target && focused != target && !focused->isAncestorOf(target))
            focused->clearFocus();
        return false;
    }
};
} // namespace

void installTapOutsideUnfocus()
{
    // AppInput::build calls this for every field, so the static pointer keeps the filter to one
    // instance. A call made before the application object exists does nothing, and a later call
    // can still install it.
    static TapOutsideUnfocus* filter = nullptr;
    if (!filter && qApp) {
        filter = new TapOutsideUnfocus;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}

namespace {
// These hints shape what an input method offers; they do not reject characters. Restricting the
// text itself is the job of allowedCharacters.
Qt::InputMethodHints hintsFor(KeyboardKind k)
{
    switch (k) {
    case KeyboardKind::emailAddress:
        return Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
    case KeyboardKind::number:
        return Qt::ImhDigitsOnly;
    case KeyboardKind::numberSigned:
    case KeyboardKind::numberDecimal:
        // Signed and decimal input need the minus sign and decimal point, which the digits-only
        // hint leaves out.
        return Qt::ImhFormattedNumbersOnly;
    case KeyboardKind::phone:
        return Qt::ImhDialableCharactersOnly;
    case KeyboardKind::url:
        return Qt::ImhUrlCharactersOnly;
    case KeyboardKind::visiblePassword:
        return Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText;
    default:
        return Qt::ImhNone;
    }
}

// Tests one QChar at a time, so the pattern must describe a single character: with ^[0-9]$ the
// text "12a-3" becomes "123", while a pattern for a whole six-digit code would drop everything. A
// character stored as a surrogate pair is tested as two separate halves.
QString filtered(const QString& text, const QRegularExpression& allowed)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (allowed.match(QString(c)).hasMatch())
            out += c;
    return out;
}

QToolButton* iconButton(AppIcon icon, int size, const QString& tip, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setCursor(Qt::PointingHandCursor);
    // The button is 8 px larger than its icon, leaving 4 px around it: an 18 px icon gets a 26 px
    // button. The icon itself is drawn later by restyle(), which knows the theme colour.
    b->setFixedSize(size + 8, size + 8);
    b->setIconSize(QSize(size, size));
    b->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    b->setProperty("appIcon", static_cast<int>(icon));
    return b;
}
} // namespace

// A given validator is taken at once. Otherwise the default is resolved now only if there is a
// parent; a field without one waits for its Polish event or the first validator() or validate()
// call. build() must run before setController(), which writes into the editor.
AppInput::AppInput(TextController* controller, AppInputOptions options, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_opts(std::move(options))
{
    m_obscured = m_opts.obscure;
    if (m_opts.validator)
        m_validator = m_opts.validator;
    else if (parent)
        ensureValidator();
    build();
    setController(controller);
}

// The controller belongs to the caller and may outlive the field, so its signal is cut before the
// members and child editor go away.
AppInput::~AppInput() { disconnect(m_ctlConn); }

QWidget* AppInput::editor() const { return m_line ? static_cast<QWidget*>(m_line) : m_multi; }

// Runs once, from the constructor. Prefix and suffix widgets are reparented by the layouts they
// join, so the field owns them afterwards and the same widget cannot serve two fields.
void AppInput::build()
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("inputFrame"));
    auto* row = new QHBoxLayout(frame);
    row->setSpacing(8);
    col->addWidget(frame);
    if (m_opts.prefix)
        row->addWidget(m_opts.prefix);

    // QPlainTextEdit has no password echo mode, so an obscured field with maxLines above 1 still
    // gets a QLineEdit.
    const bool multi = m_opts.keyboard == KeyboardKind::multiline || (m_opts.maxLines > 1 && !m_opts.obscure);
    if (multi) {
        m_multi = new QPlainTextEdit(frame);
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setStyleSheet(QStringLiteral("QPlainTextEdit{background:transparent;border:none;padding:0;}"));
        // textChanged also fires for programmatic changes, so m_syncing has to mute it while
        // controller text is being written. The QLineEdit branch uses textEdited, which reports
        // user edits alone.
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_syncing)
                onEdited(m_multi->toPlainText());
        });
        row->addWidget(m_multi, 1);
    } else {
        m_line = new QLineEdit(frame);
        m_line->setFrame(false);
        markKitEditor(m_line, true);
        m_line->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;lineedit-password-character:8226;}"));
        connect(m_line, &QLineEdit::textEdited, this, &AppInput::onEdited);
        connect(m_line, &QLineEdit::returnPressed, this, [this] {
            if (m_opts.onSubmitted)
                m_opts.onSubmitted(m_line->text());
        });
        row->addWidget(m_line, 1);
    }
    QWidget* ed = editor();
    ed->setAccessibleName(m_opts.accessibleName);
    ed->setInputMethodHints(hintsFor(m_opts.keyboard));
    ed->installEventFilter(this);
    // Turns off the native macOS focus ring, since the border painted in event() already shows
    // focus.
    ed->setAttribute(Qt::WA_MacShowFocusRect, false);
    installTapOutsideUnfocus();
    // Tablets type through the in-app keyboard, starting in its first mode.
    attachOnscreenKeyboard(ed, useOnscreenKeyboard(this), QStringLiteral("english"));
    if (m_opts.autofocus)
        ed->setFocus();
    if (m_opts.readOnly) {
        // A read-only field can be neither focused nor edited and is announced as disabled.
        ed->setEnabled(false);
    }

    m_trailing = new QWidget(frame);
    auto* trail = new QHBoxLayout(m_trailing);
    setLogicalMargins(trail, DirectionalInsets{0, 0, 4, 0});
    trail->setSpacing(0);
    if (m_opts.showClearButton && !m_opts.obscure) {
        m_clear = iconButton(AppIcon::close, 18, tr("Delete"), m_trailing);
        connect(m_clear, &QToolButton::clicked, this, &AppInput::pressClear);
        trail->addWidget(m_clear);
    }
    if (m_opts.obscure && m_opts.revealToggle) {
        m_eye = iconButton(AppIcon::eye, 20, QStringLiteral("Show"), m_trailing);
        connect(m_eye, &QToolButton::clicked, this, &AppInput::toggleReveal);
        trail->addWidget(m_eye);
    }
    if (m_opts.suffix) {
        if (m_clear || m_eye)
            trail->addSpacing(4);
        trail->addWidget(m_opts.suffix);
    }
    // A hidden widget takes neither width nor row spacing, so a field without trailing content has
    // no empty gap at its end.
    if (!m_clear && !m_eye && !m_opts.suffix)
        m_trailing->hide();
    row->addWidget(m_trailing);

    // The label has to exist before the calls at the end of build(), because setErrorText() and
    // restyle() use it without a null check.
    m_error = new QLabel(this);
    // Plain text keeps a message containing angle brackets from being rendered as markup.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    col->addWidget(m_error);
    setErrorText(m_opts.errorText);
    syncEcho();
    restyle();
}

// Can be repeated at any time after build(): it derives everything from the current theme,
// options, direction and focus, and creates no widgets. Call it after changing any state that
// affects the look.
void AppInput::restyle()
{
    const Theme& t = themeOf(this);
    const ColorScheme& s = t.scheme;
    const InputDecoration d = m_opts.decoration.value_or(InputDecoration{});
    QWidget* ed = editor();
    QFont f = (m_opts.dense ? t.style(TextRole::bodyMedium) : t.style(TextRole::bodyLarge)).font();
    ed->setFont(f);
    // Start-aligned in the direction of the surrounding layout, whatever the text's own script.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // AlignAbsolute is needed because Qt otherwise mirrors left and right in right-to-left
    // layouts, which would turn the AlignRight chosen here back into left.
    if (m_line)
        m_line->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    if (m_multi) {
        QTextOption opt = m_multi->document()->defaultTextOption();
        opt.setTextDirection(layoutDirection());
        opt.setAlignment(Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft));
        m_multi->document()->setDefaultTextOption(opt);
    }
    QPalette pal = ed->palette();
    pal.setColor(QPalette::Text, s.onSurface);
    pal.setColor(QPalette::PlaceholderText, d.hintColor.value_or(s.onSurfaceVariant));
    ed->setPalette(pal);
    m_error->setFont(t.font(TextRole::bodySmall));
    m_error->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    setLabelColor(m_error, s.error);
    // Content padding: the decoration's, else 16 when dense, else the density token.
    QMarginsF pad;
    if (d.contentPadding)
        pad = d.contentPadding->resolve(layoutDirection());
    else if (m_opts.dense)
        pad = QMarginsF(16, 16, 16, 16);
    else
        pad = t.appDensity().inputContentPadding.resolve(layoutDirection());
    // Looked up by the object name given in build(); the two strings must stay equal, as the
    // result is used without a null check here and in the paint code.
    auto* frame = findChild<QWidget*>(QStringLiteral("inputFrame"));
    frame->layout()->setContentsMargins(pad.toMargins());
    if (!m_opts.dense && !m_multi)
        frame->setMinimumHeight(int(t.components.inputMinHeight));
    if (m_multi) {
        const QFontMetrics fm(f);
        const int minL = m_opts.minLines.value_or(1);
        m_multi->setMinimumHeight(fm.lineSpacing() * minL + 8);
        // Taking the larger of the two counts keeps the maximum from falling below the minimum.
        // With 20 px line spacing, minLines 3 and maxLines 8 give 68 to 168 px; minLines 5 with
        // maxLines 1 gives a fixed 108 px.
        m_multi->setMaximumHeight(fm.lineSpacing() * std::max(minL, m_opts.maxLines) + 8);
    }
    auto paintButton = [&](QToolButton* b, AppIcon icon, int size) {
        if (b)
            b->setIcon(QIcon(iconPixmap(icon, size, s.outline, 2, devicePixelRatioF())));
    };
    paintButton(m_clear, AppIcon::close, 18);
    // The icon stands for what a press will do, matching the "Show" and "Hide" tooltips: the open
    // eye while the text is hidden, the crossed one while it is readable.
    paintButton(m_eye, m_obscured ? AppIcon::eye : AppIcon::eyeOff, 20);
    // The label sits inside the field and never floats: it is the placeholder while empty.
    if (m_line)
        m_line->setPlaceholderText(!m_opts.label.isEmpty() && !(m_line->hasFocus() && !m_opts.hint.isEmpty())
                                       ? m_opts.label
                                       : m_opts.hint);
    if (m_multi)
        m_multi->setPlaceholderText(m_opts.label.isEmpty() ? m_opts.hint : m_opts.label);
    update();
}

// Replaces the controller and takes over its text immediately. The old connection must go first,
// or the previous controller would keep writing into the editor. With null the editor keeps its
// text, and later edits reach only the callback.
void AppInput::setController(TextController* c)
{
    disconnect(m_ctlConn);
    m_controller = c;
    if (c) {
        m_ctlConn = connect(c, &TextController::changed, this, &AppInput::onControllerChanged);
        onControllerChanged(c->text());
    }
}

void AppInput::onControllerChanged(const QString& text)
{
    m_syncing = true;
    // Writing only on a real difference matters while typing: the user's own edit can come back
    // through the changed signal, and setText would move the cursor to the end.
    if (m_line && m_line->text() != text)
        m_line->setText(text);
    if (m_multi && m_multi->toPlainText() != text)
        m_multi->setPlainText(text);
    m_syncing = false;
    syncHasText();
}

// The order is filter, controller, hasText, callback, so an onChanged handler already finds the
// controller updated. It receives the filtered text and is called even if filtering removed
// everything just typed.
void AppInput::onEdited(const QString& raw)
{
    QString text = raw;
    if (m_opts.allowedCharacters) {
        text = filtered(raw, *m_opts.allowedCharacters);
        if (text != raw && m_line) {
            // Moves the cursor back by the number of characters removed. Typing "a" after "12" in
            // "123" gives "12a3" with the cursor at 3; one character is dropped, so it returns to
            // 2. The lower bound of 0 keeps the position valid.
            const int cursor = std::max(0, m_line->cursorPosition() - int(raw.size() - text.size()));
            m_syncing = true;
            m_line->setText(text);
            m_line->setCursorPosition(cursor);
            m_syncing = false;
        }
    }
    if (m_controller)
        m_controller->setText(text);
    syncHasText();
    if (m_opts.onChanged)
        m_opts.onChanged(text);
}

// Judges by the controller's text and not the editor's, so callers update the controller first.
// Without a controller the field counts as having no text.
void AppInput::syncHasText()
{
    const bool has = m_controller && !m_controller->text().isEmpty();
    if (has == m_hasText)
        return;
    m_hasText = has;
    if (m_clear)
        m_clear->setVisible(has);
}

// Uses the tracked state rather than QWidget::isVisible(), which would be false until the window
// is shown.
bool AppInput::clearButtonVisible() const { return m_clear && m_hasText; }

// The editor is not touched here; it follows the controller's changed signal. Such programmatic
// updates do not pass through onEdited, so the callback has to be called explicitly.
void AppInput::pressClear()
{
    if (m_controller)
        m_controller->clear();
    if (m_opts.onChanged)
        m_opts.onChanged(QString());
}

// Flips only the current display state. m_opts.obscure stays set, which lets syncEcho() still
// treat a revealed password as sensitive.
void AppInput::toggleReveal()
{
    m_obscured = !m_obscured;
    syncEcho();
    restyle();
}

// Compares with the option and not with m_obscured, so repeating the current value leaves a
// revealed password revealed. Which editor and buttons exist was settled in build() and does not
// change here.
void AppInput::setObscure(bool obscure)
{
    // A changed obscure parameter hides a revealed password again.
    if (obscure == m_opts.obscure)
        return;
    m_opts.obscure = obscure;
    m_obscured = obscure;
    syncEcho();
    restyle();
}

void AppInput::syncEcho()
{
    if (m_eye)
        m_eye->setToolTip(m_obscured ? QStringLiteral("Show") : QStringLiteral("Hide"));
    if (!m_line)
        return;
    // setEchoMode also rewrites the password-related input hints of the QLineEdit, so the full set
    // is assigned after it. The other order would lose those flags whenever the password is
    // revealed.
    m_line->setEchoMode(m_obscured ? QLineEdit::Password : QLineEdit::Normal);
    Qt::InputMethodHints h = hintsFor(m_opts.keyboard);
    // Obscured text never reaches autocorrect, suggestions or learning.
    if (m_opts.obscure)
        h |= Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhHiddenText;
    m_line->setInputMethodHints(h);
}

// The text is kept in two places on purpose: the label shows it, and the paint code reads
// m_opts.errorText to choose the border colour, hence the repaint.
void AppInput::setErrorText(const QString& e)
{
    m_opts.errorText = e;
    m_error->setText(e);
    m_error->setVisible(!e.isEmpty()); // an empty error text shows no error
    update();
}

// isHidden() reflects an explicit hide, so the message can be read even before the window is on
// screen.
QString AppInput::shownError() const { return m_error->isHidden() ? QString() : m_error->text(); }

void AppInput::ensureValidator()
{
    // The given validator; else none for obscured fields; else the keyboard's default, whose
    // messages take the language of the place the field is built into.
    if (m_validatorResolved)
        return;
    // Set even when the outcome is no validator, so the choice is made once and a later
    // setObscure() does not reopen it. A validator given in the options was already stored by the
    // constructor.
    m_validatorResolved = true;
    if (!m_opts.validator && !m_opts.obscure)
        m_validator = Validators::getValidator(this, m_opts.keyboard);
}

// A passing result clears whatever error was showing, including one set through setErrorText().
// Without a validator the method returns early and leaves the shown error alone. A field without a
// controller passes nullopt, not an empty string.
std::optional<QString> AppInput::validate()
{
    ensureValidator();
    if (!m_validator)
        return std::nullopt;
    const auto r = (*m_validator)(m_controller ? std::optional(m_controller->text()) : std::nullopt);
    setErrorText(r.value_or(QString()));
    return r;
}

bool AppInput::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Polish:
        // Polish arrives before the first show, when the widget has its place in the hierarchy, so
        // theme and language can be looked up from there.
        ensureValidator();
        restyle();
        break;
    case QEvent::PaletteChange:
    case QEvent::LayoutDirectionChange:
        restyle();
        break;
    case QEvent::Paint: {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Theme& t = themeOf(this);
        const ColorScheme& s = t.scheme;
        const InputDecoration d = m_opts.decoration.value_or(InputDecoration{});
        auto* frame = findChild<QWidget*>(QStringLiteral("inputFrame"));
        // The half-pixel inset centres a 1 px pen on whole pixels: a 200 by 48 frame is outlined
        // as 199 by 47, starting at 0.5. The error label lies outside this rectangle.
        const QRectF r = QRectF(frame->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool err = !m_opts.errorText.isEmpty();
        const bool focus = editor()->hasFocus();
        QColor border = d.borderColor.value_or(s.outline);
        // Precedence runs disabled, error, focus, normal, so a focused field with an error keeps
        // the error colour.
        if (!editor()->isEnabled())
            border = withOpacity(s.onSurface, 0.12);
        else if (err)
            border = d.errorBorderColor.value_or(s.error);
        else if (focus)
            border = d.focusedBorderColor.value_or(s.primary);
        const QColor fill = d.filled ? d.fillColor.value_or(s.surfaceContainerHighest)
                                     : (s.isDark() ? s.surfaceContainerLow : QColor(Qt::white));
        p.setBrush(fill);
        p.setPen(QPen(border, focus && !d.focusedBorderColor ? 2 : d.borderWidth));
        p.drawRoundedRect(r, d.radius, d.radius);
        return true;
    }
    default:
        break;
    }
    return QWidget::event(e);
}

void AppInput::resizeEvent(QResizeEvent* e) { QWidget::resizeEvent(e); }

bool AppInput::eventFilter(QObject* o, QEvent* e)
{
    // Border colour and placeholder both depend on focus, but focus events go to the child editor
    // and not to this widget. The event is only observed and still reaches the editor.
    if (o == editor() && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        restyle(); // border and hint follow the focus
    return QWidget::eventFilter(o, e);
}

// ---- variants ----

AppInput* AppInput::text(TextController* c, const QString& name, AppInputOptions o, QWidget* parent)
{
    // Name, keyboard and autofill hints replace whatever the caller passed, while action and
    // capitalization are filled in only when left at none. The result belongs to parent, or to the
    // caller if there is none.
    o.accessibleName = name;
    o.keyboard = KeyboardKind::text;
    if (o.action == TextInputAction::none)
        o.action = TextInputAction::next;
    o.autofillHints = {QStringLiteral("name")};
    if (o.capitalization == Capitalization::none)
        o.capitalization = Capitalization::sentences;
    return new AppInput(c, std::move(o), parent);
}

AppInput* AppInput::email(TextController* c, const QString& label, const QString& hint, AppInputOptions o, QWidget* parent)
{
    o.label = label;
    o.hint = hint;
    o.keyboard = KeyboardKind::emailAddress;
    if (o.action == TextInputAction::none)
        o.action = TextInputAction::next;
    o.autofillHints = {QStringLiteral("email")};
    o.capitalization = Capitalization::none;
    return new AppInput(c, std::move(o), parent);
}

// Obscuring also means no clear button, a QLineEdit whatever maxLines says, and no default
// validator; one passed in the options still applies. isNew changes the autofill hint alone.
AppInput* AppInput::password(TextController* c, const QString& label, const QString& hint, bool isNew, AppInputOptions o,
                             QWidget* parent)
{
    o.label = label;
    o.hint = hint;
    o.keyboard = KeyboardKind::visiblePassword;
    if (o.action == TextInputAction::none)
        o.action = TextInputAction::done;
    o.autofillHints = {isNew ? QStringLiteral("newPassword") : QStringLiteral("password")};
    o.obscure = true;
    o.revealToggle = true;
    o.capitalization = Capitalization::none;
    return new AppInput(c, std::move(o), parent);
}

// Only the digits 0 to 9 survive, so signs and separators vanish as well: pasting "-1.5" leaves
// "15".
AppInput* AppInput::number(TextController* c, const QString& hint, const QString& label, QWidget* suffix, QWidget* parent)
{
    AppInputOptions o;
    o.hint = hint;
    o.label = label;
    o.suffix = suffix;
    o.keyboard = KeyboardKind::number;
    o.action = TextInputAction::done;
    o.allowedCharacters = QRegularExpression(QStringLiteral("^[0-9]$"));
    return new AppInput(c, std::move(o), parent);
}

AppInput* AppInput::phone(TextController* c, QWidget* parent)
{
    AppInputOptions o;
    o.accessibleName = QStringLiteral("Phone number");
    o.label = QStringLiteral("Phone");
    o.keyboard = KeyboardKind::phone;
    o.action = TextInputAction::next;
    o.autofillHints = {QStringLiteral("telephoneNumber")};
    // Digits, plus, minus, whitespace and parentheses pass; "+7.900" becomes "+7900".
    o.allowedCharacters = QRegularExpression(QStringLiteral("^[0-9+\\-\\s()]$"));
    return new AppInput(c, std::move(o), parent);
}

AppInput* AppInput::search(TextController* c, const QString& hint, std::function<void(const QString&)> onChanged,
                           QWidget* parent)
{
    AppInputOptions o;
    o.hint = hint;
    o.onChanged = std::move(onChanged);
    o.action = TextInputAction::search;
    o.showClearButton = true;
    // Created without a parent because the field's layout adopts it. The pixmap is drawn once in a
    // fixed grey, so it does not follow theme changes.
    auto* icon = new QLabel;
    icon->setTextFormat(Qt::PlainText);
    icon->setPixmap(iconPixmap(AppIcon::search, 20, QColor(Qt::gray)));
    setLogicalMargins(icon, DirectionalInsets{12, 0, 8, 0});
    o.prefix = icon;
    return new AppInput(c, std::move(o), parent);
}

// The height ranges from 3 to 8 text lines; restyle() turns these counts into pixel limits.
AppInput* AppInput::multiline(TextController* c, const QString& hint, const QString& name, const QString& label,
                              QWidget* parent)
{
    AppInputOptions o;
    o.hint = hint;
    o.accessibleName = name;
    o.label = label;
    o.keyboard = KeyboardKind::multiline;
    o.action = TextInputAction::newline;
    o.maxLines = 8;
    o.minLines = 3;
    o.capitalization = Capitalization::sentences;
    return new AppInput(c, std::move(o), parent);
}

// ---- FieldTitle ----

FieldTitle::FieldTitle(const QString& title, bool required, QWidget* parent)
    : QWidget(parent), m_title(title), m_required(required)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize FieldTitle::sizeHint() const
{
    const QSizeF s = textSize(plainText(), themeOf(this).style(TextRole::labelLarge));
    // The extra width covers the 4 px start offset used when painting plus 2 spare pixels, and the
    // extra 8 px of height stay blank below the text. A text of 70.3 by 17.2 gives 77 by 26.
    return QSize(int(std::ceil(s.width())) + 6, int(std::ceil(s.height())) + 8);
}

void FieldTitle::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    QPainter p(this);
    const TextStyle st = t.style(TextRole::labelLarge);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double tw = textSize(m_title, st).width();
    const double sw = m_required ? textSize(QStringLiteral(" *"), st).width() : 0;
    const double h = height() - 8;
    // Title and asterisk are placed by hand because they differ in colour. At width 100 with a
    // title of 60 and an asterisk part of 8, left-to-right puts them at 4 and 64, right-to-left at
    // 36 and 28.
    const double x0 = rtl ? width() - 4 - tw : 4;
    drawText(p, QRectF(x0, 0, tw + 1, h), m_title, st, t.scheme.onSurface, Qt::AlignVCenter | Qt::AlignLeft);
    if (m_required) {
        const double xs = rtl ? x0 - sw : x0 + tw;
        drawText(p, QRectF(xs, 0, sw + 1, h), rtl ? QStringLiteral("* ") : QStringLiteral(" *"), st, t.scheme.error,
                 Qt::AlignVCenter | Qt::AlignLeft);
    }
}

// ---- InputField ----

InputField::InputField(TextController* controller, Options o, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_opts(std::move(o))
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(8, 4, 8, 4);
    m_line = new QLineEdit(this);
    m_line->setFrame(false);
    markKitEditor(m_line, true);
    // The text is always edited left to right.
    m_line->setLayoutDirection(Qt::LeftToRight);
    m_line->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;}"));
    m_line->setPlaceholderText(m_opts.label);
    if (controller) {
        m_line->setText(controller->text());
        // The line edit is the connection's context object, so the link ends when the editor it
        // writes to is destroyed. The comparison avoids moving the cursor during the user's own
        // typing.
        connect(controller, &TextController::changed, m_line, [this](const QString& t) {
            if (m_line->text() != t)
                m_line->setText(t);
        });
    }
    connect(m_line, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_controller)
            m_controller->setText(t);
        if (m_opts.onChanged)
            m_opts.onChanged(t);
    });
    m_eye = new QToolButton(this);
    m_eye->setAutoRaise(true);
    m_eye->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    connect(m_eye, &QToolButton::clicked, this, &InputField::toggleObscure);
    // Must come last, since it runs rebuild(), which uses the row, the editor and the eye button.
    setKeyboard(m_opts.keyboard);
}

// Also resets visibility: setting visiblePassword hides the text again even if it had been
// revealed, and any other kind shows it.
void InputField::setKeyboard(KeyboardKind k)
{
    m_opts.keyboard = k;
    m_isPassword = k == KeyboardKind::visiblePassword;
    m_obscure = m_isPassword;
    rebuild();
}

void InputField::toggleObscure()
{
    m_obscure = !m_obscure;
    rebuild();
}

// The row is mirrored in right-to-left layouts, so leading there and trailing elsewhere both put
// the eye on the right-hand side.
bool InputField::eyeIsLeading() const { return m_isPassword && layoutDirection() == Qt::RightToLeft; }
// In a left-to-right password field the eye takes the trailing place and the suffix is dropped. In
// right-to-left the order is eye, text, suffix.
bool InputField::suffixShown() const { return m_opts.suffixIcon && !(m_isPassword && layoutDirection() == Qt::LeftToRight); }

// Returns the message without displaying it. The default validator is looked up on each call, so
// it follows the latest setKeyboard(), and the editor's text is checked rather than the
// controller's.
std::optional<QString> InputField::validate() const
{
    auto v = m_opts.validator ? m_opts.validator : Validators::getValidator(this, m_opts.keyboard);
    return v ? (*v)(m_line->text()) : std::nullopt;
}

void InputField::rebuild()
{
    // The items go, the widgets they held stay to be laid out again.
    while (m_row->count())
        delete m_row->takeAt(0);
    const Theme& t = themeOf(this);
    const ColorScheme& s = t.scheme;
    m_line->setEchoMode(m_obscure ? QLineEdit::Password : QLineEdit::Normal);
    // Depends on the field being a password and not on m_obscure, so a revealed password keeps its
    // restrictive hints. It follows setEchoMode because that call changes the hints too.
    m_line->setInputMethodHints(m_isPassword ? Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase
                                             : hintsFor(m_opts.keyboard));
    m_line->setFont(t.font(TextRole::bodySmall));
    QPalette pal = m_line->palette();
    pal.setColor(QPalette::Text, s.onPrimaryContainer.isValid() ? s.onPrimaryContainer : s.onPrimary);
    m_line->setPalette(pal);
    m_eye->setIcon(QIcon(iconPixmap(m_obscure ? AppIcon::eyeOff : AppIcon::eye, 20, withOpacity(s.secondary, 0.5))));
    m_eye->setVisible(m_isPassword);
    if (eyeIsLeading())
        m_row->addWidget(m_eye);
    m_row->addWidget(m_line, 1);
    if (m_isPassword && !eyeIsLeading())
        m_row->addWidget(m_eye);
    if (m_opts.suffixIcon) {
        m_opts.suffixIcon->setVisible(suffixShown());
        if (suffixShown())
            m_row->addWidget(m_opts.suffixIcon);
    }
    update();
}

bool InputField::event(QEvent* e)
{
    // A direction change can move the eye to the other end of the row and show or hide the suffix,
    // so the row is laid out again and not merely repainted.
    if (e->type() == QEvent::LayoutDirectionChange || e->type() == QEvent::Polish)
        rebuild();
    if (e->type() == QEvent::Paint) {
        const Theme& t = themeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor border = m_line->hasFocus() ? t.scheme.primary
                                                 : m_opts.enabledBorderColor.value_or(withOpacity(t.scheme.primary, 0.4));
        p.setPen(QPen(border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_opts.radius, m_opts.radius);
        return true;
    }
    return QWidget::event(e);
}

} // namespace tavrin::ui
