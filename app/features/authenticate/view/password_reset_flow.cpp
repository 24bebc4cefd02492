/*
 * Runs the password reset through three steps: ask for a code, enter it, set a new password.
 * PasswordResetFlow owns the text controllers and passes them to the steps, which report back
 * through callbacks. A callback notes the action in m_lastAction and adds an event to the
 * AuthBloc; the answer comes back through onState, which uses that note to set the busy kind, move
 * to another step or finish. Step widgets are rebuilt freely, because what was typed lives in the
 * controllers and the rest is read from the flow and the bloc's state.
 */
#include "features/authenticate/view/password_reset_flow.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/widgets/app_bar/app_bar_parts.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/app_two_tone_heading.h"
#include "core/utils/widgets/feedback/app_feedback.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/input_fields/phone_field.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/app_otp_input.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_theme.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/authenticate/view/auth_components.h"
#include "features/authenticate/view/slide_fade_auth_transition.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace tavrin::authenticate {

// ---- rules and counters

bool isPasswordSymbol(QChar c)
{
    // ASCII punctuation except the apostrophe, the backquote and the tilde: "Abcdefg1~" has no
    // symbol by this rule.
    static const QString symbols = QStringLiteral("\"!#$%&()*+,-./:;<=>?@[\\]^_{|}");
    return symbols.contains(c);
}

