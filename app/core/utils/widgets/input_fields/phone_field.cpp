/*
 * Holds a phone number as a country plus national digits, checks it, and edits it in a
 * country-and-number view or in one field that turns from e-mail to phone entry. Edits go into
 * PhoneController, which normalises them and emits changed(); the view then refreshes its boxes
 * and error text from the controller. IdentifierInputField listens to both controllers: a leading
 * digit or plus in the e-mail text turns it to phone mode, and an emptied national number turns it
 * back. Parsing and validity come from phoneNumberRules(), which is loaded on first use.
 */
#include "core/utils/widgets/input_fields/phone_field.h"
#include "core/utils/layout/kit_marks.h"
#include "core/utils/layout/app_tokens.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include "core/utils/widgets/input_fields/phone_number_rules.h"

namespace tavrin::ui {

PhoneController::PhoneController(QString country, QObject* parent) : QObject(parent), m_country(std::move(country)) {}

// The national digits stay as they are, so listeners judge the same digits again under the new
// country. The early return keeps a repeated choice from notifying anyone.
void PhoneController::setCountry(const QString& iso)
{
    if (iso == m_country)
        return;
    m_country = iso;
    Q_EMIT changed();
}

// Country and number are worked out in locals and stored together before the signal, so a listener
// never sees a new country with old digits. With SA current, "0501234567" gives SA and 501234567,
// while "+971501234567" gives AE and 501234567.
void PhoneController::changeNationalNumber(const QString& raw)
{
    const PhoneNumberRules& rules = phoneNumberRules();
    QString text = raw;
    if (text.startsWith(QChar(0xFF0B)))
        text.replace(0, 1, QLatin1Char('+'));
    QString country = m_country;
    QString national;
    if (text.startsWith(QLatin1Char('+'))) {
        if (const auto n = rules.parse(text, QStringLiteral("ZZ"))) {
            // An empty region means the rules could not name one, so the current country stays.
            if (!n->region.isEmpty())
                country = n->region;
            national = n->national;
        } else {
            national.clear(); // a lone "+" or a malformed number: nothing national yet
        }
    } else {
        // Text too short or odd to parse still keeps its digits, so a number can build up key by
        // key: "5" does not parse and is stored as "5". Blank text skips the parser and ends as an
        // empty number.
        const auto n = text.trimmed().isEmpty() ? std::nullopt : rules.parse(text, m_country);
        if (n) {
            national = n->national;
        } else {
            national = text;
            national.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        }
    }
    m_country = country;
    m_national = national;
    Q_EMIT changed(); // notifies on every change
}

QString PhoneController::e164() const
{
    // Without national digits there is no number, so the result is empty and not a bare calling
    // code. With SA and 501234567 it is "+966501234567".
    if (m_national.isEmpty())
        return {};
    return QStringLiteral("+%1%2").arg(callingCodeFor(m_country)).arg(m_national);
}

int callingCodeFor(const QString& country)
{
    return phoneNumberRules().countryCodeForRegion(country);
}

bool isValidMobileNumber(const QString& country, const QString& national)
{
    return phoneNumberRules().isValidMobile(national, country);
}

// The returned value is the error text, so nullopt means nothing to show. Whether a number is
// required at all is left to the caller.
std::optional<QString> validatePhone(const QString& country, const QString& national)
{
    if (national.isEmpty())
        return std::nullopt;
    if (isValidMobileNumber(country, national))
        return std::nullopt;
    return QStringLiteral("Invalid mobile phone number");
}

// ---- PhoneFieldView ----

PhoneFieldView::PhoneFieldView(PhoneController* controller, std::function<void()> onSubmit, QWidget* focusNode,
                               std::optional<InputDecoration> decoration, QWidget* parent)
    : QWidget(parent), m_ctl(controller), m_onSubmit(std::move(onSubmit)), m_decoration(decoration)
{
    Q_UNUSED(focusNode); // Qt keeps focus on the widget itself
    setLayoutDirection(Qt::LeftToRight); // the whole field reads left to right in both languages
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("phoneFrame"));
    auto* row = new QHBoxLayout(frame);
    setLogicalMargins(row, DirectionalInsets{12, 8, 16, 8});
    m_country = new QComboBox(frame);
    QStringList ordered = phoneNumberRules().supportedRegions();
    // The stores' home countries first.
    for (const QString& first : {QStringLiteral("AE"), QStringLiteral("SA")}) {
        // Each pass prepends, so the last one listed ends on top: SA, then AE, then the rest. Both
        // are added even when supportedRegions() is empty, so the box always has entries.
        ordered.removeAll(first);
        ordered.prepend(first);
    }
    // The ISO code travels as item data. The lookup in syncFromController and the handler below
    // use that data, so the visible text can change freely.
    for (const QString& r : ordered)
        m_country->addItem(QStringLiteral("%1 +%2").arg(r).arg(callingCodeFor(r)), r);
    m_country->setFrame(false);
    m_country->setStyleSheet(QStringLiteral("QComboBox{border:none;background:transparent;padding:0 4px;}"));
    row->addWidget(m_country);
    m_edit = new QLineEdit(frame);
    m_edit->setFrame(false);
    markKitEditor(m_edit, true);
    m_edit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_edit->setAccessibleName(QStringLiteral("Phone number"));
    m_edit->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;}"));
    row->addWidget(m_edit, 1);
    attachOnscreenKeyboard(m_edit, useOnscreenKeyboard(parent), QStringLiteral("numeric"));
    col->addWidget(frame);
    m_error = new QLabel(this);
    m_error->setTextFormat(Qt::PlainText);
    m_error->hide();
    col->addWidget(m_error);
    frame->setMinimumHeight(48);
    // Connected after the list is filled, because adding the first item makes it current and the
    // signal would overwrite the controller's country. m_syncing keeps a selection made by
    // syncFromController from being sent back as a user choice.
    connect(m_country, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_syncing && m_ctl)
            m_ctl->setCountry(m_country->itemData(i).toString());
    });
    // textEdited fires for user edits and not for setText, so text written by syncFromController
    // does not come back as input.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_ctl)
            m_ctl->changeNationalNumber(t);
    });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_onSubmit)
            m_onSubmit();
    });
    if (m_ctl)
        connect(m_ctl, &PhoneController::changed, this, &PhoneFieldView::syncFromController);
    // The controller may already hold a number, so the boxes are filled once without waiting for a
    // signal.
    syncFromController();
}

