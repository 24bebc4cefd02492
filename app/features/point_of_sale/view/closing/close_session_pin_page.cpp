/*
 * Collects an employee ID and a PIN and sends them with the counted cash and the closing note to
 * the session gate. The gate answers through its state and not through a return value: onSubmit()
 * raises m_awaiting, and onGateState() takes the next error or noSession state as the answer. An
 * error stays on the page for another try, while noSession closes the modal, asks for a reconcile
 * and moves to the landing page after a short delay. refresh() derives the enabled state of the
 * fields and buttons from the gate and the typed text.
 */
#include "features/point_of_sale/view/closing/close_session_pin_page.h"
#include "core/utils/layout/kit_marks.h"

#include "core/time/clock.h"
#include "features/point_of_sale/view/closing/closing_style.h"
#include "features/point_of_sale/view/state/close_session_rules.h"
#include "features/point_of_sale/view/state/pos_session_gate_bloc.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::pos::closing {

using R = CloseSessionRules;

namespace {

// The move to the landing page a moment after the modal went; the page is gone by then.
QCoro::Task<void> landLater(std::shared_ptr<ClosingEnvironment> env)
{
    // Static because the wait outlives the page and this call's caller: a factory owned by either
    // could be gone before the timer fires. The environment is taken by value for the same reason,
    // so its shared pointer lives in the coroutine's frame.
    static QtTimerFactory appTimers;
    TimerFactory& timers = env->timers ? *env->timers : static_cast<TimerFactory&>(appTimers);
    co_await delay(timers, 250);
    if (env->goLanding)
        env->goLanding();
}

QLabel* text(const QString& t, QWidget* parent, double px, int weight = 400, const QColor& color = {})
{
    auto* l = new QLabel(t, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(till::font(parent, px, weight));
    // Every text names its colour: the modal's panel does not take the window's palette.
    l->setStyleSheet(QStringLiteral("color:%1;").arg(rgba(color.isValid() ? color : ui::Ctx::colorScheme(parent).onSurface)));
    return l;
}

} // namespace

CloseSessionPinPage::CloseSessionPinPage(std::shared_ptr<ClosingEnvironment> env, std::shared_ptr<CloseSessionShared> shared,
                                         CloseSessionModal* modal, QWidget* parent)
    : QWidget(parent), m_env(std::move(env)), m_shared(std::move(shared)), m_modal(modal)
{
    setObjectName(QStringLiteral("closeSessionPinPage"));
    const auto& s = ui::Ctx::colorScheme(this);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, s.surface);
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 12, 18, 18);
    column->setSpacing(14);

    auto* bar = new QHBoxLayout();
    bar->setSpacing(12);
    m_back = new QPushButton(ui::Ctx::isAr(this) ? QStringLiteral("→") : QStringLiteral("←"), this);
    m_back->setObjectName(QStringLiteral("pinBack"));
    m_back->setAccessibleName(ui::tx(this, "Back", "رجوع"));
    m_back->setFixedSize(36, 36);
    m_back->setCursor(Qt::PointingHandCursor);
    // The back square and the two fields take the page's type.
    const QFont bodyType = font();
    m_back->setFont(bodyType);
    m_back->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:10px;padding:0;background:transparent;color:%2;}")
                              .arg(rgba(s.outlineVariant), rgba(s.onSurface)));
    connect(m_back, &QPushButton::clicked, this, [this] {
        if (m_modal)
            m_modal->previous();
    });
    bar->addWidget(m_back);
    bar->addWidget(text(ui::tx(this, "Close Session", "إغلاق الجلسة"), this, 17, 700), 1);
    column->addLayout(bar);

    column->addWidget(text(ui::tx(this, "Enter PIN to close session", "أدخل الرقم السري لإغلاق الجلسة"), this, 14, 400, s.onSurfaceVariant));

    auto* fields = new QHBoxLayout();
    fields->setSpacing(14);
    auto group = [this, &s, &bodyType, fields](const QString& name, QLineEdit* edit, QLabel* under) {
        auto* col = new QVBoxLayout();
        col->setSpacing(6);
        auto* l = text({}, this, 12, 700, s.onSurfaceVariant);
        l->setTextFormat(Qt::RichText);
        // The label is switched to rich text for the red asterisk, so the name is escaped to keep
        // any markup characters in it literal.
        l->setText(name.toUpper().toHtmlEscaped() + QStringLiteral("<span style='color:#DC2626'> *</span>"));
        col->addWidget(l);
        edit->setStyleSheet(QStringLiteral("QLineEdit{") + fieldSheet(this) + QStringLiteral("}"));
        edit->setFont(bodyType);
        edit->setClearButtonEnabled(true);
        edit->setMinimumHeight(44);
        col->addWidget(edit);
        if (under)
            col->addWidget(under);
        col->addStretch(1);
        fields->addLayout(col, 1);
    };
    m_employee = new QLineEdit(this);
    ui::markKitEditor(m_employee);
    m_employee->setObjectName(QStringLiteral("employeeId"));
    m_employee->setPlaceholderText(QStringLiteral("EMP-001"));
    // The pattern also accepts an empty field, so the validator only keeps other characters out;
    // whether the ID is usable is decided in canSubmit().
    m_employee->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_employee));
    m_employee->setInputMethodHints(Qt::ImhDigitsOnly);
    m_pin = new QLineEdit(this);
    ui::markKitEditor(m_pin);
    m_pin->setObjectName(QStringLiteral("pin"));
    m_pin->setEchoMode(QLineEdit::Password);
    m_pin->setAlignment(Qt::AlignCenter);
    m_pin->setMaxLength(6);
    m_pin->setPlaceholderText(QStringLiteral("• • • • • •"));
    m_pin->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), m_pin));
    m_pin->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    m_pin->setStyleSheet(QStringLiteral("letter-spacing:6px;"));
    m_error = text({}, this, 11.5, 400, s.error);
    m_error->setObjectName(QStringLiteral("pinError"));
    m_error->setWordWrap(true);
    m_error->setVisible(false);
    group(ui::tx(this, "Employee ID", "رقم الموظف"), m_employee, nullptr);
    group(ui::tx(this, "PIN", "رمز PIN"), m_pin, m_error);
    column->addLayout(fields);

    m_submit = new QPushButton(QStringLiteral("⎋  ") + ui::tx(this, "Close Session", "إغلاق الجلسة"), this);
    m_submit->setObjectName(QStringLiteral("pinSubmit"));
    m_submit->setFont(till::font(this, 15, 600));
    m_submit->setMinimumHeight(46);
    m_submit->setCursor(Qt::PointingHandCursor);
    m_submit->setStyleSheet(buttonSheet(s.primary, s.onPrimary));
    column->addWidget(m_submit);
    column->addStretch(1);

    connect(m_employee, &QLineEdit::textChanged, this, [this] { onFieldChanged(); });
    // The first change to the PIN after a refusal removes the message, which belonged to the PIN
    // sent before. A change to the employee ID leaves it standing.
    connect(m_pin, &QLineEdit::textChanged, this, [this] {
        if (!m_error->text().isEmpty()) {
            m_error->clear();
            m_error->setVisible(false);
        }
        onFieldChanged();
    });
    connect(m_employee, &QLineEdit::returnPressed, this, [this] { m_pin->setFocus(); });
    // Return does not pass through the submit button, so the button's disabled state cannot stop
    // it; the same test is made here. onSubmit() relies on it, since it reads the employee ID
    // without checking that there is one.
    connect(m_pin, &QLineEdit::returnPressed, this, [this] {
        if (canSubmit())
            onSubmit();
    });
    connect(m_submit, &QPushButton::clicked, this, [this] {
        if (canSubmit())
            onSubmit();
    });
    // With this page as the receiver, Qt drops the connection when the page is deleted, so a page
    // replaced by next() hears no more from the gate, which the shared state keeps alive.
    if (m_shared->gate)
        connect(m_shared->gate.get(), &BlocBase::stateChanged, this, &CloseSessionPinPage::onGateState);
    refresh();
    // Posted to the event loop because next() makes the page current only after this constructor
    // returns. The field is the timer's context, so nothing runs if it is deleted first.
    QTimer::singleShot(0, m_employee, [e = m_employee] { e->setFocus(); });
}

