/*
 * Builds the delivery overlays: completing an order by customer code and payment method,
 * completing a sub-order by proof photo, reporting an issue and collecting a payment. The open
 * functions at the end refuse a null bloc, make the content widget and hand it to the adaptive
 * modal. Each content widget sends its work as events to the shared bloc and listens to its state,
 * keeping the last action seen so that an outcome is handled once, and passing over outcomes of
 * other actions or orders. Bodies are mostly rebuilt from members on a change, so a value that
 * must outlast a rebuild has to live in the form, not in a child widget.
 */
#include "features/delivery/view/modals/delivery_overlays.h"

#include "core/logging/zone.h"
#include "core/time/clock.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/cards/app_selectable_card.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/app_otp_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/delivery/view/cards/delivery_detail_cards.h"
#include "features/delivery/view/cards/delivery_order_cards.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace tavrin::delivery {

namespace {

using E = OrdersDeliveryEvent;

using ui::tx;

// Whether an outcome is that of the action this overlay started for its order.
bool mine(const OperationFlow& f, DeliveryAction action, qint64 id)
{
    // The bloc is shared, so every open overlay hears of every action. Both parts must match: a
    // finished completeOrder with target "12" is not an outcome for order 13, nor for a resend on
    // order 12. Targets are compared as decimal text, the form the flow holds them in.
    return f.action == action && f.target == QString::number(id);
}

// The failure's message in the language shown; empty when it has none there.
QString failureMessage(const OperationFlow& f, const QWidget* w)
{
    // Gives an empty string when the flow holds no failure, so callers can ask without checking
    // first; those that would show an empty flash or label test the result.
    if (!f.failure)
        return {};
    const L10nText m = f.failure->exception.message();
    return showsArabic(w) ? m.ar : m.en;
}

// Expands sideways and is fixed in height. The button starts without an action, so each caller
// follows with setAction, which also decides whether it is enabled.
ui::AppActionButton* primaryButton(const QString& label, QWidget* parent)
{
    auto* b = new ui::AppActionButton(label, parent);
    b->setAccessibleName(label);
    b->setButtonStyle(ui::AppButtonStyles::primary());
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

QLabel* errorLabel(const QString& text, QWidget* parent)
{
    auto* l = plainText(text, parent);
    l->setWordWrap(true);
    ui::setLabelColor(l, viewScheme(parent).error);
    l->setObjectName(QStringLiteral("overlayError"));
    return l;
}

// The amount over its caption, with the currency glyph.
QWidget* amountCard(const QString& caption, const QString& amount, QWidget* parent)
{
    auto* box = new OutlinedBox(OutlinedBox::Tone::outline, parent);
    box->setObjectName(QStringLiteral("amountCard"));
    const auto& s = viewScheme(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(16, 12, 16, 12);
    auto* cap = plainText(caption, box);
    ui::setLabelColor(cap, s.onSurfaceVariant);
    cap->setAlignment(Qt::AlignCenter);
    col->addWidget(cap);
    auto* price = new ui::SarPrice(amount, std::nullopt, box);
    col->addWidget(price, 0, Qt::AlignHCenter);
    return box;
}

// A choice's mark fades in and out over this.
constexpr int kChoiceChangeMs = 150;

// A payment card: its outline, the magnetic stripe and the number's short line, in the
// kit glyphs' 24-unit grid and stroke.
QPixmap cardPixmap(int size, const QColor& color, qreal dpr)
{
    // The pixmap holds physical pixels, while the ratio set next lets the painter work in logical
    // ones. With size 24 and dpr 2 it is 48 by 48 pixels, yet the drawing below still spans 24
    // units. The ratio is set before the painter opens so that its coordinates follow it.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 24-unit grid onto the asked size: at size 48 each unit is 2 logical pixels, and the
    // 1.6 pen grows with it to 3.2.
    p.scale(size / 24.0, size / 24.0);
    p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2.5, 5, 19, 14), 2, 2);
    p.drawLine(QPointF(2.5, 9.5), QPointF(21.5, 9.5));
    p.drawLine(QPointF(6, 15), QPointF(10, 15));
    return pm;
}

// Two side-by-side tiles, Cash and Card; the chosen one marked.
QList<ui::AppSelectableCard*> methodTiles(QBoxLayout* into, QWidget* parent, std::optional<int> chosen,
                                          const std::function<void(int)>& onTap)
{
    // Index 0 is cash and 1 is card; callers turn the index into their own method value, so the
    // order of the labels, the icon test and those mappings must change together.
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    QList<ui::AppSelectableCard*> tiles;
    const QStringList labels{tx(parent, "Cash", "نقدا"), tx(parent, "Card", "بطاقة ")};
    for (int i = 0; i < 2; ++i) {
        auto* inner = new QWidget(parent);
        auto* c = new QVBoxLayout(inner);
        c->setContentsMargins(0, 0, 0, 0);
        // An empty optional equals no index, so before the first choice neither tile is marked.
        const bool on = chosen == i;
        // The chosen card carries a check badge at the end of its icon's row; the start keeps the
        // same room so the icon stays centred.
        auto* iconRow = new QHBoxLayout;
        iconRow->setContentsMargins(0, 0, 0, 0);
        // Mirrors the 18-pixel badge at the other end of the row; change one and the other must
        // follow, or the icon moves off centre.
        iconRow->addSpacing(18);
        iconRow->addStretch(1);
        auto* icon = new QLabel(inner);
        icon->setTextFormat(Qt::PlainText);
        const QColor ink = on ? viewScheme(parent).primary : viewScheme(parent).onSurfaceVariant;
        icon->setPixmap(i == 0 ? ui::glyphPixmap(ui::Glyph::banknotes, 24, ink, parent->devicePixelRatioF())
                               : cardPixmap(24, ink, parent->devicePixelRatioF()));
        icon->setAlignment(Qt::AlignCenter);
        iconRow->addWidget(icon);
        iconRow->addStretch(1);
        auto* badge = new QLabel(inner);
        badge->setTextFormat(Qt::PlainText);
        // The badge label exists on both tiles, blank when off. chooseTile finds it by this name
        // and only swaps its pixmap, so the row's width stays the same when the choice moves.
        badge->setObjectName(QStringLiteral("choiceCheck"));
        badge->setFixedSize(18, 18);
        if (on)
            badge->setPixmap(ui::iconPixmap(ui::AppIcon::checkCircle, 18, viewScheme(parent).primary, 2.0, parent->devicePixelRatioF()));
        iconRow->addWidget(badge, 0, Qt::AlignTop);
        c->addLayout(iconRow);
        auto* text = plainText(labels[i], inner);
        text->setAlignment(Qt::AlignCenter);
        if (on)
            ui::setLabelColor(text, viewScheme(parent).primary);
        c->addWidget(text);
        // The tile keeps its own copy of onTap and the index, because the reference passed in need
        // not outlive this call while taps come later.
        auto* tile = new ui::AppSelectableCard(inner, on, [onTap, i] { onTap(i); }, {16, 16, 16, 16}, 12,
                                               viewScheme(parent).primary, parent);
        tile->setAccessibleName(labels[i]);
        tile->setChangeMs(kChoiceChangeMs);
        row->addWidget(tile, 1);
        tiles << tile;
    }
    into->addLayout(row);
    return tiles;
}

// Marks the chosen tile in place: its border and tint fade, and only it carries the check badge.
void chooseTile(const QList<ui::AppSelectableCard*>& tiles, int chosen)
{
    // Works on the tiles methodTiles returned, so the list must belong to the body now shown. An
    // index outside the list would leave every tile unmarked.
    for (int i = 0; i < tiles.size(); ++i) {
        ui::AppSelectableCard* tile = tiles[i];
        tile->setSelected(i == chosen);
        if (auto* badge = tile->findChild<QLabel*>(QStringLiteral("choiceCheck"))) {
            if (i == chosen)
                badge->setPixmap(ui::iconPixmap(ui::AppIcon::checkCircle, 18, viewScheme(tile).primary, 2.0, tile->devicePixelRatioF()));
            else
                badge->setPixmap(QPixmap());
        }
    }
}

// A radio button's look: a ring, filled in the primary colour when on.
class RadioMark : public QWidget {
public:
    // The state is fixed at construction; a changed choice needs a new mark, which the issue form
    // gets by rebuilding its rows.
    RadioMark(bool on, QWidget* parent) : QWidget(parent), m_on(on) { setFixedSize(20, 20); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto& s = viewScheme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_on ? s.primary : s.outline, 2));
        p.setBrush(Qt::NoBrush);
        // Inset by 2 so that the 2-wide pen, which straddles the path, stays inside the widget:
        // the circle is 16 across in the 20-pixel box, and the dot below, inset by 6, is 8 across.
        p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        if (m_on) {
            p.setPen(Qt::NoPen);
            p.setBrush(s.primary);
            p.drawEllipse(QRectF(rect()).adjusted(6, 6, -6, -6));
        }
    }

