#include "core/utils/widgets/inputs/app_otp_input.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/keyboard/onscreen_keyboard.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QLineEdit>
#include <QPainter>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace tavrin::ui {

AppOtpInput::AppOtpInput(TextController* controller, int length, bool autofocus, bool enabled,
                         std::function<void(const QString&)> onChanged, std::function<void(const QString&)> onCompleted,
                         std::optional<QColor> accent, QWidget* parent)
    : QWidget(parent), m_ctl(controller), m_length(length), m_enabled(enabled), m_onChanged(std::move(onChanged)),
      m_onCompleted(std::move(onCompleted)), m_accent(accent)
{
    setLayoutDirection(Qt::LeftToRight);
    setMinimumHeight(64);
    setCursor(Qt::IBeamCursor);
    m_field = new QLineEdit(this);
    m_field->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
    m_field->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;color:transparent;"
                                          "selection-background-color:transparent;selection-color:transparent;}"));
    m_field->setFrame(false);
    QPalette pal = m_field->palette();
    pal.setColor(QPalette::Text, Qt::transparent);
    m_field->setPalette(pal);
    m_field->setEnabled(enabled);
    m_field->installEventFilter(this);
    if (controller)
        m_field->setText(controller->text());
    attachOnscreenKeyboard(m_field, useOnscreenKeyboard(parent), QStringLiteral("numeric"));
    connect(m_field, &QLineEdit::textEdited, this, &AppOtpInput::onEdited);
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_ctl && m_ctl->text().size() == m_length && m_onCompleted)
            m_onCompleted(m_ctl->text());
    });
    if (controller)
        connect(controller, &TextController::changed, this, [this](const QString& t) {
            if (m_field->text() != t)
                m_field->setText(t);
            update();
            if (m_onChanged)
                m_onChanged(t);
            if (t.size() == m_length && m_onCompleted)
                m_onCompleted(t);
        });
    m_blink.setStartValue(0.0);
    m_blink.setKeyValueAt(0.5, 1.0);
    m_blink.setEndValue(0.0);
    m_blink.setDuration(1200);
    m_blink.setLoopCount(-1);
    connect(&m_blink, &QVariantAnimation::valueChanged, this, [this] { update(); });
    if (autofocus && enabled)
        m_field->setFocus();
}

void AppOtpInput::onEdited(const QString& raw)
{
    // Digits only, then at most `length` characters.
    QString t = raw;
    t.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    t = t.left(m_length);
    if (t != raw)
        m_field->setText(t);
    if (m_ctl)
        m_ctl->setText(t);
}

void AppOtpInput::setInputEnabled(bool e)
{
    m_enabled = e;
    m_field->setEnabled(e);
    update();
}

std::optional<int> AppOtpInput::activeBox() const
{
    if (!m_field->hasFocus())
        return std::nullopt;
    const int n = m_ctl ? int(m_ctl->text().size()) : 0;
    if (n >= m_length)
        return std::nullopt;
    return n;
}

QString AppOtpInput::boxText(int i) const
{
    const QString t = m_ctl ? m_ctl->text() : QString();
    return i < t.size() ? QString(t[i]) : QString();
}

void AppOtpInput::resizeEvent(QResizeEvent*)
{
    // The hidden field only takes the keys; the boxes draw the digits and the cursor.
    m_field->setGeometry(0, 0, 1, 1);
}