CloseSessionPinPage::~CloseSessionPinPage() { *m_alive = false; }

void CloseSessionPinPage::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The keys go to the first field still to fill as the page appears.
    QLineEdit* first = m_employee->text().isEmpty() ? m_employee : m_pin;
    if (!first->hasFocus())
        first->setFocus(Qt::OtherFocusReason);
}

bool CloseSessionPinPage::canSubmit() const
{
    // A missing gate counts as not loading. While the gate is loading this is false whatever the
    // fields hold, which keeps a second Return or click from sending the request twice.
    const bool loading = m_shared->gate && m_shared->gate->state().kind == PosSessionGateState::Kind::loading;
    return !loading && R::employeeId(m_employee->text()).has_value() && R::pinValid(m_pin->text());
}

QString CloseSessionPinPage::pinError() const { return m_error->text(); }

void CloseSessionPinPage::onFieldChanged() { refresh(); }

// Safe to repeat, as it computes everything anew from the gate's state and the fields. During
// loading the back button is disabled too, so the cashier cannot leave the page that is waiting
// for the answer.
void CloseSessionPinPage::refresh()
{
    const bool loading = m_shared->gate && m_shared->gate->state().kind == PosSessionGateState::Kind::loading;
    m_employee->setEnabled(!loading);
    m_pin->setEnabled(!loading);
    m_back->setEnabled(!loading);
    // The effect is created on the first call and reused afterwards; the button owns it.
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(m_back->graphicsEffect());
    if (!fade) {
        fade = new QGraphicsOpacityEffect(m_back);
        m_back->setGraphicsEffect(fade);
    }
    fade->setOpacity(loading ? 0.4 : 1.0);
    m_submit->setEnabled(canSubmit());
    m_submit->setText(loading ? QStringLiteral("⟳") : QStringLiteral("⎋  ") + ui::tx(this, "Close Session", "إغلاق الجلسة"));
}