private:
    bool m_on;
};

// The held photo, cropped to fill its box.
class PhotoView : public QWidget {
public:
    PhotoView(QImage image, QWidget* parent) : QWidget(parent), m_image(std::move(image)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Bytes that cannot be decoded give a null image; the box then stays empty.
        if (m_image.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 12, 12);
        p.setClipPath(clip);
        // Scales until both sides cover the box, then centres, so the overflow is cut evenly. A
        // 400 by 300 photo in a 200 by 100 box becomes 200 by 150 and is drawn from y = -25,
        // losing 25 pixels at the top and at the bottom. The clip set above keeps the rounded
        // corners.
        const QSize fill = m_image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((width() - fill.width()) / 2, (height() - fill.height()) / 2), fill);
        p.drawImage(target, m_image);
    }

private:
    QImage m_image;
};

// A button works only with an action; without one it shows disabled.
void setAction(ui::AppActionButton* b, std::function<void()> action)
{
    // Enabled state and handler change together, so a disabled button holds no old handler. The
    // test has to come before the move, which empties the function.
    b->setEnabled(static_cast<bool>(action));
    b->setOnPressed(std::move(action));
}

// Retires a body before its replacement is built. Rebuilds are often started by a tap on a widget
// inside that very body, so it is deleted on a later turn rather than under the running handler;
// hiding it takes it out of the layout's space at once. The pointer is left as it was, and callers
// assign the new body right after.
void clearLayout(QPointer<QWidget>& body)
{
    if (body) {
        body->hide();
        body->deleteLater();
    }
}

} // namespace