namespace {
// Counts UTF-16 units, so a character outside the basic plane, such as most emoji, counts as two.
bool longEnough(const QString& p) { return p.size() >= 8; }
bool mixedCase(const QString& p)
{
    // Looks at ASCII letters only: an accented or Arabic letter is neither lower nor upper case
    // here. "ABC1" fails for want of a lower-case letter.
    bool lower = false, upper = false;
    for (QChar c : p) {
        lower = lower || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        upper = upper || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    }
    return lower && upper;
}
bool hasDigit(const QString& p)
{
    // ASCII digits only, so Arabic-Indic digits do not satisfy the rule.
    return std::any_of(p.begin(), p.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}
bool hasSymbol(const QString& p) { return std::any_of(p.begin(), p.end(), isPasswordSymbol); }
} // namespace

// Gives the four rules in a fixed order whatever the password is. The checklist matches rules to
// its rows by position, so the order and the count must not depend on the input.
QList<PasswordRule> passwordRules(const QString& password, bool arabic)
{
    auto l = [arabic](const char* en, const char* ar) { return QString::fromUtf8(arabic ? ar : en); };
    return {{l("At least 8 characters long", "يجب أن تتكون من ٨ أحرف على الأقل"), longEnough(password)},
            {l("Uppercase and lowercase letters", "يجب أن تحتوي على حروف كبيرة وصغيرة"), mixedCase(password)},
            {l("Includes at least one number (0-9)", "يجب أن تتضمن رقمًا واحدًا على الأقل (0-9)"), hasDigit(password)},
            {l("Special character (e.g., @, #, \\$, %, etc.)", "يجب أن تحتوي على رمز (مثل @, #, $, %)"), hasSymbol(password)}};
}

// Repeats the checks of passwordRules without the labels. A rule added to one has to be added to
// the other, or the checklist and the send button would disagree.
bool allPasswordRulesPass(const QString& password)
{
    return longEnough(password) && mixedCase(password) && hasDigit(password) && hasSymbol(password);
}

// Turns the expiry from the server into the seconds before another code may be asked for. Zero
// means at once.
int otpRemainingSeconds(bool isOtpExp, const std::optional<QString>& otpExpTime, const QDateTime& now)
{
    if (isOtpExp || !otpExpTime)
        return 0;
    QDateTime at = QDateTime::fromString(*otpExpTime, Qt::ISODateWithMs);
    // Second try for a text the first format does not accept.
    if (!at.isValid())
        at = QDateTime::fromString(*otpExpTime, Qt::ISODate);
    // An unreadable time counts like a missing one: no countdown.
    if (!at.isValid())
        return 0;
    // Without an offset the server's time reads as the device's local time.
    const qint64 seconds = (at.toMSecsSinceEpoch() - now.toMSecsSinceEpoch()) / 1000;
    // An expiry 90.5 seconds ahead gives 90, as the division drops the rest. Less than one full
    // second ahead, or a time already past, gives 60 and not 0, so 0 comes only from the expired
    // flag, a missing time or an unreadable one. The upper bound keeps a far-off expiry from
    // overflowing the int.
    return seconds <= 0 ? 60 : int(std::min<qint64>(seconds, std::numeric_limits<int>::max()));
}

// Minutes and seconds below an hour, hours in front from there on: 65 gives 01:05, and 3725 gives
// 01:02:05.
QString otpCountdownLabel(int seconds)
{
    // Two is the least width, not a limit: 100 hours would print all three digits.
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    if (seconds < 3600)
        return two(seconds / 60) + QLatin1Char(':') + two(seconds % 60);
    return two(seconds / 3600) + QLatin1Char(':') + two((seconds % 3600) / 60) + QLatin1Char(':') + two(seconds % 60);
}

// ---- StepShell

StepShell::StepShell(const QString& title, const QString& accent, const QString& subtitle, QList<QWidget*> content,
                     QList<QWidget*> actions, QWidget* parent)
    : QWidget(parent)
{
    const ui::Theme& t = ui::themeOf(parent ? parent : this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea,QScrollArea>QWidget>QWidget{background:transparent;}"));
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    auto* inner = new QVBoxLayout(body);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    auto* heading = new ui::AppTwoToneHeading(title, accent, body);
    heading->setObjectName(QStringLiteral("stepTitle"));
    inner->addWidget(heading);
    inner->addSpacing(12);
    auto* sub = new QLabel(subtitle, body);
    sub->setTextFormat(Qt::PlainText);
    sub->setObjectName(QStringLiteral("stepSubtitle"));
    sub->setWordWrap(true);
    sub->setFont(t.font(ui::TextRole::bodyMedium));
    // A theme without a valid variant colour falls back to the plain text colour.
    const QColor subColor = t.scheme.onSurfaceVariant.isValid() ? t.scheme.onSurfaceVariant : t.scheme.onSurface;
    sub->setStyleSheet(QStringLiteral("color:%1;line-height:150%").arg(ui::css(subColor)));
    inner->addWidget(sub);
    inner->addSpacing(qRound(ui::windowHeight(parent ? parent : this) * 0.05));
    // The callers create these widgets under the step itself. Here they move into the scrolling
    // body, in the order of the list, and so scroll with the heading.
    for (QWidget* w : content) {
        w->setParent(body);
        inner->addWidget(w);
    }
    inner->addStretch(1);
    scroll->setWidget(body);
    col->addWidget(scroll, 1);
    col->addSpacing(16);
    // The actions go below the scroll area rather than into it, so the buttons stay in view when
    // the content is taller than the window.
    for (QWidget* w : actions) {
        w->setParent(this);
        col->addWidget(w);
    }
}

// ---- rules checklist

PasswordRuleRow::PasswordRuleRow(PasswordRule rule, QWidget* parent) : QWidget(parent), m_rule(std::move(rule))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// Takes over a new state of the same row. The mark is animated only when the rule turns from unmet
// to met or back, not on every keystroke.
void PasswordRuleRow::setRule(const PasswordRule& rule)
{
    // Has to be read before m_rule is overwritten, or the change would never be seen.
    const bool flipped = rule.satisfied != m_rule.satisfied;
    m_rule = rule;
    if (flipped) {
        ++m_flips;
        const int ms = ui::kitEnv(this)->motion(180);
        // With motion off the duration is not positive; the mark then changes at once and m_scale
        // keeps its value.
        if (ms > 0) {
            // A flip during a running animation starts over from 0. Left alive, the old animation
            // would write m_scale in turn with the new one.
            delete m_anim;
            auto* anim = new QVariantAnimation(this);
            anim->setStartValue(0.0);
            anim->setEndValue(1.0);
            anim->setDuration(ms);
            connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
                m_scale = v.toDouble();
                update();
            });
            m_anim = anim;
            anim->start(QAbstractAnimation::DeleteWhenStopped);
        }
    }
    // The new label may wrap to another height.
    updateGeometry();
    update();
}

// Measures the wrapped label in what the mark (18) and the gap (12) leave: a row 260 wide has 230
// for text. The height is at least that of the mark. The rectangle starts at 0, and paintEvent
// moves it sideways.
QRect PasswordRuleRow::labelRect(int width) const
{
    const QFont f = ui::themeOf(this).font(ui::TextRole::labelMedium);
    // At least one pixel, so a row narrower than mark and gap does not ask for a negative width.
    const int textWidth = std::max(1, width - 18 - 12);
    const QRect r = QFontMetrics(f).boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, m_rule.label);
    return QRect(0, 0, textWidth, std::max(18, r.height()));
}

QSize PasswordRuleRow::sizeHint() const { return {260, heightForWidth(260)}; }
QSize PasswordRuleRow::minimumSizeHint() const { return {120, 18}; }
int PasswordRuleRow::heightForWidth(int w) const { return labelRect(w).height(); }