void PhoneFieldView::syncFromController()
{
    if (!m_ctl)
        return;
    m_syncing = true;
    const int i = m_country->findData(m_ctl->country());
    // A country missing from the list leaves the box on its previous entry.
    if (i >= 0)
        m_country->setCurrentIndex(i);
    // While the user is typing the box keeps the text as typed, and the cursor with it:
    // "0501234567" stays visible although the controller holds 501234567. The next change that
    // arrives without focus writes the normalised digits.
    if (m_edit->text() != m_ctl->nationalNumber() && !m_edit->hasFocus())
        m_edit->setText(m_ctl->nationalNumber());
    m_syncing = false;
    revalidate(); // the check runs as the user edits
}

void PhoneFieldView::revalidate()
{
    const auto e = m_ctl ? validatePhone(m_ctl->country(), m_ctl->nationalNumber()) : std::nullopt;
    m_error->setText(e.value_or(QString()));
    m_error->setVisible(e.has_value());
    // The border is painted from the error state, so a changed error needs a repaint of this
    // widget as well as of the label.
    update();
}

// isHidden() reports the label's own hidden flag, so the answer is right even before the window is
// shown, when isVisible() would be false.
QString PhoneFieldView::shownError() const { return m_error->isHidden() ? QString() : m_error->text(); }

void PhoneFieldView::onRawKey(const OnscreenKey& key)
{
    if (!m_ctl)
        return;
    const QString national = m_ctl->nationalNumber();
    if (const auto* t = key.text()) {
        static const QRegularExpression digit(QStringLiteral("^[0-9]$"));
        // Exactly one digit is accepted per key. It goes through the controller's parser like
        // typed text, so the result can be normalised and is not always a plain append.
        if (digit.match(t->text).hasMatch())
            m_ctl->changeNationalNumber(national + t->text);
        return;
    }
    // A key without text must carry an action, since the pointer is dereferenced here.
    const auto& a = *key.action();
    if (a.name == QLatin1String("backspace")) {
        // Removing the last digit stores an empty number, which also takes an enclosing
        // IdentifierInputField back to e-mail mode.
        if (!national.isEmpty())
            m_ctl->changeNationalNumber(national.left(national.size() - 1));
    } else if (a.name == QLatin1String("enter")) {
        if (m_onSubmit)
            m_onSubmit();
        m_edit->clearFocus();
    }
}

void PhoneFieldView::focusNumber()
{
    m_edit->setFocus();
    // The cursor goes to the end with nothing selected, so the next key continues the digits
    // already carried over instead of replacing them.
    m_edit->end(false);
}

bool PhoneFieldView::event(QEvent* e)
{
    // Fonts and colours are set when the widget is polished and again when the palette changes, so
    // they follow the theme. The event then goes on to QWidget.
    if (e->type() == QEvent::Polish || e->type() == QEvent::PaletteChange) {
        const Theme& t = themeOf(this);
        m_edit->setFont(t.font(TextRole::bodyLarge));
        m_country->setFont(t.font(TextRole::bodyMedium));
        QPalette pal = m_edit->palette();
        pal.setColor(QPalette::Text, t.scheme.onSurface);
        m_edit->setPalette(pal);
        m_country->setPalette(pal);
        m_error->setFont(t.font(TextRole::bodySmall));
        setLabelColor(m_error, t.scheme.error);
    }
    // The rounded frame is painted on this widget, behind the transparent boxes. Returning true
    // ends the event here, so paintEvent() is not reached.
    if (e->type() == QEvent::Paint) {
        const Theme& t = themeOf(this);
        const InputDecoration d = m_decoration.value_or(InputDecoration{});
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        auto* frame = findChild<QWidget*>(QStringLiteral("phoneFrame"));
        const bool err = !shownError().isEmpty();
        // An error colour wins over focus, and focus wins over the idle outline.
        QColor border = err ? t.scheme.error : (m_edit->hasFocus() ? d.focusedBorderColor.value_or(t.scheme.primary)
                                                                   : d.borderColor.value_or(t.scheme.outline));
        p.setBrush(d.filled ? d.fillColor.value_or(t.scheme.surfaceContainerHighest)
                            : (t.isDark() ? t.scheme.surfaceContainerLow : QColor(Qt::white)));
        p.setPen(QPen(border, 1));
        // The half-pixel inset centres the one-pixel pen on the pixel grid: a frame 300 wide is
        // stroked from 0.5 to 299.5, which keeps the line sharp and inside the frame.
        p.drawRoundedRect(QRectF(frame->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), d.radius, d.radius);
        return true;
    }
    return QWidget::event(e);
}