// Both lists hold the same eleven reasons in the same order, because the form remembers a choice
// by its number and looks it up again after a language change. The last entry must stay the
// free-text one: otherChosen recognises it by comparing with the end of the list, so its text must
// not appear twice.
QStringList issueReasons(bool arabic)
{
    if (arabic)
        return {QStringLiteral("العميل لا يرد علي الجوال"), QStringLiteral("العميل طلب تغيير وقت التوصيل"),
                QStringLiteral("العميل طلب الغاء الطلب"), QStringLiteral("العميل اعترض او رفض دفع الفاتورة "),
                QStringLiteral("العميل اعترض او رفض دفع نسبة التحمل"), QStringLiteral("طلب مكرر"),
                QStringLiteral("طلب غير مكتمل"), QStringLiteral("رقم جوال العميل غير صحيح"),
                QStringLiteral("عنوان العميل غير صحيح"), QStringLiteral("تعديل نوع الطلب الي استلام من الفرع"),
                QStringLiteral("سبب اخر")};
    return {QStringLiteral("Customer not responding to calls"), QStringLiteral("Customer requested delivery time change"),
            QStringLiteral("Customer requested order cancellation"), QStringLiteral("Customer objects to the bill"),
            QStringLiteral("Customer objects to the deductible amount"), QStringLiteral("Repeated order"),
            QStringLiteral("Missing items in the order"), QStringLiteral("Wrong mobile number"), QStringLiteral("Wrong Address"),
            QStringLiteral("Change order to Store pickup"), QStringLiteral("Other Reason")};
}

// ---- the code step ----

CompleteOtpStep::CompleteOtpStep(const DeliveryOverlayServices& services, Order order, std::function<void()> onContinue,
                                 QWidget* parent)
    : QWidget(parent), m_s(services), m_order(std::move(order)), m_onContinue(std::move(onContinue))
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    m_otp = new ui::OtpModal([this](const QString& code) { submit(code); }, [this] { resend(); }, m_s.timers, this);
    col->addWidget(m_otp);
    // Taken before listening, so an outcome already in the bloc when the step opens is not
    // mistaken for news.
    m_last = m_s.bloc->state().action;
    connect(m_s.bloc.get(), &BlocBase::stateChanged, this, &CompleteOtpStep::onState);
    sync();
}

// The code is cleared before the children go: they are deleted by the base destructor after this
// body has run, so m_otp can still be used here.
CompleteOtpStep::~CompleteOtpStep() { wipeCode(); }

// Empties the code held by the controller and the text in the hidden field. Each is cleared by
// itself because the blocked controller cannot tell the field that it changed. Also called when
// the route is popped, without waiting for the destructor; running it twice does no harm.
void CompleteOtpStep::wipeCode()
{
    // Quietly: the window around may be going too.
    const QSignalBlocker quiet(m_otp->code());
    m_otp->code()->clear();
    if (QLineEdit* field = m_otp->input()->hiddenField()) {
        const QSignalBlocker fieldQuiet(field);
        field->clear();
    }
}

// Takes the entered code. A cash-on-delivery order moves on to the payment step, which completes
// it; any other order is completed from here.
void CompleteOtpStep::submit(const QString& code)
{
    // The code goes to the bloc first, since the completion parameters set below hold only the
    // order id and the payment method.
    addEvent(*m_s.bloc, E::SendOtp{code, m_order.id});
    // Focus is dropped only if it lies inside this step, so a field elsewhere in the application
    // keeps its own. The move to the payment step waits a turn because it replaces this widget,
    // whose code callback is still running; with this step as the timer's context, the call is
    // dropped if the step is destroyed first.
    if (m_order.isCodOrder()) {
        if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
            focused->clearFocus();
        addEvent(*m_s.bloc, E::ReInitialize{});
        // The desktop has no on-screen keyboard to wait for: the next turn is enough.
        QTimer::singleShot(0, this, [this] {
            if (m_onContinue)
                m_onContinue();
        });
        return;
    }
    // Marks the completion as started here; sync shows the code field busy only with this flag set
    // and the bloc reporting the load.
    m_submitting = true;
    CompleteOrderParams params;
    params.orderId = m_order.id;
    params.customerPaymentMethod = QStringLiteral("credit");
    addEvent(*m_s.bloc, E::CompleteOrder{params, m_order.status()});
    sync();
}

void CompleteOtpStep::resend()
{
    // Set before the event is added, so that even an immediate state change is taken as the answer
    // to this request.
    m_resending = true;
    sync();
    addEvent(*m_s.bloc, E::ResendCustomerOtp{m_order.id});
}

void CompleteOtpStep::onState()
{
    const OperationFlow a = m_s.bloc->state().action;
    // The signal also comes for changes outside the action. Without this test, an unrelated change
    // after a finished resend would flash "OTP resent" a second time.
    if (a == m_last) {
        sync();
        return;
    }
    m_last = a;
    if (m_resending && mine(a, DeliveryAction::resendCustomerOtp, m_order.id)) {
        if (a.isLoaded()) {
            ui::AppFlash::show(this, ui::AppFlashStatus::success, tx(this, "OTP resent", "تمت إعادة إرسال الرمز"));
            // The flag stays up through the sync at the end of this call, so the code field is
            // told "sent" once; the next turn lowers it and syncs again, which returns the field
            // to idle. Lowering it here would skip "sent" altogether.
            QTimer::singleShot(0, this, [this] {
                m_resending = false;
                sync();
            });
        } else if (a.isFailure()) {
            m_resending = false;
            const QString message = failureMessage(a, this);
            if (!message.isEmpty())
                ui::AppFlash::show(this, ui::AppFlashStatus::error, message);
        }
    }
    // Success and failure both end the busy state. A failed completion leaves the step open, so
    // the code can be entered again.
    if (mine(a, DeliveryAction::completeOrder, m_order.id) && a.isFinished())
        m_submitting = false;
    sync();
}