bool AppOtpInput::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_field) {
        if (e->type() == QEvent::FocusIn) {
            if (!AppMotion::animationsDisabled(this))
                m_blink.start();
            update();
        } else if (e->type() == QEvent::FocusOut) {
            m_blink.stop();
            update();
        } else if (e->type() == QEvent::MouseButtonPress) {
            if (!m_enabled)
                return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void AppOtpInput::mousePressEvent(QMouseEvent*)
{
    if (m_enabled)
        m_field->setFocus();
}

void AppOtpInput::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    const ColorScheme& s = t.scheme;
    const QColor accent = m_accent.value_or(s.primary);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = (width() - (m_length - 1) * 12.0) / m_length;
    const auto active = activeBox();
    for (int i = 0; i < m_length; ++i) {
        const QRectF r(i * (w + 12), (height() - 64) / 2.0, w, 64);
        const bool on = active == i;
        p.setBrush(s.isDark() ? withOpacity(QColor(Qt::white), 0.02) : QColor(Qt::white));
        p.setPen(on ? QPen(accent, 1.5) : QPen(withOpacity(s.outline, 0.2), 1));
        p.drawRoundedRect(r.adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);
        const QString d = boxText(i);
        if (!d.isEmpty()) {
            drawText(p, r, d, t.style(TextRole::labelLarge).withWeight(600), s.onSurface);
        } else if (on) {
            const double a = AppMotion::animationsDisabled(this) ? 1.0 : m_blink.currentValue().toDouble();
            p.setPen(Qt::NoPen);
            p.setBrush(withOpacity(accent, a));
            p.drawRoundedRect(QRectF(r.center().x() - 1, r.center().y() - 13, 2, 26), 1, 1);
        }
    }
}

// ---- OtpModal ----

QString otpTimerDisplay(qint64 seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

OtpModal::OtpModal(std::function<void(const QString&)> onVerify, std::function<void()> onResend, TimerFactory* timers,
                   QWidget* parent)
    : QWidget(parent), m_onVerify(std::move(onVerify)), m_onResend(std::move(onResend)), m_timers(timers)
{
    const bool wide = ResponsiveInfo::of(parent).isWide();
    const bool ar = Ctx::isAr(parent);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(28, wide ? 20 : 0, 28, 28);
    col->setSpacing(0);
    if (wide) {
        auto* title = new ThemedLabel(ar ? QStringLiteral("التحقق من رمز OTP") : QStringLiteral("OTP Verification"),
                                      [](const Theme& t) { return t.style(TextRole::titleSmall); },
                                      [](const Theme& t) { return t.scheme.onSurface; });
        title->setAlignment(Qt::AlignCenter);
        col->addWidget(title);
    }
    col->addSpacing(10);
    auto* instr = new ThemedLabel(ar ? QStringLiteral("أدخل رمز OTP المرسل إلى رقم هاتف العميل لإتمام الطلب")
                                     : QStringLiteral("Enter the OTP sent to the customer mobile no. to complete the order"),
                                  [](const Theme& t) { return t.style(TextRole::bodyMedium).withHeight(2.0); },
                                  [](const Theme& t) { return t.scheme.outline; });
    instr->setWordWrap(true);
    if (wide)
        instr->setAlignment(Qt::AlignCenter);
    col->addWidget(instr);
    col->addSpacing(wide ? 25 : 70);
    m_code = new TextController(QString(), this);
    m_input = new AppOtpInput(m_code, 4, true, true, [this](const QString&) { refresh(); }, {}, std::nullopt);
    m_input->setMaximumWidth(360);
    col->addWidget(m_input, 0, Qt::AlignHCenter);
    col->addSpacing(10);
    m_resendRow = new QWidget;
    m_resendRow->setMinimumHeight(22);
    col->addWidget(m_resendRow);
    col->addSpacing(wide ? 20 : 50);
    m_verify = new AppActionButton(ar ? QStringLiteral("إرسال الرمز") : QStringLiteral("Send OTP"));
    m_verify->setButtonStyle(AppButtonStyles::primary());
    m_verify->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    col->addWidget(m_verify);
    col->addSpacing(wide ? 0 : 50);
    setMaximumWidth(520);
    refresh();
}

OtpModal::~OtpModal()
{
    if (m_timer)
        m_timer->stop(); // a removed modal stops its countdown
}

void OtpModal::paintEvent(QPaintEvent*)
{
    // A surface card on wide windows; transparent on narrow ones (the sheet is the surface).
    if (!ResponsiveInfo::of(this).isWide())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(themeOf(this).scheme.surface);
    p.drawRoundedRect(QRectF(rect()), 16, 16);
}

bool OtpModal::timerRunning() const { return m_timer && m_timer->isActive(); }

void OtpModal::setState(OtpResendStatus resend, bool loading)
{
    // A change to "sent" restarts the countdown; two sents in a row do not.
    const bool restart = resend == OtpResendStatus::sent && m_resend != OtpResendStatus::sent;
    m_resend = resend;
    m_loading = loading;
    if (restart)
        startTimer();
    refresh();
}

void OtpModal::startTimer()
{
    if (m_timer)
        m_timer->stop();
    m_secondsLeft = 120;
    m_timer = (m_timers ? *m_timers : static_cast<TimerFactory&>(m_qtTimers)).create();
    connect(m_timer.get(), &Timer::timeout, this, [this] {
        if (m_secondsLeft < 1)
            m_timer->stop();
        else
            --m_secondsLeft;
        refresh();
    });
    m_timer->start(1000);
}

QString OtpModal::resendLine() const
{
    const bool ar = Ctx::isAr(this);
    if (m_resend == OtpResendStatus::sending)
        return ar ? QStringLiteral("جاري الإرسال ...") : QStringLiteral("sending ...");
    if (m_secondsLeft < 1)
        return ar ? QStringLiteral("إعادة الإرسال") : QStringLiteral("Resend");
    return (ar ? QStringLiteral("إعادة إرسال الرمز خلال ") : QStringLiteral("Resend Code in ")) + otpTimerDisplay(m_secondsLeft);
}

bool OtpModal::verifyActionable() const { return m_code->text().size() == 4 && !m_loading; }

void OtpModal::tapResend()
{
    if (resendLinkShown() && m_onResend)
        m_onResend();
}

void OtpModal::tapVerify()
{
    if (verifyActionable() && m_onVerify)
        m_onVerify(m_code->text());
}

void OtpModal::refresh()
{
    m_input->setInputEnabled(!m_loading);
    m_verify->setBusy(m_loading);
    if (verifyActionable())
        m_verify->setOnPressed([this] { tapVerify(); });
    else
        m_verify->setOnPressed({});
    // The resend line: a link, the countdown, or "sending ...".
    delete m_resendRow->layout();
    for (QWidget* c : m_resendRow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete c;
    auto* l = new QVBoxLayout(m_resendRow);
    l->setContentsMargins(0, 0, 0, 0);
    const QString line = resendLine();
    if (resendLinkShown()) {
        auto* link = new AppActionButton(line);
        link->setButtonStyle([](const QWidget* w) {
            const ColorScheme& s = themeOf(w).scheme;
            ButtonResolveOptions o;
            o.minHeight = 24;
            o.horizontalPadding = 4;
            o.textRole = TextRole::bodySmall;
            return resolveButtonStyle(s, Qt::transparent, s.primary, o);
        });
        link->setObjectName(QStringLiteral("resendLink"));
        link->setOnPressed([this] { tapResend(); });
        l->addWidget(link, 0, Qt::AlignHCenter);
    } else {
        auto* text = new ThemedLabel(line, [](const Theme& t) { return t.style(TextRole::bodySmall); },
                                     [](const Theme& t) { return t.scheme.outline; });
        text->setObjectName(QStringLiteral("resendText"));
        text->setAlignment(Qt::AlignCenter);
        l->addWidget(text);
    }
}

} // namespace tavrin::ui