void CloseSessionPinPage::onSubmit()
{
    if (!m_shared->gate)
        return;
    m_error->clear();
    m_error->setVisible(false);
    // Raised before the event is added, so that a state the gate emits straight away is already
    // recognised as the answer to this request.
    m_awaiting = true;
    const auto id = R::employeeId(m_employee->text());
    gate_event::CloseSession e;
    e.userId = *id;
    e.pin = m_pin->text();
    e.closingCashAmount = m_shared->countedCash;
    // The note goes along whenever there is one, even if the amounts match; an empty note leaves
    // the event's field as it was constructed.
    if (!m_shared->closingNote.isEmpty())
        e.reasonOfCashDifference = m_shared->closingNote;
    m_shared->gate->add(std::move(e));
    refresh();
}

void CloseSessionPinPage::onGateState()
{
    // Each state change updates the controls, but only one that follows a submit is read as a
    // result. A loading state matches neither branch below, so m_awaiting stays up until the error
    // or noSession state arrives.
    refresh();
    if (!m_awaiting)
        return;
    const PosSessionGateState st = m_shared->gate->state();
    if (st.kind == PosSessionGateState::Kind::error) {
        m_awaiting = false;
        m_error->setText(ui::Ctx::tr(this, st.message));
        m_error->setVisible(true);
        refresh();
    } else if (st.kind == PosSessionGateState::Kind::noSession) {
        m_awaiting = false;
        // Held locally because closing the modal may delete this page and its members; from there
        // on only this copy is used.
        auto env = m_env;
        if (m_modal)
            m_modal->closeAtOnce(); // the session is over: no exit to watch; this page goes with it
        if (env->reconcile)
            env->reconcile();
        // Dropping a QCoro task does not cancel it: the coroutine runs on to its end by itself.
        auto land = landLater(env);
        Q_UNUSED(land);
    }
}

} // namespace tavrin::pos::closing