// Derives the code field's look from the bloc's action and the two flags, so it can be called at
// any time and as often as needed. The flags keep an outcome from before this step, even for the
// same order, from showing as its own.
void CompleteOtpStep::sync()
{
    const OperationFlow& a = m_s.bloc->state().action;
    ui::OtpResendStatus resend = ui::OtpResendStatus::idle;
    if (m_resending && mine(a, DeliveryAction::resendCustomerOtp, m_order.id)) {
        if (a.isLoading())
            resend = ui::OtpResendStatus::sending;
        else if (a.isLoaded())
            resend = ui::OtpResendStatus::sent;
        else if (a.isFailure())
            resend = ui::OtpResendStatus::failed;
    }
    const bool busy = m_submitting && a.isLoading() && mine(a, DeliveryAction::completeOrder, m_order.id);
    m_otp->setState(resend, busy);
}

// ---- the payment step ----

CompletePaymentStep::CompletePaymentStep(const DeliveryOverlayServices& services, Order order, std::function<void()> onBack,
                                         QWidget* parent)
    : QWidget(parent), m_s(services), m_order(std::move(order)), m_onBack(std::move(onBack))
{
    setObjectName(QStringLiteral("completePaymentStep"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(24, 8, 24, 24);
    m_last = m_s.bloc->state().action;
    connect(m_s.bloc.get(), &BlocBase::stateChanged, this, &CompletePaymentStep::onState);
    build();
}

CompletePaymentStep::~CompletePaymentStep() = default;

// Makes one of two bodies: the error pane after a failed completion sent from here, or the amount,
// tiles and Send button. Everything shown comes from the members and the bloc's current action.
void CompletePaymentStep::build()
{
    clearLayout(m_body);
    // These tiles go with the old body, so the list must not keep them. m_send stays null while
    // the error pane is up, and choose and onState read that as a sign to rebuild instead of
    // updating in place.
    m_methods.clear();
    m_send = nullptr;
    m_body = new QWidget(this);
    auto* col = new QVBoxLayout(m_body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(16);
    m_column->addWidget(m_body);
    const OperationFlow& a = m_s.bloc->state().action;
    // m_submitted limits the pane to failures of a completion this step sent. A failure left in
    // the bloc by an earlier attempt on the same order does not open it.
    if (m_submitted && a.isFailure() && mine(a, DeliveryAction::completeOrder, m_order.id)) {
        auto* icon = new QLabel(m_body);
        icon->setTextFormat(Qt::PlainText);
        icon->setPixmap(ui::iconPixmap(ui::AppIcon::exclamationCircle, 48, viewScheme(this).error, 2.0, devicePixelRatioF()));
        icon->setAlignment(Qt::AlignCenter);
        col->addWidget(icon);
        auto* text = errorLabel(failureMessage(a, this), m_body);
        text->setAlignment(Qt::AlignCenter);
        col->addWidget(text);
        // The countdown starts once per pane: a rebuild while the pane is up draws it again but
        // keeps the running timer, so the return to the code step is not put off. Timers come from
        // the services when given, otherwise from the kit environment.
        if (!m_errorPane) {
            m_back = (m_s.timers ? *m_s.timers : ui::kitEnv(this)->timers()).create();
            m_back->setSingleShot(true);
            connect(m_back.get(), &Timer::timeout, this, [this] {
                // The failure is reset before leaving, then the flow is called a turn later, since
                // going back destroys this step and with it the timer now firing. The callback is
                // copied into the lambda, so it does not depend on the member while it runs.
                addEvent(*m_s.bloc, E::ReInitialize{});
                if (m_onBack)
                    QTimer::singleShot(0, this, [back = m_onBack] { back(); });
            });
            m_back->start(kErrorPaneMs);
        }
        m_errorPane = m_body;
        return;
    }
    m_errorPane = nullptr;
    col->addWidget(amountCard(tx(this, "Total Amount", "الإجمالي"), m_order.totalPrice, m_body));
    col->addWidget(plainText(tx(this, "Select Customer Payment Method", "اختر وسيلة دفع العميل"), m_body));
    m_methods = methodTiles(col, m_body, m_method, [this](int i) { choose(i); });
    m_send = primaryButton(tx(this, "Send", "إرسال"), m_body);
    m_send->setObjectName(QStringLiteral("sendPayment"));
    m_send->setBusy(m_submitting);
    // Send works only with a method chosen and nothing in flight. onState sets the same condition
    // again when the load starts or ends.
    setAction(m_send, m_method && !m_submitting ? std::function<void()>([this] { send(); }) : nullptr);
    col->addWidget(m_send);
}

void CompletePaymentStep::choose(int method)
{
    m_method = method;
    // In place: the dialog keeps its size.
    if (m_errorPane || !m_send) {
        build();
        return;
    }
    chooseTile(m_methods, method);
    setAction(m_send, !m_submitting ? std::function<void()>([this] { send(); }) : nullptr);
}

void CompletePaymentStep::send()
{
    // Checked again here, so a call that reaches this without a choice, or during a load, sends
    // nothing.
    if (!m_method || m_submitting)
        return;
    CompleteOrderParams params;
    params.orderId = m_order.id;
    params.customerPaymentMethod = *m_method == 0 ? QStringLiteral("cash") : QStringLiteral("credit");
    m_submitted = true;
    addEvent(*m_s.bloc, E::CompleteOrder{params, m_order.status()});
}

void CompletePaymentStep::onState()
{
    const OperationFlow a = m_s.bloc->state().action;
    if (a == m_last)
        return;
    m_last = a;
    if (!mine(a, DeliveryAction::completeOrder, m_order.id))
        return;
    // Follows the bloc: true while the completion loads, false on any other stage. The method
    // survives a failure, though the error pane then leads back to the code step, and the flow
    // makes a new payment step with no method chosen.
    m_submitting = a.isLoading();
    const bool failed = m_submitted && a.isFailure();
    // A fresh failure, a pane already up or a missing button calls for a new body. Otherwise only
    // the button changes, so the tiles and the dialog's size stay as they are.
    if (failed || m_errorPane || !m_send) {
        build();
        return;
    }
    m_send->setBusy(m_submitting);
    setAction(m_send, m_method && !m_submitting ? std::function<void()>([this] { send(); }) : nullptr);
}

// ---- the flow ----

CompleteOrderFlow::CompleteOrderFlow(const DeliveryOverlayServices& services, Order order, QWidget* parent)
    : QWidget(parent), m_s(services), m_order(std::move(order))
{
    setObjectName(QStringLiteral("completeOrderOverlay"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    show(Step::otp);
}

// Replaces the step on show by a new one. It is called from callbacks of the old step, hence the
// delayed deletion; hiding keeps the two from sharing the column meanwhile. Each step gets its own
// copy of the order, and the callbacks passed in alternate: the code step leads to payment, and
// payment leads back after an error.
void CompleteOrderFlow::show(Step step)
{
    m_step = step;
    // Each step starts afresh: the code field is empty again.
    if (m_otp) {
        m_otp->hide();
        m_otp->deleteLater();
    }
    if (m_payment) {
        m_payment->hide();
        m_payment->deleteLater();
    }
    if (step == Step::otp) {
        m_otp = new CompleteOtpStep(m_s, m_order, [this] { show(Step::payment); }, this);
        m_column->addWidget(m_otp);
    } else {
        m_payment = new CompletePaymentStep(m_s, m_order, [this] { show(Step::otp); }, this);
        m_column->addWidget(m_payment);
    }
}

// ---- the proof photo ----

ProofPhotoStep::ProofPhotoStep(const DeliveryOverlayServices& services, SubOrder sub, QWidget* parent)
    : QWidget(parent), m_s(services), m_sub(std::move(sub))
{
    setObjectName(QStringLiteral("proofPhotoOverlay"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(24, 8, 24, 24);
    m_last = m_s.bloc->state().action;
    connect(m_s.bloc.get(), &BlocBase::stateChanged, this, &ProofPhotoStep::onState);
    build();
}

// The flag is shared with runCapture, which may still be waiting for the camera; lowering it tells
// that coroutine not to touch this object when it resumes.
ProofPhotoStep::~ProofPhotoStep()
{
    *m_alive = false;
    // The photo goes with the overlay.
    if (m_photo)
        m_photo->bytes.fill('\0');
}

void ProofPhotoStep::build()
{
    clearLayout(m_body);
    m_body = new QWidget(this);
    auto* col = new QVBoxLayout(m_body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(14);
    m_column->addWidget(m_body);
    auto* intro = plainText(tx(this, "To complete the delivery, please capture a photo for verification purposes.",
                               "لإتمام عملية التوصيل، يرجى التقاط صورة كدليل على التسليم."),
                            m_body);
    intro->setWordWrap(true);
    col->addWidget(intro);
    const auto& s = viewScheme(this);
    // Three tenths of the window's height but at least 160: a 1000-pixel window gives 300, a
    // 500-pixel one would give 150 and gets 160. The empty area and the photo share it, so taking
    // a photo does not change the dialog's height by much.
    const int areaHeight = std::max(160, int((window() ? window()->height() : 600) * 0.3));
    if (!m_photo) {
        auto* inner = new QWidget(m_body);
        auto* c = new QVBoxLayout(inner);
        auto* icon = new QLabel(inner);
        icon->setTextFormat(Qt::PlainText);
        icon->setPixmap(ui::iconPixmap(ui::AppIcon::image, 36, s.onSurfaceVariant, 2.0, devicePixelRatioF()));
        icon->setAlignment(Qt::AlignCenter);
        c->addWidget(icon);
        auto* label = plainText(tx(this, "capture photo", "إلتقط الصورة"), inner);
        label->setAlignment(Qt::AlignCenter);
        c->addWidget(label);
        auto* area = new ui::AppSelectableCard(inner, false, [this] { capture(); }, {16, 16, 16, 16}, 12, s.primary, m_body);
        area->setObjectName(QStringLiteral("captureArea"));
        area->setFixedHeight(areaHeight);
        col->addWidget(area);
    } else {
        // The image is decoded from the held bytes at each rebuild; the bytes stay the one source
        // for both the preview and the upload.
        auto* holder = new PhotoView(QImage::fromData(m_photo->bytes), m_body);
        holder->setObjectName(QStringLiteral("proofPhoto"));
        holder->setFixedHeight(areaHeight);
        auto* stack = new QVBoxLayout(holder);
        stack->setContentsMargins(8, 8, 8, 8);
        auto* chips = new QHBoxLayout;
        chips->addStretch(1);
        const auto chip = [&](ui::AppIcon icon, const QString& name, std::function<void()> tap) {
            auto* b = new ui::AppActionButton(QString(), holder);
            b->setAppIcon(icon);
            b->setIconOnly(true);
            b->setAccessibleName(name);
            b->setObjectName(name);
            b->setOnPressed(std::move(tap));
            chips->addWidget(b);
        };
        chip(ui::AppIcon::reload, QStringLiteral("retakePhoto"), [this] { capture(); });
        chip(ui::AppIcon::trash, QStringLiteral("deletePhoto"), [this] { removePhoto(); });
        stack->addLayout(chips);
        stack->addStretch(1);
        col->addWidget(holder);
    }
    if (!m_error.isEmpty())
        col->addWidget(errorLabel(m_error, m_body));
    m_send = primaryButton(tx(this, "Send", "إرسال"), m_body);
    m_send->setObjectName(QStringLiteral("sendPhoto"));
    m_send->setBusy(m_uploading);
    // Send is enabled by a held photo alone; while an upload runs, it is the test in send that
    // stops a second one.
    setAction(m_send, m_photo ? std::function<void()>([this] { send(); }) : nullptr);
    col->addWidget(m_send);
}

void ProofPhotoStep::capture() { runDetached(runCapture()); }

QCoro::Task<> ProofPhotoStep::runCapture()
{
    // Both pointers are copied into the coroutine before it suspends. After the wait this step may
    // be gone, so the flag is read through the copy before any member is used, and the photo
    // source is kept alive until it has answered. Without a source, a tap on the area does
    // nothing.
    const std::shared_ptr<bool> alive = m_alive;
    const std::shared_ptr<PhotoSource> photos = m_s.photos;
    if (!photos)
        co_return;
    Result<std::optional<CapturedPhoto>> taken = co_await photos->takePhoto();
    if (!*alive)
        co_return;
    // Three results are told apart: an error is announced and changes nothing, an empty value is a
    // cancelled capture, and a photo replaces the one held and redraws the body.
    if (!taken) {
        ui::showCustomSnackBarOverlay(this, tx(this, "The photo could not be taken", "تعذر التقاط الصورة"), true);
        co_return;
    }
    // A cancelled retake keeps the photo held.
    if (!*taken)
        co_return;
    m_photo = std::move(**taken);
    build();
}

void ProofPhotoStep::removePhoto()
{
    m_photo.reset();
    build();
}

void ProofPhotoStep::send()
{
    // Needed besides the button's state, because the button keeps its handler during an upload.
    if (!m_photo || m_uploading)
        return;
    OrderUploadPodParams params;
    params.id = m_sub.id;
    // Base64 is plain ASCII, so the Latin-1 conversion loses nothing. The text is a third longer
    // than the photo: 3 MB of bytes become 4 MB of characters.
    params.imageBase64 = QString::fromLatin1(m_photo->bytes.toBase64());
    params.filePath = m_photo->fileName;
    build();
    addEvent(*m_s.bloc, E::UploadPartialOrderPod{params, m_sub.status(), true});
}

void ProofPhotoStep::onState()
{
    const OperationFlow a = m_s.bloc->state().action;
    if (a == m_last)
        return;
    m_last = a;
    // Matches on the sub-order's id, the id the upload was sent with, not on that of the order it
    // belongs to.
    if (!mine(a, DeliveryAction::uploadSubPod, m_sub.id))
        return;
    if (a.isLoading()) {
        m_uploading = true;
    } else if (a.isLoaded()) {
        m_uploading = false;
    } else if (a.isFailure()) {
        // The photo is kept on failure, so it can be sent again without a new capture.
        m_error = failureMessage(a, this);
        m_uploading = false;
    }
    build();
}

// ---- the issue report ----

IssueReportForm::IssueReportForm(const DeliveryOverlayServices& services, Order order, QWidget* parent)
    : QWidget(parent), m_s(services), m_order(std::move(order))
{
    setObjectName(QStringLiteral("issueReportOverlay"));
    // Owned by the form, not by the input, so the typed words survive the rebuilds that a new
    // choice, a language change or a state change brings.
    m_words = new ui::TextController(QString(), this);
    // Typing only changes whether "Report" works: the field keeps its place.
    connect(m_words, &ui::TextController::changed, this, [this] { syncReport(); });
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 8, 16, 16);
    m_last = m_s.bloc->state().action;
    connect(m_s.bloc.get(), &BlocBase::stateChanged, this, &IssueReportForm::onState);
    build();
}

bool IssueReportForm::otherChosen() const
{
    const QStringList reasons = issueReasons(showsArabic(this));
    // Numbers run from 1, and anything outside 1 to 11 means no reason is chosen. Number 11 reads
    // entry 10, the last, and is the one that asks for own words.
    return m_selected >= 1 && m_selected <= reasons.size() && reasons[m_selected - 1] == reasons.last();
}

bool IssueReportForm::showsOwnWords() const { return otherChosen(); }

void IssueReportForm::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Texts are fixed when the body is built, so a new language needs a new body. The choice is
    // kept as a number and lands on the same reason in the other list.
    if (e->type() == QEvent::LanguageChange || e->type() == QEvent::LayoutDirectionChange)
        build();
}

void IssueReportForm::build()
{
    clearLayout(m_body);
    m_body = new QWidget(this);
    auto* col = new QVBoxLayout(m_body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    m_column->addWidget(m_body);
    const QStringList reasons = issueReasons(showsArabic(this));
    const auto& s = viewScheme(this);
    // The rows are made as they were drawn, then turn to the new choice.
    const int drawn = std::exchange(m_drawnSelected, m_selected);
    for (int n = 1; n <= reasons.size(); ++n) {
        auto* inner = new QWidget(m_body);
        auto* h = new QHBoxLayout(inner);
        h->setContentsMargins(0, 0, 0, 0);
        auto* text = plainText(reasons[n - 1], inner);
        text->setWordWrap(true);
        h->addWidget(text, 1);
        h->addWidget(new RadioMark(n == m_selected, inner));
        auto* row = new ui::AppSelectableCard(inner, n == drawn, [this, n] { select(n); }, {12, 6, 12, 6}, 10, s.primary, m_body);
        row->setChangeMs(kChoiceChangeMs);
        row->setSelected(n == m_selected);
        row->setAccessibleName(reasons[n - 1]);
        col->addWidget(row);
    }
    if (otherChosen()) {
        ui::AppInputOptions o;
        o.label = tx(this, "What's the Issue ?", "ادخل المشكلة");
        auto* input = ui::AppInput::text(m_words, o.label, o, m_body);
        input->setObjectName(QStringLiteral("issueWords"));
        col->addWidget(input);
    }
    if (!m_error.isEmpty())
        col->addWidget(errorLabel(m_error, m_body));
    m_report = primaryButton(tx(this, "Report", "إبلاغ"), m_body);
    m_report->setObjectName(QStringLiteral("reportIssue"));
    m_report->setBusy(m_submitting);
    syncReport();
    col->addSpacing(8);
    col->addWidget(m_report);
}

void IssueReportForm::syncReport()
{
    // Typing can only reach this after the connection made in the constructor, which comes before
    // the first build; until then there is no button to update.
    if (!m_report)
        return;
    // A listed reason is enough by itself; the last one also needs some text. With nothing chosen
    // the button stays disabled.
    const bool fixed = m_selected >= 1 && !otherChosen();
    setAction(m_report, fixed || (otherChosen() && !m_words->text().isEmpty()) ? std::function<void()>([this] { report(); }) : nullptr);
}

void IssueReportForm::select(int number)
{
    m_selected = number;
    build();
}

void IssueReportForm::setOwnWords(const QString& text) { m_words->setText(text); }

void IssueReportForm::report()
{
    // syncReport leaves the handler in place during a load, so this test is what keeps a second
    // tap from sending the report twice.
    if (m_submitting)
        return;
    const QStringList reasons = issueReasons(showsArabic(this));
    const bool fixed = m_selected >= 1 && m_selected <= reasons.size() && !otherChosen();
    // The reason's text is sent, in the language now shown, rather than its number. For the last
    // reason the typed words replace its label.
    const QString issue = fixed ? reasons[m_selected - 1] : m_words->text();
    if (!fixed && issue.isEmpty())
        return;
    addEvent(*m_s.bloc, E::DeliveryIssue{OrderIssueParam{QString::number(m_order.id), issue}, m_order.status()});
}

void IssueReportForm::onState()
{
    const OperationFlow a = m_s.bloc->state().action;
    if (a == m_last)
        return;
    m_last = a;
    if (!mine(a, DeliveryAction::deliveryIssue, m_order.id))
        return;
    // A new attempt clears the old error as soon as it starts loading, and a failure puts its own
    // message in place. The choice and the words are kept, so the report can be sent again.
    if (a.isLoading()) {
        m_error.clear();
        m_submitting = true;
    } else if (a.isLoaded()) {
        m_submitting = false;
    } else if (a.isFailure()) {
        m_submitting = false;
        m_error = failureMessage(a, this);
    }
    build();
}

// ---- collect payment ----

CollectPaymentForm::CollectPaymentForm(const DeliveryOverlayServices& services, Order order, QWidget* parent)
    : QWidget(parent), m_s(services), m_order(std::move(order))
{
    setObjectName(QStringLiteral("collectPaymentOverlay"));
    // The payment's own total wins when the order has one; otherwise the order's total is shown.
    // It is read once, so the amount stays the same while the form is open.
    m_amount = m_order.payment && m_order.payment->totalPrice ? *m_order.payment->totalPrice : m_order.totalPrice;
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(24, 8, 24, 24);
    m_last = m_s.bloc->state().action;
    connect(m_s.bloc.get(), &BlocBase::stateChanged, this, &CollectPaymentForm::onState);
    build();
}

void CollectPaymentForm::build()
{
    clearLayout(m_body);
    m_body = new QWidget(this);
    auto* col = new QVBoxLayout(m_body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(16);
    m_column->addWidget(m_body);
    col->addWidget(amountCard(tx(this, "Amount to collect", "المبلغ المطلوب تحصيله"), m_amount, m_body));
    col->addWidget(plainText(tx(this, "How did the customer pay?", "كيف دفع العميل؟"), m_body));
    std::optional<int> chosen;
    if (m_method)
        chosen = *m_method == CustomerPaymentMethod::cash ? 0 : 1;
    // Taps are ignored while a payment is being sent, so the marked tile stays the method that was
    // sent.
    m_tiles = methodTiles(col, m_body, chosen, [this](int i) {
        if (!m_submitting)
            choose(i == 0 ? CustomerPaymentMethod::cash : CustomerPaymentMethod::credit);
    });
    m_confirm = primaryButton(tx(this, "Confirm payment", "تأكيد الدفع"), m_body);
    m_confirm->setObjectName(QStringLiteral("confirmPayment"));
    m_confirm->setAppIcon(ui::AppIcon::checkCircle);
    m_confirm->setBusy(m_submitting);
    setAction(m_confirm, m_method && !m_submitting ? std::function<void()>([this] { confirm(); }) : nullptr);
    col->addWidget(m_confirm);
}

void CollectPaymentForm::choose(CustomerPaymentMethod m)
{
    m_method = m;
    // In place: the dialog keeps its size.
    chooseTile(m_tiles, m == CustomerPaymentMethod::cash ? 0 : 1);
    if (m_confirm)
        setAction(m_confirm, !m_submitting ? std::function<void()>([this] { confirm(); }) : nullptr);
}

void CollectPaymentForm::confirm()
{
    if (!m_method || m_submitting)
        return;
    // Both flags are set before the event, so the form refuses another press without waiting for
    // the bloc to report a load. m_awaiting marks the next outcome as the answer to this press;
    // m_submitting locks the tiles and the button.
    m_awaiting = true;
    m_submitting = true;
    m_confirm->setBusy(true);
    setAction(m_confirm, nullptr);
    addEvent(*m_s.bloc, E::MarkAsPaid{MarkAsPaidParams{m_order.id, customerPaymentMethodWire(*m_method)}});
}

void CollectPaymentForm::onState()
{
    const OperationFlow a = m_s.bloc->state().action;
    if (a == m_last)
        return;
    m_last = a;
    // Without a press from this form, a markAsPaid outcome for the same order is left alone and
    // does not close it.
    if (!m_awaiting || !mine(a, DeliveryAction::markAsPaid, m_order.id))
        return;
    if (a.isLoaded()) {
        m_awaiting = false;
        // Closing waits a turn, so the form is not taken down while the bloc is still notifying
        // its listeners. m_submitting stays set, which keeps the button locked until then.
        QTimer::singleShot(0, this, [this] { ui::ModalNavigator::closeIfTop(this); });
    } else if (a.isFailure()) {
        // The form opens up again with the chosen method still marked, so a retry needs just one
        // press.
        m_awaiting = false;
        m_submitting = false;
        m_confirm->setBusy(false);
        setAction(m_confirm, [this] { confirm(); });
    }
}

// ---- opening ----

namespace {

// Shared by the two completion overlays so that their titles and width agree. The suffix is the
// order's reference number for a whole order and the numeric id for a sub-order.
ui::AdaptiveOptions completeOptions(QWidget* from, const QString& suffix)
{
    ui::AdaptiveOptions o;
    o.desktop = ui::ModalShape::dialog;
    o.maxWidth = 520;
    o.title.title = tx(from, "Complete Order ", "إكمال الطلب ");
    o.title.titleSuffix = hashed(suffix, from);
    o.title.titleSuffixAccent = true;
    return o;
}

} // namespace

ui::ModalRoute* openCompleteOrder(QWidget* from, const DeliveryOverlayServices& services, const Order& order)
{
    // The steps read the bloc's state in their constructors, so a missing bloc has to be refused
    // before any widget is made. Callers must be ready for a null route.
    if (!services.bloc)
        return nullptr;
    auto* flow = new CompleteOrderFlow(services, order, from);
    ui::ModalRoute* route = ui::AppModal::adaptive(from, flow, completeOptions(from, order.referenceNumber));
    // The pop callback may run after the flow is destroyed, so it watches the flow instead of
    // holding it. The weak pointer likewise keeps the route from prolonging the bloc's life, and
    // the id is copied because the order is only borrowed for this call.
    QPointer<CompleteOrderFlow> guard(flow);
    std::weak_ptr<OrdersDeliveryBloc> bloc = services.bloc;
    route->onPopped([guard, bloc, id = order.id](const std::optional<QVariant>&) {
        // otpStep is checked as well, since the overlay may be closed from the payment step. The
        // stored code is reset only when it belongs to this order, so a code held for another one
        // is left alone.
        if (guard && guard->otpStep())
            guard->otpStep()->wipeCode();
        // The code typed here goes with the overlay, unless it was already spent.
        if (auto b = bloc.lock(); b && b->state().customerOtp && b->state().customerOtpOrderId == id)
            addEvent(*b, OrdersDeliveryEvent::SendOtp{std::nullopt, std::nullopt});
    });
    return route;
}

ui::ModalRoute* openCompleteSubOrder(QWidget* from, const DeliveryOverlayServices& services, const SubOrder& sub)
{
    if (!services.bloc)
        return nullptr;
    // Unlike a whole order, a sub-order has no code or payment step here: the proof photo is the
    // whole flow, and no pop handler is needed because the step's destructor drops the photo.
    auto* step = new ProofPhotoStep(services, sub, from);
    return ui::AppModal::adaptive(from, step, completeOptions(from, QString::number(sub.id)));
}

ui::ModalRoute* openIssueReport(QWidget* from, const DeliveryOverlayServices& services, const Order& order)
{
    if (!services.bloc)
        return nullptr;
    auto* form = new IssueReportForm(services, order, from);
    ui::AdaptiveOptions o;
    o.title.title = tx(from, "Select The Issue faced?", "اختر المشكلة التي تواجهها؟");
    o.showDragHandle = true;
    // Wide enough for the longest reason on one line.
    o.widthFraction = 1.0;
    o.maxWidth = 520;
    return ui::AppModal::adaptive(from, form, o);
}

ui::ModalRoute* openCollectPayment(QWidget* from, const DeliveryOverlayServices& services, const Order& order)
{
    if (!services.bloc)
        return nullptr;
    auto* form = new CollectPaymentForm(services, order, from);
    ui::AdaptiveOptions o;
    o.desktop = ui::ModalShape::dialog;
    o.maxWidth = 460;
    o.title.title = tx(from, "Collect Payment", "تحصيل الدفع");
    return ui::AppModal::adaptive(from, form, o);
}

} // namespace tavrin::delivery