// ---- IdentifierInputField ----

IdentifierInputField::IdentifierInputField(TextController* email, PhoneController* phone,
                                           std::function<void(IdentifierType)> onModeChanged, std::function<void()> onSubmit,
                                           std::optional<InputDecoration> decoration, QWidget* parent)
    : QWidget(parent), m_email(email), m_phone(phone), m_onMode(std::move(onModeChanged)), m_onSubmit(std::move(onSubmit)),
      m_decoration(decoration)
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    const bool ar = Ctx::isAr(parent);
    AppInputOptions o;
    o.accessibleName = ar ? QStringLiteral("البريد الإلكتروني أو رقم الجوال") : QStringLiteral("Email or Phone number");
    o.action = TextInputAction::next;
    o.decoration = decoration;
    o.onSubmitted = [this](const QString&) {
        if (m_onSubmit)
            m_onSubmit();
    };
    m_emailInput = AppInput::email(email, QString(),
                                   ar ? QStringLiteral("أدخل بريدك الإلكتروني أو رقم الجوال")
                                      : QStringLiteral("Enter your email or Phone number"),
                                   o, this);
    m_emailInput->editor()->setAccessibleName(o.accessibleName);
    col->addWidget(m_emailInput);
    // Phone mode at start only with no e-mail text and a national number present.
    m_phoneMode = email->text().isEmpty() && !phone->nationalNumber().isEmpty();
    // Sets the visible part only. onModeChanged is not called for the starting mode, so an owner
    // reads it from phoneMode().
    apply();
    connect(email, &TextController::changed, this, &IdentifierInputField::handleEmailChanged);
    connect(phone, &PhoneController::changed, this, &IdentifierInputField::handlePhoneChanged);
}

void IdentifierInputField::apply()
{
    // The phone part, with the phone-number rules it lists its countries from, is made when
    // the field first turns to a phone number: most sign-ins are by e-mail.
    if (m_phoneMode && !m_phoneView) {
        m_phoneView = new PhoneFieldView(m_phone, [this] {
            if (m_onSubmit)
                m_onSubmit();
        }, nullptr, m_decoration, this);
        // The view fills itself from the controller when built. It is kept once made, and later
        // mode changes only show or hide it.
        layout()->addWidget(m_phoneView);
    }
    m_emailInput->setVisible(!m_phoneMode);
    if (m_phoneView)
        m_phoneView->setVisible(m_phoneMode);
}

void IdentifierInputField::handleEmailChanged()
{
    if (m_phoneMode || !m_email)
        return;
    // The first character alone decides: "05" and "+9" switch the field, "ali5" does not.
    static const QRegularExpression lead(QStringLiteral("^[0-9+]"));
    const QString text = m_email->text();
    if (text.isEmpty() || !lead.match(text).hasMatch())
        return;
    m_phoneMode = true;
    apply();
    // The view has to exist by now, because it receives the text through the controller's
    // changed() signal and shows it in its number box unless that box has focus.
    m_phone->changeNationalNumber(text);
    if (m_onMode)
        m_onMode(IdentifierType::phone);
    QPointer<IdentifierInputField> self = this;
    // Focus moves on the next event loop pass, after the current change has been handled. The mode
    // is checked again then, since it may have turned back meanwhile.
    QTimer::singleShot(0, this, [self] {
        if (self && self->m_phoneMode && !self->m_phoneView->numberEdit()->hasFocus())
            self->m_phoneView->focusNumber();
    });
}

void IdentifierInputField::handlePhoneChanged()
{
    if (!m_phoneMode || !m_phone || !m_phone->nationalNumber().isEmpty())
        return;
    // The e-mail text stays as it was when the field switched to phone mode.
    m_phoneMode = false;
    // The e-mail box shows the text that caused the switch, for instance "5". Editing it to "50"
    // starts phone mode again with 50.
    apply();
    if (m_onMode)
        m_onMode(IdentifierType::email);
    QPointer<IdentifierInputField> self = this;
    QTimer::singleShot(0, this, [self] {
        if (self && !self->m_phoneMode && !self->m_emailInput->editor()->hasFocus())
            self->m_emailInput->editor()->setFocus();
    });
}

} // namespace tavrin::ui