void PasswordRuleRow::paintEvent(QPaintEvent*)
{
    const ui::Theme& t = ui::themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect text = labelRect(width());
    const int markY = 0;
    // In a right-to-left layout the mark moves to the right edge and the text starts at 0.
    QRectF mark(rtl ? width() - 18 : 0, markY, 18, 18);
    const QPointF c = mark.center();
    const double s = std::clamp(m_scale, 0.0, 1.0);
    // Scales the mark about its centre: in a left-to-right row, 0.5 gives a square of 9 starting
    // at 4.5, with the centre still at 9.
    const QRectF scaled(c.x() - 9 * s, c.y() - 9 * s, 18 * s, 18 * s);
    if (m_rule.satisfied) {
        ui::paintIcon(p, ui::AppIcon::checkCircle, scaled, t.appColors().success);
    } else {
        p.setPen(QPen(t.scheme.outlineVariant, 1.6));
        p.setBrush(Qt::NoBrush);
        // Drawn inside the square, since half the pen's width falls outside the ellipse's path.
        p.drawEllipse(scaled.adjusted(1.5 * s, 1.5 * s, -1.5 * s, -1.5 * s));
    }
    p.setPen(t.scheme.onSurface);
    p.setFont(t.font(ui::TextRole::labelMedium));
    const int x = rtl ? 0 : 18 + 12;
    p.drawText(QRect(x, 0, text.width(), text.height()), Qt::TextWordWrap | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft),
               m_rule.label);
}

// Each row has 8 pixels above and below, so neighbours stand 16 apart while the list has 8 at both
// ends.
PasswordRulesChecklist::PasswordRulesChecklist(const QList<PasswordRule>& rules, QWidget* parent) : QWidget(parent)
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    for (const PasswordRule& r : rules) {
        col->addSpacing(8);
        auto* row = new PasswordRuleRow(r, this);
        m_rows << row;
        col->addWidget(row);
        col->addSpacing(8);
    }
}

void PasswordRulesChecklist::setRules(const QList<PasswordRule>& rules)
{
    // Pairs rules and rows by position and stops at the shorter list. The rows are kept rather
    // than made anew, because a row needs its old rule to notice a flip.
    for (int i = 0; i < rules.size() && i < m_rows.size(); ++i)
        m_rows[i]->setRule(rules[i]);
}

// ---- RequestOtpStep

RequestOtpStep::RequestOtpStep(ui::PhoneController* phone, bool requesting, std::function<void()> onSubmit, QWidget* parent)
    : QWidget(parent), m_phone(phone), m_requesting(requesting), m_onSubmit(std::move(onSubmit))
{
    setObjectName(QStringLiteral("requestOtpStep"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* title = new ui::FieldTitle(ui::tx(parent, "Phone number", "رقم الهاتف"), true, this);
    auto* fieldHost = new QWidget(this);
    auto* fl = new QVBoxLayout(fieldHost);
    fl->setContentsMargins(0, 6, 0, 0);
    // Enter sends only when the button would.
    m_field = new ui::PhoneFieldView(
        phone,
        [this] {
            if (canSubmit() && m_onSubmit)
                m_onSubmit();
        },
        nullptr, ui::outlinedInputDecoration(parent ? parent : this), fieldHost);
    fl->addWidget(m_field);
    m_send = makeAuthButton(ui::tx(parent, "Send", "إرسال"), this);
    m_send->setObjectName(QStringLiteral("sendCodeButton"));
    // Needs no check of its own, as refresh disables the button whenever canSubmit is false.
    m_send->setOnPressed([this] {
        if (m_onSubmit)
            m_onSubmit();
    });
    col->addWidget(new StepShell(ui::tx(parent, "Reset Password", "إعادة تعيين كلمة المرور"),
                                 ui::tx(parent, "Password", "كلمة المرور"),
                                 ui::tx(parent, "Enter your phone number and we'll send you a code to reset your password.",
                                          "أدخل رقم جوالك وسنرسل لك رمزًا لإعادة تعيين كلمة المرور."),
                                 {title, fieldHost}, {m_send}, this));
    connect(phone, &ui::PhoneController::changed, this, &RequestOtpStep::refresh);
    // Sets the button's first state; it has to come after m_send is made.
    refresh();
}

// Called by the flow when a code request starts or ends; the button shows it as busy and cannot be
// pressed meanwhile.
void RequestOtpStep::setRequesting(bool requesting)
{
    m_requesting = requesting;
    refresh();
}

bool RequestOtpStep::canSubmit() const
{
    // The number has to be valid for the country chosen beside it, so a change of country can
    // switch the button too. m_phone is tested first because the controller belongs to the flow,
    // not to this step.
    return !m_requesting && m_phone && !m_phone->nationalNumber().isEmpty()
           && ui::isValidMobileNumber(m_phone->country(), m_phone->nationalNumber());
}

void RequestOtpStep::refresh()
{
    m_send->setBusy(m_requesting);
    m_send->setEnabled(canSubmit());
}

// ---- VerifyOtpStep

VerifyOtpStep::VerifyOtpStep(ui::TextController* pin, Params params, std::function<void()> onVerify,
                             std::function<void()> onResend, TimerFactory* timers, const Clock* clock, QWidget* parent)
    : QWidget(parent), m_pin(pin), m_params(std::move(params)), m_onVerify(std::move(onVerify)),
      m_onResend(std::move(onResend)), m_timers(timers), m_clock(clock)
{
    setObjectName(QStringLiteral("verifyOtpStep"));
    const ui::Theme& t = ui::themeOf(parent ? parent : this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    m_code = new ui::AppOtpInput(
        pin, 4, true, true, {},
        [this](const QString&) {
            // This path sends without the button, so it makes the check that otherwise disables
            // the button. Without it a code could be sent again while a check is running.
            if (canSubmit() && m_onVerify)
                m_onVerify();
        },
        authAccent(), this);
    m_code->setObjectName(QStringLiteral("codeInput"));
    auto* codeRow = new QWidget(this);
    auto* cr = new QHBoxLayout(codeRow);
    cr->setContentsMargins(0, 0, 0, 0);
    cr->addWidget(m_code);
    cr->addStretch(1);
    auto* resendRow = new QWidget(this);
    auto* rr = new QHBoxLayout(resendRow);
    rr->setContentsMargins(0, 16, 0, 0);
    rr->setSpacing(0);
    auto* prompt = new QLabel(ui::tx(parent, "Didn't receive the code? ", "لم تستلم الرمز؟ "), resendRow);
    prompt->setTextFormat(Qt::PlainText);
    prompt->setFont(t.font(ui::TextRole::bodyMedium));
    prompt->setStyleSheet(QStringLiteral("color:%1").arg(ui::css(t.scheme.onSurface)));
    m_resend = new QLabel(resendRow);
    m_resend->setTextFormat(Qt::PlainText);
    m_resend->setObjectName(QStringLiteral("resendLink"));
    QFont rf = t.font(ui::TextRole::bodyMedium);
    rf.setBold(true);
    // Qt 6.4 cannot ask the font for tabular figures; the label keeps a width that holds the
    // widest countdown instead, so the line does not jump as the seconds change.
    m_resend->setFont(rf);
    // A QLabel has no click signal; the release is caught in eventFilter instead.
    m_resend->installEventFilter(this);
    rr->addWidget(prompt);
    rr->addWidget(m_resend);
    rr->addStretch(1);
    m_verify = makeAuthButton(ui::tx(parent, "Verify", "تحقق"), this);
    m_verify->setObjectName(QStringLiteral("verifyButton"));
    m_verify->setOnPressed([this] {
        if (m_onVerify)
            m_onVerify();
    });
    col->addWidget(new StepShell(ui::tx(parent, "Security Verification", "التحقق الأمني"),
                                 ui::tx(parent, "Verification", "الأمني"),
                                 ui::tx(parent, "Please enter the 4-digit code to confirm your identity.",
                                          "الرجاء إدخال الرمز المكون من 4 أرقام لتأكيد هويتك."),
                                 {codeRow, resendRow}, {m_verify}, this));
    connect(pin, &ui::TextController::changed, this, &VerifyOtpStep::refresh);
    // Comes before refresh, which reads m_remaining for the label, its colour and the cursor.
    recompute();
    refresh();
}

VerifyOtpStep::~VerifyOtpStep() = default;

// Takes the flow's current state. The countdown is worked out anew only when the expiry or its
// flag differs; otherwise a mere change of the busy flags would undo the 60 seconds that tapResend
// has just started.
void VerifyOtpStep::setParams(const Params& params)
{
    // Compared before m_params is replaced.
    const bool expiryMoved = params.otpExpTime != m_params.otpExpTime || params.isOtpExp != m_params.isOtpExp;
    m_params = params;
    if (expiryMoved)
        recompute();
    refresh();
}

// Replaces whatever countdown is running by one from the stored expiry and the clock. The ticker
// runs only if there is something left to count.
void VerifyOtpStep::recompute()
{
    stopTicker();
    m_remaining = otpRemainingSeconds(m_params.isOtpExp, m_params.otpExpTime, m_clock->now());
    if (m_remaining > 0)
        startTicker();
}

bool VerifyOtpStep::tickerRunning() const { return m_ticker && m_ticker->isActive(); }

// Counts down once a second by ticks; the clock is read in recompute, not here. An earlier ticker
// is stopped first, so two do not count at once.
void VerifyOtpStep::startTicker()
{
    stopTicker();
    m_ticker = m_timers->create();
    m_ticker->setSingleShot(false);
    connect(m_ticker.get(), &Timer::timeout, this, [this] {
        // From 2 a tick goes to 1, and the next one stops the ticker and sets 0, which makes the
        // link tappable. The value never falls below 0.
        if (m_remaining > 1) {
            --m_remaining;
        } else {
            stopTicker();
            m_remaining = 0;
        }
        refresh();
    });
    m_ticker->start(1000);
}

void VerifyOtpStep::stopTicker()
{
    if (m_ticker)
        m_ticker->stop();
}

// Asks for four characters and no running check; whether they are digits is not looked at here.
bool VerifyOtpStep::canSubmit() const { return !m_params.verifying && m_pin && m_pin->text().size() == 4; }

bool VerifyOtpStep::resendTappable() const { return !m_params.resending && m_remaining == 0; }

QString VerifyOtpStep::resendLabel() const
{
    // A resend under way takes precedence over the countdown, which may already be running
    // underneath.
    if (m_params.resending)
        return ui::tx(this, "sending ...", "جاري الإرسال ...");
    const QString resend = ui::tx(this, "Resend", "إعادة الإرسال");
    if (m_remaining < 1)
        return resend;
    // With 59 seconds left the label reads "Resend (00:59)".
    return resend + QStringLiteral(" (") + otpCountdownLabel(m_remaining) + QLatin1Char(')');
}

// Restarts the wait and asks for a new code.
void VerifyOtpStep::tapResend()
{
    // The label reports releases even while it looks inactive, so the refusal has to happen here.
    if (m_params.resending || m_remaining >= 1)
        return;
    // The countdown restarts at once, before the answer arrives.
    stopTicker();
    // Set before the ticker starts and before refresh, which draws this value.
    m_remaining = 60;
    startTicker();
    refresh();
    // Last on purpose: if the request changes the state at once, setParams then works on the new
    // countdown and its result stands.
    if (m_onResend)
        m_onResend();
}

// Watches the resend label and passes all other events on. A release of any mouse button counts as
// a tap, and tapResend decides whether it has an effect.
bool VerifyOtpStep::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_resend && e->type() == QEvent::MouseButtonRelease) {
        tapResend();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// Brings button, link text, colour and cursor in line with m_params, m_remaining and the typed
// code. It runs after each tick and keystroke, so it must stay cheap and free of side effects on
// the countdown.
void VerifyOtpStep::refresh()
{
    const ui::Theme& t = ui::themeOf(this);
    m_verify->setBusy(m_params.verifying);
    m_verify->setEnabled(canSubmit());
    m_resend->setText(resendLabel());
    // Reserves room only while a countdown is shown. The limit of 3600 matches otpCountdownLabel,
    // where the hours appear, so the sample has as many digits as the real text.
    if (!m_params.resending && m_remaining >= 1) {
        const QString widest = ui::tx(this, "Resend", "إعادة الإرسال") + QStringLiteral(" (")
                               + (m_remaining >= 3600 ? QStringLiteral("88:88:88") : QStringLiteral("88:88")) + QLatin1Char(')');
        m_resend->setMinimumWidth(QFontMetrics(m_resend->font()).horizontalAdvance(widest) + 2);
    }
    const bool tappable = resendTappable();
    m_resend->setStyleSheet(QStringLiteral("color:%1").arg(ui::css(tappable ? t.scheme.primary : t.scheme.outlineVariant)));
    m_resend->setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// ---- SetNewPasswordStep

SetNewPasswordStep::SetNewPasswordStep(ui::TextController* password, ui::TextController* confirm, bool creating,
                                       std::function<void()> onSubmit, QWidget* parent)
    : QWidget(parent), m_password(password), m_confirm(confirm), m_creating(creating), m_onSubmit(std::move(onSubmit))
{
    setObjectName(QStringLiteral("setNewPasswordStep"));
    const ui::Theme& t = ui::themeOf(parent ? parent : this);
    const ui::InputDecoration deco = ui::outlinedInputDecoration(parent ? parent : this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    auto* form = new QWidget(this);
    auto* fl = new QVBoxLayout(form);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(6);
    ui::AppInputOptions o;
    o.autofillHints = {QStringLiteral("newPassword")};
    o.decoration = deco;
    fl->addWidget(new ui::FieldTitle(ui::tx(parent, "Password", "كلمة المرور"), true, form));
    auto* pw = ui::AppInput::password(password, QString(),
                                      ui::tx(parent, "Enter your password", "أدخل كلمة المرور"), true, o, form);
    pw->setObjectName(QStringLiteral("newPasswordInput"));
    pw->editor()->setAccessibleName(ui::tx(parent, "Password", "كلمة المرور"));
    fl->addWidget(pw);
    // The layout already puts 6 between neighbours, so 10 more make 16. The same sum gives 20
    // above the checklist.
    fl->addSpacing(16 - 6);
    fl->addWidget(new ui::FieldTitle(ui::tx(parent, "Confirm Password", "تأكيد كلمة المرور"), true, form));
    auto* cf = ui::AppInput::password(confirm, QString(),
                                      ui::tx(parent, "Enter your confirm password", "أعد إدخال كلمة المرور"), true, o, form);
    cf->setObjectName(QStringLiteral("confirmPasswordInput"));
    cf->editor()->setAccessibleName(ui::tx(parent, "Confirm Password", "تأكيد كلمة المرور"));
    fl->addWidget(cf);
    m_mismatch = new QLabel(form);
    m_mismatch->setTextFormat(Qt::PlainText);
    m_mismatch->setObjectName(QStringLiteral("mismatchHint"));
    m_mismatch->setFont(t.font(ui::TextRole::bodySmall));
    m_mismatch->setStyleSheet(QStringLiteral("color:%1").arg(ui::css(t.scheme.error)));
    fl->addWidget(m_mismatch);
    fl->addSpacing(20 - 6);
    // Built from the text already in the controller, so a step made again after a change of
    // language starts with the right marks and no animation.
    m_rules = new PasswordRulesChecklist(passwordRules(password->text(), ui::Ctx::isAr(parent ? parent : this)), form);
    fl->addWidget(m_rules);
    m_send = makeAuthButton(ui::tx(parent, "Send", "إرسال"), this);
    m_send->setObjectName(QStringLiteral("sendPasswordButton"));
    m_send->setOnPressed([this] {
        if (m_onSubmit)
            m_onSubmit();
    });
    col->addWidget(new StepShell(ui::tx(parent, "Set New Password", "تعيين كلمة مرور جديدة"),
                                 ui::tx(parent, "Password", "جديدة"),
                                 ui::tx(parent, "Create a strong password to secure your account.",
                                          "أنشئ كلمة مرور قوية لحماية حسابك."),
                                 {form}, {m_send}, this));
    // Both fields lead to the same refresh: editing the first password can break a match as well
    // as editing the second.
    connect(password, &ui::TextController::changed, this, &SetNewPasswordStep::refresh);
    connect(confirm, &ui::TextController::changed, this, &SetNewPasswordStep::refresh);
    refresh();
}

// Called by the flow when the request to save the password starts or ends.
void SetNewPasswordStep::setCreating(bool creating)
{
    m_creating = creating;
    refresh();
}

bool SetNewPasswordStep::confirmMatches() const
{
    // Two empty fields do not count as a match. The comparison is exact, so case and blanks
    // matter.
    return m_confirm && m_password && !m_confirm->text().isEmpty() && m_confirm->text() == m_password->text();
}

QString SetNewPasswordStep::mismatchHint() const
{
    // An empty second field gives no hint, so nothing is complained about before the person has
    // typed there. confirmMatches still refuses it, and the button stays disabled.
    if (!m_confirm || !m_password || m_confirm->text().isEmpty() || m_confirm->text() == m_password->text())
        return {};
    return ui::tx(this, "Passwords do not match.", "كلمتا المرور غير متطابقتين.");
}

bool SetNewPasswordStep::canSubmit() const
{
    // "Abcdef1!" typed in both fields passes: eight characters, both cases, a digit and a symbol.
    return !m_creating && m_password && allPasswordRulesPass(m_password->text()) && confirmMatches();
}

void SetNewPasswordStep::refresh()
{
    // The password controller belongs to the flow and can be gone before this step is.
    if (!m_password)
        return;
    const QString hint = mismatchHint();
    m_mismatch->setText(hint);
    m_mismatch->setVisible(!hint.isEmpty());
    // The whole list is worked out at each change; the rows themselves tell which marks flipped.
    m_rules->setRules(passwordRules(m_password->text(), ui::Ctx::isAr(this)));
    m_send->setBusy(m_creating);
    m_send->setEnabled(canSubmit());
}

// ---- PasswordResetFlow

PasswordResetFlow::PasswordResetFlow(std::shared_ptr<AuthBloc> auth, std::function<void()> onClose, TimerFactory* timers,
                                     const Clock* clock, QWidget* parent)
    : QWidget(parent), m_auth(std::move(auth)), m_onClose(std::move(onClose)), m_timers(timers), m_clock(clock),
      m_phone(new ui::PhoneController(QStringLiteral("SA"), this)), m_pin(new ui::TextController({}, this)),
      m_newPwd(new ui::TextController({}, this)), m_confirmPwd(new ui::TextController({}, this))
{
    setObjectName(QStringLiteral("passwordResetFlow"));
    // Timers and clock handed in are used but not owned. Only when one is missing does the flow
    // create its own and keep it for its lifetime, and the steps then get the same pointer either
    // way.
    if (!m_timers) {
        m_ownTimers = std::make_unique<QtTimerFactory>();
        m_timers = m_ownTimers.get();
    }
    if (!m_clock) {
        m_ownClock = std::make_unique<SystemClock>();
        m_clock = m_ownClock.get();
    }
    // A flow left over from an earlier reset is taken as known, so it neither moves the steps nor
    // flashes a message.
    m_lastFlow = m_auth->state().identityReset.flow;
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    m_switcher = new AuthStepSwitcher(0.18, this);
    col->addWidget(m_switcher, 1);
    col->addSpacing(12);
    // Sits below the switcher and so stays put while the steps slide. It closes the whole reset
    // instead of going one step back.
    m_back = makeAuthButton(ui::tx(parent, "Back", "العودة"), this, true);
    m_back->setObjectName(QStringLiteral("resetBackButton"));
    m_back->setOnPressed([this] {
        if (m_onClose)
            m_onClose();
    });
    col->addWidget(m_back);
    QWidget* first = buildStep();
    m_switcher->setCurrent(first, true);
    // Later steps fade in with the step switch; the first one on its own.
    ui::fadeIn(first, ui::kitEnv(parent ? parent : this)->motion(250), false);
    connect(m_auth.get(), &BlocBase::stateChanged, this, &PasswordResetFlow::onState);
}

PasswordResetFlow::~PasswordResetFlow() = default;

QWidget* PasswordResetFlow::currentStep() const { return m_switcher->current(); }

// Makes a new widget for m_step from the flow's controllers, m_loading and the bloc's state. A
// step built in the middle of a request therefore shows its button busy from the start.
QWidget* PasswordResetFlow::buildStep()
{
    switch (m_step) {
    case Step::requestOtp:
        return new RequestOtpStep(m_phone, m_loading == LoadingKind::requestOtp, [this] { requestOtp(); }, m_switcher);
    case Step::verifyOtp: {
        // The expiry comes from the bloc, so a rebuilt step works its countdown out again from the
        // clock instead of starting it over.
        const IdentityResetState& r = m_auth->state().identityReset;
        return new VerifyOtpStep(m_pin,
                                 {m_loading == LoadingKind::verifyOtp, m_loading == LoadingKind::resendOtp, r.isOtpExp, r.otpExpTime},
                                 [this] { verifyOtp(); }, [this] { resendOtp(); }, m_timers, m_clock, m_switcher);
    }
    case Step::setNewPassword:
        return new SetNewPasswordStep(m_newPwd, m_confirmPwd, m_loading == LoadingKind::createPassword,
                                      [this] { createPassword(); }, m_switcher);
    }
    return nullptr;
}

// The steps take most of their texts while they are built, so a new language needs a new step
// widget. The typed texts survive in the controllers.
void PasswordResetFlow::retranslate()
{
    m_back->setLabel(ui::tx(this, "Back", "العودة"));
    // Ends a transition still running before the step is replaced; the second call below makes the
    // replacement itself immediate.
    m_switcher->finish();
    m_switcher->setCurrent(buildStep(), m_forward);
    m_switcher->finish();
}

void PasswordResetFlow::requestOtp()
{
    // Noted before the event is added, as the answer does not say which request it belongs to and
    // onState has only this to go by. The other three actions follow the same order.
    m_lastAction = LastAction::requestOtp;
    m_auth->add(AuthEvent::RequestIdentityReset{
        SendOtpRequestParams{m_phone->e164(), QStringLiteral("login"), ui::Ctx::locale(this)}});
}

void PasswordResetFlow::resendOtp()
{
    m_lastAction = LastAction::resendOtp;
    m_auth->add(AuthEvent::ResendOtp{});
}

void PasswordResetFlow::verifyOtp()
{
    m_lastAction = LastAction::verifyOtp;
    // The code goes out just as it stands in the controller.
    m_auth->add(AuthEvent::VerifyOtp{m_pin->text()});
}

void PasswordResetFlow::createPassword()
{
    m_lastAction = LastAction::createPassword;
    m_auth->add(AuthEvent::SetPassword{m_newPwd->text()});
}

void PasswordResetFlow::goTo(Step target)
{
    if (target == m_step)
        return;
    // Has to be worked out before m_step changes. The direction follows the order of the Step
    // values and is kept for retranslate.
    m_forward = int(m_step) < int(target);
    m_step = target;
    m_switcher->setCurrent(buildStep(), m_forward);
}

// Passes m_loading, and for the code step the expiry as well, to the step now shown. The casts
// find out which one that is, and if none fits nothing happens.
void PasswordResetFlow::updateStep()
{
    QWidget* w = m_switcher->current();
    if (auto* s = qobject_cast<RequestOtpStep*>(w))
        s->setRequesting(m_loading == LoadingKind::requestOtp);
    else if (auto* v = qobject_cast<VerifyOtpStep*>(w)) {
        const IdentityResetState& r = m_auth->state().identityReset;
        v->setParams({m_loading == LoadingKind::verifyOtp, m_loading == LoadingKind::resendOtp, r.isOtpExp, r.otpExpTime});
    } else if (auto* p = qobject_cast<SetNewPasswordStep*>(w))
        p->setCreating(m_loading == LoadingKind::createPassword);
}

void PasswordResetFlow::onState()
{
    // A copy, so the flow and the failure read below stay the same even if a handler sets off
    // another change of state.
    const IdentityResetState reset = m_auth->state().identityReset;
    if (reset.flow == m_lastFlow) {
        // The expiry may move without a new flow (it never does today); keep the countdown right.
        updateStep();
        return;
    }
    // Stored before anything is handled, so a further signal with the same flow takes the short
    // way above.
    m_lastFlow = reset.flow;
    switch (reset.flow.kind()) {
    case AuthFlow::Kind::idle:
        return;
    case AuthFlow::Kind::loading:
        // The state says only that something is loading. The last action tells which button, or
        // the resend link, should show it.
        switch (m_lastAction) {
        case LastAction::requestOtp:
            m_loading = LoadingKind::requestOtp;
            break;
        case LastAction::resendOtp:
            m_loading = LoadingKind::resendOtp;
            break;
        case LastAction::verifyOtp:
            m_loading = LoadingKind::verifyOtp;
            break;
        case LastAction::createPassword:
            m_loading = LoadingKind::createPassword;
            break;
        }
        updateStep();
        return;
    case AuthFlow::Kind::loaded:
        // Cleared before goTo, because buildStep reads it and the next step would otherwise be
        // built busy.
        m_loading = LoadingKind::none;
        switch (m_lastAction) {
        case LastAction::requestOtp:
            goTo(Step::verifyOtp);
            break;
        // The step stays. updateStep below hands it the new expiry, which replaces the provisional
        // 60 seconds if it differs from the old one.
        case LastAction::resendOtp:
            break;
        case LastAction::verifyOtp:
            goTo(Step::setNewPassword);
            break;
        case LastAction::createPassword:
            // Comes before finishSuccess, which may close the flow. For the same reason nothing
            // follows it but the return.
            updateStep();
            finishSuccess();
            return;
        }
        updateStep();
        return;
    case AuthFlow::Kind::failure: {
        m_loading = LoadingKind::none;
        const FailureRef& failure = reset.flow.failure();
        // A 401 to the code request still means a code is on its way: go on to the code.
        if (failure && failure->exception.statusCode() == 401 && m_lastAction == LastAction::requestOtp) {
            goTo(Step::verifyOtp);
            updateStep();
            return;
        }
        // Frees the button again, so the person can try once more on the same step after reading
        // the message.
        updateStep();
        if (failure)
            flashFailureMessage(this, failure->exception.message());
        return;
    }
    }
}

// A wide window gets a flash and closes the reset at once. A narrow one gets a sheet and closes
// the reset when its button is pressed.
void PasswordResetFlow::finishSuccess()
{
    const QString title = ui::tx(this, "Your password has been successfully reset!", "تم إعادة تعيين كلمة المرور بنجاح!");
    if (!authIsCompact(this)) {
        ui::AppFlash::show(this, ui::AppFlashStatus::success, title);
        if (m_onClose)
            m_onClose();
        return;
    }
    QPointer<PasswordResetFlow> self(this);
    QPointer<QWidget> window(this->window());
    // Copied for the sheet's button, which then needs nothing from the flow when it runs.
    auto onClose = m_onClose;
    // Made before the sheet because the button's callback uses it to find the route to pop.
    auto* sheetHolder = new QWidget(this);
    auto* sheet = new ui::AppSuccessSheet(
        title,
        ui::tx(this, "You can now sign in with your new password. If you encounter any issues, please contact support.",
                 "يمكنك الآن تسجيل الدخول بكلمة المرور الجديدة. إذا واجهت أي مشكلة، يرجى التواصل مع الدعم."),
        ui::tx(this, "Back to Login", "العودة لتسجيل الدخول"),
        [sheetHolder, onClose] {
            // The sheet goes first, then the flow (which may take the page with it).
            if (ui::ModalRoute* route = ui::ModalNavigator::routeOf(sheetHolder))
                if (ui::ModalNavigator* nav = ui::ModalNavigator::of(route))
                    nav->pop();
            if (onClose)
                onClose();
        },
        std::nullopt, sheetHolder);
    sheet->setObjectName(QStringLiteral("resetSuccessSheet"));
    auto* l = new QVBoxLayout(sheetHolder);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(sheet);
    ui::SheetOptions o;
    // Neither a tap outside nor a drag closes the sheet, which leaves its button, and with it
    // onClose, as the way on.
    o.isDismissible = false;
    o.enableDrag = false;
    o.showDragHandle = false;
    ui::AppModal::sheet(this, sheetHolder, o);
}

} // namespace tavrin::authenticate
